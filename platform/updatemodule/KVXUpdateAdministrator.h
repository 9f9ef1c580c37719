#pragma once
// The update module: PC software and robot firmware version checks and the
// video tutorial notice.
//
// Nothing is checked, downloaded or run on this platform: the administrator
// keeps the statuses the program reads (1 = something new is available,
// anything else = nothing new) and emits the signals the program listens to.
// Tests and tools set the statuses with the setters below.
#include <QObject>
#include <QString>
#include <memory>

class QWidget;

// One checked item (the PC software, the video tutorial).
class KVXUpdateItem : public QObject
{
    Q_OBJECT
public:
    explicit KVXUpdateItem(QObject *parent = nullptr) : QObject(parent) {}
    int getUpdateCheckStatus() const { return m_status; }
    void setUpdateCheckStatus(int status);

signals:
    void sigUpdateCheckStatusChanged(int status);

private:
    int m_status = 0;
};

class KVXUpdateAdministrator : public QObject
{
    Q_OBJECT
public:
    enum { eUpdateStatusNone = 0, eUpdateStatusNewVersion = 1 };

    static KVXUpdateAdministrator *getInstance();

    // The version-verify address handed over by the program at start-up.
    QString verifyAddress;

    // The program is closing: pending checks end.
    void onExit();
    bool hasExited() const { return m_exited; }

    // Checks the robot firmware; bShowUI true when the user asked for it.
    // Emits sigOnGetSystemEmbedVersionInfo, sigSystemEmbedVersionStatus and
    // sigIsSystemEmbedVersionNeedCopyUpdate with the kept values.
    void checkUpdateSystemsEmbedded(bool bShowUI);
    // Starts the robot firmware update (here: shows the firmware window).
    void updateSystemEmbedVersion();
    int embedUpdateRequests() const { return m_embedUpdates; }
    // The firmware window (owned by the administrator), filled for the robot
    // connected now: its name, its firmware (the version the robot reports
    // when no service gave one) and the latest version; without a connected
    // robot it says so.
    QWidget *getSysEmbedUpdateWidget();
    // Shows the PC software version window.
    void showSytemPCSoftVersionUI();
    QWidget *pcSoftVersionWidget() const { return m_pcSoftWindow.get(); }

    KVXUpdateItem *getSystemPCSoftVersionUI() { return &m_pcSoft; }
    KVXUpdateItem *getVideoTutorialHandle() { return &m_videoTutorial; }

    // ---- state the platform keeps in place of a server ----
    void setSystemEmbedVersions(const QString &current, const QString &latest, int status);
    void setSystemEmbedNeedCopyUpdate(bool need) { m_needCopyUpdate = need; }
    int systemEmbedStatus() const { return m_embedStatus; }
    int embedCheckCount() const { return m_embedChecks; }

signals:
    void sigOnGetSystemEmbedVersionInfo(QString strCurrentVersion, QString strLatestVersion, int nStatus);
    void sigSystemEmbedVersionStatus(int nStatus);
    void sigIsSystemEmbedVersionNeedCopyUpdate(bool bNeed);

private:
    KVXUpdateAdministrator();
    ~KVXUpdateAdministrator() override;
    QWidget *makeInfoWindow(const QString &objectName, const QString &text);
    QWidget *makeFirmwareWindow();
    void fillFirmwareWindow();

    KVXUpdateItem m_pcSoft;
    KVXUpdateItem m_videoTutorial;
    std::unique_ptr<QWidget> m_embedWindow;
    std::unique_ptr<QWidget> m_pcSoftWindow;
    QString m_currentEmbed;
    QString m_latestEmbed;
    int m_embedStatus = 0;
    int m_embedChecks = 0;
    int m_embedUpdates = 0;
    bool m_needCopyUpdate = false;
    bool m_exited = false;
};
