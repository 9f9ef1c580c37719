/*
 * The main window: it builds its parts through MainWindowComponents factories and wires them
 * together, often by signal and slot names, because their classes are only known as interfaces.
 * The constructor runs the build steps in a fixed order, since later steps use what earlier ones
 * stored (m_robotPanel, m_view, m_ctrlPanel, m_editor, m_dock, m_titleBar). A port-open state
 * travels as sigOnPortOpenChanged: the sync panel and the servo control panel report into it, and
 * the robot panel, control panel, sync panel and title bar listen to it. Notifications, which may
 * come from any thread, are handled on the window's thread and drive the TF-card warning and the
 * playback button states. Undo and redo buttons follow the undo manager's list sizes.
 */
#include "MainWindowWidget.h"
#include "MainWindowForm.h"

#include "ActionLibPages.h"
#include "CConfigs.h"
#include "CIniConfig.h"
#include "CMessageBox.h"
#include "KVXLoginGlobals.h"
#include "KVXUndoRedoManager.h"
#include "KVXUpdateAdministrator.h"
#include "MirvoRobotLog.h"
#include "MovieButton.h"
#include "RobotController.h"
#include "ShellResources.h"
#include "SingleInstanceMessage.h"
#include "TitleBar.h"
#include "VersionBlock.h"
#include <motioneditor/interfaces/IKVXMotionEditor.h>
#include <motioneditor/interfaces/ILibTreeNavigation.h>
#include <robot3dview/KVXRobot3DContainer.h>
#include <robot3dview/KVXRobot3DControlWidget.h>
#include <shell/core/GlobalConfig.h>
#include <shell/helpers/SharedHelpers.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The one window handed out by getInstance. The destructor clears it when it is this window.
MainWindowWidget *s_instance = nullptr;

// Connects a signal to a slot of components whose classes the window only
// knows by name; a missing signal or slot leaves the two unconnected.
bool connectByName(QObject *sender, const char *signal, QObject *receiver, const char *slot)
{
    // An absent component, passed as null, is skipped quietly. Only a missing signature is logged.
    if (!sender || !receiver)
        return false;
    const QMetaObject *so = sender->metaObject();
    const QMetaObject *ro = receiver->metaObject();
    // Normalizing lets signatures written with different spacing still match the meta-object's
    // entries.
    const int si = so->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
    // indexOfMethod also finds signals, which lets the receiver's "slot" be a signal of its own,
    // as in the relays at the end of buildCardSyncPanel.
    const int ri = ro->indexOfMethod(QMetaObject::normalizedSignature(slot).constData());
    if (si < 0 || ri < 0) {
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("MainWindow: not connected %1::%2 -> %3::%4")
                                                     .arg(QLatin1String(so->className()), QLatin1String(signal),
                                                          QLatin1String(ro->className()), QLatin1String(slot)));
        return false;
    }
    // Returns false if QObject::connect refuses the pair, for example because the argument types
    // do not fit.
    return bool(QObject::connect(sender, so->method(si), receiver, ro->method(ri)));
}

} // namespace

MainWindowWidget *MainWindowWidget::getInstance()
{
    // Created on first call, with no parent, so it is a top-level window.
    if (!s_instance)
        s_instance = new MainWindowWidget(nullptr);
    return s_instance;
}

void MainWindowWidget::releaseInstance()
{
    // Deleting runs the destructor, which already clears s_instance; resetting it here also covers
    // the null case.
    delete s_instance;
    s_instance = nullptr;
}

