#pragma once
// The program's single top-level window: frameless and maximised, with the
// title bar, three pages (Edit, Action Library, Syncing) and the robot panel.
// The Edit page hosts the template dock, the motion editor and the 3D view
// side by side (3 : 10 : 4).
#include "CProjectCommands.h"
#include "ICardSyncPanel.h"
#include "IKVXRobot3DView.h"
#include "ILogin.h"
#include "KVXBase.h"
#include "KVXWidget.h"
#include "MainWindowComponents.h"
#include "WinTypes.h"
#include "kmoObserver.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>

class DialogAbout;
class IKVXMotionEditor;
class ILibTreeNavigation;
class SettingDialog;
class TitleBar;
class Ui_MainWindowWidget;

class MainWindowWidget : public KVXWidget,
                         public IKVXRobot3DViewEvent,
                         public ICardSyncPanelEvent,
                         public ILoginEvent,
                         public kmoObserverBaseEx,
                         public QAbstractNativeEventFilter,
                         public IProjectCommandsEvent
{
    Q_OBJECT
public:
    // Resize zones of the 2-pixel edge band.
    enum ResizeZone {
        eZoneNone = -1,
        eZoneLeft = 0,
        eZoneTopLeft = 1,
        eZoneTop = 2,
        eZoneTopRight = 3,
        eZoneRight = 4,
        eZoneBottomRight = 5,
        eZoneBottom = 6,
        eZoneBottomLeft = 7,
    };

    // The first call constructs the window (without parent) with the
    // program's components.
    static MainWindowWidget *getInstance();
    // Deletes the window; getInstance is not used afterwards.
    static void releaseInstance();

    explicit MainWindowWidget(QWidget *parent = nullptr, const MainWindowComponents &components = defaultComponents());
    ~MainWindowWidget() override;

    // Clears the edge-resize hover state when no mouse press is in progress.
    void resetResizeZone();
    void updateResizeZone(QPoint pos);
    void resizeByDrag(QPoint globalPos);
    int resizeZone() const { return m_zone; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

    // IKVXRobot3DViewEvent
    void OnViewNotify() override {}
    bool IsRobotDebuging() override { return false; }
    // ILoginEvent
    void OnLoginStatusChanged(QString sText, QString sInfo, int nState) override;
    void OnNickNameChanged(QString sNickName) override;
    // kmoObserverBaseEx (also reachable as a slot for the queued hand-over)
    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;

    void retranslateUi() override;

    // IProjectCommandsEvent: New throws the editor away and builds a fresh one
    // in the same place of the Edit page.
    IKVXMotionEditor *RecreateMotionEditor() override;

    // The project folder of the settings when it exists, else the current
    // directory.
    static QString getLastProjectFolder();

    // Components and state, for the program's other parts and for tests.
    TitleBar *titleBar() const { return m_titleBar; }
    QWidget *robotPanel() const { return m_robotPanel; }
    IKVXRobot3DView *robot3DView() const { return m_view; }
    QWidget *controlPanel() const { return m_ctrlPanel; }
    IKVXMotionEditor *motionEditor() const { return m_editor; }
    ILibTreeNavigation *templateDock() const { return m_dock; }
    ICardSyncPanel *cardSyncPanel() const { return m_cardSync; }
    Ui_MainWindowWidget *form() const { return m_ui; }
    SettingDialog *settingDialog() const { return m_settingDialog; }
    CProjectCommands *projectCommands() const { return m_commands; }
    const SaveAsInfo &saveAsInfo() const { return m_commands->saveAsInfo(); }
    bool isProjectNamed() const { return m_commands->isProjectNamed(); }
    // The project name shown in the window title: a file path or "untitled".
    QString projectName() const { return m_projectName; }
    QRect normalGeometry() const { return m_normalGeometry; }

signals:
    void SigFullScreen();
    void SigMin();
    void SigMax();
    void SigClose();
    void SigNormal();
    void SigTextChange(QString text);
    void SigRestore();
    void sigOnPortOpenChanged(BOOL bOpen);
    void sigOnRcvRobotTFCardStatus(bool bHasTFCard);

public slots:
    void slotNew();
    void slotAbout();
    void slotOpen();
    void slotSave();
    void slotSaveAs();
    void slotExportToHts();
    void slotExportToXml();
    void slotQuit();
    void onClickTab(int nID);
    void onClose();
    void onMin();
    void onMax();
    void onRestore();
    void onUserLogin();
    void onUserMessageEdit();
    void onUserLogout();
    void onRefreshVersionIcon();
    void onRefreshSystemEmbedVersionIcon(int nStatus);
    void onRefreshVideoTutorialAlert();
    void slotOnPortStatusChanged(bool bConnect);
    void slotOnSetting();
    void slotOnOpenHelpDoc();
    void slotOnVideoTutorial();
    void slotOnCheckUpdateSysEmbedVersion();
    void slotOnShowSystemPCSoftVersion();
    void slotOnDelayLoaded();
    void slotOnMainWinShow();
    void doProcessUTFCardMsg(WPARAM wParam, LPARAM lParam);
    void doProcessSimulateMsg(int nMsgID, emPlayStatus eStatus);
    void setButtonStatus(bool bEnable);
    void onRobotProductTypeChange(int nOldType, int nNewType);
    // Another start of the program handed over to this one.
    void onMessageFromOtherInstance(const QString &message);

private slots:
    void on_pbNew_clicked();
    void on_pbOpen_clicked();
    void on_pbSave_clicked();
    void on_pbSaveAs_clicked();
    void slotOnDoubleClicked();
    void slotOnUndo();
    void slotOnRedo();
    void slotOnUndoListSizeChanged(int nSize);
    void slotOnRedoListSizeChanged(int nSize);
    void slotOnProjectNameChanged(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTitleBar();
    void buildRobotPanel();
    void buildRobot3DView();
    void buildMotionEditor();
    void buildTemplateDock();
    void buildWorkPanes();
    void connectUndoRedo();
    void buildCardSyncPanel();
    void buildProjectCommands();
    // Inserts the editor's widget between the template dock and the 3D view.
    void insertEditorPane();
    void updateWindowTitle();
    void applyStyleSheet();
    void installShortcuts(); // the standard New, Open, Save and Save As keys
    void subscribeNotifications();
    void handleNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam);
    void saveNormalGeometry();
    void openHelpAddress(const QString &address, bool forceHttp);
    void showUserMenu();

    MainWindowComponents m_components;
    Ui_MainWindowWidget *m_ui = nullptr;
    TitleBar *m_titleBar = nullptr;
    QWidget *m_robotPanel = nullptr;
    IKVXRobot3DView *m_view = nullptr;
    QWidget *m_ctrlPanel = nullptr;
    IKVXMotionEditor *m_editor = nullptr;
    ILibTreeNavigation *m_dock = nullptr;
    ICardSyncPanel *m_cardSync = nullptr;
    ILogin *m_login = nullptr;
    SettingDialog *m_settingDialog = nullptr;

    // Window frame state.
    QRect m_normalGeometry; // the window's geometry before it was maximised
    QPoint m_pressPos;
    int m_zone = eZoneNone;
    bool m_pressed = false;

    CProjectCommands *m_commands = nullptr;
    QString m_projectName;

    QString m_downloadBtnStyle;
};

// Fills g_exefileinfo from the program's version record.
void FillExeFileInfo();
