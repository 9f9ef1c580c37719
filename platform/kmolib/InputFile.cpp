/*
 * Opens, checks or wholly reads a file from outside, refusing anything that is not a regular file
 * or that exceeds a size limit. open does the work. Compiled-in resources go straight through
 * QFile. Other paths are checked with stat, opened by descriptor, checked again with fstat on that
 * descriptor, switched back to blocking and handed to the QFile. check and read both build on
 * open, and read adds the whole-read ceiling and a test that the bytes read match the size seen at
 * open.
 */
#include "InputFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace inputfile {

namespace {

// This file's texts, in the translation context "InputFile".
class InputFileText
{
    // Gives tr() here the context "InputFile", so every message below shares one translation
    // context.
    Q_DECLARE_TR_FUNCTIONS(InputFile)
};

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

// Maps a non-regular mode to a message the user can act on; character and block devices share one
// text, and anything else gets the generic one.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return InputFileText::tr("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return InputFileText::tr("It is a pipe (FIFO), not a regular file.");
    if (S_ISSOCK(mode))
        return InputFileText::tr("It is a socket, not a regular file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return InputFileText::tr("It is a device, not a regular file.");
    return InputFileText::tr("It is not a regular file.");
}

QString tooLarge(qint64 size, qint64 maxBytes)
{
    return InputFileText::tr("The file is too large (%1 bytes; at most %2 are read).").arg(size).arg(maxBytes);
}

} // namespace

bool open(QFile &file, const QString &path, qint64 maxBytes, QString *reason)
{
    // Closing first means a refused open always leaves file closed, even when it was open on
    // another path.
    if (file.isOpen())
        file.close();
    if (path.isEmpty()) {
        setReason(reason, InputFileText::tr("No file name was given."));
        return false;
    }
    if (path.startsWith(QLatin1Char(':'))) {
        // Compiled-in resources are always plain data.
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            setReason(reason, file.errorString());
            return false;
        }
        // A negative maxBytes (kAnySize) skips the limit; with maxBytes 100, a 150-byte resource
        // is closed again and reported as 150 bytes, at most 100 read.
        if (maxBytes >= 0 && file.size() > maxBytes) {
            file.close();
            setReason(reason, tooLarge(file.size(), maxBytes));
            return false;
        }
        return true;
    }

    // Non-blocking, so that opening a FIFO returns at once; the type is then
    // taken from the open descriptor, so a file swapped in between cannot slip
    // through.
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // When stat itself fails, the open below still runs and reports the errno reason.
    if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        setReason(reason, kindOf(st.st_mode)); // a socket cannot even be opened
        return false;
    }
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setReason(reason, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::fstat(fd, &st) != 0) {
        setReason(reason, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setReason(reason, kindOf(st.st_mode));
        ::close(fd);
        return false;
    }
    if (maxBytes >= 0 && qint64(st.st_size) > maxBytes) {
        setReason(reason, tooLarge(st.st_size, maxBytes));
        ::close(fd);
        return false;
    }
    // Blocking mode is restored so later reads through QFile wait for data as usual; if F_GETFL
    // fails, the descriptor stays as it is.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // With AutoCloseHandle the QFile closes fd from now on; the descriptor is closed here only
    // when this call fails.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        setReason(reason, file.errorString());
        ::close(fd);
        return false;
    }
    return true;
}

bool check(const QString &path, qint64 maxBytes, QString *reason, qint64 *size)
{
    QFile file;
    // The QFile closes when it leaves scope, so check holds nothing open afterwards.
    if (!open(file, path, maxBytes, reason))
        return false;
    if (size)
        *size = file.size();
    return true;
}

bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *reason)
{
    QFile file;
    // A null bytes gives false with no reason set.
    if (!bytes || !open(file, path, maxBytes, reason))
        return false;
    const qint64 size = file.size();
    // This ceiling applies even when maxBytes is kAnySize.
    if (size > kMaxWholeRead) {
        setReason(reason, tooLarge(size, kMaxWholeRead));
        return false;
    }
    *bytes = file.readAll();
    // A length other than the size taken at open means an I/O error or a file that changed
    // underneath; bytes is cleared so no partial content is returned.
    if (bytes->size() != size) {
        setReason(reason, file.error() != QFileDevice::NoError
                              ? file.errorString()
                              : InputFileText::tr("The file changed while it was read."));
        bytes->clear();
        return false;
    }
    return true;
}

} // namespace inputfile
