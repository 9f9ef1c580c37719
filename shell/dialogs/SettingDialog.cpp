/*
 * Preferences dialog built partly in code. The form supplies the title bar, the buttons and a
 * horizontal layout, and the constructor adds a fixed-width page list and a page stack to that
 * layout. Each list item carries the stack index of its page, so selecting an item shows that
 * page. loadSettings fills both pages from the settings. Conform saves both pages in turn and
 * closes, while the other paths only close. The frameless window is dragged with the left button
 * on its background.
 */
#include "SettingDialog.h"

#include "LanguageSettingWidget.h"
#include "MyTitleBar.h"
#include "RobotTypeSettingWdg.h"
#include "SettingDialogForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>

namespace {
// Source texts of the page list, in page order.
constexpr int kPageListWidth = 110;
// Only marked for translation here; translate runs at each use. applyPageTexts indexes this array
// by list row, so its order must follow the order of the addPage calls.
const char *const kPageTexts[] = {QT_TRANSLATE_NOOP("dialogsetting", "Language"),
                                  QT_TRANSLATE_NOOP("dialogsetting", "Robot type")};
} // namespace

SettingDialog::SettingDialog(const QString &settingsFile, QWidget *parent)
    : CKVXDialog(parent), m_ui(std::make_unique<Ui::dialogsetting>()), m_settingsFile(settingsFile)
{
    m_ui->setupUi(this);
    setModal(true);
    // Frameless, so the mouse handlers below move the window. The translucent background leaves
    // paintEvent's style drawing as the only background.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The look is set before the pages exist, so that every page is polished
    // with it when it is first shown (a page added after the sheet was set on
    // a hidden dialog kept the default black text).
    QFile qss(QStringLiteral(":/res/qss/mirvoSettingDialogDefault.qss"));
    if (qss.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(qss.readAll()));

    m_plistWidget = new QListWidget(this);
    // The object name lets style sheet rules address the list as #m_plistWidget.
    m_plistWidget->setObjectName(QStringLiteral("m_plistWidget"));
    m_plistWidget->setFrameShape(QFrame::NoFrame);
    // The page list keeps a fixed width so that the pages get the rest; it
    // takes keyboard focus (without a focus rectangle) and follows the arrows.
    m_plistWidget->setFixedWidth(kPageListWidth);
    m_plistWidget->setFocusPolicy(Qt::StrongFocus);
    m_plistWidget->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pStackWidget = new QStackedWidget(this);
    m_pStackWidget->setObjectName(QStringLiteral("m_pStackWidget"));
    // Stretch factors 0 and 1 give all leftover width to the stack.
    m_ui->horizontalLayoutCenter->addWidget(m_plistWidget, 0);
    m_ui->horizontalLayoutCenter->addWidget(m_pStackWidget, 1);

    connect(m_ui->myTitleBar, &MyTitleBar::sigClose, this, &QDialog::close);
    connect(m_ui->pbSettingCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->pbSettingConform, &QPushButton::clicked, this, &SettingDialog::slotOnClickedSave);
    connect(m_plistWidget, &QListWidget::itemClicked, this, &SettingDialog::slotItemClicked);
    // currentItemChanged covers the arrow keys and setCurrentRow, and itemClicked covers a click
    // on the row that is already current. The previous-item argument is dropped by the slot.
    connect(m_plistWidget, &QListWidget::currentItemChanged, this, &SettingDialog::slotItemClicked);

    m_languagePage = new LanguageSettingWidget(m_pStackWidget);
    addPage(m_languagePage, QCoreApplication::translate("dialogsetting", kPageTexts[0]));
    m_robotTypePage = new robotTypeSettingWdg(m_pStackWidget);
    addPage(m_robotTypePage, QCoreApplication::translate("dialogsetting", kPageTexts[1]));

    m_ui->myTitleBar->setMinimumHeight(45);
    m_ui->myTitleBar->titleLayout()->setContentsMargins(10, 0, 10, 10);
    resize(350, 450);
    m_ui->pbSettingConform->setDefault(true);
    applyPageTexts();
    // Runs after the connections, so this selection shows page 0 through slotItemClicked.
    m_plistWidget->setCurrentRow(0);
}

SettingDialog::~SettingDialog() = default;

void SettingDialog::addPage(QWidget *page, const QString &text)
{
    const int index = m_pStackWidget->addWidget(page);
    auto *item = new QListWidgetItem(text, m_plistWidget);
    // The stack index travels with the item, so rows and pages stay paired; for example, Robot
    // type stores 1.
    item->setData(Qt::UserRole, index);
}

void SettingDialog::applyPageTexts()
{
    // The form's retranslateUi knows nothing of items made in code, so their texts are set here.
    // The bound i < 2 keeps the loop within kPageTexts.
    for (int i = 0; i < m_plistWidget->count() && i < 2; ++i)
        m_plistWidget->item(i)->setText(QCoreApplication::translate("dialogsetting", kPageTexts[i]));
    m_ui->myTitleBar->setTitle(QCoreApplication::translate("dialogsetting", "Preferences"));
}

// Call before showing the dialog. Without it, the language page holds zh_CN and the robot type
// page holds nothing, so saving skips the robot type.
void SettingDialog::loadSettings(const QString &settingsFile)
{
    m_languagePage->loadSettings(settingsFile);
    m_robotTypePage->loadSettings();
}

void SettingDialog::retranslateUi()
{
    m_ui->retranslateUi(this);
    applyPageTexts();
}

void SettingDialog::slotItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // An item without stored data gives 0, the first page.
    m_pStackWidget->setCurrentIndex(item->data(Qt::UserRole).toInt());
}

void SettingDialog::slotOnClickedSave()
{
    // Saves the language first, then the robot type, then closes; no result from either save can
    // stop the close.
    m_languagePage->saveSettings(m_settingsFile);
    m_robotTypePage->saveSettings();
    close();
}

void SettingDialog::slotOnClickedCancel()
{
    close();
}

void SettingDialog::slotOnClickedClosed()
{
    close();
}

void SettingDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void SettingDialog::mouseMoveEvent(QMouseEvent *event)
{
    // (-1,-1) means no press started a drag. Continuing the example, a cursor at (520,310) moves
    // the frame to (420,260).
    if ((event->buttons() & Qt::LeftButton) && m_dragOffset != QPoint(-1, -1))
        move(event->globalPos() - m_dragOffset);
    event->accept();
}

void SettingDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = QPoint(-1, -1);
    event->accept();
}

void SettingDialog::paintEvent(QPaintEvent *)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass paints no style sheet background by itself; drawing PE_Widget lets the
    // sheet's background and border show on the translucent window.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}
