// Uploads of the action update manager: the zip archive of an action's files
// and the local outbox that stands in for the online library's upload service.
#include "CActUpdateMangr.h"

#include "CConfigs.h"
#include "ZipLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>
#include <list>

namespace {

const char *const kUploadRequestType = "HttpRequestUploadActionFile";

bool readFile(const QString &path, QByteArray *out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *out = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Closes an archive that was not committed without touching the target.
struct ArchiveGuard
{
    const ziplib::Api &zip;
    zip_t *archive = nullptr;
    ~ArchiveGuard()
    {
        if (archive)
            zip.discard(archive);
    }
};

} // namespace

bool CActUpdateMangr::zipFiles(const std::vector<QString> &files, const QString &zipPath, QString *reason)
{
    if (files.empty() || zipPath.isEmpty())
        return false;
    const QFileInfo target(zipPath);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    const ziplib::Api *zip = ziplib::api(reason);
    if (!zip)
        return false;

    // The contents stay alive until the archive is closed: libzip reads its
    // sources only then.
    std::list<QByteArray> contents;
    ArchiveGuard guard{*zip};
    int error = 0;
    guard.archive = zip->open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!guard.archive)
        return false;

    for (const QString &path : files) {
        contents.emplace_back();
        if (!readFile(path, &contents.back()))
            return false;
        const QByteArray &bytes = contents.back();
        zip_source_t *source = zip->sourceBuffer(guard.archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source)
            return false;
        const QByteArray entryName = QFileInfo(path).fileName().toUtf8();
        // Two files of the same name would hide one another: refused.
        if (zip->fileAdd(guard.archive, entryName.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip->sourceFree(source);
            return false;
        }
    }

    // libzip writes a temporary beside the target and renames it on success.
    if (zip->close(guard.archive) != 0)
        return false;
    guard.archive = nullptr;
    return true;
}

QString CActUpdateMangr::outboxDir()
{
    const QString dir = CConfigs::getDataRoot() + QStringLiteral("/outbox");
    QDir().mkpath(dir);
    return dir;
}

int CActUpdateMangr::saveFileActInfoToServer(const QString &zipPath, const ActItemData &item, int userId, int requestId)
{
    QByteArray archive;
    if (zipPath.isEmpty() || !readFile(zipPath, &archive) || archive.isEmpty())
        return -1;

    const QString dir = outboxDir();
    const QString base = QString::number(item.m_nActionOriginalId);
    const QString archiveName = base + QStringLiteral(".zip");
    if (!writeFile(dir + QLatin1Char('/') + archiveName, archive))
        return -1;

    const int id = qMax(m_lastRequestId, requestId) + 1;
    QJsonObject record;
    record.insert(QStringLiteral("requestId"), id);
    record.insert(QStringLiteral("userId"), userId);
    record.insert(QStringLiteral("guid"), item.m_sGuid);
    record.insert(QStringLiteral("actionId"), QString::number(item.m_nActionOriginalId));
    record.insert(QStringLiteral("name"), item.m_sActName);
    record.insert(QStringLiteral("description"), item.m_sActDesc);
    record.insert(QStringLiteral("type"), item.m_nActType);
    record.insert(QStringLiteral("size"), QString::number(item.m_nActSize));
    record.insert(QStringLiteral("durationSeconds"), QString::number(item.m_nActTimeLen));
    record.insert(QStringLiteral("archive"), archiveName);
    if (!writeFile(dir + QLatin1Char('/') + base + QStringLiteral(".json"),
                   QJsonDocument(record).toJson(QJsonDocument::Indented)))
        return -1;

    m_lastRequestId = id;
    // Reported after the caller has stored the returned id, like a real
    // transfer would: half way, then complete.
    const qlonglong total = archive.size();
    const qlonglong actionId = item.m_nActionOriginalId;
    QTimer::singleShot(0, this, [this, id, actionId, total]() {
        const QString type = QString::fromLatin1(kUploadRequestType);
        emit SigUploadProgress(type, id, actionId, total / 2, total);
        emit SigUploadProgress(type, id, actionId, total, total);
    });
    return id;
}