MainWindowWidget::MainWindowWidget(QWidget *parent, const MainWindowComponents &components)
    : KVXWidget(parent), m_components(components), m_ui(new Ui_MainWindowWidget)
{
    initShellResources();
    // Port states cross queued connections under this name.
    qRegisterMetaType<BOOL>("BOOL");
    // Must run before anything below, since every build step and the constructor's own lines use
    // m_ui's widgets.
    m_ui->setupUi(this);
    InitGlobalConfig();
    // Listening starts before any part can connect the robot, so the
    // storage-card message of that connect reaches the window (handed over
    // to the event loop, which runs once everything below is wired).
    subscribeNotifications();

    // Mouse tracking delivers moves with no button held, which is when updateResizeZone sets the
    // edge cursor.
    setMouseTracking(true);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The window gets the screen's available area and saves it as the normal rectangle while not
    // yet maximized, so onRestore has a size to return to.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    saveNormalGeometry();
    setWindowState(Qt::WindowMaximized);
    // The window's style sheet is set before its parts are built and after
    // its flags (a flag change styles the whole window again): each widget is
    // then polished once, with the sheet, instead of again when a sheet
    // arriving last re-polishes the whole window.
    applyStyleSheet();

    // Build order matters. The robot panel comes before the 3D view, which links the two. The
    // editor follows the view for Set3DRobotView, and the dock follows the editor. The panes need
    // all three, the commands need editor and dock, and the sync panel needs the title bar, the
    // robot panel and the control panel.
    buildTitleBar();
    buildRobotPanel();
    buildRobot3DView();
    buildMotionEditor();
    buildTemplateDock();
    buildWorkPanes();
    buildProjectCommands();
    connectUndoRedo();
    buildActionLibrary();
    installShortcuts();
    buildCardSyncPanel();
    connectDownloadWindowToSync();

    // Keeps the downloads button's style sheet as it was after the window sheet was applied.
    m_downloadBtnStyle = m_ui->pbDownLoads->styleSheet();
    m_ui->tabWidget->setCurrentIndex(0);
    // The tab bar is hidden; pages change through the title bar's clickTab, which reaches
    // onClickTab.
    m_ui->tabWidget->tabBar()->hide();
    // The Home Page button starts checked to match the first library page.
    m_ui->pbHomePage->setChecked(true);
    setFocusPolicy(Qt::ClickFocus);

    connect(this, &MainWindowWidget::sigOnPortOpenChanged, this, &MainWindowWidget::slotOnPortStatusChanged);
    connect(this, &MainWindowWidget::SigFullScreen, this, &QWidget::showFullScreen);
    connect(this, &MainWindowWidget::SigClose, this, &QWidget::close);
    connect(this, &MainWindowWidget::SigNormal, this, &QWidget::showNormal);

    fillExeFileInfo();

    KVXUpdateAdministrator *updates = KVXUpdateAdministrator::getInstance();
    updates->verifyAddress = g_verifyAddress;
    connect(updates, &KVXUpdateAdministrator::sigSystemEmbedVersionStatus, this,
            &MainWindowWidget::onRefreshSystemEmbedVersionIcon);
    m_commands->initSaveAsInfo();
    onRefreshVideoTutorialAlert();

    // A zero-delay timer runs once the event loop starts, when the tab widget has its final
    // geometry, for placing the robot panel.
    QTimer::singleShot(0, this, &MainWindowWidget::slotOnMainWinShow);
    // The recommended-action request waits two seconds, so startup is not held up by it.
    QTimer::singleShot(2000, this, &MainWindowWidget::slotOnDelayLoaded);

    connect(KVXBase::getInstance(), &KVXBase::sigRobotProductTypeChange, this,
            &MainWindowWidget::onRobotProductTypeChange);
    // Runs last, after every listener is connected, so all panels learn the current port and card
    // state.
    announceRobotState();
}

void MainWindowWidget::announceRobotState()
{
    // Every panel listens from here on: a later change reaches the sync
    // panel as a controller message and comes back through the relay.
    CRobotController *controller = g_pRobotController;
    // Any non-zero port state counts as open. With no controller the port is reported closed.
    const bool open = controller && controller->GetPortOpenState() != 0;
    emit sigOnPortOpenChanged(open ? 1 : 0);
    if (open)
        emit sigOnRcvRobotTFCardStatus(controller->GetTFCardStatus() != 0);
}

