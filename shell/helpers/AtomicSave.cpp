#include "AtomicSave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char kInfix[] = ".mirvo-save-";
constexpr int kRandomLength = 6;

// This file's texts, in the translation context "AtomicSave".
class AtomicSaveText
{
    Q_DECLARE_TR_FUNCTIONS(AtomicSave)
};

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// Creates the folder and its missing parents; the reason names the folder.
bool makeFolder(const QString &dir, QString *reason)
{
    if (QFileInfo(dir).isDir() || QDir().mkpath(dir))
        return true;
    // QDir does not say why; one more try of the last level does.
    const int error = ::mkdir(QFile::encodeName(dir).constData(), 0777) == 0 ? 0 : errno;
    if (error == 0 || (error == EEXIST && QFileInfo(dir).isDir()))
        return true;
    return fail(
        reason,
        AtomicSaveText::tr("Cannot create the folder %1: %2").arg(QDir::toNativeSeparators(dir), systemReason(error)));
}

QString randomPart()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < kRandomLength; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return part;
}

// Closes the descriptor and removes the temporary unless it was renamed.
class TempFile
{
public:
    ~TempFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
    int fd = -1;
    QByteArray path;
};

bool writeAll(int fd, const char *data, qint64 length, int *error)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, size_t(qMin<qint64>(length, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        data += n;
        length -= n;
    }
    return true;
}

} // namespace

QString saveFilePattern(const QString &path)
{
    return QLatin1Char('.') + QFileInfo(path).fileName() + QLatin1String(kInfix) + QStringLiteral("??????");
}

int removeStaleSaveFiles(const QString &path, int minAgeSeconds)
{
    const QFileInfo target(path);
    const QRegularExpression exact(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QLatin1Char('.') + target.fileName() + QLatin1String(kInfix)) +
        QStringLiteral("[A-Za-z0-9]{%1}").arg(kRandomLength)));
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
    int removed = 0;
    const QFileInfoList entries = target.absoluteDir().entryInfoList(
        QStringList{saveFilePattern(path)}, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (!exact.match(entry.fileName()).hasMatch() || entry.lastModified().toUTC() > oldest)
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

namespace {

// The one safe write behind both calls: fill(fd, &error) writes the content
// into the temporary (false with errno in error on failure, or with a ready
// text in reason); the temporary is then synced and renamed over path.
bool saveThroughTemporary(const QString &path, const std::function<bool(int, int *, QString *)> &fill, QString *reason)
{
    QFileInfo target(path);
    // A link is followed: the file it names is replaced, the link stays.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    const QString dir = target.absolutePath();
    if (!makeFolder(dir, reason))
        return false;
    removeStaleSaveFiles(target.absoluteFilePath());

    const QByteArray finalPath = QFile::encodeName(target.absoluteFilePath());
    TempFile temp;
    for (int attempt = 0; attempt < 100 && temp.fd < 0; ++attempt) {
        const QString name = QLatin1Char('.') + target.fileName() + QLatin1String(kInfix) + randomPart();
        const QByteArray candidate = QFile::encodeName(dir + QLatin1Char('/') + name);
        // 0666 lets the user's umask decide, as for any new file.
        temp.fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temp.fd >= 0)
            temp.path = candidate;
        else if (errno != EEXIST)
            return fail(reason, systemReason(errno));
    }
    if (temp.fd < 0)
        return fail(reason, systemReason(EEXIST));

    int error = 0;
    QString text;
    if (!fill(temp.fd, &error, &text))
        return fail(reason, text.isEmpty() ? systemReason(error) : text);
    struct stat previous;
    if (::stat(finalPath.constData(), &previous) == 0)
        ::fchmod(temp.fd, previous.st_mode & 07777); // the replacement keeps the file's permissions
    if (::fsync(temp.fd) != 0)
        return fail(reason, systemReason(errno));
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0)
        return fail(reason, systemReason(errno));
    if (::rename(temp.path.constData(), finalPath.constData()) != 0)
        return fail(reason, systemReason(errno));
    temp.path.clear(); // renamed: nothing to remove

    // The rename lives in the folder: sync it too. The new file is in place
    // already, so a folder that cannot be synced does not fail the save.
    const int dirFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

bool makeFolderFor(const QString &path, QString *reason)
{
    if (path.isEmpty())
        return fail(reason, AtomicSaveText::tr("Nothing to write."));
    return makeFolder(QFileInfo(path).absolutePath(), reason);
}

bool saveBytesAtomically(const QString &path, const char *data, qint64 length, QString *reason)
{
    if (path.isEmpty() || !data || length < 0)
        return fail(reason, AtomicSaveText::tr("Nothing to write."));
    return saveThroughTemporary(
        path, [data, length](int fd, int *error, QString *) { return writeAll(fd, data, length, error); }, reason);
}

bool copyFileAtomically(const QString &from, const QString &to, QString *reason)
{
    if (from.isEmpty() || to.isEmpty())
        return fail(reason, AtomicSaveText::tr("Nothing to write."));
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(reason,
                    AtomicSaveText::tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(from), source.errorString()));
    const auto fill = [&source, &from](int fd, int *error, QString *text) {
        std::vector<char> chunk(256 * 1024);
        for (;;) {
            const qint64 got = source.read(chunk.data(), qint64(chunk.size()));
            if (got < 0) {
                *text =
                    AtomicSaveText::tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(from), source.errorString());
                return false;
            }
            if (got == 0)
                return true;
            if (!writeAll(fd, chunk.data(), got, error))
                return false;
        }
    };
    return saveThroughTemporary(to, fill, reason);
}
