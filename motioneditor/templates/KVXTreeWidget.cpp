/*
 * This is the template dock's behaviour. The constructor builds the form, scans the built-in and
 * custom template folders into two string-list containers, and fills one tree per tab from them.
 * Saving, adding and deleting change only the custom container, then refill the custom tree
 * through FillCustomTree, which also rebuilds the search completer while the Custom tab is
 * current. A deletion backs the file up into the temporary folder, records its path in
 * m_undoablePaths and gives the lists before and after it to the undo manager. Undo and redo
 * notifications pass through OnNotify and customEvent and end in RestoreCustomTemplates.
 */
#include "KVXTreeWidget.h"

#include "CConfigs.h"
#include "CMessageBox.h"
#include "CPrompts.h"
#include "CStringListContainer.h"
#include "CTemplateActTreeWdg.h"
#include "Constants.h"
#include "EditorResources.h"
#include "KVXTreeWidgetForm.h"
#include "KVXUndoRedoManager.h"
#include "LibTreeNavigationFactory.h"
#include "TemplateStore.h"
#include "kmoEvent.h"
#include "kmoMessageIds.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace {

// Returns an empty string when the resource cannot be opened, and every caller then leaves the
// style sheet unset.
QString readStyle(const QString &resource)
{
    QFile qss(resource);
    return qss.open(QIODevice::ReadOnly) ? QString::fromUtf8(qss.readAll()) : QString();
}

