#pragma once
// Synchronous HTTP client of the account service.
//
// ExecuteRequest starts one request with Qt Network and spins a nested event
// loop on the calling (GUI) thread until the reply has finished, failed, timed
// out or was cancelled. The reply bytes come back in a buffer from the C
// allocator that the caller releases with free().
//
// Transport rules: only https is used, except to a loopback host or when plain
// http is allowed explicitly; TLS errors are never ignored; every request has a
// time-out; one client serves one request at a time.
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <memory>

class QEventLoop;
class QNetworkAccessManager;
class QNetworkRequest;
class QTimer;
class QUrl;

// Progress report of a GET: (user pointer, url, total bytes of the last
// progress report, bytes collected so far).
typedef void (*HttpProgressCallback)(void *user, const QString &url, qint64 bytesTotal, qint64 bytesReceived);

class CBaseHttpOperSync : public QObject
{
    Q_OBJECT
public:
    // Default time-out of a request in milliseconds.
    static constexpr int kDefaultTimeoutMs = 20000;

    CBaseHttpOperSync();
    ~CBaseHttpOperSync() override;

    // method: 0 GET, anything else POST. body: zero-terminated request body
    // (POST only). reply receives a malloc'ed buffer whenever the request got
    // as far as collecting (also on failure); replyLength is set on success
    // only; errorText (optional, at least 20 bytes) receives "memory alloc
    // failed" when the buffer cannot be allocated.
    virtual bool ExecuteRequest(int method, const QString &url, const char *body, HttpProgressCallback progress,
                                void *user, char **reply, qint64 *replyLength, char *errorText);

    // Ends the running request at once; it returns false. No effect on a
    // request started later.
    void Cancel();

    // Deletes the client now, or when its running request has returned.
    void Release();

    bool isRunning() const { return m_bRunning; }

    // Time-out of each request in milliseconds (<= 0: the default).
    void setTimeoutMs(int ms);
    int timeoutMs() const { return m_nTimeoutMs; }
    // Allows plain http to hosts other than loopback.
    void setAllowPlainHttp(bool allow) { m_bAllowPlainHttp = allow; }
    bool allowPlainHttp() const { return m_bAllowPlainHttp; }
    // Largest reply accepted; a longer one fails the request (<= 0: no limit).
    void setMaxReplyBytes(qint64 bytes) { m_nMaxReplyBytes = bytes; }

    // Whether the transport rules let a request go to url.
    static bool isUrlAllowed(const QUrl &url, bool allowPlainHttp);

    // Why the last request failed (for the program log; never holds request
    // or reply data).
    QString lastError() const { return m_strLastError; }
    bool lastTimedOut() const { return m_bTimedOut; }
    // Why the last request failed, in plain words for the user ("the
    // server's certificate is not trusted"); empty after a success.
    QString failureReason() const { return m_strFailureReason; }

public slots:
    void OnError(QNetworkReply::NetworkError code);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);

protected:
    // Sets the headers of a POST; the base class sends none.
    virtual void prepareRequest(QNetworkRequest &request, const QByteArray &body);

    bool m_bCancel = false;
    bool m_bError = false;
    // Made for each request and released when it ends (cleanUp). The reply
    // belongs to the manager; cleanUp deletes it first.
    std::unique_ptr<QNetworkAccessManager> m_pManager;
    QNetworkReply *m_pReply = nullptr;
    std::unique_ptr<QNetworkRequest> m_pRequest;
    std::unique_ptr<QEventLoop> m_pEventLoop;
    qint64 m_nBytesTotal = 0;

private:
    void wake();
    void onTimeout();
    void cleanUp();
    // Sends the request (POST when method != 0) on a fresh manager.
    void startRequest(int method, const QUrl &target, const char *body);
    // Runs the event loop until the reply ends, fails, is cancelled or grows
    // past the limit; returns the bytes read.
    QByteArray collectReply(int method, const QString &url, HttpProgressCallback progress, void *user);
    // Gives the caller the reply in a buffer from the C allocator.
    bool handOverReply(const QByteArray &collected, char **reply, qint64 *replyLength, char *errorText);

    bool m_bRunning = false;
    bool m_bReleasePending = false;
    bool m_bTimedOut = false;
    bool m_bAllowPlainHttp = false;
    int m_nTimeoutMs = kDefaultTimeoutMs;
    qint64 m_nMaxReplyBytes = 0;
    QString m_strLastError;
    QString m_strFailureReason;
};

// The account client's flavour: POSTs carry a JSON body.
class QtHttpOperSync : public CBaseHttpOperSync
{
    Q_OBJECT
public:
    explicit QtHttpOperSync(QWidget *parent = nullptr);

protected:
    void prepareRequest(QNetworkRequest &request, const QByteArray &body) override;
};
