#pragma once
// The caption strip of the frameless main window: page tabs, sign-in button,
// program menu (File, Setup, Help) and the window buttons. It does no work of
// its own: every request leaves it as a signal the main window connects.
#include "KVXWidget.h"
#include "WinTypes.h"

#include <memory>

class CMenu;
class QAction;
class QButtonGroup;
class QMenu;

namespace Ui {
class TitleBar;
}

class TitleBar : public KVXWidget
{
    Q_OBJECT
public:
    explicit TitleBar(QWidget *parent = nullptr);
    ~TitleBar() override;

    // Shows the welcome label while signed in.
    void showWelcome(bool signedIn);
    // Alert marks of the Help menu (status 1 = something new).
    void setVideoTutorialAlert(int nStatus);
    void setPCSoftVersionAlert(int nStatus);
    void setRobotFirmwareVersionAlert(int nStatus);
    // (Re)builds the program menu.
    void createMenu();

    void retranslateUi() override;

    // Access for the window and for tests.
    CMenu *menu() const { return m_menu; }
    QAction *videoTutorialAction() const { return m_actVideoTutorial; }
    QAction *documentAction() const { return m_actDocument; }
    QAction *firmwareVersionAction() const { return m_actFirmwareVersion; }
    QAction *softVersionAction() const { return m_actSoftVersion; }
    bool isMaximizedShown() const { return m_maximized; }
    int currentTab() const;
    Ui::TitleBar *form() const { return m_ui.get(); }

signals:
    void clickTab(int nID);
    void SigClose();
    void SigMin();
    void SigMax();
    void SigLogin();
    void SigRestore();
    void SigOpenPort();
    void sigProjectNew();
    void sigProjectOpen();
    void sigProjectSave();
    void sigProjectSaveAs();
    void sigExportHts();
    void sigExportActMixXml();
    void sigOpenHelpDoc();
    void sigOpenVideoTutorial();
    void sigCheckUpdateSysEmbed();
    void sigPCSoftVersion();
    void sigOnSetting();
    void sigOnDoubleClicked();
    void sigAbout();

public slots:
    void OnPortOpenChanged(BOOL bOpen);
    void onTextChange(QString text);
    void onMax();
    void onRestore();
    void onMenuAlertMark(bool bAertMark);
    void slotOnSwitchTab(int nTabId);
    void onButtonToggled(int id, bool checked);
    void OnPbCloseClicked();
    void OnPbMinClicked();
    void OnPbMaxClicked();
    void on_pbConnectRobot_clicked();
    void on_pBUserLogin_clicked();
    void on_menuview_clicked();
    void on_menuhelp_clicked();
    void on_menuabout_clicked();
    void on_menu_clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setTabIcons(const char *actions, const char *edit, const char *sync);
    void setVersionEntryAlert(QAction *action, int nStatus);
    void refreshMenuAlert();
    void applyTabToolTips();

    std::unique_ptr<Ui::TitleBar> m_ui;
    QButtonGroup *m_tabGroup;
    CMenu *m_menu = nullptr;
    QAction *m_actVideoTutorial = nullptr;
    QAction *m_actDocument = nullptr;
    QAction *m_actFirmwareVersion = nullptr;
    QAction *m_actSoftVersion = nullptr;
    bool m_maximized = true;
};

// Style sheet giving the button named objectName the border images
// ":/res/images/<stem>_nor.png", "_sel.png" (hover) and "_press.png" (pressed).
QString titleBarButtonStyle(const QString &objectName, const QString &stem);