MainWindowWidget::~MainWindowWidget()
{
    // Notifications are turned off first, so none is handled while the window is being torn down.
    EnableRecvNotify(0);
    if (s_instance == this)
        s_instance = nullptr;

    // Empties the local music, wave, temp, preview-image and recommended-image folders on exit.
    EmptyFolder(CConfigs::getLocalMusicDir());
    EmptyFolder(CConfigs::getLocalWaveDir());
    EmptyFolder(CConfigs::getLocalTempDir());
    EmptyFolder(CConfigs::getLocalPreviewImgDir());
    EmptyFolder(CConfigs::getLocalRecommendImgDir());

    // The editor is not owned through the widget tree here; it is disconnected and its pointer
    // cleared.
    if (m_editor) {
        m_editor->Disconnect();
        m_editor = nullptr;
    }
    // The action library pages created without parent.
    m_actLibHome.reset();
    m_actLibLists.reset();
    m_actLibFavorites.reset();
    m_actLibMyUpload.reset();
    m_actLibRecommend.reset();
    m_actLibDetail.reset();
    // The form is released after the pages, as the last explicit step.
    m_ui.reset();
    // The title bar, robot panel, 3D view, template dock and sync panel go with
    // this window as their parent.
}

void MainWindowWidget::buildTitleBar()
{
    m_titleBar = new TitleBar(this);
    connect(m_titleBar, &TitleBar::clickTab, this, &MainWindowWidget::onClickTab);
    connect(m_titleBar, &TitleBar::SigClose, this, &MainWindowWidget::onClose);
    connect(m_titleBar, &TitleBar::SigMin, this, &MainWindowWidget::onMin);
    connect(m_titleBar, &TitleBar::SigMax, this, &MainWindowWidget::onMax);
    connect(m_titleBar, &TitleBar::SigLogin, this, &MainWindowWidget::onUserLogin);
    connect(m_titleBar, &TitleBar::SigRestore, this, &MainWindowWidget::onRestore);
    connect(m_titleBar, &TitleBar::sigAbout, this, &MainWindowWidget::slotAbout);
    connect(m_titleBar, &TitleBar::sigOnDoubleClicked, this, &MainWindowWidget::slotOnDoubleClicked);
    // The title bar goes at index 0 of the outer layout, above the tab widget, with no stretch.
    m_ui->verticalLayout_3->insertWidget(0, m_titleBar, 0);

    // SigMax and SigRestore, emitted by slotOnDoubleClicked, let the title bar swap its maximize
    // and restore buttons.
    connect(this, &MainWindowWidget::SigMax, m_titleBar, &TitleBar::onMax);
    connect(this, &MainWindowWidget::SigRestore, m_titleBar, &TitleBar::onRestore);
    connect(this, &MainWindowWidget::SigTextChange, m_titleBar, &TitleBar::onTextChange);

    connect(m_titleBar, &TitleBar::sigProjectNew, this, &MainWindowWidget::slotNew);
    connect(m_titleBar, &TitleBar::sigProjectOpen, this, &MainWindowWidget::slotOpen);
    connect(m_titleBar, &TitleBar::sigProjectSave, this, &MainWindowWidget::slotSave);
    connect(m_titleBar, &TitleBar::sigProjectSaveAs, this, &MainWindowWidget::slotSaveAs);
    connect(m_titleBar, &TitleBar::sigExportHts, this, &MainWindowWidget::slotExportToHts);
    connect(m_titleBar, &TitleBar::sigExportActMixXml, this, &MainWindowWidget::slotExportToXml);
    connect(m_titleBar, &TitleBar::sigOpenHelpDoc, this, &MainWindowWidget::slotOnOpenHelpDoc);
    connect(m_titleBar, &TitleBar::sigOpenVideoTutorial, this, &MainWindowWidget::slotOnVideoTutorial);
    connect(m_titleBar, &TitleBar::sigCheckUpdateSysEmbed, this, &MainWindowWidget::slotOnCheckUpdateSysEmbedVersion);
    connect(m_titleBar, &TitleBar::sigPCSoftVersion, this, &MainWindowWidget::slotOnShowSystemPCSoftVersion);
    connect(m_titleBar, &TitleBar::sigOnSetting, this, &MainWindowWidget::slotOnSetting);
}

