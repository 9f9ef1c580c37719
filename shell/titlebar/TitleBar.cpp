/*
 * Builds the title bar from its generated form and turns every button and menu entry into a signal
 * for the window to act on. The three page tabs sit in an exclusive button group. Its ids 0, 1 and
 * 2 drive both the clickTab signal and the icon swap in onButtonToggled. createMenu deletes and
 * rebuilds the whole CMenu tree, so the stored action pointers change on every call, including
 * each retranslateUi. Both the maximise button's look and the signal it emits follow the
 * m_maximized flag, which starts as true.
 */
#include "TitleBar.h"
#include "TitleBarForm.h"

#include "CMenu.h"

#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The menu's colours, padded like the timeline's menus so that no text
// touches an edge or runs over a sub-menu's arrow.
const char *const kMenuStyle = "QMenu{background: transparent; border: 1px solid black; border-radius: 5px;}"
                               "QMenu::item{background-color: #484848;color: #d3d3d3; font: 14pt;}"
                               "QMenu::item:selected{background-color: #375270;}"
                               "QMenu{background-color: #484848; padding: 2px;}"
                               "QMenu::item{padding: 4px 32px 4px 16px;}"
                               "QMenu::item:disabled{color: #7a7a7a;}"
                               "QMenu::right-arrow{right: 10px;}";
const char *const kAlertImage = ":/res/images/btn_close.png";
const char *const kDownloadImage = ":/res/images/btn_download.png";

// Maps an image stem to its resource icon; for example, "icon_edit_sel" gives
// ":/res/images/icon_edit_sel.png".
QIcon imageIcon(const char *stem)
{
    return QIcon(QStringLiteral(":/res/images/%1.png").arg(QLatin1String(stem)));
}

} // namespace

// Builds three rules for one button, selected by its object name so the sheet reaches no other
// button. For "pbWin_Min" and "icon_win_min" it yields QPushButton#pbWin_Min{border-image:
// url(:/res/images/icon_win_min_nor.png);}, then the same rule for :hover with _sel.png and for
// :pressed with _press.png.
QString titleBarButtonStyle(const QString &objectName, const QString &stem)
{
    const QString sel = QStringLiteral("QPushButton#") + objectName;
    const QString img = QStringLiteral("{border-image: url(:/res/images/") + stem;
    return sel + img + QStringLiteral("_nor.png);}") + sel + QStringLiteral(":hover") + img +
           QStringLiteral("_sel.png);}") + sel + QStringLiteral(":pressed") + img + QStringLiteral("_press.png);}");
}

