/*
 * Reads and writes one tab's remembered sign-in across the settings singleton and a vault. load
 * reads the settings items first. It then takes the password from a legacy scrambled item when one
 * is present, or else from the vault entry named by entryName. save forgets the vault entry of a
 * replaced account and writes or deletes the current one. It records the remember flag only as far
 * as the vault accepted the password.
 */
#include "RememberedSignIn.h"

#include "AccountSettings.h"
#include "CIniConfig.h"
#include "PasswordScrambler.h"
#include "PasswordVault.h"

namespace {

// Settings item where older versions kept the scrambled password.
QString legacyPasswordKey(CRememberedSignIn::Tab tab)
{
    return tab == CRememberedSignIn::PhoneTab ? QStringLiteral("PhoneLogin/Password")
                                              : QStringLiteral("MailLogin/Password");
}

} // namespace

CRememberedSignIn::CRememberedSignIn(IPasswordVault *vault) : m_vault(vault) {}

IPasswordVault *CRememberedSignIn::vault() const
{
    return m_vault ? m_vault : defaultPasswordVault();
}

QString CRememberedSignIn::entryName(Tab tab, const QString &userName)
{
    // The mail tab with user "user1" gives the entry "MailLogin:user1".
    return (tab == PhoneTab ? QStringLiteral("PhoneLogin:") : QStringLiteral("MailLogin:")) + userName;
}

RememberedLogin CRememberedSignIn::load(Tab tab, bool *passwordUnavailable)
{
    CIniConfig *config = CIniConfig::getInstance();
    RememberedLogin login;
    int type = -1;
    if (tab == PhoneTab) {
        config->getValuePLUserType(type);
        config->getValuePLIsSave(login.remember);
        config->getValuePLUserName(login.userName);
        config->getValuePLCountryCode(login.countryKey);
    } else {
        config->getValueMLUserType(type);
        config->getValueMLIsSave(login.remember);
        config->getValueMLUserName(login.userName);
    }
    // A type other than 0 or 1, including the -1 left when the item cannot be read, falls back to
    // the tab: 0 for phone, 1 for e-mail.
    login.userType = (type == 0 || type == 1) ? type : int(tab);
    if (passwordUnavailable)
        *passwordUnavailable = false;

    QString legacy;
    config->getValue(legacyPasswordKey(tab), legacy);
    // A legacy item takes the place of the vault: the vault is not read on this path, and the
    // moved password is returned directly.
    if (!legacy.isEmpty()) {
        QString password;
        migrateLegacyPassword(tab, legacy, password);
        if (login.remember) {
            login.password = password;
            // An empty password, from a failed unscramble, is not written and leaves
            // passwordUnavailable false.
            if (!password.isEmpty() &&
                vault()->writePassword(entryName(tab, login.userName), password) != IPasswordVault::Ok &&
                passwordUnavailable)
                *passwordUnavailable = true;
        }
        return login;
    }

    // Without a user name there is no entry to read, so the password stays empty.
    if (login.remember && !login.userName.isEmpty()) {
        const IPasswordVault::Result result = vault()->readPassword(entryName(tab, login.userName), login.password);
        if (result == IPasswordVault::Unavailable && passwordUnavailable)
            *passwordUnavailable = true;
        // NotFound also clears the password, but it does not count as unavailable.
        if (result != IPasswordVault::Ok)
            login.password.clear();
    }
    return login;
}

void CRememberedSignIn::migrateLegacyPassword(Tab tab, const QString &scrambled, QString &password)
{
    CPasswordScrambler scrambler;
    scrambler.SetKey(AccountSettings::rememberedPasswordKey());
    password = scrambler.UnscrambleText(scrambled);
    // The settings item is blanked whether or not unscrambling succeeded, so the migration runs
    // only once.
    CIniConfig::getInstance()->setValue(legacyPasswordKey(tab), QString());
}

CRememberedSignIn::SaveResult CRememberedSignIn::save(Tab tab, const QString &userName, const QString &password,
                                                      bool remember, const QString &countryKey)
{
    CIniConfig *config = CIniConfig::getInstance();
    QString previousUser;
    if (tab == PhoneTab)
        config->getValuePLUserName(previousUser);
    else
        config->getValueMLUserName(previousUser);
    // Switching to another account, or turning remember off, forgets the previous account's
    // password.
    if (!previousUser.isEmpty() && (previousUser != userName || !remember))
        vault()->deletePassword(entryName(tab, previousUser));

    bool stored = false;
    if (remember) {
        stored = vault()->writePassword(entryName(tab, userName), password) == IPasswordVault::Ok;
    } else {
        vault()->deletePassword(entryName(tab, userName));
    }

    config->setValue(legacyPasswordKey(tab), QString());
    if (tab == PhoneTab) {
        config->setValuePLCountryCode(countryKey);
        config->setValuePLUserName(userName);
        config->setValuePLUserType(0);
        // The saved flag reflects what the vault took. A refused write saves the account with
        // remember false, so the next load offers no password.
        config->setValuePLIsSave(stored);
    } else {
        config->setValueMLUserName(userName);
        config->setValueMLUserType(1);
        config->setValueMLIsSave(stored);
    }
    return remember && !stored ? SavedWithoutPassword : Saved;
}
