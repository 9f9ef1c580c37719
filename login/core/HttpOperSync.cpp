/*
 * Runs one HTTP GET or POST at a time and blocks the caller until it ends. ExecuteRequest checks
 * the address. startRequest then builds a fresh manager, event loop and request, and collectReply
 * spins the nested loop and gathers the bytes. handOverReply copies them into a malloc'ed buffer,
 * and cleanUp tears everything down. The slots and the timer only set m_bCancel, m_bError or
 * m_bTimedOut and quit the loop, which then rechecks those flags.
 */
#include "HttpOperSync.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <cstring>

namespace {

// The failure of a reply in words for the user.
QString describeFailure(const QNetworkReply &reply, const QString &logText)
{
    // A reply with no HTTP answer at all reads as status 0 here and skips the status text below.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply.error()) {
    case QNetworkReply::SslHandshakeFailedError:
        return CBaseHttpOperSync::tr("the server's certificate is not trusted");
    case QNetworkReply::ConnectionRefusedError:
        return CBaseHttpOperSync::tr("the server refused the connection");
    case QNetworkReply::HostNotFoundError:
        return CBaseHttpOperSync::tr("the server's name could not be found");
    case QNetworkReply::NoError:
        // Only the size limit fails a reply without a network error.
        return CBaseHttpOperSync::tr("the server's answer is too long");
    default:
        break;
    }
    // A 404 arrives as a Qt content error, reaches this point and, with the reason phrase "Not
    // Found", reads "the server answered with the error 404 (Not Found)".
    if (status > 0)
        return CBaseHttpOperSync::tr("the server answered with the error %1 (%2)")
            .arg(status)
            .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    return logText;
}

} // namespace

CBaseHttpOperSync::CBaseHttpOperSync() : QObject(nullptr) {}

CBaseHttpOperSync::~CBaseHttpOperSync()
{
    if (m_pReply)
        m_pReply->deleteLater();
}

void CBaseHttpOperSync::setTimeoutMs(int ms)
{
    // setTimeoutMs(0) gives 20000, while setTimeoutMs(1500) keeps 1500.
    m_nTimeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}

bool CBaseHttpOperSync::isUrlAllowed(const QUrl &url, bool allowPlainHttp)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (allowPlainHttp)
        return true;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void CBaseHttpOperSync::prepareRequest(QNetworkRequest &, const QByteArray &) {}

bool CBaseHttpOperSync::ExecuteRequest(int method, const QString &url, const char *body, HttpProgressCallback progress,
                                       void *user, char **reply, qint64 *replyLength, char *errorText)
{
    // One request at a time: a second one while the first waits is refused
    // and leaves the first alone.
    if (m_bRunning)
        return false;
    // These are reset per request, so a Cancel made while idle, or the texts of an earlier
    // failure, do not carry over.
    m_bCancel = false;
    m_bTimedOut = false;
    m_strLastError.clear();
    m_strFailureReason.clear();
    const QUrl target = QUrl(url, QUrl::TolerantMode);
    // A refused address returns before m_bRunning is set or anything is allocated, so *reply and
    // *replyLength stay untouched.
    if (!isUrlAllowed(target, m_bAllowPlainHttp)) {
        m_strLastError = QStringLiteral("refused address (only https, or http to this computer)");
        m_strFailureReason = target.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
                                 ? tr("plain http is allowed only to this computer")
                                 : tr("the address of the account service is not a valid https address");
        return false;
    }
    // This is set before the nested loop runs, so a call from a slot during the loop is refused
    // and Release defers the delete.
    m_bRunning = true;
    startRequest(method, target, body);
    const QByteArray collected = collectReply(method, url, progress, user);

    bool result = false;
    // After an error that is not a cancel, the collected bytes are still handed over and false is
    // returned; after a cancel or time-out no buffer is given.
    if (!m_bCancel)
        result = handOverReply(collected, reply, replyLength, errorText);
    else if (m_strLastError.isEmpty())
        m_strLastError = m_bTimedOut ? QStringLiteral("time-out") : QStringLiteral("cancelled");
    // onTimeout also sets m_bCancel, so the time-out has to be tested first.
    if (m_bTimedOut)
        m_strFailureReason = tr("the server did not answer in time");
    else if (m_bCancel)
        m_strFailureReason = tr("the request was cancelled");

    cleanUp();
    m_bRunning = false;
    const bool cancelled = m_bCancel;
    // When the client was released during the loop, it is deleted here, and no member is read
    // after the delete.
    if (m_bReleasePending) {
        delete this;
        return false;
    }
    return cancelled ? false : result;
}

void CBaseHttpOperSync::startRequest(int method, const QUrl &target, const char *body)
{
    m_pManager = std::make_unique<QNetworkAccessManager>();
    m_pEventLoop = std::make_unique<QEventLoop>();
    m_pRequest = std::make_unique<QNetworkRequest>(target);
    // Redirects are not followed, so the request stays on the address that isUrlAllowed checked.
    m_pRequest->setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    if (method != 0) {
        const QByteArray payload = body ? QByteArray(body) : QByteArray();
        prepareRequest(*m_pRequest, payload);
        m_pReply = m_pManager->post(*m_pRequest, payload);
        connect(m_pReply, &QNetworkReply::uploadProgress, this, &CBaseHttpOperSync::uploadProgress);
    } else {
        m_pReply = m_pManager->get(*m_pRequest);
        connect(m_pReply, &QNetworkReply::downloadProgress, this, &CBaseHttpOperSync::downloadProgress);
    }
    connect(m_pReply, &QNetworkReply::errorOccurred, this, &CBaseHttpOperSync::OnError);
    connect(m_pReply, &QNetworkReply::finished, this, &CBaseHttpOperSync::wake);
    connect(m_pReply, &QNetworkReply::readyRead, this, &CBaseHttpOperSync::wake);
    m_bError = false;
}