void registerBundle()
{
    // The static local makes the registration run once per process, on the first dock built; its
    // result is kept only so that it is evaluated.
    static const bool registered = QResource::registerResource(
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/res/treenavigation.rcc")));
    Q_UNUSED(registered)
}

// Unpolishing and polishing again makes the style re-read sheet rules that depend on state the
// caller just changed, such as enabled or flat; a plain update would keep the old look.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

// Returns false only when out is null. Otherwise the caller receives a new dock, which Disconnect
// later deletes.
bool CreateLibTreeNavigation(ILibTreeNavigation **out)
{
    if (!out)
        return false;
    *out = new KVXTreeWidget;
    return true;
}

KVXTreeWidget::KVXTreeWidget(QWidget *parent)
    : CDockWidget(parent), m_pUi(std::make_unique<Ui_KVXTreeWidget>()),
      m_pDefaultFiles(std::make_unique<CStringListContainer>()),
      m_pCustomFiles(std::make_unique<CStringListContainer>())
{
    // The title bar and the sheet come before the contents: a title bar
    // change (which remakes the dock's window) and a sheet would each style
    // every widget made before them once more.
    registerBundle();
    initEditorResources();
    setTitleBarWidget(new QWidget(this));
    const QString style = readStyle(QStringLiteral(":/res/qss/TreeNavigationDefault.qss"));
    if (!style.isEmpty())
        setStyleSheet(style);
    m_pUi->setupUi(this);
    // Wires on_CustomTreeWidget_itemPressed and on_tabWidgetModel_currentChanged to children by
    // object name, so it must follow setupUi, which creates and names them.
    QMetaObject::connectSlotsByName(this);
    // Both folders must exist before InitTemplateLists scans them; mkpath also succeeds when they
    // already exist.
    QDir().mkpath(CConfigs::getLocalDefaultTemplateDir());
    QDir().mkpath(CConfigs::getLocalCusTemplateDir());
    InitTemplateLists();
    AddSubscribe({WM_MSG_EXECUTE_REDO, WM_MSG_EXECUTE_UNDO});
    // Notifications are enabled only after subscribing and after both containers are filled, so an
    // undo or redo never meets empty lists.
    EnableRecvNotify(1);
    // setupUi already selected tab 0 before the by-name connection existed, so no currentChanged
    // follows. This call disables Add and builds the first completer, from the built-in list.
    on_tabWidgetModel_currentChanged(0);
}

KVXTreeWidget::~KVXTreeWidget()
{
    // No notification may reach the members while they go.
    EnableRecvNotify(0);
}

void KVXTreeWidget::InitTemplateLists()
{
    Ui_KVXTreeWidget &ui = *m_pUi;
    for (CTemplateActTreeWdg *tree : {DefaultTree(), CustomTree()}) {
        tree->clear();
        tree->setFocusPolicy(Qt::NoFocus);
        tree->setHeaderHidden(true);
        // The trees are filtered, but eventFilter acts only on the tab widget and the search box
        // and passes everything else on.
        tree->installEventFilter(this);
    }
    m_pDefaultFiles->clear();
    m_pCustomFiles->clear();
    // Keeping the tab at 0 here stops FillCustomTree below from building a completer for the
    // custom list; the constructor builds the right one afterwards.
    m_nCurrentTab = 0;
    ui.addFileButton->setEnabled(true);
    ui.addFileButton->setFlat(true);
    ui.listActionName->installEventFilter(this);
    ui.tabWidgetModel->installEventFilter(this);
    // The edit exists because setupUi makes the combo box editable. Keys are typed into the edit,
    // so it is filtered as well as the box.
    if (QLineEdit *edit = ui.listActionName->lineEdit())
        edit->installEventFilter(this);
    ui.addMotionButton->hide();
    ui.deleteFileButton->hide();
    connect(ui.addFileButton, &QPushButton::clicked, this, &KVXTreeWidget::slotOnAddFileButtonClicked);
    connect(ui.findButton, &QPushButton::clicked, this, &KVXTreeWidget::slotOnSearch);
    if (QLineEdit *edit = ui.listActionName->lineEdit())
        connect(edit, &QLineEdit::editingFinished, this, &KVXTreeWidget::slotOnSearchTextEditFinished);

    // The tree shows items in the order Scan returns the paths.
    m_pDefaultFiles->setFiles(TemplateStore::Scan(CConfigs::getLocalDefaultTemplateDir()));
    DefaultTree()->Fill(m_pDefaultFiles->getFiles());
    m_pCustomFiles->setFiles(TemplateStore::Scan(CConfigs::getLocalCusTemplateDir()));
    FillCustomTree();
}

CTemplateActTreeWdg *KVXTreeWidget::DefaultTree() const
{
    return m_pUi->DefaultTreeWidget;
}

CTemplateActTreeWdg *KVXTreeWidget::CustomTree() const
{
    return m_pUi->CustomTreeWidget;
}

QStringList KVXTreeWidget::DefaultFiles() const
{
    return m_pDefaultFiles->getFiles();
}

QStringList KVXTreeWidget::CustomFiles() const
{
    return m_pCustomFiles->getFiles();
}

void KVXTreeWidget::FillCustomTree()
{
    CustomTree()->Fill(m_pCustomFiles->getFiles());
    if (m_nCurrentTab == 1)
        on_tabWidgetModel_currentChanged(1); // the completer follows the list
}

// ------------------------------------------------------ ILibTreeNavigation

bool KVXTreeWidget::SaveToTemplate(char *data, int len, QString name)
{
    // Takes ownership of data and releases it with delete[] on every return, the early ones
    // included; the caller must pass a new[] buffer and not free it.
    const std::unique_ptr<char[]> owned(data);
    if (!TemplateStore::IsValidName(name)) {
        CMessageBox::warning(nullptr, QString(), TemplateStore::InvalidNameMessage(), QMessageBox::Ok);
        return false;
    }
    // For the name "Wave" this is the custom folder followed by Wave.tpl, in native separators.
    const QString path = TemplateStore::PathFor(CConfigs::getLocalCusTemplateDir(), name);
    qDebug() << "save template" << path;
    QString error;
    if (!TemplateStore::Write(path, data, len, &error)) {
        CMessageBox::warning(nullptr, QString(), error, QMessageBox::Ok);
        return false;
    }
    // A name saved again is already in the container and is not listed twice.
    ListCustomFile(path);
    return true;
}

bool KVXTreeWidget::Connect(QWidget *)
{
    return true;
}

void KVXTreeWidget::Disconnect()
{
    // The dock is deleted here; the pointer handed out by CreateLibTreeNavigation must not be used
    // afterwards.
    delete this;
}

QWidget *KVXTreeWidget::GetWidget()
{
    return this;
}

void KVXTreeWidget::SetNavigationEvent(void *handler)
{
    m_pNavigationEvent = handler;
}

void KVXTreeWidget::ListCustomFile(const QString &path)
{
    // A template written or copied now is the user's newest: no earlier
    // recorded deletion may take it away again.
    m_undoablePaths.remove(path);
    CustomTree()->clear();
    if (!m_pCustomFiles->contains(path))
        m_pCustomFiles->addFile(path);
    FillCustomTree();
}

// ----------------------------------------------------------------- buttons

void KVXTreeWidget::slotOnAddFileButtonClicked()
{
    // Only the Custom tab adds files; on the System tab this does nothing, whether a click or the
    // menu called it.
    if (m_nCurrentTab != 1)
        return;
    const QString filter = QStringLiteral("%1(*%2)").arg(tr("Template File"), QLatin1String(TemplateStore::kSuffix));
    const QString source = CPrompts::getOpenFileName(nullptr, tr("Open File"), QDir::currentPath(), filter);
    if (source.isEmpty())
        return;
    QString error;
    // A null group pointer makes Read only check that the file decodes.
    if (!TemplateStore::HasTemplateSuffix(source) || !TemplateStore::Read(source, nullptr, &error)) {
        CMessageBox::warning(
            nullptr, QString(),
            tr("The file %1 is not a valid template file and was not added.").arg(QDir::toNativeSeparators(source)),
            QMessageBox::Ok);
        return;
    }
    const QString folder = CConfigs::getLocalCusTemplateDir();
    const QString destination = QDir::toNativeSeparators(folder + QLatin1Char('/') + QFileInfo(source).fileName());
    // canonicalFilePath is empty for a file that does not exist, so a new destination never counts
    // as the same file. A file picked from the custom folder itself is only listed, not copied
    // onto itself.
    const bool same = QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath();
    if (!same && !TemplateStore::CopyFile(source, destination)) {
        CMessageBox::warning(nullptr, QString(), tr("The template file could not be copied to %1.").arg(destination),
                             QMessageBox::Ok);
        return;
    }
    ListCustomFile(destination);
}

void KVXTreeWidget::slotOnDeleteFileButtonClicked()
{
    QTreeWidgetItem *item = CustomTree()->currentItem();
    // The folder item and a missing current item are ignored.
    if (!CTemplateActTreeWdg::IsTemplateItem(item))
        return;
    // Without a stored path, the path is rebuilt from the item text as the custom folder plus text
    // plus ".tpl".
    QString path = item->data(0, CTemplateActTreeWdg::kPathRole).toString();
    if (path.isEmpty())
        path = TemplateStore::PathFor(CConfigs::getLocalCusTemplateDir(), item->text(0));
    // A copy of the list as it was, which the undo operation receives as the state before.
    const CStringListContainer before = *m_pCustomFiles;
    if (QFileInfo::exists(path)) {
        if (!BackUpAndRemove(path)) {
            qDebug() << "Can't delete" << path << "Please check if file exist";
            CMessageBox::warning(nullptr, QString(), tr("The template %1 could not be deleted.").arg(item->text(0)),
                                 QMessageBox::Ok);
            return;
        }
        // Only a file that was backed up and removed becomes undoable, so RestoreCustomTemplates
        // can always find its copy.
        m_undoablePaths.insert(path);
    } else {
        // Gone already: it only leaves the list, and no undo brings back an older copy.
        qDebug() << "Can't delete" << path << "Please check if file exist";
    }
    m_pCustomFiles->removeFile(path);
    FillCustomTree();
    // createOperation can return null; the file stays deleted then, with no undo entry. The
    // context given here is the one customEvent checks for.
    if (IOperation *operation = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateTemplateList)) {
        operation->RecordBefore(static_cast<const void *>(&before), 0);
        operation->RecordAfter(static_cast<const void *>(m_pCustomFiles.get()), 0);
    }
}

