/*
 * Keeps the program's settings in an INI file in the user config folder, through one QSettings
 * guarded by a process-wide mutex. Every read and write locks that mutex. Readers report whether
 * the key was present, and the typed getters and setters are thin wrappers over fixed keys, some
 * generated by a macro. Writes reach QSettings at once and reach disk on sync, on each write when
 * sync-on-write is on, or whenever QSettings saves on its own.
 */
#include "CIniConfig.h"
#include "CConfigs.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {
QMutex &settingsMutex()
{
    // A function-local static, so the mutex exists before its first use, including the first use
    // from the constructor.
    static QMutex m;
    return m;
}
} // namespace

CIniConfig::CIniConfig()
{
    setFilePath(CConfigs::getLocalUserConfigPath(QStringLiteral("settings.ini")));
}

CIniConfig::~CIniConfig() = default;

CIniConfig *CIniConfig::getInstance()
{
    static CIniConfig instance;
    return &instance;
}

void CIniConfig::setFilePath(const QString &path)
{
    QMutexLocker lock(&settingsMutex());
    // Flushes pending values to the old file before its QSettings is replaced.
    if (m_settings)
        m_settings->sync();
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString CIniConfig::filePath() const
{
    QMutexLocker lock(&settingsMutex());
    return m_settings->fileName();
}

void CIniConfig::sync()
{
    QMutexLocker lock(&settingsMutex());
    m_settings->sync();
}

void CIniConfig::setSyncOnWrite(bool on)
{
    QMutexLocker lock(&settingsMutex());
    m_syncOnWrite = on;
    if (on)
        m_settings->sync();
}

QString CIniConfig::defaultServer()
{
    return QStringLiteral("https://service.mirvorobot.com");
}

bool CIniConfig::readString(const QString &key, QString &value) const
{
    QMutexLocker lock(&settingsMutex());
    // readString clears the output when the key is absent. readInt and readBool leave it
    // untouched, so a caller's default survives.
    if (!m_settings->contains(key)) {
        value.clear();
        return false;
    }
    value = m_settings->value(key).toString();
    return true;
}

bool CIniConfig::readInt(const QString &key, int &value) const
{
    QMutexLocker lock(&settingsMutex());
    if (!m_settings->contains(key))
        return false;
    bool ok = false;
    // Stored text that is not a number fails here; the output keeps its old value and false is
    // returned.
    const int v = m_settings->value(key).toInt(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

bool CIniConfig::readBool(const QString &key, bool &value) const
{
    QMutexLocker lock(&settingsMutex());
    if (!m_settings->contains(key))
        return false;
    // Follows QVariant's rules: a stored string is false only when empty, "0" or "false".
    value = m_settings->value(key).toBool();
    return true;
}

void CIniConfig::write(const QString &key, const QVariant &value)
{
    QMutexLocker lock(&settingsMutex());
    m_settings->setValue(key, value);
    if (m_syncOnWrite)
        m_settings->sync();
}

// Generates three members per setting: a getter with an out parameter that reports presence, a
// getter that returns the value (empty when absent), and a setter.
#define MIRVO_STRING_SETTING(Name, Key)                                                                                \
    bool CIniConfig::getValue##Name(QString &value) const                                                              \
    {                                                                                                                  \
        return readString(QStringLiteral(Key), value);                                                                 \
    }                                                                                                                  \
    QString CIniConfig::getValue##Name() const                                                                         \
    {                                                                                                                  \
        QString v;                                                                                                     \
        readString(QStringLiteral(Key), v);                                                                            \
        return v;                                                                                                      \
    }                                                                                                                  \
    void CIniConfig::setValue##Name(const QString &value)                                                              \
    {                                                                                                                  \
        write(QStringLiteral(Key), value);                                                                             \
    }

MIRVO_STRING_SETTING(RobotType, "Robot/Type")
MIRVO_STRING_SETTING(Language, "General/Language")
MIRVO_STRING_SETTING(ActPath, "General/ActionPath")
MIRVO_STRING_SETTING(Server, "Network/Server")
#undef MIRVO_STRING_SETTING

bool CIniConfig::getValueIsLogEnable(bool &value) const
{
    return readBool(QStringLiteral("General/LogEnable"), value);
}
void CIniConfig::setValueIsLogEnable(bool value)
{
    write(QStringLiteral("General/LogEnable"), value);
}
bool CIniConfig::getValueBigFrameDelay(int &value) const
{
    return readInt(QStringLiteral("Robot/BigFrameDelay"), value);
}
void CIniConfig::setValueBigFrameDelay(int value)
{
    write(QStringLiteral("Robot/BigFrameDelay"), value);
}
bool CIniConfig::getValueSmallFrameDelay(int &value) const
{
    return readInt(QStringLiteral("Robot/SmallFrameDelay"), value);
}
void CIniConfig::setValueSmallFrameDelay(int value)
{
    write(QStringLiteral("Robot/SmallFrameDelay"), value);
}

int CIniConfig::getValueUndoDepth() const
{
    int depth = 100;
    // A missing, non-numeric, zero or negative depth all fall back to 100.
    if (!readInt(QStringLiteral("Editor/UndoDepth"), depth) || depth < 1)
        depth = 100;
    return depth;
}
void CIniConfig::setValueUndoDepth(int value)
{
    write(QStringLiteral("Editor/UndoDepth"), value);
}

bool CIniConfig::getPath(int kind, QString &folder) const
{
    // The key comes from kind; for example, kind 3 reads "Paths/Last3".
    return readString(QStringLiteral("Paths/Last%1").arg(kind), folder);
}
void CIniConfig::setPath(int kind, const QString &folder)
{
    write(QStringLiteral("Paths/Last%1").arg(kind), folder);
}

bool CIniConfig::getValuePLUserName(QString &value) const
{
    return readString(QStringLiteral("PhoneLogin/UserName"), value);
}
void CIniConfig::setValuePLUserName(const QString &value)
{
    write(QStringLiteral("PhoneLogin/UserName"), value);
}
bool CIniConfig::getValuePLUserType(int &value) const
{
    return readInt(QStringLiteral("PhoneLogin/UserType"), value);
}
void CIniConfig::setValuePLUserType(int value)
{
    write(QStringLiteral("PhoneLogin/UserType"), value);
}
bool CIniConfig::getValuePLIsSave(bool &value) const
{
    return readBool(QStringLiteral("PhoneLogin/IsSave"), value);
}
void CIniConfig::setValuePLIsSave(bool value)
{
    write(QStringLiteral("PhoneLogin/IsSave"), value);
}
bool CIniConfig::getValuePLCountryCode(QString &value) const
{
    return readString(QStringLiteral("PhoneLogin/CountryCode"), value);
}
void CIniConfig::setValuePLCountryCode(const QString &value)
{
    write(QStringLiteral("PhoneLogin/CountryCode"), value);
}
bool CIniConfig::getValueMLUserName(QString &value) const
{
    return readString(QStringLiteral("MailLogin/UserName"), value);
}
void CIniConfig::setValueMLUserName(const QString &value)
{
    write(QStringLiteral("MailLogin/UserName"), value);
}
bool CIniConfig::getValueMLUserType(int &value) const
{
    return readInt(QStringLiteral("MailLogin/UserType"), value);
}
void CIniConfig::setValueMLUserType(int value)
{
    write(QStringLiteral("MailLogin/UserType"), value);
}
bool CIniConfig::getValueMLIsSave(bool &value) const
{
    return readBool(QStringLiteral("MailLogin/IsSave"), value);
}
void CIniConfig::setValueMLIsSave(bool value)
{
    write(QStringLiteral("MailLogin/IsSave"), value);
}

// Takes any key, with '/' separating the INI group from the name.
bool CIniConfig::getValue(const QString &key, QString &value) const
{
    return readString(key, value);
}
void CIniConfig::setValue(const QString &key, const QString &value)
{
    write(key, value);
}