QByteArray CBaseHttpOperSync::collectReply(int method, const QString &url, HttpProgressCallback progress, void *user)
{
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &CBaseHttpOperSync::onTimeout);
    timer.start(m_nTimeoutMs);

    QByteArray collected;
    // Each exec returns when a slot calls wake; after every wake the conditions are rechecked and
    // any new bytes are appended.
    while (!m_bCancel && !m_bError && !m_pReply->isFinished() && m_pReply->isReadable()) {
        m_pEventLoop->exec();
        collected.append(m_pReply->readAll());
        // With setMaxReplyBytes(1000), 1200 bytes read stop the loop; the reply itself has no Qt
        // error, so describeFailure gives the too-long text.
        if (m_nMaxReplyBytes > 0 && collected.size() > m_nMaxReplyBytes) {
            m_bError = true;
            m_strLastError = QStringLiteral("reply too long");
        }
        // Only GETs report progress; Qt reports a total of -1 when the size is unknown.
        if (!m_bError && method == 0 && progress)
            progress(user, url, m_nBytesTotal, collected.size());
    }
    timer.stop();
    if (!m_bCancel && !m_bError && m_pReply->isReadable())
        collected.append(m_pReply->readAll());
    if (m_bError && m_strLastError.isEmpty())
        m_strLastError = m_pReply->errorString();
    if (m_bError)
        m_strFailureReason = describeFailure(*m_pReply, m_strLastError);
    return collected;
}

bool CBaseHttpOperSync::handOverReply(const QByteArray &collected, char **reply, qint64 *replyLength, char *errorText)
{
    // An empty reply still gets a one-byte buffer, so the caller receives a non-null pointer to
    // free.
    char *buffer = static_cast<char *>(std::malloc(size_t(collected.size()) + 1));
    if (!buffer) {
        m_bError = true;
        m_strLastError = QStringLiteral("memory alloc failed");
        m_strFailureReason = tr("there is not enough memory for the server's answer");
        if (errorText)
            std::memcpy(errorText, "memory alloc failed", 20);
    } else {
        if (!collected.isEmpty())
            std::memcpy(buffer, collected.constData(), size_t(collected.size()));
        if (reply)
            *reply = buffer;
        else
            std::free(buffer);
    }
    // On an error the buffer already sits in *reply while false is returned and *replyLength stays
    // unset, so the caller frees it anyway.
    if (m_bError)
        return false;
    if (replyLength)
        *replyLength = collected.size();
    return true;
}

void CBaseHttpOperSync::cleanUp()
{
    if (m_pReply) {
        // Disconnecting comes first, so abort cannot emit into OnError or wake for a request that
        // is already over.
        disconnect(m_pReply, nullptr, this, nullptr);
        // A reply that already reported its error must not be aborted again.
        if (!m_pReply->isFinished() && m_pReply->error() == QNetworkReply::NoError)
            m_pReply->abort();
        // The reply is deleted before the manager, which would otherwise free it as its child and
        // leave m_pReply dangling.
        delete m_pReply;
        m_pReply = nullptr;
    }
    m_pManager.reset();
    m_pRequest.reset();
    m_pEventLoop.reset();
}

void CBaseHttpOperSync::Cancel()
{
    m_bCancel = true;
    wake();
}

void CBaseHttpOperSync::Release()
{
    // Deleting the client during the nested loop would pull it from under ExecuteRequest, so it is
    // marked and cancelled, and ExecuteRequest deletes it on return.
    if (m_bRunning) {
        m_bReleasePending = true;
        Cancel();
    } else {
        delete this;
    }
}

void CBaseHttpOperSync::wake()
{
    if (m_pEventLoop)
        m_pEventLoop->quit();
}

void CBaseHttpOperSync::onTimeout()
{
    m_bTimedOut = true;
    // Setting m_bCancel makes the time-out follow the cancel path in ExecuteRequest.
    m_bCancel = true;
    m_strLastError = QStringLiteral("time-out");
    wake();
}

void CBaseHttpOperSync::OnError(QNetworkReply::NetworkError)
{
    m_bError = true;
    wake();
}

void CBaseHttpOperSync::downloadProgress(qint64, qint64 bytesTotal)
{
    m_nBytesTotal = bytesTotal;
    wake();
}

void CBaseHttpOperSync::uploadProgress(qint64, qint64 bytesTotal)
{
    m_nBytesTotal = bytesTotal;
    wake();
}

QtHttpOperSync::QtHttpOperSync(QWidget *) : CBaseHttpOperSync() {}

void QtHttpOperSync::prepareRequest(QNetworkRequest &request, const QByteArray &body)
{
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("Keep-Alive"));
}
