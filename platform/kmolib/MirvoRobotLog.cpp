/*
 * Writes timestamped log lines to Qt's debug output and, while enabled, appends them to a file in
 * the local log folder. The file is opened on the first write under the mutex and then stays open.
 * The enabled flag is atomic, so it is read and switched without the lock.
 */
#include "MirvoRobotLog.h"
#include "CConfigs.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <atomic>

namespace {
constexpr qint64 kMaxLogBytes = 4 * 1024 * 1024;
}

struct MirvoRobotLog::Private
{
    QMutex mutex;
    QFile file;
    std::atomic<bool> enabled{true};
};

MirvoRobotLog::MirvoRobotLog() : d(std::make_unique<Private>())
{
    d->file.setFileName(CConfigs::getFilePath(CConfigs::getLocalLogDir(), QStringLiteral("MirvoRobot.log")));
}

MirvoRobotLog::~MirvoRobotLog() = default;

MirvoRobotLog *MirvoRobotLog::getInstance()
{
    // A function-local static is created once, thread-safely, on the first call.
    static MirvoRobotLog log;
    return &log;
}

void MirvoRobotLog::setEnabled(bool enabled)
{
    d->enabled = enabled;
}
bool MirvoRobotLog::isEnabled() const
{
    return d->enabled;
}
QString MirvoRobotLog::logFilePath() const
{
    return d->file.fileName();
}

void MirvoRobotLog::printDebug(const QString &line)
{
    write("DEBUG", line);
}
void MirvoRobotLog::printInfo(const QString &line)
{
    write("INFO", line);
}
void MirvoRobotLog::printError(const QString &line)
{
    write("ERROR", line);
}

void MirvoRobotLog::write(const char *level, const QString &line)
{
    const QString entry =
        QStringLiteral("%1 [%2] %3")
            .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), QString::fromLatin1(level), line);
    qDebug().noquote() << entry;
    if (!d->enabled)
        return;
    QMutexLocker lock(&d->mutex);
    if (!d->file.isOpen()) {
        // Rollover is checked only when the file is opened, normally once per process: a file
        // above 4 MiB becomes the .1 file, replacing any older one.
        if (d->file.size() > kMaxLogBytes) {
            const QString old = d->file.fileName() + QStringLiteral(".1");
            QFile::remove(old);
            QFile::rename(d->file.fileName(), old);
        }
        if (!d->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return;
    }
    d->file.write(entry.toUtf8());
    d->file.write("\n");
    // Flushing each entry puts it in the file at once instead of leaving it in the buffer.
    d->file.flush();
}
