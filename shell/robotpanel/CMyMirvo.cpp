/*
 * Shows the connected robot's name and firmware versions and the actions stored in two robot
 * folders, and deletes the chosen actions. Controller results arrive in OnNotify, are posted as
 * events and are handled in customEvent, which passes list results to onActionListResult and
 * delete results to onDeleteResult. Folders are listed one at a time from m_folderQueue. Deletes
 * go out one at a time from m_deleteQueue while m_deletePending guards them. The table is always
 * rebuilt from m_actionPaths and m_unsafeNames, so those lists, the hovered row and the check
 * boxes are reset together, as ResetContents does.
 */
#include "CMyMirvo.h"
#include "ui_CMyMirvo.h"

#include "CConfigs.h"
#include "CMessageBox.h"
#include "KVXBase.h"
#include "KVXUpdateAdministrator.h"
#include "MirvoRobotLog.h"
#include "RobotController.h"
#include "RobotPanelResources.h"
#include "RobotPanelTable.h"
#include "kmoEvent.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>

namespace {
// These are the minimum gaps between accepted presses of the update and delete buttons, handed to
// setPressInterval in the constructor.
constexpr int kUpdatePressIntervalMs = 5000;
constexpr int kDeletePressIntervalMs = 1000;
constexpr int kRowTimerMs = 1000;
const QColor kHoverColor(0x5d, 0x5d, 0x5d);

void log(const QString &line)
{
    MirvoRobotLog::getInstance()->printDebug(line);
}

// Takes over a text the controller allocated (null stays null).
QByteArray takeText(LPARAM lParam)
{
    // The unique_ptr frees the buffer with delete[] on return, after its bytes are copied into the
    // QByteArray, so the text must come from new[].
    std::unique_ptr<char[]> buffer(reinterpret_cast<char *>(lParam));
    return buffer ? QByteArray(buffer.get()) : QByteArray();
}
} // namespace

CMyMirvo::CMyMirvo(QWidget *parent) : KVXWidget(parent), m_ui(new Ui::CMyMirvo)
{
    initRobotPanelResources();
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("CMyMirvo"));
    KVXWidget::applyKVXWinFlags(this);

    CTableWidget *table = m_ui->tableWidgetActions;
    // The column widths are for the check box, the action name and the operate column, which hosts
    // the row delete button.
    setUpRobotPanelTable(table, {36, 480, 80});
    table->startRowChangeTimer(kRowTimerMs);
    // Leave events of the table reach eventFilter, which clears the hover highlight and hides the
    // row delete button.
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);

    // One shared delete button, a child of the table rather than of a cell, is moved onto the
    // hovered row by placeRowDeleteButton.
    m_rowDelete = new QPushButton(table);
    m_rowDelete->setObjectName(QStringLiteral("pbActionItemDelete"));
    m_rowDelete->setFixedSize(18, 17);
    m_rowDelete->setFocusPolicy(Qt::NoFocus);
    m_rowDelete->hide();

    // The select-all box sits on the header over column 0; placeSelectAllBox positions it, and
    // resizeEvent repeats that.
    m_selectAll = new QCheckBox(table->horizontalHeader());
    m_selectAll->setObjectName(QStringLiteral("checkBox_selall"));
    m_selectAll->setFocusPolicy(Qt::NoFocus);
    placeSelectAllBox();

    connect(table, &CTableWidget::sigRowCountChanged, this, &CMyMirvo::slotOnTableRowChanged);
    connect(table, &QTableWidget::cellEntered, this, &CMyMirvo::slotOnTableCellEnter);
    connect(m_selectAll, &QCheckBox::clicked, this, &CMyMirvo::slotOnSelAllCheckBoxClicked);
    connect(m_rowDelete, &QPushButton::clicked, this, &CMyMirvo::slotOnDeleteRowItemButtonClicked);
    connect(m_ui->pbDelete, &QPushButton::clicked, this, &CMyMirvo::slotOnDeleteSelectItemsButtonClicked);
    connect(m_ui->pbUpdate, &QPushButton::clicked, this, &CMyMirvo::slotOnUpdateButtonClicked);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, &CMyMirvo::slotOnTableScrollValueChanged);
    connect(m_ui->titleBar, &MyTitleBar::sigClose, this, &QWidget::close);

    m_ui->pbDelete->setEnabled(false);
    m_ui->pbUpdate->hide();
    setTitleBarHeight(m_ui->titleBar->maximumHeight());
    setEnableMove(true);
    m_ui->labelCurrentVersion->setText(tr("Unknown"));
    m_ui->labelLatestVersion->setText(tr("Unknown"));
    m_ui->labelRobotPicture->setPixmap(QPixmap(QStringLiteral(":/res/images/mymirvo.png")));
    KVXWidget::setDefaultStyle(this, QStringLiteral(":/res/qss/mymirvo.qss"));
    // The subscription lets OnNotify receive list and delete results; the destructor removes it.
    if (g_pRobotController)
        AddSubscribe(g_pRobotController, 0, 1);
    m_ui->pbUpdate->setPressInterval(kUpdatePressIntervalMs);
    m_ui->pbUpdate->enablePressInterval(true);
    m_ui->pbDelete->setPressInterval(kDeletePressIntervalMs);
    m_ui->pbDelete->enablePressInterval(true);
    retranslateUi();
    showRobotIdentity();
}

