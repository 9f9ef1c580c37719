/*
 * Holds the simulated robot's whole state behind one mutex: link behaviour, servo angles, stored
 * actions per folder, wireless networks, storage card and battery. This lets the link thread and
 * test code call it at the same time. Tests shape the state with the set methods and check what
 * the link did through the counters and getters. The link uses the query and action methods. Paths
 * are compared only after normalizedPath, so backslash and slash spellings of one path reach the
 * same entry.
 */
#include "RobotSimulator.h"

#include "CConfigs.h"
#include "RobotResultCodes.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

CRobotSimulator::CRobotSimulator()
{
    // No other thread can see the object yet, so the defaults are set without taking the lock.
    resetLocked();
}

void CRobotSimulator::resetToDefaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    resetLocked();
}

// The caller must hold m_mutex, except during construction.
void CRobotSimulator::resetLocked()
{
    m_timing = CRobotLinkTiming();
    m_plugged = true;
    m_answering = true;
    m_connectRetryLater = 0;
    m_disconnectRetryLater = 0;

    // Every servo starts at kDefaultAngle.
    std::fill(std::begin(m_angles), std::end(m_angles), kDefaultAngle);
    m_debugPoseCount = 0;
    m_lastDebugPose.clear();
    m_lastDebugRunTime = 0;
    m_resetCount = 0;

    m_actions.clear();
    // The default actions sit under the configured action and download folders. They are keyed by
    // normalized path, like every lookup.
    m_actions.insert(normalizedPath(CConfigs::getRobotDirAction()),
                     {QStringLiteral("Hello.hts"), QStringLiteral("Dance.hts"), QStringLiteral("Push Up.hts")});
    m_actions.insert(normalizedPath(CConfigs::getRobotDirMyDownload()), {QStringLiteral("Tai Chi.hts")});
    m_actionListFails = false;
    m_playingAction.clear();
    m_forcedDeleteResults.clear();

    m_networks = {
        {QStringLiteral("MirvoLab"), QStringLiteral("on"), QStringLiteral("IEEE 802.11i/WPA2 Version 1"),
         QStringLiteral("70/70"), QStringLiteral("-40 dBm"), QStringLiteral("mirvo1234")},
        {QStringLiteral("Guest"), QStringLiteral("off"), QString(), QStringLiteral("45/70"), QStringLiteral("-65 dBm"),
         QString()},
    };
    m_useRawWifiReplies = false;
    m_rawWifiReplies.clear();
    m_wifiScanFails = false;
    m_joinedWifi.clear();

    m_tfCard = true;
    m_batteryPercent = 80;
    m_batteryCharging = false;
}

QString CRobotSimulator::normalizedPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become slashes, and cleanPath then resolves "." and ".." and drops a trailing
    // slash. For example, "\Actions\Sub\..\Hello.hts" becomes "/Actions/Hello.hts". An empty path
    // stays empty.
    return p.isEmpty() ? p : QDir::cleanPath(p);
}

// ---- link ----

void CRobotSimulator::setTiming(const CRobotLinkTiming &timing)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_timing = timing;
}

CRobotLinkTiming CRobotSimulator::timing() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timing;
}

void CRobotSimulator::setPlugged(bool plugged)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_plugged = plugged;
}

bool CRobotSimulator::isPlugged() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_plugged;
}

void CRobotSimulator::setAnswering(bool answering)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answering = answering;
}

bool CRobotSimulator::isAnswering() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_answering;
}

void CRobotSimulator::setConnectRetryLater(int times)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A negative count is stored as 0.
    m_connectRetryLater = std::max(0, times);
}

void CRobotSimulator::setDisconnectRetryLater(int times)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_disconnectRetryLater = std::max(0, times);
}

// Each call uses up one pending refusal. With a count of 1, the first call returns true and leaves
// 0, and the next returns false.
bool CRobotSimulator::takeConnectRetryLater()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_connectRetryLater <= 0)
        return false;
    --m_connectRetryLater;
    return true;
}

bool CRobotSimulator::takeDisconnectRetryLater()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_disconnectRetryLater <= 0)
        return false;
    --m_disconnectRetryLater;
    return true;
}

