// The synchronous HTTP client against the local account service.
#include "AccountServiceFixture.h"
#include "HttpOperSync.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <cstdlib>
#include <memory>

namespace {

struct Exchange
{
    bool ok = false;
    bool gotBuffer = false;
    // Starts at -1 so a test can tell whether the client ever wrote a length;
    // httpErrorStatusFailsButHandsBackTheBytes expects it to stay -1.
    qint64 length = -1;
    QByteArray data;
    qint64 elapsedMs = 0;
};

// Runs one ExecuteRequest and records its outcome. The output buffer starts null, so gotBuffer
// shows whether the client handed one back. Bytes are copied only when the stored length is above
// zero, and the buffer is then released with std::free. Because std::free on a null pointer does
// nothing, the same path also covers requests that returned no buffer.
Exchange run(CBaseHttpOperSync &client, int method, const QString &url, const char *body,
             HttpProgressCallback progress = nullptr, void *user = nullptr)
{
    Exchange result;
    char *buffer = nullptr;
    // Zero-filled 32-byte area handed to the client for error text; its contents are never read
    // here.
    char errorText[32] = {};
    QElapsedTimer timer;
    timer.start();
    result.ok = client.ExecuteRequest(method, url, body, progress, user, &buffer, &result.length, errorText);
    result.elapsedMs = timer.elapsed();
    result.gotBuffer = buffer != nullptr;
    // A length of 0 or -1 leaves data empty, even when a buffer came back.
    if (buffer && result.length > 0)
        result.data = QByteArray(buffer, int(result.length));
    std::free(buffer);
    return result;
}

struct ProgressLog
{
    int calls = 0;
    qint64 lastReceived = 0;
    QString url;
};

// Progress callback: the user pointer carries a ProgressLog. Each call counts itself and keeps the
// latest URL and received count, while the third argument is ignored.
void recordProgress(void *user, const QString &url, qint64, qint64 received)
{
    auto *log = static_cast<ProgressLog *>(user);
    ++log->calls;
    log->lastReceived = received;
    log->url = url;
}

} // namespace

class TestHttpOperSync : public QObject
{
    Q_OBJECT
private:
    mirvo::test::TempHome m_home;
    std::unique_ptr<mirvo::test::AccountService> m_service;

private slots:
    // One service serves the whole test case, and init() resets it before each test. That way
    // requests() holds only the current test's traffic, which secondRequestWhileOneWaitsIsRefused
    // relies on when it counts exactly one.
    void initTestCase()
    {
        m_service = std::make_unique<mirvo::test::AccountService>();
        QVERIFY2(m_service->isRunning(), "the local account service did not start");
    }
    void init() { QVERIFY(m_service->reset()); }
    void cleanupTestCase() { m_service.reset(); }

    void postSendsJsonHeadersAndReturnsReply()
    {
        QtHttpOperSync client;
        const QByteArray body = R"({"userPhone":"861","appType":1})";
        // Method 1 is the POST form and 0 the GET form, as getReportsProgressPostDoesNot shows.
        const Exchange r = run(client, 1, m_service->url("/user/check"), body.constData());
        QVERIFY(r.ok);
        QVERIFY(r.gotBuffer);
        QCOMPARE(r.length, qint64(r.data.size()));
        // Answered, but unsigned: the service refuses it in its JSON.
        QCOMPARE(QJsonDocument::fromJson(r.data).object().value("info").toString(), QStringLiteral("1009"));
        // The service logs every request it receives, so the last entry is the one just sent.
        const QJsonObject seen = m_service->requests().last().toObject();
        QCOMPARE(seen.value("body").toString().toUtf8(), body);
        QCOMPARE(seen.value("contentType").toString(), QStringLiteral("application/json"));
        QCOMPARE(seen.value("contentLength").toString(), QString::number(body.size()));
    }