TitleBar::TitleBar(QWidget *parent)
    : KVXWidget(parent), m_ui(std::make_unique<Ui::TitleBar>()), m_tabGroup(new QButtonGroup(this))
{
    // Must run first, since every later line reaches the widgets through m_ui.
    m_ui->setupUi(this);
    m_ui->pBUserLogin->setAttribute(Qt::WA_TranslucentBackground);
    connect(m_ui->pBUserLogin, &QPushButton::clicked, this, &TitleBar::on_pBUserLogin_clicked);

    // Exclusive grouping keeps one tab checked at a time; the ids 0, 1 and 2 are the values that
    // clickTab, currentTab and slotOnSwitchTab use.
    m_tabGroup->setExclusive(true);
    m_tabGroup->addButton(m_ui->tbEdit, 0);
    m_tabGroup->addButton(m_ui->tbActions, 1);
    m_tabGroup->addButton(m_ui->tbSync, 2);
    connect(m_tabGroup, &QButtonGroup::idToggled, this, &TitleBar::onButtonToggled);

    // The group is already connected, so checking Edit runs onButtonToggled(0, true) at once. That
    // emits clickTab(0) before any outside receiver can be connected, and it sets the three tab
    // icons for page 0.
    m_ui->tbEdit->setChecked(true);
    m_ui->tbEdit->setIcon(imageIcon("icon_edit_sel"));
    m_ui->tbSync->setIcon(imageIcon("icon_tb"));

    // The welcome label waits for showWelcome. The form's left-hand close, minimise and maximise
    // buttons stay hidden; the pbWin_ buttons at the right are the ones wired below.
    m_ui->labelWelcome->hide();
    m_ui->pbClose->hide();
    m_ui->pbMin->hide();
    m_ui->pbMax->hide();

    // The maximise button starts with the restore images because m_maximized starts as true.
    m_ui->pbWin_Close->setStyleSheet(
        titleBarButtonStyle(QStringLiteral("pbWin_Close"), QStringLiteral("icon_win_close")));
    m_ui->pbWin_Min->setStyleSheet(titleBarButtonStyle(QStringLiteral("pbWin_Min"), QStringLiteral("icon_win_min")));
    m_ui->pbWin_Max->setStyleSheet(
        titleBarButtonStyle(QStringLiteral("pbWin_Max"), QStringLiteral("icon_win_restore")));
    connect(m_ui->pbWin_Close, &QPushButton::clicked, this, &TitleBar::OnPbCloseClicked);
    connect(m_ui->pbWin_Min, &QPushButton::clicked, this, &TitleBar::OnPbMinClicked);
    connect(m_ui->pbWin_Max, &QPushButton::clicked, this, &TitleBar::OnPbMaxClicked);
    m_ui->pbWin_Menu->setStyleSheet(titleBarButtonStyle(QStringLiteral("pbWin_Menu"), QStringLiteral("icon_win_menu")));
    connect(m_ui->pbWin_Menu, &QPushButton::clicked, this, &TitleBar::on_menu_clicked);

    // Must come before the firmware action is touched below, since m_actFirmwareVersion is null
    // until createMenu runs.
    createMenu();

    // Only the top margin changes; the form's 185-pixel left indent and the other margins are
    // kept.
    QMargins margins = m_ui->horizontalLayoutTabs->contentsMargins();
    margins.setTop(12);
    m_ui->horizontalLayoutTabs->setContentsMargins(margins);

    // The firmware entry stays disabled until OnPortOpenChanged reports an open port.
    m_actFirmwareVersion->setEnabled(false);
    m_ui->tbActions->setEnabled(false);
    applyTabToolTips();
}

void TitleBar::applyTabToolTips()
{
    m_ui->tbActions->setToolTip(tr("The online action library is not reachable from this program"));
}

TitleBar::~TitleBar() = default;

// Returns the id of the checked tab, from 0 to 2, or -1 only when no tab is checked.
int TitleBar::currentTab() const
{
    return m_tabGroup->checkedId();
}