// ---- servos ----

int CRobotSimulator::servoAngle(int id) const
{
    int angle = 0;
    // An id that readServo refuses reads as 0.
    return readServo(id, angle) ? angle : 0;
}

void CRobotSimulator::setServoAngle(int id, int angle)
{
    writeServo(id, angle);
}

QVector<__stMotorInfo> CRobotSimulator::servoAngles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QVector<__stMotorInfo> pose;
    // Servo ids are 1-based: entry i of m_angles is servo i + 1, so the list runs from 1 to
    // kServoCount.
    for (int i = 0; i < kServoCount; ++i)
        pose.append({i + 1, m_angles[i]});
    return pose;
}

bool CRobotSimulator::readServo(int id, int &angle) const
{
    // The id is checked before locking; a valid id maps to m_angles[id - 1].
    if (!validServo(id))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    angle = m_angles[id - 1];
    return true;
}

bool CRobotSimulator::writeServo(int id, int angle)
{
    // The wire carries a signed 16-bit angle.
    if (!validServo(id) || angle < -32768 || angle > 32767)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_angles[id - 1] = angle;
    return true;
}

void CRobotSimulator::applyPose(const QVector<__stMotorInfo> &pose, bool debug, int runTime)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Unlike writeServo, a pose does not refuse bad input. Invalid ids are skipped and angles are
    // clamped, so 40000 is stored as 32767.
    for (const __stMotorInfo &m : pose)
        if (validServo(m.id))
            m_angles[m.id - 1] = std::clamp(m.angle, -32768, 32767);
    if (debug) {
        ++m_debugPoseCount;
        // The debug pose is kept exactly as sent, including skipped ids and unclamped angles, so
        // tests see what the request carried.
        m_lastDebugPose = pose;
        m_lastDebugRunTime = runTime;
    } else {
        ++m_resetCount;
    }
}

int CRobotSimulator::debugPoseCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_debugPoseCount;
}

QVector<__stMotorInfo> CRobotSimulator::lastDebugPose() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastDebugPose;
}

int CRobotSimulator::lastDebugRunTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastDebugRunTime;
}

int CRobotSimulator::resetCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resetCount;
}

// ---- stored actions ----

void CRobotSimulator::setStoredActions(const QString &folder, const QStringList &fileNames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString key = normalizedPath(folder);
    // An empty list removes the folder; listing it then yields an empty list anyway.
    if (fileNames.isEmpty())
        m_actions.remove(key);
    else
        m_actions.insert(key, fileNames);
}

QStringList CRobotSimulator::storedActions(const QString &folder) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_actions.value(normalizedPath(folder));
}

bool CRobotSimulator::hasAction(const QString &path) const
{
    const QString p = normalizedPath(path);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    // The folder is the part before the last slash, and "/" when the slash is first or missing.
    // "/Actions/Hello.hts" splits into "/Actions" and "Hello.hts", while "/Hello.hts" and
    // "Hello.hts" both look in "/".
    const QString folder = slash > 0 ? p.left(slash) : QStringLiteral("/");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_actions.value(folder).contains(p.mid(slash + 1));
}

void CRobotSimulator::clearStoredActions()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_actions.clear();
}

void CRobotSimulator::setActionListFails(bool fails)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_actionListFails = fails;
}

void CRobotSimulator::setPlayingAction(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playingAction = normalizedPath(path);
}

void CRobotSimulator::setDeleteResult(const QString &path, int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_forcedDeleteResults.insert(normalizedPath(path), code);
}

void CRobotSimulator::clearDeleteResults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_forcedDeleteResults.clear();
}

bool CRobotSimulator::listActions(const QString &folder, QStringList &fileNames) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A forced failure is reported before the folder lookup, and fileNames is left untouched.
    if (m_actionListFails)
        return false;
    // A folder the robot does not have lists as empty.
    fileNames = m_actions.value(normalizedPath(folder));
    return true;
}

