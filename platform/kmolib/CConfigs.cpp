/*
 * Resolves every folder the program uses and creates each one when it is asked for. Data folders
 * hang off getDataRoot and the settings folder off getLocalUserConfigDir. Both use $MIRVO_HOME
 * when it is set and the platform's writable locations otherwise. The singleton from instance()
 * first copies the shipped resource folders into the local ones, file by file, where the local
 * file is missing, older or of another size. Every getter calls mkpath, so just asking for a path
 * creates the folder.
 */
#include "CConfigs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#ifndef MIRVO_RESOURCE_DIR
// When empty, the source tree is dropped from shippedFolder's candidates.
#define MIRVO_RESOURCE_DIR ""
#endif

namespace {

QString homeOverride()
{
    // An unset or empty variable gives an empty string, which callers take as no override.
    return QString::fromLocal8Bit(qgetenv("MIRVO_HOME"));
}

QString ensureDir(const QString &path)
{
    // The mkpath result is not checked; the cleaned path is returned either way.
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}

QString dataDir(const QString &name)
{
    return ensureDir(CConfigs::getDataRoot() + QLatin1Char('/') + name);
}

// Where the shipped copy of a resource folder lies: installed share folder,
// the build tree beside the binary, or the source tree.
QString shippedFolder(const QString &name)
{
    QStringList candidates;
    // applicationDirPath needs an application object; without one, only the source tree is tried.
    // The first candidate that exists wins.
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        candidates << appDir + QStringLiteral("/../share/mirvorobot/") + name << appDir + QLatin1Char('/') + name
                   << appDir + QStringLiteral("/../") + name;
    }
    const QString source = QString::fromUtf8(MIRVO_RESOURCE_DIR);
    if (!source.isEmpty())
        candidates << source + QLatin1Char('/') + name;
    for (const QString &c : candidates)
        if (QFileInfo(c).isDir())
            return QDir::cleanPath(c);
    return QString();
}

// Copies one shipped file without flushing it to disk first (a first start
// copies a few dozen files, and a flush each costs more than all the rest).
// A copy cut short by a crash or a full disk differs from its source in size
// and is made again at the next start.
void copyShippedFile(const QString &src, const QString &dst)
{
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // Reads the whole file into memory. A short write is caught at the next start by the size
    // check in copyNewer.
    const QByteArray bytes = in.readAll();
    QFile out(dst);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(bytes);
}

void copyNewer(const QString &from, const QString &to)
{
    if (from.isEmpty())
        return;
    const QDir source(from);
    // Remembers folders already made, so mkpath runs once per folder rather than once per file.
    QSet<QString> folders; // made already
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QLatin1Char('/') + source.relativeFilePath(src);
        const QFileInfo si = it.fileInfo();
        const QFileInfo di(dst);
        const bool exists = di.exists();
        // Skips only when the local copy is at least as new and the same size. A local file edited
        // to another size is replaced even if it is newer.
        if (exists && di.lastModified() >= si.lastModified() && di.size() == si.size())
            continue;
        const QString folder = di.absolutePath();
        if (!folders.contains(folder)) {
            QDir().mkpath(folder);
            folders.insert(folder);
        }
        if (exists)
            QFile::remove(dst);
        copyShippedFile(src, dst);
    }
}

} // namespace

CConfigs::CConfigs() = default;

CConfigs *CConfigs::instance()
{
    // A function-local static is initialised once even with concurrent callers, so seeding runs
    // once, on the first call. The object is never deleted.
    static CConfigs *configs = [] {
        auto *c = new CConfigs;
        c->seedShippedFiles();
        return c;
    }();
    return configs;
}

void CConfigs::seedShippedFiles()
{
    copyNewer(shippedFolder(QStringLiteral("robot")), getLocalRobotDir());
    copyNewer(shippedFolder(QStringLiteral("translations")), getLocalLanguageDir());
    copyNewer(shippedFolder(QStringLiteral("res")), getLocalResDir());
    // Each shipped folder goes to the local folder of the same role; a shipped folder that is not
    // found gives an empty path, which copyNewer ignores.
    copyNewer(shippedFolder(QStringLiteral("templates/default")), getLocalDefaultTemplateDir());
}

QString CConfigs::getDataRoot()
{
    const QString home = homeOverride();
    if (!home.isEmpty())
        return ensureDir(home);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Fallback for when Qt reports no writable location.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return ensureDir(base + QStringLiteral("/MirvoRobot"));
}

QString CConfigs::getLocalUserConfigDir()
{
    const QString home = homeOverride();
    if (!home.isEmpty())
        return ensureDir(home + QStringLiteral("/config"));
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return ensureDir(base + QStringLiteral("/MirvoRobot"));
}

QString CConfigs::getLocalUserConfigPath(const QString &fileName)
{
    return getFilePath(getLocalUserConfigDir(), fileName);
}

QString CConfigs::getLocalActLibDir()
{
    return dataDir(QStringLiteral("actions"));
}
QString CConfigs::getLocalCusTemplateDir()
{
    return dataDir(QStringLiteral("templates/custom"));
}
QString CConfigs::getLocalDefaultTemplateDir()
{
    return dataDir(QStringLiteral("templates/default"));
}
QString CConfigs::getLocalDownloadDir()
{
    return dataDir(QStringLiteral("download"));
}
QString CConfigs::getLocalLanguageDir()
{
    return dataDir(QStringLiteral("languages"));
}
QString CConfigs::getLocalMusicDir()
{
    return dataDir(QStringLiteral("music"));
}
QString CConfigs::getLocalWaveDir()
{
    return dataDir(QStringLiteral("wave"));
}
QString CConfigs::getLocalTempDir()
{
    return dataDir(QStringLiteral("temp"));
}
QString CConfigs::getLocalPreviewImgDir()
{
    return dataDir(QStringLiteral("images/preview"));
}
QString CConfigs::getLocalRecommendImgDir()
{
    return dataDir(QStringLiteral("images/recommend"));
}
QString CConfigs::getLocalLogDir()
{
    return dataDir(QStringLiteral("log"));
}
QString CConfigs::getLocalRobotDir()
{
    return dataDir(QStringLiteral("robot"));
}
QString CConfigs::getLocalResDir()
{
    return dataDir(QStringLiteral("res"));
}

QString CConfigs::getLocalRobotPath(const QString &fileName)
{
    return getFilePath(getLocalRobotDir(), fileName);
}
QString CConfigs::getLocalResPath(const QString &fileName)
{
    return getFilePath(getLocalResDir(), fileName);
}

QString CConfigs::getRobotDirAction()
{
    // Paths on the robot's own storage; they are returned as fixed text and never created locally.
    return QStringLiteral("/mnt/sdcard/action");
}
QString CConfigs::getRobotDirMyDownload()
{
    return QStringLiteral("/mnt/sdcard/action/my download");
}

QString CConfigs::getFilePath(const QString &folder, const QString &file)
{
    // ("a", "b") and ("a/", "b") both give "a/b", ("a", "/b") gives "a/b", ("a/", "/b") gives
    // "a//b", and an empty folder returns file unchanged.
    if (folder.isEmpty())
        return file;
    if (folder.endsWith(QLatin1Char('/')) || file.startsWith(QLatin1Char('/')))
        return folder + file;
    return folder + QLatin1Char('/') + file;
}