    void emptyBodyAndEmptyReply()
    {
        QtHttpOperSync client;
        // Queues an empty 200 reply for the next request, so the exchange has an empty body in
        // both directions.
        QVERIFY(m_service->next(200, QByteArray()));
        const Exchange r = run(client, 1, m_service->url("/user/check"), "");
        QVERIFY(r.ok);
        QCOMPARE(r.length, qint64(0));
        QVERIFY(r.gotBuffer); // the caller frees even an empty reply
        QCOMPARE(m_service->requests().last().toObject().value("contentLength").toString(), QStringLiteral("0"));
    }

    void httpErrorStatusFailsButHandsBackTheBytes()
    {
        QtHttpOperSync client;
        // A 404 that still carries a JSON body: the call reports failure yet hands back a buffer,
        // while the length stays untouched.
        QVERIFY(m_service->next(404, QByteArrayLiteral(R"({"status":true})")));
        const Exchange r = run(client, 1, m_service->url("/user/check"), "{}");
        QVERIFY(!r.ok);
        QCOMPARE(r.length, qint64(-1)); // nothing stored on failure
        QVERIFY(r.gotBuffer);
    }

    void unreachableServiceFails()
    {
        QtHttpOperSync client;
        // A port nobody listens on: take a free one from the OS and close it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        // Once the probe closes, the port most likely has no listener, so the connection attempt
        // is refused.
        probe.close();
        const Exchange r = run(client, 1, QStringLiteral("http://127.0.0.1:%1/kvx/user/check").arg(port), "{}");
        QVERIFY(!r.ok);
    }