CMyMirvo::~CMyMirvo()
{
    if (g_pRobotController)
        RemoveSubscribe(g_pRobotController);
    m_folderQueue.Clear();
    m_deleteQueue.Clear();
}

void CMyMirvo::retranslateUi()
{
    m_ui->retranslateUi(this);
    m_ui->titleBar->setTitle(tr("My Mirvo"));
    m_ui->titleBar->closeButton()->setToolTip(tr("Close"));
    m_rowDelete->setToolTip(tr("Delete this action from the robot"));
    m_selectAll->setToolTip(tr("Select all actions"));
    m_ui->pbUpdate->setToolTip(tr("Update the robot's firmware"));
    m_ui->tableWidgetActions->setHorizontalHeaderLabels({QString(), tr("Action Name"), tr("Operate")});
    // The count is appended only once some names are loaded.
    if (!m_actionPaths.isEmpty() || !m_unsafeNames.isEmpty())
        m_ui->labelActionCount->setText(tr("Total action count ") +
                                        QString::number(m_actionPaths.size() + m_unsafeNames.size()));
    showRobotIdentity();
}

void CMyMirvo::showRobotIdentity()
{
    m_ui->labelRobotName->setText(g_pRobotController ? g_pRobotController->GetRobotName() : tr("Unknown"));
}