void MainWindowWidget::buildRobotPanel()
{
    // A null factory, or one that returns null, leaves m_robotPanel unset. Every connectByName
    // that uses it then returns false.
    if (!m_components.createRobotPanel)
        return;
    m_robotPanel = m_components.createRobotPanel(this);
    if (m_robotPanel)
        connectByName(this, "sigOnPortOpenChanged(BOOL)", m_robotPanel, "slotOnPortOpenChanged(BOOL)");
}

void MainWindowWidget::buildRobot3DView()
{
    IKVXRobot3DView *view = nullptr;
    // A factory that fails or returns no view leaves m_view unset. buildWorkPanes then keeps the
    // editor off the page too.
    if (!m_components.createRobot3DView || !m_components.createRobot3DView(&view) || !view)
        return;
    m_view = view;
    // The view builds its panel and GL window on the page that shows it:
    // built elsewhere and moved there, the whole panel would be styled again
    // and its native windows made again.
    if (QWidget *pane = m_view->GetWidget())
        pane->setParent(workPage());
    m_view->Connect(this, this);
    // The control panel is found only when the view's widget is a KVXRobot3DContainer; otherwise
    // m_ctrlPanel stays unset and its connections are skipped.
    if (auto *container = qobject_cast<KVXRobot3DContainer *>(m_view->GetWidget()))
        m_ctrlPanel = container->GetCtrlWidget();
    if (m_robotPanel && m_ctrlPanel) {
        connectByName(m_robotPanel, "sigResetRobot()", m_ctrlPanel, "onResetGesture()");
        connectByName(m_robotPanel, "sigRobotPowerOff(bool)", m_ctrlPanel, "slotOnRobotPowerOff(bool)");
    }
}

void MainWindowWidget::buildMotionEditor()
{
    IKVXMotionEditor *editor = nullptr;
    // Without a factory, or when it fails, the editor stays unset.
    if (m_components.createMotionEditor && m_components.createMotionEditor(&editor) && editor) {
        m_editor = editor;
        // Built on its page, like the 3D view.
        m_editor->Connect(workPage());
        m_editor->Set3DRobotView(m_view);
    }
    // New editors start with empty data.
    if (m_editor)
        m_editor->SetData(nullptr, 0);
}

void MainWindowWidget::buildTemplateDock()
{
    ILibTreeNavigation *dock = nullptr;
    if (!m_components.createTemplateDock || !m_components.createTemplateDock(&dock) || !dock)
        return;
    m_dock = dock;
    m_dock->Connect(this);
    if (m_editor)
        m_editor->SetLibTreeNavigation(m_dock);
}

QWidget *MainWindowWidget::workPage() const
{
    // The page that holds mainHL, tabEdit, where the view and the editor build their widgets.
    return m_ui->mainHL->parentWidget();
}

void MainWindowWidget::buildWorkPanes()
{
    // The view and editor widgets are already children of the page but not in its layout. When
    // either part is missing, the other is taken off the page rather than left unmanaged there.
    if (!m_view || !m_editor) {
        // Without the other the pane is not laid out: it leaves the page.
        for (QWidget *pane : {m_view ? m_view->GetWidget() : nullptr, m_editor ? m_editor->GetWidget() : nullptr})
            if (pane && pane->parentWidget() == workPage())
                pane->setParent(nullptr);
        return;
    }
    // With a dock, the row ends up as dock, editor, view with stretches 3, 10 and 4. For example,
    // after the dock (index 0) the view is appended at index 1, and insertEditorPane then puts the
    // editor at 1, moving the view to 2.
    if (m_dock && m_dock->GetWidget())
        m_ui->mainHL->insertWidget(0, m_dock->GetWidget(), 3);
    m_ui->mainHL->insertWidget(m_ui->mainHL->count(), m_view->GetWidget(), 4);
    insertEditorPane();
}

void MainWindowWidget::insertEditorPane()
{
    // The editor sits right before the 3D view (after the dock when it exists).
    const int viewIndex = m_ui->mainHL->indexOf(m_view->GetWidget());
    // If the view is not in the row (index -1), the editor is appended at the end instead.
    m_ui->mainHL->insertWidget(viewIndex < 0 ? m_ui->mainHL->count() : viewIndex, m_editor->GetWidget(), 10);
}

