#pragma once
// The remembered sign-in of the phone tab (settings group "PhoneLogin") and of
// the e-mail tab ("MailLogin"): user type, user name, remember flag and, for
// the phone tab, the country key live in the settings; the password lives in
// the password vault (the system keyring), never in the settings.
//
// A scrambled password that an older version left in the settings is read
// once, moved into the vault and blanked in the settings.
#include <QString>

class IPasswordVault;

struct RememberedLogin
{
    int userType = 0; // 0 phone, 1 e-mail; the tab's own type when unreadable
    QString userName; // phone number without calling code, or e-mail
    QString password; // empty when not remembered or not recoverable
    bool remember = false;
    QString countryKey; // phone tab only
};

class CRememberedSignIn
{
public:
    enum Tab { PhoneTab = 0, MailTab = 1 };
    enum SaveResult {
        Saved = 0,                // everything asked for was remembered
        SavedWithoutPassword = 1, // no keyring: only the account was remembered
    };

    // vault: nullptr uses defaultPasswordVault(). Not owned.
    explicit CRememberedSignIn(IPasswordVault *vault = nullptr);

    // Reads the tab's remembered sign-in. passwordUnavailable (optional) is set
    // when a password should be remembered but the keyring could not be read.
    RememberedLogin load(Tab tab, bool *passwordUnavailable = nullptr);

    // Writes the tab's sign-in. With remember true the password goes to the
    // vault; with remember false a remembered password is forgotten. The
    // settings' password item is always left empty.
    SaveResult save(Tab tab, const QString &userName, const QString &password, bool remember,
                    const QString &countryKey = QString());

    // Vault entry of a tab's account.
    static QString entryName(Tab tab, const QString &userName);

private:
    static void migrateLegacyPassword(Tab tab, const QString &scrambled, QString &password);
    IPasswordVault *vault() const;

    IPasswordVault *m_vault;
};