bool CMyMirvo::isPlainActionName(const QString &name)
{
    // Rejects names that could point outside the folder: empty, ".", "..", or any name with a
    // slash, backslash or control character. For example "wave" passes and "a/b" does not.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// ---- contents ----

void CMyMirvo::ResetContents()
{
    m_ui->labelCurrentVersion->setText(tr("Unknown"));
    m_ui->labelLatestVersion->setText(tr("Unknown"));
    m_ui->pbUpdate->hide();
    m_ui->pbDelete->setEnabled(false);
    // The hover is cleared while its row still exists, before the table is emptied.
    clearHover();
    m_ui->tableWidgetActions->clearContents();
    m_ui->tableWidgetActions->setRowCount(0);
    m_actionPaths.clear();
    m_unsafeNames.clear();
    m_deleteQueue.Clear();
    // Folders of an earlier round must not pile up across shows.
    m_folderQueue.Clear();
    // Clearing the current folder makes onActionListResult ignore late answers from the old round.
    m_deletePending = false;
    m_currentFolder.clear();
    m_selectAll->setChecked(false);
    m_ui->labelActionCount->setText(tr("Total action count"));
    showRobotIdentity();
}

void CMyMirvo::RequestActionLists()
{
    // Queues both robot folders; RequestNextFolder asks for the first one, and each end-of-folder
    // result asks for the next.
    m_folderQueue.TryPush(CConfigs::getRobotDirAction());
    m_folderQueue.TryPush(CConfigs::getRobotDirMyDownload());
    RequestNextFolder();
}

void CMyMirvo::RequestNextFolder()
{
    // An empty queue or an empty folder name ends the round without a request.
    if (m_folderQueue.count() < 1)
        return;
    QString folder;
    if (!m_folderQueue.Pop(folder)) {
        log(QStringLiteral("Pop action path to read failed"));
        return;
    }
    if (folder.isEmpty())
        return;
    m_currentFolder = folder;
    if (g_pRobotController) {
        const QByteArray bytes = folder.toUtf8();
        // K8 robots are asked through the resource-info request and all others through the
        // action-list request; both take the UTF-8 folder path and its byte length.
        if (KVXBase::getInstance()->getCurrentRobotProductType() == eKvtProductTypeRobotK8)
            g_pRobotController->Req_RobotResInfos(eRobotResTypeAction, eRobotResListFiles, bytes.constData(),
                                                  bytes.size());
        else
            g_pRobotController->Req_RobotActionList(bytes.constData(), bytes.size());
    }
    log(QStringLiteral("Start request action from path %1").arg(folder));
}

void CMyMirvo::onActionListResult(WPARAM ok, LPARAM lParam)
{
    // The text is taken first, so it is freed on every return, the failure one included.
    const QByteArray name = takeText(lParam);
    if (!ok) {
        CMessageBox::critical(this, tr("Error"), tr("Get robot action list failed!"));
        return;
    }
    // A non-null text carries one action name; a successful result with a null text ends the
    // current folder. For a folder holding x and y the results are x, y, then null: x and y are
    // stored, and the null result rebuilds the table and requests the next folder.
    if (lParam) {
        if (m_currentFolder.isEmpty())
            return; // a late answer of a round that was reset
        const QString text = QString::fromUtf8(name);
        if (!isPlainActionName(text)) {
            log(QStringLiteral("Robot action name is not a plain file name, it cannot be deleted: %1").arg(text));
            // Unsafe names are kept once each and get a row without a path, so they can be seen
            // but not deleted.
            if (!m_unsafeNames.contains(text))
                m_unsafeNames.append(text);
            return;
        }
        // The robot path is stored with forward slashes, and contains keeps each path once across
        // both folders.
        const QString path = QDir::fromNativeSeparators(CConfigs::getFilePath(m_currentFolder, text));
        if (!m_actionPaths.contains(path))
            m_actionPaths.append(path);
        return;
    }
    RebuildActionTable();
    log(QStringLiteral("Get robot action list from %1 success!").arg(m_currentFolder));
    RequestNextFolder();
}

void CMyMirvo::RebuildActionTable()
{
    CTableWidget *table = m_ui->tableWidgetActions;
    clearHover();
    table->clearContents();
    table->setRowCount(0);
    // The sort is by full path, so rows group by folder; unsafe names follow in arrival order.
    m_actionPaths.sort();
    const auto addRow = [this, table](const QString &shown, const QString &path) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem()); // carries the row's hover colour
        QCheckBox *box = CTableWidget::setCheckBox(table, row, 0);
        // Rows without a path get a disabled box, and both delete slots skip them because their
        // UserRole path is empty.
        box->setEnabled(!path.isEmpty());
        connect(box, &QCheckBox::stateChanged, this, &CMyMirvo::slotOnRowCheckBoxStateChanged);
        auto *item = new QTableWidgetItem(shown);
        QFont font = item->font();
        font.setPixelSize(12);
        item->setFont(font);
        item->setForeground(QColor(0xd3, 0xd3, 0xd3));
        // The full path is stored under UserRole in column 1; both delete slots and
        // placeRowDeleteButton read it from there.
        item->setData(Qt::UserRole, path);
        table->setItem(row, 1, item);
        table->setItem(row, 2, new QTableWidgetItem());
    };
    for (const QString &path : qAsConst(m_actionPaths)) {
        if (!path.isEmpty())
            addRow(QFileInfo(path).baseName(), path);
    }
    // Names that cannot name a file on the robot are shown as reported, without a path.
    for (const QString &name : qAsConst(m_unsafeNames))
        addRow(name, QString());
    m_ui->labelActionCount->setText(tr("Total action count ") +
                                    QString::number(m_actionPaths.size() + m_unsafeNames.size()));
    updateCheckState();
}

// ---- check boxes ----

void CMyMirvo::updateCheckState()
{
    // Select-all is ticked only when every box in column 0 is, and delete is enabled when at least
    // one is.
    const Qt::CheckState s = CTableWidget::getAllCheckBoxCheckedState(m_ui->tableWidgetActions, 0);
    m_selectAll->setChecked(s == Qt::Checked);
    m_ui->pbDelete->setEnabled(s == Qt::PartiallyChecked || s == Qt::Checked);
}

void CMyMirvo::slotOnTableRowChanged(int)
{
    updateCheckState();
}

void CMyMirvo::slotOnRowCheckBoxStateChanged(int)
{
    updateCheckState();
}

void CMyMirvo::slotOnSelAllCheckBoxClicked(bool checked)
{
    CTableWidget::setAllCheckBoxs(m_ui->tableWidgetActions, 0, checked ? Qt::Checked : Qt::Unchecked);
    updateCheckState();
}

// ---- deleting ----

void CMyMirvo::pushDelete(const QString &path)
{
    // Runs on the GUI thread, which is also the only one that pops: never wait.
    if (!m_deleteQueue.TryPush(path))
        log(QStringLiteral("Delete queue is full, action not queued: %1").arg(path));
}

