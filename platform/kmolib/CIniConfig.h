#pragma once
// The settings accessor: every setting of the program is read and written here.
//
// Settings live in "settings.ini" (INI format) in the user configuration
// folder of CConfigs. Getters fill their out-argument and return whether the
// key was present; a value set is returned by the next get.
#include "kmolib_global.h"
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

class KMOLIB_EXPORT CIniConfig
{
public:
    // Path kinds of getPath/setPath.
    enum PathKind { ePathMusic = 0, ePathProject = 1, ePathExport = 2, ePathTemplate = 3 };

    static CIniConfig *getInstance();

    // Tests and tools may point the accessor at another file.
    void setFilePath(const QString &path);
    QString filePath() const;
    void sync();
    // Every write reaches the file at once (the default). Switched off, writes
    // are kept in memory, where every reader in the process sees them, and
    // reach the file when it is switched on again (start-up writes its
    // defaults once, after the first window is up).
    void setSyncOnWrite(bool on);

    bool getValueRobotType(QString &value) const;
    QString getValueRobotType() const;
    void setValueRobotType(const QString &value);

    bool getValueLanguage(QString &value) const;
    QString getValueLanguage() const;
    void setValueLanguage(const QString &value);

    bool getValueActPath(QString &value) const;
    QString getValueActPath() const;
    void setValueActPath(const QString &value);

    // Base address of the account, action-library and update service.
    bool getValueServer(QString &value) const;
    QString getValueServer() const;
    void setValueServer(const QString &value);
    static QString defaultServer();

    bool getValueIsLogEnable(bool &value) const;
    void setValueIsLogEnable(bool value);

    bool getValueBigFrameDelay(int &value) const;
    void setValueBigFrameDelay(int value);
    bool getValueSmallFrameDelay(int &value) const;
    void setValueSmallFrameDelay(int value);

    // Depth of the undo list (default 100).
    int getValueUndoDepth() const;
    void setValueUndoDepth(int value);

    // Last folder per kind.
    bool getPath(int kind, QString &folder) const;
    void setPath(int kind, const QString &folder);

    // Remembered sign-in by phone (PL) and by e-mail (ML). Passwords are not
    // kept here: they go to the system keyring.
    bool getValuePLUserName(QString &value) const;
    void setValuePLUserName(const QString &value);
    bool getValuePLUserType(int &value) const;
    void setValuePLUserType(int value);
    bool getValuePLIsSave(bool &value) const;
    void setValuePLIsSave(bool value);
    bool getValuePLCountryCode(QString &value) const;
    void setValuePLCountryCode(const QString &value);
    bool getValueMLUserName(QString &value) const;
    void setValueMLUserName(const QString &value);
    bool getValueMLUserType(int &value) const;
    void setValueMLUserType(int value);
    bool getValueMLIsSave(bool &value) const;
    void setValueMLIsSave(bool value);

    // Generic access for settings that later parts add.
    bool getValue(const QString &key, QString &value) const;
    void setValue(const QString &key, const QString &value);

private:
    CIniConfig();
    ~CIniConfig();
    bool readString(const QString &key, QString &value) const;
    bool readInt(const QString &key, int &value) const;
    bool readBool(const QString &key, bool &value) const;
    void write(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    bool m_syncOnWrite = true;
};