// Each call replaces the whole menu tree. The member action pointers are reassigned here, and any
// copies held elsewhere point at deleted actions. A rebuild also starts the firmware entry
// disabled and drops every alert property and download icon set before.
void TitleBar::createMenu()
{
    delete m_menu; // its sub-menus and actions are its children
    m_menu = new CMenu(this);
    m_menu->setObjectName(QStringLiteral("titleBarMenu"));
    m_menu->setAlertEnabled(true);
    m_menu->setAlertImage(QString::fromLatin1(kAlertImage));
    m_menu->setAlertRightMargin(20);
    // The alert flag is set on the top menu and on Help here, and on the version actions by
    // setVersionEntryAlert.
    m_menu->setProperty(CMenu::kAlertProperty, true);

    QMenu *file = m_menu->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("menuFile"));
    connect(file->addAction(tr("New")), &QAction::triggered, this, &TitleBar::sigProjectNew);
    connect(file->addAction(tr("Open")), &QAction::triggered, this, &TitleBar::sigProjectOpen);
    connect(file->addAction(tr("Save")), &QAction::triggered, this, &TitleBar::sigProjectSave);
    connect(file->addAction(tr("Save As")), &QAction::triggered, this, &TitleBar::sigProjectSaveAs);
    connect(file->addAction(tr("Export HTS")), &QAction::triggered, this, &TitleBar::sigExportHts);
    connect(file->addAction(tr("Export XML")), &QAction::triggered, this, &TitleBar::sigExportActMixXml);

    QAction *setup = m_menu->addAction(tr("Setup"));
    setup->setObjectName(QStringLiteral("actionSetup"));
    connect(setup, &QAction::triggered, this, &TitleBar::sigOnSetting);

    // Help is a CMenu parented to the top menu, so deleting m_menu deletes it too. Its
    // sigAlertMark restyles the menu button through onMenuAlertMark.
    auto *help = new CMenu(tr("Help"), m_menu);
    help->setObjectName(QStringLiteral("menuHelp"));
    help->setAlertEnabled(true);
    help->setAlertImage(QString::fromLatin1(kAlertImage));
    help->setProperty(CMenu::kAlertProperty, true);
    connect(help, &CMenu::sigAlertMark, this, &TitleBar::onMenuAlertMark);

    m_actDocument = help->addAction(tr("Document(&D)"));
    connect(m_actDocument, &QAction::triggered, this, &TitleBar::sigOpenHelpDoc);
    m_actFirmwareVersion = help->addAction(tr("Robot Fireware Version"));
    m_actFirmwareVersion->setEnabled(false);
    connect(m_actFirmwareVersion, &QAction::triggered, this, &TitleBar::sigCheckUpdateSysEmbed);
    m_actSoftVersion = help->addAction(tr("Robot Soft Version"));
    connect(m_actSoftVersion, &QAction::triggered, this, &TitleBar::sigPCSoftVersion);
    QAction *about = help->addAction(tr("About"));
    about->setObjectName(QStringLiteral("actionAbout"));
    connect(about, &QAction::triggered, this, &TitleBar::on_menuabout_clicked);
    // Created and kept up to date, but not shown in the menu.
    m_actVideoTutorial = new QAction(tr("Video Tutorial"), help);
    connect(m_actVideoTutorial, &QAction::triggered, this, &TitleBar::sigOpenVideoTutorial);
    m_menu->addMenu(help);

    m_menu->setStyleSheet(QString::fromLatin1(kMenuStyle));
    // Keeps the new menu from appearing until on_menu_clicked pops it up.
    m_menu->hide();
}

void TitleBar::showWelcome(bool signedIn)
{
    m_ui->labelWelcome->setVisible(signedIn);
}

// Status 1 sets the alert property on the hidden tutorial action, and any other value clears it;
// the menu button is then restyled.
void TitleBar::setVideoTutorialAlert(int nStatus)
{
    m_actVideoTutorial->setProperty(CMenu::kAlertProperty, nStatus == 1);
    refreshMenuAlert();
}

void TitleBar::setPCSoftVersionAlert(int nStatus)
{
    setVersionEntryAlert(m_actSoftVersion, nStatus);
}

void TitleBar::setRobotFirmwareVersionAlert(int nStatus)
{
    setVersionEntryAlert(m_actFirmwareVersion, nStatus);
}

// Status 1 gives the entry the download icon and the alert property, while any other value, such
// as 0 or 2, removes both. Either way the menu button is refreshed.
void TitleBar::setVersionEntryAlert(QAction *action, int nStatus)
{
    action->setIcon(nStatus == 1 ? QIcon(QString::fromLatin1(kDownloadImage)) : QIcon());
    action->setProperty(CMenu::kAlertProperty, nStatus == 1);
    refreshMenuAlert();
}

// Passes the menu's current mark to onMenuAlertMark, which ignores it and reapplies the same
// button images.
void TitleBar::refreshMenuAlert()
{
    onMenuAlertMark(m_menu->isAlertMark());
}

// The form's texts are reset first, then the tooltip, and then the menu is rebuilt so its entries
// pick up the new language.
void TitleBar::retranslateUi()
{
    m_ui->retranslateUi(this);
    applyTabToolTips();
    createMenu();
}

