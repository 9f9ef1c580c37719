#pragma once
// Where remembered passwords are kept: the system keyring, or an in-memory
// store where a test or a session without keyring asks for one.
#include <QHash>
#include <QString>

class IPasswordVault
{
public:
    enum Result { Ok = 0, NotFound = 1, Unavailable = 2 };

    virtual ~IPasswordVault() = default;
    virtual Result readPassword(const QString &entry, QString &password) = 0;
    virtual Result writePassword(const QString &entry, const QString &password) = 0;
    virtual Result deletePassword(const QString &entry) = 0;
};

// The system keyring through QtKeychain (service "MirvoRobot"). Each call waits
// for the keyring in a nested event loop, at most timeoutMs.
class CKeychainPasswordVault : public IPasswordVault
{
public:
    explicit CKeychainPasswordVault(const QString &service = QStringLiteral("MirvoRobot"), int timeoutMs = 10000);
    Result readPassword(const QString &entry, QString &password) override;
    Result writePassword(const QString &entry, const QString &password) override;
    Result deletePassword(const QString &entry) override;

private:
    QString m_service;
    int m_timeoutMs;
};

// Keeps passwords in memory; "available" false acts like a missing keyring.
class CMemoryPasswordVault : public IPasswordVault
{
public:
    explicit CMemoryPasswordVault(bool available = true) : m_available(available) {}
    void setAvailable(bool available) { m_available = available; }
    const QHash<QString, QString> &entries() const { return m_entries; }

    Result readPassword(const QString &entry, QString &password) override;
    Result writePassword(const QString &entry, const QString &password) override;
    Result deletePassword(const QString &entry) override;

private:
    bool m_available;
    QHash<QString, QString> m_entries;
};

// The vault the account pages use: the system keyring unless a test installed
// another one with setDefaultPasswordVault (not owned; nullptr restores).
IPasswordVault *defaultPasswordVault();
void setDefaultPasswordVault(IPasswordVault *vault);