QString KVXTreeWidget::BackupPathOf(const QString &path) const
{
    // For custom/Wave.tpl this gives the temporary folder plus Wave.tpl; deleting a file of the
    // same name again overwrites that copy.
    return QDir::toNativeSeparators(CConfigs::getLocalTempDir() + QLatin1Char('/') + QFileInfo(path).fileName());
}

bool KVXTreeWidget::BackUpAndRemove(const QString &path)
{
    // The copy in the temporary folder is what an undo brings back.
    if (!TemplateStore::CopyFile(path, BackupPathOf(path)))
        return false;
    // Removal is tried only after the copy succeeded, so no undoable file is removed without a
    // backup.
    return QFile::remove(path);
}

void KVXTreeWidget::on_CustomTreeWidget_itemPressed(QTreeWidgetItem *item, int)
{
    // itemPressed is emitted for any button; the buttons held at the press decide, so only a right
    // press on a template item opens the menu.
    if (!(QGuiApplication::mouseButtons() & Qt::RightButton) || !CTemplateActTreeWdg::IsTemplateItem(item))
        return;
    auto *menu = new QMenu(this);
    menu->addAction(tr("Add"), this, &KVXTreeWidget::slotOnAddFileButtonClicked);
    menu->addAction(tr("Delete"), this, &KVXTreeWidget::slotOnDeleteFileButtonClicked);
    const QString style = readStyle(QStringLiteral(":/res/qss/TreeNavigationMenuDefault.qss"));
    if (!style.isEmpty())
        menu->setStyleSheet(style);
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

void KVXTreeWidget::onExpandShrinkPressed()
{
    Ui_KVXTreeWidget &ui = *m_pUi;
    // Each press toggles the search row, the Add button and the tabs together.
    m_bShrunk = !m_bShrunk;
    for (QWidget *widget : {static_cast<QWidget *>(ui.listActionName), static_cast<QWidget *>(ui.findButton),
                            static_cast<QWidget *>(ui.addFileButton), static_cast<QWidget *>(ui.tabWidgetModel)})
        widget->setVisible(!m_bShrunk);
    // The arrows change only when a push button sent the signal; a direct call toggles visibility
    // alone.
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        button->setText(m_bShrunk ? QStringLiteral(">>") : QStringLiteral("<<"));
}

void KVXTreeWidget::on_tabWidgetModel_currentChanged(int index)
{
    Ui_KVXTreeWidget &ui = *m_pUi;
    // Add is enabled only on the Custom tab, matching the check in slotOnAddFileButtonClicked.
    ui.addFileButton->setEnabled(index == 1);
    ui.addFileButton->setFlat(index == 1);
    repolish(ui.addFileButton);
    m_nCurrentTab = index;
    QStringList names;
    // Names come from the container rather than the tree: a path ending in Wave.tpl offers "Wave".
    for (const QString &path : (index == 1 ? m_pCustomFiles : m_pDefaultFiles)->getFiles())
        names << TemplateStore::NameOf(path);
    auto *completer = new QCompleter(names, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    if (QLineEdit *edit = ui.listActionName->lineEdit())
        edit->setCompleter(completer);
    // The old completer is deleted only after the edit holds the new one, so the edit never points
    // to a deleted completer.
    delete m_pCompleter;
    m_pCompleter = completer;
}

// ------------------------------------------------------------------ search

void KVXTreeWidget::slotOnSearch()
{
    const QString text = m_pUi->listActionName->currentText();
    CTemplateActTreeWdg *tree = m_nCurrentTab == 1 ? CustomTree() : DefaultTree();
    QTreeWidgetItem *best = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *item = *it;
        // A case-sensitive substring test over leaf items. Among matches the longest name wins and
        // a tie keeps the first in tree order: "Wav" picks "WaveLeft" over "Wave". Empty text
        // matches every leaf.
        if (item->childCount() != 0 || !item->text(0).contains(text, Qt::CaseSensitive))
            continue;
        if (!best || item->text(0).length() > best->text(0).length())
            best = item;
    }
    // With no match the current item is cleared before the message appears.
    tree->setCurrentItem(best);
    if (!best)
        CMessageBox::information(nullptr, QString(), tr("Failed to find any matched template file."), QMessageBox::Ok);
}

void KVXTreeWidget::slotOnSearchTextEditFinished()
{
    // Stored here only; the search reads the box text directly.
    m_searchText = m_pUi->listActionName->currentText();
}

// -------------------------------------------------------------- undo, redo

void KVXTreeWidget::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    // The notification goes to kmoEvent::post with this dock as target and is handled in
    // customEvent.
    kmoEvent::post(this, nMsgID, dwContext, wParam, lParam);
}

