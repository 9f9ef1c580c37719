#pragma once
// Shared set-up of the sign-in and profile tests: a fresh MIRVO_HOME, the
// local account service as the configured server, passwords kept in memory,
// and a login dialog whose pages are driven through their form objects.
#include "AccountServiceFixture.h"
#include "CIniConfig.h"
#include "DialogLoginPage.h"
#include "ILogin.h"
#include "PasswordVault.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace logintest {

// Accounts of the service: a phone account (calling code 86 followed by the
// number, as the pages form it) and a mail account.
inline const QString kPhone = QStringLiteral("13800000000");
inline const QString kPhoneAccount = QStringLiteral("86") + kPhone;
inline const QString kPhonePassword = QStringLiteral("secret12");
inline const QString kMail = QStringLiteral("fan@example.org");
inline const QString kMailPassword = QStringLiteral("mail1234");

struct LoginDeleter
{
    void operator()(ILogin *login) const { login->Disconnect(); }
};
using LoginPtr = std::unique_ptr<ILogin, LoginDeleter>;

inline LoginPtr createLogin()
{
    ILogin *login = nullptr;
    return CreateLoginUI(&login, nullptr) ? LoginPtr(login) : LoginPtr();
}

inline DialogLoginPage *dialogOf(const LoginPtr &login)
{
    return static_cast<DialogLoginPage *>(login->GetDialog());
}

template <typename T> T *child(const LoginPtr &login, const char *name)
{
    return login->GetDialog()->findChild<T *>(QLatin1String(name));
}

// The service, the settings and the password vault of one test program.
class Environment
{
public:
    Environment()
    {
        CIniConfig::getInstance()->setValueServer(service.baseUrl());
        forgetPasswords();
    }
    ~Environment() { setDefaultPasswordVault(nullptr); }

    // Back to the two accounts, no recorded requests and no remembered sign-in.
    void reset()
    {
        service.reset();
        service.addUser(kPhoneAccount, kPhonePassword,
                        QJsonObject{{"nick", "Phoner"}, {"gender", "1"}, {"phone", kPhoneAccount}});
        service.addUser(kMail, kMailPassword, QJsonObject{{"email", kMail}, {"gender", "0"}});
        CIniConfig *config = CIniConfig::getInstance();
        config->setValuePLUserName(QString());
        config->setValuePLIsSave(false);
        config->setValuePLCountryCode(QStringLiteral("China"));
        config->setValueMLUserName(QString());
        config->setValueMLIsSave(false);
        forgetPasswords();
    }

    void forgetPasswords()
    {
        vault = std::make_unique<CMemoryPasswordVault>();
        setDefaultPasswordVault(vault.get());
    }

    // Paths of the account requests sent since the last reset.
    QStringList requestPaths()
    {
        QStringList paths;
        for (const QJsonValue &request : service.requests())
            paths << request.toObject().value(QStringLiteral("path")).toString();
        return paths;
    }

    mirvo::test::TempHome home;
    mirvo::test::AccountService service;
    std::unique_ptr<CMemoryPasswordVault> vault;
};

// A named widget of one page (several pages use the same object names).
template <typename T> T *in(QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}

// Canned service answers for the next requests, in order.
inline const QByteArray kAnswerFree = R"({"status":true,"info":"0"})";
inline const QByteArray kAnswerExists = R"({"status":true,"info":"1111"})";
inline const QByteArray kAnswerOk = R"({"status":true,"info":"0"})";
inline const QByteArray kAnswerRefused = R"({"status":false,"info":"1009"})";

// Fills a tab of the sign-in page and presses its Login button.
inline void signIn(const LoginPtr &login, int tab, const QString &account, const QString &password,
                   bool remember = false)
{
    child<QTabWidget>(login, "tabWidgetLogin")->setCurrentIndex(tab);
    if (tab == 0) {
        child<QLineEdit>(login, "lEPhoneUserName")->setText(account);
        child<QLineEdit>(login, "lEPhonePassword")->setText(password);
        child<QCheckBox>(login, "cBSavePPassword")->setChecked(remember);
        child<QPushButton>(login, "pBPhoneLogin")->click();
    } else {
        child<QLineEdit>(login, "lEMailUserName")->setText(account);
        child<QLineEdit>(login, "lEMailPassword")->setText(password);
        child<QCheckBox>(login, "cBSaveMPassword")->setChecked(remember);
        child<QPushButton>(login, "pBMaiLogin")->click();
    }
}

} // namespace logintest