void CMyMirvo::slotOnDeleteSelectItemsButtonClicked()
{
    // The queue restarts from the current ticks; only rows with a ticked box, a name item and a
    // path are queued, in table order.
    m_deleteQueue.Clear();
    CTableWidget *table = m_ui->tableWidgetActions;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QCheckBox *box = CTableWidget::checkBoxAt(table, row, 0);
        const QTableWidgetItem *item = table->item(row, 1);
        if (!box || !box->isChecked() || !item)
            continue;
        const QString path = item->data(Qt::UserRole).toString();
        if (!path.isEmpty())
            pushDelete(path);
    }
    SendNextDelete();
}

void CMyMirvo::slotOnDeleteRowItemButtonClicked()
{
    // With no hovered row m_hoveredRow is -1, item returns null and the click does nothing.
    const QTableWidgetItem *item = m_ui->tableWidgetActions->item(m_hoveredRow, 1);
    if (!item)
        return;
    const QString path = item->data(Qt::UserRole).toString();
    if (path.isEmpty()) {
        log(QStringLiteral("Robot action %1 has no plain file name, not deleted").arg(item->text()));
        return;
    }
    pushDelete(path);
    SendNextDelete();
}

void CMyMirvo::SendNextDelete()
{
    // One request at a time: the next goes out when this one's result arrives.
    if (m_deletePending || m_deleteQueue.count() < 1)
        return;
    QString path;
    if (!m_deleteQueue.Pop(path)) {
        log(QStringLiteral("Pop action to delete failed"));
        return;
    }
    if (path.isEmpty() || !g_pRobotController)
        return;
    const QByteArray bytes = path.toUtf8();
    // The flag takes the request's return value, so a request that was not sent leaves later ones
    // free to go out.
    m_deletePending = g_pRobotController->Req_DeleteRobotAction(bytes.constData(), bytes.size());
}

void CMyMirvo::onDeleteResult(WPARAM code, LPARAM lParam)
{
    const QString path = QString::fromUtf8(takeText(lParam));
    // The flag is cleared before the switch, so SendNextDelete at the end can send the next queued
    // path whatever the outcome.
    m_deletePending = false;
    switch (int(code)) {
    case eDeleteActionOk:
        log(QStringLiteral("Delete action %1 successfully").arg(path));
        // Only a successful delete drops the path and rebuilds the table; every other code keeps
        // the row.
        m_actionPaths.removeAll(path);
        RebuildActionTable();
        break;
    case eDeleteActionNotExist:
        log(QStringLiteral("Delete action failed. Action not exist: %1").arg(path));
        CMessageBox::critical(this, tr("Error"), tr("Delete action failed. Action not exist!"));
        break;
    case eDeleteActionFailed:
        log(QStringLiteral("Delete action  failed: %1").arg(path));
        CMessageBox::critical(this, tr("Error"), tr("Delete action  failed!"));
        break;
    case eDeleteActionPlaying:
        log(QStringLiteral("Delete action failed. Action is playing: %1").arg(path));
        CMessageBox::critical(this, tr("Error"), tr("Delete action failed. Action is playing!"));
        break;
    case eDeleteActionNullFile:
        log(QStringLiteral("Delete action file failed, null file"));
        break;
    case eDeleteActionTimeout:
        log(QStringLiteral("Delete action timeout: %1").arg(path));
        CMessageBox::critical(this, tr("Error"), tr("Delete action timeout!"));
        break;
    default:
        break;
    }
    SendNextDelete();
}

// ---- hover ----

void CMyMirvo::setRowBackground(int row, const QColor &color)
{
    CTableWidget *table = m_ui->tableWidgetActions;
    for (int col = 0; col < table->columnCount(); ++col) {
        if (QTableWidgetItem *item = table->item(row, col))
            item->setBackground(color);
    }
}

void CMyMirvo::slotOnTableCellEnter(int nRow, int)
{
    CTableWidget *table = m_ui->tableWidgetActions;
    // Colours change only on entering a new row: the old hovered row is cleared and the entered
    // one is painted.
    if (nRow != m_hoveredRow) {
        if (m_hoveredRow >= 0)
            setRowBackground(m_hoveredRow, Qt::transparent);
        setRowBackground(nRow, kHoverColor);
    }
    if (!table->item(nRow, 2))
        return;
    m_hoveredRow = nRow;
    placeRowDeleteButton();
}