// Any nonzero BOOL counts as open.
void TitleBar::OnPortOpenChanged(BOOL bOpen)
{
    m_actFirmwareVersion->setEnabled(bOpen != 0);
}

void TitleBar::onTextChange(QString text)
{
    m_ui->pBUserLogin->setText(text);
}

// onMax and onRestore both toggle through OnPbMaxClicked, so the result depends on m_maximized,
// not on which slot was called.
void TitleBar::onMax()
{
    OnPbMaxClicked();
}

void TitleBar::onRestore()
{
    OnPbMaxClicked();
}

void TitleBar::onMenuAlertMark(bool)
{
    // The menu button looks the same with and without a mark.
    m_ui->pbWin_Menu->setStyleSheet(titleBarButtonStyle(QStringLiteral("pbWin_Menu"), QStringLiteral("icon_win_menu")));
}

void TitleBar::slotOnSwitchTab(int nTabId)
{
    // An unknown id gives no button and is ignored. Checking the tab that is already checked emits
    // nothing, so clickTab fires only on a real switch.
    if (QAbstractButton *button = m_tabGroup->button(nTabId))
        button->setChecked(true);
}

void TitleBar::setTabIcons(const char *actions, const char *edit, const char *sync)
{
    m_ui->tbActions->setIcon(imageIcon(actions));
    m_ui->tbEdit->setIcon(imageIcon(edit));
    m_ui->tbSync->setIcon(imageIcon(sync));
}

void TitleBar::onButtonToggled(int id, bool checked)
{
    // The exclusive group reports the tab being unchecked as well as the one being checked;
    // returning here makes each switch emit clickTab once.
    if (!checked)
        return;
    // clickTab goes out before the icons change. Each case gives only the selected tab its _sel
    // image; ids outside 0 to 2 change no icon.
    emit clickTab(id);
    switch (id) {
    case 0:
        setTabIcons("icon_dzk", "icon_edit_sel", "icon_tb");
        break;
    case 1:
        setTabIcons("icon_dzk_sel", "icon_edit", "icon_tb");
        break;
    case 2:
        setTabIcons("icon_dzk", "icon_edit", "icon_tb_sel");
        break;
    default:
        break;
    }
}

void TitleBar::OnPbCloseClicked()
{
    emit SigClose();
}

void TitleBar::OnPbMinClicked()
{
    emit SigMin();
}

void TitleBar::OnPbMaxClicked()
{
    // Flips m_maximized and emits the matching signal. The button then shows the image of the next
    // action: restore while maximised, maximise otherwise.
    if (m_maximized) {
        emit SigRestore();
        m_maximized = false;
        m_ui->pbWin_Max->setStyleSheet(
            titleBarButtonStyle(QStringLiteral("pbWin_Max"), QStringLiteral("icon_win_max")));
    } else {
        emit SigMax();
        m_maximized = true;
        m_ui->pbWin_Max->setStyleSheet(
            titleBarButtonStyle(QStringLiteral("pbWin_Max"), QStringLiteral("icon_win_restore")));
    }
}

void TitleBar::on_pbConnectRobot_clicked()
{
    emit SigOpenPort();
}

void TitleBar::on_pBUserLogin_clicked()
{
    emit SigLogin();
}

void TitleBar::on_menuview_clicked() {}

void TitleBar::on_menuhelp_clicked() {}

void TitleBar::on_menuabout_clicked()
{
    emit sigAbout();
}

void TitleBar::on_menu_clicked()
{
    // The menu opens at the mouse position, not anchored to the button.
    if (m_menu)
        m_menu->popup(QCursor::pos());
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The signal goes out before the base class handles the event.
    emit sigOnDoubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void TitleBar::paintEvent(QPaintEvent *event)
{
    // Drawing PE_Widget with this widget's style option lets a style-sheet background show on this
    // QWidget subclass; the base paint runs afterwards.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
    painter.end();
    QWidget::paintEvent(event);
}