void MainWindowWidget::connectUndoRedo()
{
    connect(m_ui->pbUndo, &QPushButton::clicked, this, &MainWindowWidget::slotOnUndo);
    connect(m_ui->pbRedo, &QPushButton::clicked, this, &MainWindowWidget::slotOnRedo);
    if (KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance()) {
        connect(undo, &KVXUndoRedoManager::sigUndoListSizeChanged, this, &MainWindowWidget::slotOnUndoListSizeChanged);
        connect(undo, &KVXUndoRedoManager::sigRedoListSizeChanged, this, &MainWindowWidget::slotOnRedoListSizeChanged);
    }
    // Both buttons start disabled and turn on only when the undo manager reports a non-zero list
    // size.
    m_ui->pbUndo->setEnabled(false);
    m_ui->pbRedo->setEnabled(false);
}

void MainWindowWidget::buildCardSyncPanel()
{
    ICardSyncPanel *panel = nullptr;
    if (m_components.createCardSyncPanel && m_components.createCardSyncPanel(&panel) && panel) {
        // A panel whose Connect fails is disconnected again and not kept, so sync stays null
        // below.
        if (panel->Connect(this, this)) {
            m_cardSync = panel;
            // Index 1 is between the two expanding spacers of actSyncHL, which centres the panel.
            m_ui->actSyncHL->insertWidget(1, panel->GetWidget(), 0);
        } else {
            panel->Disconnect();
        }
    }
    // With no panel, sync is null, and every connection below that needs it returns false.
    QObject *sync = m_cardSync ? m_cardSync->GetWidget() : nullptr;

    connectByName(this, "sigOnPortOpenChanged(BOOL)", m_ctrlPanel, "OnPortOpenChanged(BOOL)");
    connectByName(this, "sigOnPortOpenChanged(BOOL)", sync, "OnPortOpenChanged(BOOL)");
    // A direct connect, because the title bar always exists by now: buildTitleBar runs earlier in
    // the constructor.
    connect(this, &MainWindowWidget::sigOnPortOpenChanged, m_titleBar, &TitleBar::OnPortOpenChanged);
    connectByName(m_titleBar, "SigOpenPort()", sync, "onPortOpenClick()");
    // Connect only connects and Disconnect only disconnects: a Connect press
    // while the robot is connected (say, before an answer arrived) must not
    // toggle the port closed.
    connectByName(m_robotPanel, "sigConnectRobot()", sync, "openPort()");
    connectByName(m_robotPanel, "sigDisconnectRobot()", sync, "closePort()");
    connectByName(this, "sigOnRcvRobotTFCardStatus(bool)", sync, "slotOnReceiveRobotTFCardStatus(bool)");
    connectByName(KVXUpdateAdministrator::getInstance(), "sigIsSystemEmbedVersionNeedCopyUpdate(bool)", sync,
                  "slotOnIsSystemEmbedVersionNeedCopyUpdate(bool)");

    // Port-state reports of the sync panel and the servo control panel are
    // relayed to everyone; neither re-emits from its OnPortOpenChanged.
    connectByName(sync, "PortOpenChanged(BOOL)", this, "sigOnPortOpenChanged(BOOL)");
    // Connecting a signal to this window's signal re-emits it to every listener. A receiver that
    // re-emitted from OnPortOpenChanged would loop through this relay.
    connectByName(m_ctrlPanel, "PortOpenChanged(BOOL)", this, "sigOnPortOpenChanged(BOOL)");
}

void MainWindowWidget::applyStyleSheet()
{
    // Reads the style sheet from the resources. If it cannot be opened, no sheet is set.
    QFile qss(QStringLiteral(":/res/qss/mirvodefault.qss"));
    if (qss.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(qss.readAll()));
}

