#pragma once
// The simulated robot behind the robot controller: sixteen servos, the action
// files on its storage card, the wireless networks it can see, its storage
// card and battery, and the way its link behaves (plugged, answering, busy).
//
// Every call is thread-safe: tests script the robot from the GUI thread while
// the controller's thread serves requests against it.
#include "MotorTypes.h"
#include "robotcontroller_global.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <mutex>

// How fast the simulated link answers. Keep the values short in tests.
struct CRobotLinkTiming
{
    int replyDelayMs = 10;     // before each answer
    int itemDelayMs = 2;       // between the messages of one list or scan
    int connectDelayMs = 100;  // opening the port and the hand-shake
    int wifiScanDelayMs = 300; // the robot's scan
    int wifiJoinDelayMs = 800; // between "connecting" and the outcome
    int timeoutMs = 2000;      // how long the link waits for a robot that does not answer

    static CRobotLinkTiming immediate(int timeoutMs = 100)
    {
        CRobotLinkTiming t;
        t.replyDelayMs = t.itemDelayMs = t.connectDelayMs = t.wifiScanDelayMs = t.wifiJoinDelayMs = 0;
        t.timeoutMs = timeoutMs;
        return t;
    }
};

// One network as the robot reports it; password is what joining needs
// (ignored for an open network).
struct CSimWifiNetwork
{
    QString essid;
    QString encryptionKey; // "on" or "off"
    QString ie;
    QString quality;
    QString signalLevel;
    QString password;
};

class ROBOTCONTROLLER_EXPORT CRobotSimulator
{
public:
    static constexpr int kServoCount = 16;
    static constexpr int kDefaultAngle = 90;

    CRobotSimulator();
    CRobotSimulator(const CRobotSimulator &) = delete;
    CRobotSimulator &operator=(const CRobotSimulator &) = delete;

    // Back to the robot as it comes out of the box (timing included).
    void resetToDefaults();

    // How the robot identifies itself; a simulated robot says so.
    QString robotName() const { return QStringLiteral("Mirvo (simulated robot)"); }
    QString firmwareVersion() const { return QStringLiteral("simulated"); }

    // ---- link ----
    void setTiming(const CRobotLinkTiming &timing);
    CRobotLinkTiming timing() const;
    // Unplugged: connects fail; an open port closes on the next device change.
    void setPlugged(bool plugged);
    bool isPlugged() const;
    // Not answering: every request that needs a reply ends with its time-out result.
    void setAnswering(bool answering);
    bool isAnswering() const;
    // The next `times` connects (disconnects) answer "busy, retry later".
    void setConnectRetryLater(int times);
    void setDisconnectRetryLater(int times);

    // ---- servos (ids 1..16) ----
    int servoAngle(int id) const; // 0 for an unknown id
    void setServoAngle(int id, int angle);
    QVector<__stMotorInfo> servoAngles() const;
    int debugPoseCount() const;
    QVector<__stMotorInfo> lastDebugPose() const;
    int lastDebugRunTime() const;
    int resetCount() const;

    // ---- stored actions, by folder on the robot ----
    void setStoredActions(const QString &folder, const QStringList &fileNames);
    QStringList storedActions(const QString &folder) const;
    bool hasAction(const QString &path) const;
    void clearStoredActions();
    void setActionListFails(bool fails);
    // The action now playing cannot be deleted (empty path: none).
    void setPlayingAction(const QString &path);
    // Forces the result code of deleting `path` (a code of 0 also deletes it).
    void setDeleteResult(const QString &path, int code);
    void clearDeleteResults();

    // ---- wireless networks ----
    void setWifiNetworks(const QList<CSimWifiNetwork> &networks);
    QList<CSimWifiNetwork> wifiNetworks() const;
    // The next scans answer these texts as they are (malformed ones included)
    // instead of the networks' JSON; clearRawWifiScanReplies() ends that.
    void setRawWifiScanReplies(const QList<QByteArray> &texts);
    void clearRawWifiScanReplies();
    void setWifiScanFails(bool fails);
    QString joinedWifi() const;

    // ---- storage card and battery ----
    void setTfCardPresent(bool present);
    bool tfCardPresent() const;
    void setBattery(int percent, bool charging);
    int batteryPercent() const;
    bool batteryCharging() const;

    // ---- what the controller's link does with the robot ----
    bool takeConnectRetryLater();
    bool takeDisconnectRetryLater();
    bool readServo(int id, int &angle) const;
    bool writeServo(int id, int angle);
    void applyPose(const QVector<__stMotorInfo> &pose, bool debug, int runTime);
    bool listActions(const QString &folder, QStringList &fileNames) const;
    int deleteAction(const QString &path);
    bool scanWifi(QList<QByteArray> &jsonTexts) const;
    bool joinWifi(const QString &essid, const QString &password);

    static QByteArray wifiJson(const CSimWifiNetwork &network);
    static QString normalizedPath(const QString &path);

private:
    void resetLocked();
    static bool validServo(int id) { return id >= 1 && id <= kServoCount; }

    mutable std::mutex m_mutex;
    CRobotLinkTiming m_timing;
    bool m_plugged = true;
    bool m_answering = true;
    int m_connectRetryLater = 0;
    int m_disconnectRetryLater = 0;

    int m_angles[kServoCount] = {};
    int m_debugPoseCount = 0;
    QVector<__stMotorInfo> m_lastDebugPose;
    int m_lastDebugRunTime = 0;
    int m_resetCount = 0;

    QMap<QString, QStringList> m_actions; // folder -> file names, in storage order
    bool m_actionListFails = false;
    QString m_playingAction;
    QMap<QString, int> m_forcedDeleteResults;

    QList<CSimWifiNetwork> m_networks;
    bool m_useRawWifiReplies = false;
    QList<QByteArray> m_rawWifiReplies;
    bool m_wifiScanFails = false;
    QString m_joinedWifi;

    bool m_tfCard = true;
    int m_batteryPercent = 80;
    bool m_batteryCharging = false;
};
