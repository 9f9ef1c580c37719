#pragma once
// The program's single top-level window: frameless and maximised, with the
// title bar, three pages (Edit, Action Library, Syncing) and the robot panel.
// The Edit page hosts the template dock, the motion editor and the 3D view
// side by side (3 : 10 : 4).
#include "ActionLibTypes.h"
#include "ICardSyncPanel.h"
#include "IKVXRobot3DView.h"
#include "ILogin.h"
#include "KVXBase.h"
#include "KVXWidget.h"
#include "MainWindowComponents.h"
#include "WinTypes.h"
#include "kmoObserver.h"
#include <shell/commands/CProjectCommands.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <memory>

class ActionDetailWidget;
class ActionLibWidget;
class ActionListsPage;
class ActionRecommendPage;
class BusinessPromoteWidget;
class CPromotePopUpWidget;
class DialogAbout;
class DownloadWidget;
class FavoritesPage;
class MyUploadPage;
class QButtonGroup;
class WidgetUpload;
class WidgetUploadAddAction;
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
    Ui_MainWindowWidget *form() const { return m_ui.get(); }
    SettingDialog *settingDialog() const { return m_settingDialog; }
    ILogin *login() const { return m_login; }
    CProjectCommands *projectCommands() const { return m_commands; }
    const SaveAsInfo &saveAsInfo() const { return m_commands->saveAsInfo(); }
    bool isProjectNamed() const { return m_commands->isProjectNamed(); }
    // The project name shown in the window title: a file path or "untitled".
    QString projectName() const { return m_projectName; }
    QRect normalGeometry() const { return m_normalGeometry; }

    // The action library tab's pages (null until first shown) and windows.
    QWidget *currentActionLibPage() const { return m_actLibCurrent; }
    int actionLibReturnPageId() const { return m_actLibReturnPageId; }
    ActionLibWidget *actionLibHomePage() const { return m_actLibHome.get(); }
    ActionListsPage *actionListsPage() const { return m_actLibLists.get(); }
    FavoritesPage *favoritesPage() const { return m_actLibFavorites.get(); }
    MyUploadPage *myUploadPage() const { return m_actLibMyUpload.get(); }
    ActionRecommendPage *recommendPage() const { return m_actLibRecommend.get(); }
    BusinessPromoteWidget *promotePage() const { return m_actLibPromote; }
    ActionDetailWidget *actionDetailPage() const { return m_actLibDetail.get(); }
    DownloadWidget *downloadWindow() const { return m_downloadWindow; }
    WidgetUploadAddAction *uploadAddWindow() const { return m_uploadAddWindow; }
    WidgetUpload *uploadWindow() const { return m_uploadWindow; }
    CPromotePopUpWidget *promotePopUp() const { return m_promotePopUp; }
    QTimer *downloadRestoreTimer() { return &m_downloadRestoreTimer; }
    QString downloadButtonStyle() const { return m_downloadBtnStyle; }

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
    // Action library pages.
    void OnActionLibBGToggled(int id, bool checked);
    void OnDownloadBtnClicked();
    void OnMoreBtnClicked(emActionGroup actGroup, emActionType actType);
    void OnActionPreviewClicked(ActItemData itemData);
    void onFlowCoverActionPreviewClicked(int nPageId, ActItemData itemData);
    void slotOnRecommendFlowImageClicked(RecommendActItemData *pRecommendItem);
    void slotOnBusinessPromoteImageClicked(BusinessPromoteData *pPromoteItem);
    void slotOnUpdatePopUp(QString strImageFile);
    int slotOnActionUpload(int nSchemId);
    void OnGoBack();
    void OnActionUploadBtnClicked();
    void onUpdateDownLoadBtnStatus();
    void onRestoreDownLoadBtn();
    void slotOnDetailedWidgetMoreClicked(emActionGroup eGroup, emActionType eType);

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
    // The page whose row holds the dock, the editor and the 3D view.
    QWidget *workPage() const;
    void connectUndoRedo();
    void buildCardSyncPanel();
    void buildProjectCommands();
    // Inserts the editor's widget between the template dock and the 3D view.
    void insertEditorPane();
    void updateWindowTitle();
    void applyStyleSheet();
    void installShortcuts(); // the standard New, Open, Save and Save As keys
    void subscribeNotifications();
    // Hands the robot controller's current port and storage-card state to
    // every panel, once they are all wired: whatever was announced while the
    // window was being built (the 3D view connects the robot then) is not
    // lost.
    void announceRobotState();
    void handleNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam);
    void saveNormalGeometry();
    void openHelpAddress(const QString &address, bool forceHttp);
    void showUserMenu();
    void showActionDetail(const ActItemData &item);
    void buildActionLibrary();
    void connectDownloadWindowToSync();
    // Takes the current page out of the tab's content and shows page there.
    void showActionLibPage(QWidget *page);
    ActionListsPage *ensureActionListsPage();
    void applyActionLibSignIn(bool signedIn);

    MainWindowComponents m_components;
    std::unique_ptr<Ui_MainWindowWidget> m_ui;
    TitleBar *m_titleBar = nullptr;
    QWidget *m_robotPanel = nullptr;
    IKVXRobot3DView *m_view = nullptr;
    QWidget *m_ctrlPanel = nullptr;
    IKVXMotionEditor *m_editor = nullptr;
    ILibTreeNavigation *m_dock = nullptr;
    ICardSyncPanel *m_cardSync = nullptr;
    ILogin *m_login = nullptr;
    // The sign-in dialog is running (its requests spin nested event loops).
    bool m_bLoginRunning = false;
    SettingDialog *m_settingDialog = nullptr;

    // Window frame state.
    QRect m_normalGeometry; // the window's geometry before it was maximised
    QPoint m_pressPos;
    int m_zone = eZoneNone;
    bool m_pressed = false;

    CProjectCommands *m_commands = nullptr;
    QString m_projectName;

    QString m_downloadBtnStyle;

    // Action library tab: pages without a parent are owned here.
    std::unique_ptr<ActionLibWidget> m_actLibHome;
    std::unique_ptr<ActionListsPage> m_actLibLists;
    std::unique_ptr<FavoritesPage> m_actLibFavorites;
    std::unique_ptr<MyUploadPage> m_actLibMyUpload;
    std::unique_ptr<ActionRecommendPage> m_actLibRecommend;
    std::unique_ptr<ActionDetailWidget> m_actLibDetail;
    BusinessPromoteWidget *m_actLibPromote = nullptr;
    QWidget *m_actLibCurrent = nullptr;
    int m_actLibReturnPageId = 0;
    QButtonGroup *m_actLibButtons = nullptr;
    DownloadWidget *m_downloadWindow = nullptr;
    WidgetUploadAddAction *m_uploadAddWindow = nullptr;
    WidgetUpload *m_uploadWindow = nullptr;
    CPromotePopUpWidget *m_promotePopUp = nullptr;
    QTimer m_downloadRestoreTimer;
};

// Fills g_exefileinfo from the program's version record.
void fillExeFileInfo();