void MainWindowWidget::subscribeNotifications()
{
    AddSubscribe({int(NOTIFY_MSG_LOGIN_REQUEST), int(WM_MSG_ROBOT_TF_CARD_STATUS), int(NOTIFY_MSG_PLAY_MOTION),
                  int(NOTIFY_MSG_PLAY_MUSIC), int(NOTIFY_MSG_UNITED_PLAY)});
    // Turns delivery on only after the subscription list is in place.
    EnableRecvNotify(1);
}

void MainWindowWidget::slotOnMainWinShow()
{
    if (!m_robotPanel)
        return;
    const QRect frame = m_ui->tabWidget->frameGeometry();
    // Places the robot panel's top-right corner at the tab widget's top-right corner.
    m_robotPanel->move(frame.right() - m_robotPanel->width(), frame.top());
    m_robotPanel->show();
}

void MainWindowWidget::slotOnDelayLoaded()
{
    // Only runs if the home page exists by then.
    if (m_actLibHome)
        m_actLibHome->requestRecommendActionList();
}

void MainWindowWidget::onClickTab(int nID)
{
    // nID is a page index: 0 Edit, 1 Action Library, 2 Syncing.
    m_ui->tabWidget->setCurrentIndex(nID);
}

void MainWindowWidget::onClose()
{
    // The robot panel is closed by closeEvent once the close goes ahead.
    close();
}

void MainWindowWidget::slotQuit()
{
    close();
}

void MainWindowWidget::slotOnPortStatusChanged(bool) {}

// These slots are found by name by connectSlotsByName in setupUi and forward to the same commands
// as the title bar and the shortcuts.
void MainWindowWidget::on_pbNew_clicked()
{
    slotNew();
}
void MainWindowWidget::on_pbOpen_clicked()
{
    slotOpen();
}
void MainWindowWidget::on_pbSave_clicked()
{
    slotSave();
}
void MainWindowWidget::on_pbSaveAs_clicked()
{
    slotSaveAs();
}

void MainWindowWidget::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Any Ctrl combination with Z, with or without Shift, runs undo here; Ctrl with Y runs redo.
    // The key is accepted even when no undo manager exists.
    if (control && (event->key() == Qt::Key_Z || event->key() == Qt::Key_Y)) {
        if (KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance()) {
            if (event->key() == Qt::Key_Z)
                undo->executeUndoOperation();
            else
                undo->executeRedoOperation();
        }
        event->accept();
        return;
    }
    KVXWidget::keyPressEvent(event);
}

void MainWindowWidget::slotOnUndo()
{
    if (KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance())
        undo->executeUndoOperation();
}

void MainWindowWidget::slotOnRedo()
{
    if (KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance())
        undo->executeRedoOperation();
}

void MainWindowWidget::slotOnUndoListSizeChanged(int nSize)
{
    // The button is enabled only while the list has at least one entry.
    m_ui->pbUndo->setEnabled(nSize > 0);
}

void MainWindowWidget::slotOnRedoListSizeChanged(int nSize)
{
    m_ui->pbRedo->setEnabled(nSize > 0);
}

bool MainWindowWidget::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    // Only Windows message types are inspected, and the filter always returns false, so Qt goes on
    // handling every message.
    if (eventType != "windows_generic_MSG" && eventType != "windows_dispatcher_MSG")
        return false;
    auto *msg = static_cast<MSG *>(message);
    // Device arrival and removal are passed to the robot controller, if there is one.
    if (msg && msg->message == WM_DEVICECHANGE) {
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("MainWindow windows system message WM_DEVICECHANGE"));
        if (g_pRobotController)
            g_pRobotController->OnDeviceChange(msg, result);
    }
    return false;
}

void MainWindowWidget::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    // On the window's own thread the message is handled at once. From any other thread the values
    // are copied into a lambda that is queued to the window's thread.
    if (QThread::currentThread() == thread()) {
        handleNotify(nMsgID, dwContext, wParam, lParam);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, nMsgID, dwContext, wParam, lParam] { handleNotify(nMsgID, dwContext, wParam, lParam); },
        Qt::QueuedConnection);
}