void KVXTreeWidget::customEvent(QEvent *event)
{
    auto *notify = dynamic_cast<kmoEvent *>(event);
    if (!notify) {
        CDockWidget::customEvent(event);
        return;
    }
    // Only undo and redo of the template list are handled; other messages and contexts are
    // dropped.
    if ((notify->nMsgID != WM_MSG_EXECUTE_UNDO && notify->nMsgID != WM_MSG_EXECUTE_REDO) ||
        notify->dwContext != DWORD(Constants::eOperateTemplateList))
        return;
    const CStringListContainer *restored = KVXUndoRedoManager::templateListOf(notify->lParam);
    // A missing list restores to empty: undoable files are removed and every other existing file
    // stays listed.
    RestoreCustomTemplates(restored ? restored->getFiles() : QStringList());
}

void KVXTreeWidget::RestoreCustomTemplates(const QStringList &restored)
{
    const QString folder = CConfigs::getLocalCusTemplateDir();
    const QStringList current = m_pCustomFiles->getFiles();
    QStringList result;
    for (const QString &path : restored) {
        // Duplicates in the restored list are kept once.
        if (result.contains(path))
            continue;
        // A file that exists stays, whether or not it is undoable.
        if (QFileInfo::exists(path)) {
            result << path;
            continue;
        }
        // Only what a recorded deletion removed comes back, and only into the folder.
        if (m_undoablePaths.contains(path) && TemplateStore::IsInside(folder, path) &&
            TemplateStore::CopyFile(BackupPathOf(path), path))
            result << path;
    }
    for (const QString &path : current) {
        if (restored.contains(path) || result.contains(path))
            continue;
        const bool undoable = m_undoablePaths.contains(path) && TemplateStore::IsInside(folder, path);
        // An undoable file left out of the restored list is dropped from the list, and removed
        // with a backup when it still exists; when the removal fails it falls through and stays
        // listed.
        if (undoable && (!QFileInfo::exists(path) || BackUpAndRemove(path)))
            continue;
        if (QFileInfo::exists(path))
            result << path; // saved or added later, or not removable: it stays listed
    }
    m_pCustomFiles->setFiles(result);
    FillCustomTree();
}

