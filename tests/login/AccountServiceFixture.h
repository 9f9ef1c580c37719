#pragma once
// Starts the local account service (tools/accountservice) on 127.0.0.1 with a
// free port for one test program, and drives its control endpoints.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace mirvo::test {

class AccountService
{
public:
    // Signing key the service checks; it matches the client's default.
    static QString defaultSigningKey() { return QStringLiteral("MirvoAccount2026"); }

    // With a certificate and its key (PEM files) the service answers https.
    explicit AccountService(const QString &signingKey = defaultSigningKey(), const QString &certFile = QString(),
                            const QString &certKeyFile = QString());
    ~AccountService();
    AccountService(const AccountService &) = delete;
    AccountService &operator=(const AccountService &) = delete;

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" (https with a certificate)
    QString baseUrl() const;
    // baseUrl() + "/kvx" + path
    QString url(const QString &path) const;

    // Adds an account: account text, password and optional "nick", "gender",
    // "phone", "email", "countryCode".
    bool addUser(const QString &account, const QString &password, const QJsonObject &extra = QJsonObject());
    // The next count requests (all when count < 0) fail in mode "http500",
    // "notjson", "wrongtypes", "empty" or "delay" (waits seconds, then answers).
    bool fail(const QString &mode, double seconds = 0, int count = -1);
    // The next account request gets exactly this HTTP status and body.
    bool next(int status, const QByteArray &body);
    // Forgets recorded requests, failure modes and canned replies.
    bool reset();
    // Account requests so far: objects with "path" and "body".
    QJsonArray requests();
    QJsonObject lastRequestBody();
    // The last SMS code sent to a phone account.
    QString smsCode(const QString &account);

private:
    QByteArray control(bool post, const QString &path, const QByteArray &body, bool *ok = nullptr);

    QProcess m_process;
    int m_port = 0;
    bool m_tls = false;
};

// Writes a self-signed certificate for 127.0.0.1 and its key (PEM files) into
// dir with openssl; false when openssl cannot make them.
bool makeSelfSignedCertificate(const QString &dir, QString *certFile, QString *keyFile);

} // namespace mirvo::test
