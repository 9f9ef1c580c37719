/*
 * Runs the Python account service as a child process and drives it over blocking local HTTP
 * requests. The constructor starts python3 with the script, the signing key and, for https, the
 * certificate files, then reads the first output line for the port; isRunning() stays false if the
 * start or that line fails. Every helper (addUser, fail, next, reset, requests, smsCode) goes
 * through control(), which posts or gets on baseUrl() plus a "/control/..." path, without the
 * "/kvx" prefix that url() adds for account requests. The destructor stops the process;
 * makeSelfSignedCertificate makes the PEM files for the https case with openssl.
 */
#include "AccountServiceFixture.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace mirvo::test {

// https is chosen by the certificate path alone; the key path is passed on as given.
AccountService::AccountService(const QString &signingKey, const QString &certFile, const QString &certKeyFile)
    : m_tls(!certFile.isEmpty())
{
    const QString script = QStringLiteral(MIRVO_SOURCE_DIR "/tools/accountservice/account_service.py");
    QStringList args{script, QStringLiteral("--key"), signingKey};
    if (m_tls)
        args << QStringLiteral("--cert") << certFile << QStringLiteral("--certkey") << certKeyFile;
    // Separate channels keep the service's error output out of the port line read below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("python3"), args);
    // The port stays 0, so isRunning() is false.
    if (!m_process.waitForStarted(10000))
        return;
    QByteArray line;
    // Output is gathered until a newline arrives, each wait lasting up to 10 s.
    while (!line.contains('\n') && m_process.waitForReadyRead(10000))
        line += m_process.readAllStandardOutput();
    if (line.startsWith("PORT "))
        m_port = line.mid(5).trimmed().toInt();
}

AccountService::~AccountService()
{
    // A polite terminate first, with up to 5 s to exit, then a kill.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString AccountService::baseUrl() const
{
    // Always the loopback address; the port is 0 if the service never reported one.
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_port);
}

QString AccountService::url(const QString &path) const
{
    return baseUrl() + QStringLiteral("/kvx") + path;
}

QByteArray AccountService::control(bool post, const QString &path, const QByteArray &body, bool *ok)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(baseUrl() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // The JSON content type is set on both posts and gets.
    QNetworkReply *reply = post ? manager.post(request, body) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timer ends the wait after 10 s even when the reply never finishes.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // The loop runs only if the reply is still pending, since a finished signal sent before the
    // connect would never stop it.
    if (!reply->isFinished())
        loop.exec();
    // Success needs a finished reply with no network or HTTP error; anything else yields empty
    // data.
    const bool done = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const QByteArray data = done ? reply->readAll() : QByteArray();
    // A reply still pending after the timeout is aborted before it is deleted.
    if (!reply->isFinished())
        reply->abort();
    delete reply;
    if (ok)
        *ok = done;
    return data;
}

bool AccountService::addUser(const QString &account, const QString &password, const QJsonObject &extra)
{
    // account and password are inserted after the copy, so they replace same-named keys in extra.
    QJsonObject user = extra;
    user.insert(QStringLiteral("account"), account);
    user.insert(QStringLiteral("password"), password);
    bool ok = false;
    control(true, QStringLiteral("/control/user"), QJsonDocument(user).toJson(QJsonDocument::Compact), &ok);
    return ok;
}

bool AccountService::fail(const QString &mode, double seconds, int count)
{
    QJsonObject args{{QStringLiteral("mode"), mode}, {QStringLiteral("seconds"), seconds}};
    // A negative count leaves "count" out, which the service reads as all requests.
    if (count >= 0)
        args.insert(QStringLiteral("count"), count);
    bool ok = false;
    control(true, QStringLiteral("/control/fail"), QJsonDocument(args).toJson(QJsonDocument::Compact), &ok);
    return ok;
}

bool AccountService::next(int status, const QByteArray &body)
{
    // The body travels as UTF-8 text in the "body" member.
    const QJsonObject args{{QStringLiteral("status"), status}, {QStringLiteral("body"), QString::fromUtf8(body)}};
    bool ok = false;
    control(true, QStringLiteral("/control/next"), QJsonDocument(args).toJson(QJsonDocument::Compact), &ok);
    return ok;
}

bool AccountService::reset()
{
    bool ok = false;
    control(true, QStringLiteral("/control/reset"), QByteArrayLiteral("{}"), &ok);
    return ok;
}

QJsonArray AccountService::requests()
{
    // A failed request returns empty data, which parses to an empty array.
    return QJsonDocument::fromJson(control(false, QStringLiteral("/control/requests"), QByteArray())).array();
}

QJsonObject AccountService::lastRequestBody()
{
    const QJsonArray all = requests();
    if (all.isEmpty())
        return QJsonObject();
    // Each recorded body is kept as text and parsed here; a body that is not a JSON object gives
    // an empty object.
    const QByteArray body = all.last().toObject().value(QStringLiteral("body")).toString().toUtf8();
    return QJsonDocument::fromJson(body).object();
}

QString AccountService::smsCode(const QString &account)
{
    QUrlQuery query;
    // The account is percent-encoded into the query string.
    query.addQueryItem(QStringLiteral("account"), account);
    const QByteArray data =
        control(false, QStringLiteral("/control/sms?") + query.toString(QUrl::FullyEncoded), QByteArray());
    // An empty string when the reply has no "code".
    return QJsonDocument::fromJson(data).object().value(QStringLiteral("code")).toString();
}

bool makeSelfSignedCertificate(const QString &dir, QString *certFile, QString *keyFile)
{
    *certFile = QDir(dir).filePath(QStringLiteral("cert.pem"));
    *keyFile = QDir(dir).filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1",
                   "-subj", "/CN=127.0.0.1", "-keyout", *keyFile, "-out", *certFile});
    // True only when openssl exits normally with code 0 within 30 s.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

} // namespace mirvo::test