void MainWindowWidget::handleNotify(int nMsgID, DWORD, WPARAM wParam, LPARAM lParam)
{
    // Only the subscribed IDs are acted on; any other ID is ignored. For playback messages lParam
    // is read as the play status.
    if (nMsgID == int(NOTIFY_MSG_LOGIN_REQUEST))
        onUserLogin();
    else if (nMsgID == WM_MSG_ROBOT_TF_CARD_STATUS)
        doProcessUTFCardMsg(wParam, lParam);
    else if (nMsgID == NOTIFY_MSG_PLAY_MOTION || nMsgID == NOTIFY_MSG_PLAY_MUSIC || nMsgID == NOTIFY_MSG_UNITED_PLAY)
        doProcessSimulateMsg(nMsgID, static_cast<emPlayStatus>(lParam));
}

void MainWindowWidget::doProcessUTFCardMsg(WPARAM wParam, LPARAM)
{
    // A zero wParam means no card was found, and the user is shown a warning.
    if (wParam)
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Find robot TF card"));
    else
        CMessageBox::critical(this, tr("Warning"), tr("Failed to detected the TF card of robot"), QMessageBox::Ok);
    // The card state is emitted either way: true for a non-zero wParam, false otherwise.
    emit sigOnRcvRobotTFCardStatus(wParam != 0);
}

void MainWindowWidget::doProcessSimulateMsg(int, emPlayStatus eStatus)
{
    // Playing disables New, Open, Undo and Redo. Pause, stop or finish enables them again through
    // setButtonStatus. Any other status leaves them as they are.
    switch (eStatus) {
    case ePlayStatusPlaying:
        m_ui->pbNew->setEnabled(false);
        m_ui->pbOpen->setEnabled(false);
        m_ui->pbUndo->setEnabled(false);
        m_ui->pbRedo->setEnabled(false);
        break;
    case ePlayStatusPause:
    case ePlayStatusStop:
    case ePlayStatusFinished:
        setButtonStatus(true);
        break;
    default:
        break;
    }
}

void MainWindowWidget::setButtonStatus(bool bEnable)
{
    m_ui->pbNew->setEnabled(bEnable);
    m_ui->pbOpen->setEnabled(bEnable);
    // Undo and Redo come back only when there is something to undo or redo.
    const KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance();
    // With no undo manager, or an empty list, the button stays disabled even when bEnable is true.
    m_ui->pbUndo->setEnabled(bEnable && undo && undo->getUndoListSize() > 0);
    m_ui->pbRedo->setEnabled(bEnable && undo && undo->getRedoListSize() > 0);
}

void MainWindowWidget::retranslateUi()
{
    // The form first clears the window title. The tooltip, the command texts and then
    // updateWindowTitle restore what it reset.
    m_ui->retranslateUi(this);
    m_ui->pbDownLoads->setToolTip(tr("Downloads"));
    m_commands->retranslate();
    updateWindowTitle();
}

void MainWindowWidget::closeEvent(QCloseEvent *event)
{
    // Stops playback and asks about a modified project. Cancel, or a "Yes"
    // whose save did not happen (dialog cancelled, write failed), keeps the
    // window open and the project modified, so nothing is lost.
    if (!m_commands->askToSaveBeforeClose()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    // The floating robot panel goes first, as soon as nothing can stop the
    // close any more.
    if (m_robotPanel)
        m_robotPanel->close();
    // The update administrator is told about the exit before the event is accepted.
    KVXUpdateAdministrator::getInstance()->onExit();
    event->accept();
    KVXWidget::closeEvent(event);
}

void MainWindowWidget::onMessageFromOtherInstance(const QString &message)
{
    MirvoRobotLog::getInstance()->printInfo(
        QStringLiteral("Message from another instance: %1").arg(singleinstance::messageForLog(message)));
}

void fillExeFileInfo()
{
    // ReadFileVersionInfo fills eight strings, and each one is copied into the matching field of
    // g_exefileinfo.
    QString fields[8];
    ReadFileVersionInfo(QCoreApplication::applicationFilePath(), fields);
    for (int i = 0; i < 8; ++i)
        g_exefileinfo.field(i) = fields[i];
}