    void transportRules_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowPlain");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://service.example.com/kvx" << false << true;
        QTest::newRow("http remote") << "http://service.example.com/kvx" << false << false;
        QTest::newRow("http remote allowed") << "http://service.example.com/kvx" << true << true;
        QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080/kvx" << false << true;
        QTest::newRow("http 127.1.2.3") << "http://127.1.2.3/kvx" << false << true;
        QTest::newRow("http localhost") << "http://LocalHost:80/kvx" << false << true;
        QTest::newRow("http ::1") << "http://[::1]:80/kvx" << false << true;
        QTest::newRow("http look-alike") << "http://127.0.0.1.example.com/kvx" << false << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/kvx" << true << false;
        QTest::newRow("file") << "file:///etc/passwd" << true << false;
        QTest::newRow("no host") << "https:///kvx" << false << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void transportRules()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowPlain);
        QFETCH(bool, allowed);
        QCOMPARE(CBaseHttpOperSync::isUrlAllowed(QUrl(url, QUrl::TolerantMode), allowPlain), allowed);
    }

    // A plain-http, non-loopback address fails the transport rule before anything is sent. No
    // buffer comes back, and the elapsed bound shows no connection attempt was left to time out.
    void refusedAddressSendsNothing()
    {
        QtHttpOperSync client;
        const Exchange r = run(client, 1, QStringLiteral("http://192.0.2.1/kvx/user/login"), "{}");
        QVERIFY(!r.ok);
        QVERIFY(!r.gotBuffer);
        QVERIFY(r.elapsedMs < 1000);
    }

    void tlsErrorsAreNeverIgnored()
    {
        // The certificate and key are written into a temporary directory that is removed when the
        // test ends; without openssl the test is skipped rather than failed.
        QTemporaryDir dir;
        QString cert, key;
        if (!mirvo::test::makeSelfSignedCertificate(dir.path(), &cert, &key))
            QSKIP("openssl is not available to make a test certificate");
        mirvo::test::AccountService tlsService(mirvo::test::AccountService::defaultSigningKey(), cert, key);
        QVERIFY(tlsService.isRunning());
        QVERIFY(tlsService.baseUrl().startsWith("https://"));
        QtHttpOperSync client;
        const Exchange r = run(client, 1, tlsService.url("/user/check"), "{}");
        // The certificate is self-signed, so verification must fail and set a non-empty lastError.
        QVERIFY(!r.ok); // self-signed certificate
        QVERIFY(client.lastError().size() > 0);
    }

    void timeOutEndsTheWait()
    {
        // Arms a delayed reply for one request, so the 300 ms timeout ends the wait first. An
        // elapsed time under 2500 ms shows the timeout, not the reply, ended it.
        QVERIFY(m_service->fail("delay", 3.0, 1));
        QtHttpOperSync client;
        client.setTimeoutMs(300);
        const Exchange r = run(client, 1, m_service->url("/user/check"), "{}");
        QVERIFY(!r.ok);
        QVERIFY(client.lastTimedOut());
        QVERIFY2(r.elapsedMs < 2500, qPrintable(QString::number(r.elapsedMs)));
        // The next request on the same client works again.
        QVERIFY(run(client, 1, m_service->url("/user/check"), "{}").ok);
    }

    void cancelAbortsAtOnceAndOnlyTheRunningRequest()
    {
        QtHttpOperSync client;
        client.Cancel(); // before a request: no effect on it
        QVERIFY(run(client, 1, m_service->url("/user/check"), "{}").ok);

        QVERIFY(m_service->fail("delay", 3.0, 1));
        // The timer can fire only if ExecuteRequest keeps the event loop running while it waits.
        // lastTimedOut staying false tells a cancel apart from a timeout.
        QTimer::singleShot(100, &client, [&client] { client.Cancel(); });
        const Exchange r = run(client, 1, m_service->url("/user/check"), "{}");
        QVERIFY(!r.ok);
        QVERIFY(!client.lastTimedOut());
        QVERIFY2(r.elapsedMs < 2000, qPrintable(QString::number(r.elapsedMs)));
    }

    void secondRequestWhileOneWaitsIsRefused()
    {
        // The nested call fires at 100 ms, while the outer call waits about 0.5 s. nested.ok is
        // preset to true, so the check below proves the nested call really reported failure. A
        // request count of one proves it sent nothing.
        QVERIFY(m_service->fail("delay", 0.5, 1));
        QtHttpOperSync client;
        Exchange nested;
        nested.ok = true;
        QTimer::singleShot(100, &client, [&] {
            QVERIFY(client.isRunning());
            nested = run(client, 1, m_service->url("/user/check"), "{}");
        });
        const Exchange outer = run(client, 1, m_service->url("/user/check"), "{}");
        QVERIFY(!nested.ok);
        QVERIFY(outer.ok); // the first request was left alone
        QCOMPARE(m_service->requests().size(), 1);
    }

    void releaseWhileWaitingDeletesAfterReturn()
    {
        QVERIFY(m_service->fail("delay", 3.0, 1));
        auto *client = new QtHttpOperSync;
        QPointer<QtHttpOperSync> watch(client);
        // Release is called from inside the outer wait. The QPointer turning null after run
        // returns shows the object was deleted, but only once ExecuteRequest had come back.
        QTimer::singleShot(100, [client] { client->Release(); });
        QElapsedTimer timer;
        timer.start();
        const Exchange r = run(*client, 1, m_service->url("/user/check"), "{}");
        QVERIFY(!r.ok);
        QVERIFY(watch.isNull());
        QVERIFY(timer.elapsed() < 2000);
    }

    void replyLongerThanTheLimitFails()
    {
        QtHttpOperSync client;
        // A 16-byte cap against a 4096-byte reply must fail the request.
        client.setMaxReplyBytes(16);
        QVERIFY(m_service->next(200, QByteArray(4096, 'x')));
        QVERIFY(!run(client, 1, m_service->url("/user/check"), "{}").ok);
    }

    // A POST with a progress callback never calls it. A GET with a null body calls it with the
    // requested URL and a received count no larger than the final length.
    void getReportsProgressPostDoesNot()
    {
        QtHttpOperSync client;
        ProgressLog log;
        QVERIFY(run(client, 1, m_service->url("/user/check"), "{}", recordProgress, &log).ok);
        QCOMPARE(log.calls, 0);

        const QString url = m_service->baseUrl() + "/control/requests";
        const Exchange r = run(client, 0, url, nullptr, recordProgress, &log);
        QVERIFY(r.ok);
        QVERIFY(log.calls > 0);
        QCOMPARE(log.url, url);
        QVERIFY(log.lastReceived <= r.length);
    }
};

QTEST_GUILESS_MAIN(TestHttpOperSync)
#include "tst_httpopersync.moc"
