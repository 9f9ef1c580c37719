/*
 * Implements the vault interface twice. The keyring version builds a QtKeychain job for the
 * service and the entry, then blocks on it through runJob; the memory version uses a hash.
 * defaultPasswordVault returns the installed override, or else one keyring vault that is created
 * on first use and shared by all callers.
 */
#include "PasswordVault.h"

#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

#include <memory>

namespace {

IPasswordVault::Result toResult(QKeychain::Error error)
{
    // Only a missing entry is told apart; every other keychain error counts as an unavailable
    // keyring.
    switch (error) {
    case QKeychain::NoError:
        return IPasswordVault::Ok;
    case QKeychain::EntryNotFound:
        return IPasswordVault::NotFound;
    default:
        return IPasswordVault::Unavailable;
    }
}

// Runs a keychain job and waits for it at most timeoutMs. The job deletes
// itself when it finishes, also after the wait was given up.
IPasswordVault::Result runJob(QKeychain::Job *job, int timeoutMs, QString *text)
{
    struct State
    {
        bool done = false;
        QKeychain::Error error = QKeychain::OtherError;
        QString text;
    };
    // The lambda and the timer both use the loop as context, so neither fires once runJob has
    // returned and the loop is gone.
    auto state = std::make_shared<State>();
    QEventLoop loop;
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, &loop, [state, &loop](QKeychain::Job *finished) {
        state->done = true;
        state->error = finished->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished))
            state->text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // The job may already have finished inside start(). A quit issued before exec would be lost,
    // and the wait would then last until the timeout.
    if (!state->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // On a timeout the result is Unavailable, and the job deletes itself later, whenever it
    // finishes.
    if (!state->done)
        return IPasswordVault::Unavailable;
    if (text)
        *text = state->text;
    return toResult(state->error);
}

IPasswordVault *g_overrideVault = nullptr;

} // namespace

CKeychainPasswordVault::CKeychainPasswordVault(const QString &service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{
}

IPasswordVault::Result CKeychainPasswordVault::readPassword(const QString &entry, QString &password)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(entry);
    QString text;
    const Result result = runJob(job, m_timeoutMs, &text);
    if (result == Ok)
        password = text;
    return result;
}

IPasswordVault::Result CKeychainPasswordVault::writePassword(const QString &entry, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(entry);
    job->setTextData(password);
    return runJob(job, m_timeoutMs, nullptr);
}

IPasswordVault::Result CKeychainPasswordVault::deletePassword(const QString &entry)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(entry);
    const Result result = runJob(job, m_timeoutMs, nullptr);
    // Deleting an entry that is not there counts as done.
    return result == NotFound ? Ok : result;
}

IPasswordVault::Result CMemoryPasswordVault::readPassword(const QString &entry, QString &password)
{
    if (!m_available)
        return Unavailable;
    const auto it = m_entries.constFind(entry);
    if (it == m_entries.constEnd())
        return NotFound;
    password = it.value();
    return Ok;
}

IPasswordVault::Result CMemoryPasswordVault::writePassword(const QString &entry, const QString &password)
{
    if (!m_available)
        return Unavailable;
    // insert replaces any earlier password stored under the same entry.
    m_entries.insert(entry, password);
    return Ok;
}

IPasswordVault::Result CMemoryPasswordVault::deletePassword(const QString &entry)
{
    if (!m_available)
        return Unavailable;
    m_entries.remove(entry);
    return Ok;
}

IPasswordVault *defaultPasswordVault()
{
    if (g_overrideVault)
        return g_overrideVault;
    // Built on first use with the header's defaults: service "MirvoRobot" and a 10000 ms wait.
    static CKeychainPasswordVault keychain;
    return &keychain;
}

void setDefaultPasswordVault(IPasswordVault *vault)
{
    g_overrideVault = vault;
}