void CMyMirvo::placeRowDeleteButton()
{
    CTableWidget *table = m_ui->tableWidgetActions;
    QTableWidgetItem *cell = table->item(m_hoveredRow, 2);
    if (!cell)
        return;
    // visualItemRect is in viewport coordinates while the button is a child of the table, so the
    // header height is added to y. For a cell at top 20 with height 30, y is 20 + (30 - 17) / 2 =
    // 26, plus the header height.
    const QRect r = table->visualItemRect(cell);
    const int x = r.left() + (r.width() - m_rowDelete->width()) / 2;
    const int y = r.top() + (r.height() - m_rowDelete->height()) / 2 + table->horizontalHeader()->height();
    m_rowDelete->move(x, y);
    // Shown only for rows whose action can be deleted, and only while visible.
    const QTableWidgetItem *name = table->item(m_hoveredRow, 1);
    const bool deletable = name && !name->data(Qt::UserRole).toString().isEmpty();
    m_rowDelete->setVisible(deletable && r.bottom() >= 0 && r.top() < table->viewport()->height());
}

void CMyMirvo::slotOnTableScrollValueChanged(int)
{
    // Scrolling moves the hovered row under a button that stays put, so the button is moved again
    // or hidden.
    if (m_hoveredRow >= 0)
        placeRowDeleteButton();
}

void CMyMirvo::clearHover()
{
    if (m_hoveredRow >= 0)
        setRowBackground(m_hoveredRow, Qt::transparent);
    m_hoveredRow = -1;
    m_rowDelete->hide();
}

bool CMyMirvo::eventFilter(QObject *watched, QEvent *event)
{
    // Leave and HoverLeave of the table drop the hover; every event still goes on to the base
    // filter.
    if (watched == m_ui->tableWidgetActions && (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave))
        clearHover();
    return KVXWidget::eventFilter(watched, event);
}

void CMyMirvo::placeSelectAllBox()
{
    QHeaderView *header = m_ui->tableWidgetActions->horizontalHeader();
    const QSize hint = m_selectAll->sizeHint();
    // Centres the box horizontally in header section 0 and vertically in the panel table's header
    // height. For a 36-pixel section and a 16-pixel-wide box, x is the section's position plus 10.
    const int x = header->sectionViewportPosition(0) + (header->sectionSize(0) - hint.width()) / 2;
    m_selectAll->setGeometry(x, (kRobotPanelTableHeaderHeight - hint.height()) / 2, hint.width(), hint.height());
}

void CMyMirvo::resizeEvent(QResizeEvent *event)
{
    KVXWidget::resizeEvent(event);
    placeSelectAllBox();
}

// ---- firmware and port ----

void CMyMirvo::slotOnGetSystemEmbedVersionInfo(QString strCurrentVersion, QString strLatestVersion, int nStatus)
{
    // Without an update service the robot's own report is the current version.
    if (strCurrentVersion.isEmpty() && g_pRobotController)
        strCurrentVersion = g_pRobotController->GetFirmwareVersion();
    m_ui->labelCurrentVersion->setText(strCurrentVersion.isEmpty() ? tr("Unknown") : strCurrentVersion);
    m_ui->labelLatestVersion->setText(strLatestVersion.isEmpty() ? tr("Unknown") : strLatestVersion);
    // The update button is shown only when the update administrator reports a newer version.
    m_ui->pbUpdate->setVisible(nStatus == KVXUpdateAdministrator::eUpdateStatusNewVersion);
}

void CMyMirvo::slotOnUpdateButtonClicked()
{
    KVXUpdateAdministrator::getInstance()->updateSystemEmbedVersion();
}

void CMyMirvo::slotOnPortOpenChanged(BOOL bConnected)
{
    // The panel closes when the port reports a disconnect; a connected report leaves it open.
    if (!bConnected)
        close();
}

// ---- controller results ----

void CMyMirvo::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    // Only list and delete results are posted on, together with their text; every other
    // notification is ignored here.
    if (nMsgID == WM_MSG_GET_ROBOT_ACTION_LIST_RST || nMsgID == WM_MSG_DELETE_ROBOT_ACTION_RST)
        kmoEvent::postText(this, nMsgID, dwContext, wParam, lParam);
}

void CMyMirvo::customEvent(QEvent *event)
{
    const int type = int(event->type());
    // The cast is used only for the two posted types; every other event goes to the base class
    // without touching e.
    auto *e = static_cast<kmoEvent *>(event);
    if (type == WM_MSG_GET_ROBOT_ACTION_LIST_RST)
        onActionListResult(e->wParam, e->takeText());
    else if (type == WM_MSG_DELETE_ROBOT_ACTION_RST)
        onDeleteResult(e->wParam, e->takeText());
    else
        KVXWidget::customEvent(event);
}