// ------------------------------------------------------------------ events

bool KVXTreeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pUi->tabWidgetModel && event->type() == QEvent::Resize) {
        FitTabsToWidth(); // the tab widget's new width, not the one before its layout ran
    } else if (event->type() == QEvent::KeyPress) {
        QWidget *box = m_pUi->listActionName;
        if (watched == box || watched == m_pUi->listActionName->lineEdit()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Return and Enter are consumed, so the editable combo box does not also add the text
            // as an item.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                slotOnSearch();
                return true;
            }
            // Space searches but is passed on, so the search uses the text before the space:
            // typing a space after "Wa" searches "Wa".
            if (key == Qt::Key_Space)
                slotOnSearch();
        }
    }
    return CDockWidget::eventFilter(watched, event);
}

void KVXTreeWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Drawing the widget primitive lets the dock's style sheet background and border be painted,
    // which a plain paint of this subclass would skip.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    CDockWidget::paintEvent(event);
}

void KVXTreeWidget::FitTabsToWidth()
{
    // Only the tab row takes the width rule, and only when the width moved:
    // a sheet set higher up would style the trees below again each time.
    QTabWidget *tabs = m_pUi->tabWidgetModel;
    // A tab widget 210 pixels wide gives each of the two tabs (210 - 10) / 2 = 100 pixels.
    const QString sheet = QStringLiteral("QTabBar::tab{width: %1px; height: 25px}").arg((tabs->width() - 10) / 2);
    if (tabs->tabBar()->styleSheet() != sheet)
        tabs->tabBar()->setStyleSheet(sheet);
}

void KVXTreeWidget::retranslateUi()
{
    m_pUi->retranslateUi(this);
}