int CRobotSimulator::deleteAction(const QString &path)
{
    const QString p = normalizedPath(path);
    // An empty path returns before the lock is taken.
    if (p.isEmpty())
        return eDeleteActionNullFile;
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash > 0 ? p.left(slash) : QStringLiteral("/");
    const QString name = p.mid(slash + 1);

    std::lock_guard<std::mutex> lock(m_mutex);
    auto files = m_actions.find(folder);
    const bool exists = files != m_actions.end() && files->contains(name);
    int code;
    // The order decides the result: a forced result first, then an empty name, then a missing
    // file, then the playing action. A forced eDeleteActionOk for a missing file returns Ok and
    // removes nothing.
    if (m_forcedDeleteResults.contains(p))
        code = m_forcedDeleteResults.value(p);
    else if (name.isEmpty())
        code = eDeleteActionNullFile;
    else if (!exists)
        code = eDeleteActionNotExist;
    else if (p == m_playingAction)
        code = eDeleteActionPlaying;
    else
        code = eDeleteActionOk;
    // A file is removed only on Ok for an existing file, so a forced failure keeps it. removeAll
    // also drops duplicates, and the emptied folder stays as a key with an empty list.
    if (code == eDeleteActionOk && exists)
        files->removeAll(name);
    return code;
}

// ---- wireless networks ----

void CRobotSimulator::setWifiNetworks(const QList<CSimWifiNetwork> &networks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_networks = networks;
}

QList<CSimWifiNetwork> CRobotSimulator::wifiNetworks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_networks;
}

void CRobotSimulator::setRawWifiScanReplies(const QList<QByteArray> &texts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The raw replies replace the generated JSON until clearRawWifiScanReplies, even when the list
    // is empty.
    m_useRawWifiReplies = true;
    m_rawWifiReplies = texts;
}

void CRobotSimulator::clearRawWifiScanReplies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_useRawWifiReplies = false;
    m_rawWifiReplies.clear();
}

void CRobotSimulator::setWifiScanFails(bool fails)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wifiScanFails = fails;
}

QString CRobotSimulator::joinedWifi() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_joinedWifi;
}

QByteArray CRobotSimulator::wifiJson(const CSimWifiNetwork &network)
{
    QJsonObject o;
    o.insert(QStringLiteral("ESSID"), network.essid);
    o.insert(QStringLiteral("EncryptionKey"), network.encryptionKey);
    o.insert(QStringLiteral("IE"), network.ie);
    o.insert(QStringLiteral("Quality"), network.quality);
    o.insert(QStringLiteral("SignalLevel"), network.signalLevel);
    // The password field is not part of the text. Compact output keeps each network on one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool CRobotSimulator::scanWifi(QList<QByteArray> &jsonTexts) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The failure flag takes precedence over raw replies.
    if (m_wifiScanFails)
        return false;
    jsonTexts.clear();
    if (m_useRawWifiReplies) {
        jsonTexts = m_rawWifiReplies;
        return true;
    }
    for (const CSimWifiNetwork &n : m_networks)
        jsonTexts.append(wifiJson(n));
    return true;
}

bool CRobotSimulator::joinWifi(const QString &essid, const QString &password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const CSimWifiNetwork &n : m_networks) {
        // The first network with a matching ESSID decides; a later one with the same name is never
        // tried.
        if (n.essid != essid)
            continue;
        // A network is open unless its encryption-key text contains "on" in any case. So "off" is
        // open and "ON" needs the password.
        const bool open = !n.encryptionKey.contains(QLatin1String("on"), Qt::CaseInsensitive);
        // An open network accepts any password, an empty one included.
        if (open || n.password == password) {
            m_joinedWifi = essid;
            return true;
        }
        return false;
    }
    // An unknown ESSID fails and leaves m_joinedWifi unchanged.
    return false;
}

// ---- storage card and battery ----

void CRobotSimulator::setTfCardPresent(bool present)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tfCard = present;
}

bool CRobotSimulator::tfCardPresent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tfCard;
}

void CRobotSimulator::setBattery(int percent, bool charging)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The percentage is clamped, so 120 is stored as 100 and -5 as 0.
    m_batteryPercent = std::clamp(percent, 0, 100);
    m_batteryCharging = charging;
}

int CRobotSimulator::batteryPercent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batteryPercent;
}

bool CRobotSimulator::batteryCharging() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batteryCharging;
}
