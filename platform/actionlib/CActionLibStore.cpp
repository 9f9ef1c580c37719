/*
 * Reads the library's local state from disk. Downloaded actions are the plain files of the
 * download folder. Uploaded actions are the JSON records that saveFileActInfoToServer leaves in
 * the outbox, parsed back into ActItemData and filtered by owner.
 */
#include "CActionLibStore.h"

#include "CActUpdateMangr.h"
#include "CConfigs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// Regular files only: no FIFOs, devices or links to elsewhere.
bool readSmallFile(const QFileInfo &info, QByteArray *out)
{
    // The size is checked before opening, and the read is capped at one byte past the limit, so a
    // file that grew after the check is still refused.
    if (!info.isFile() || info.isSymLink() || info.size() > CActionLibStore::kMaxRecordBytes)
        return false;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *out = file.read(CActionLibStore::kMaxRecordBytes + 1);
    return out->size() <= CActionLibStore::kMaxRecordBytes;
}

qlonglong toLong(const QJsonValue &value)
{
    // The manager writes actionId, size and durationSeconds as strings, so both numbers and
    // numeric strings are accepted: "42" gives 42 and "abc" gives 0.
    if (value.isDouble())
        return qlonglong(value.toDouble());
    bool ok = false;
    const qlonglong n = value.toString().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QList<ActItemData> CActionLibStore::downloadedActions()
{
    QList<ActItemData> items;
    const QDir dir(CConfigs::getLocalDownloadDir());
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : files) {
        if (info.isSymLink())
            continue;
        ActItemData item;
        // Item ids are positions in the list, which is sorted by file name.
        item.m_nItemID = items.size();
        // completeBaseName drops only the last suffix, so walk.v2.mvox becomes walk.v2.
        item.m_sActName = info.completeBaseName();
        item.m_nActSize = info.size();
        item.m_sActDownloadURL = info.absoluteFilePath();
        items << item;
    }
    return items;
}

bool CActionLibStore::readUploadRecord(const QByteArray &json, ActItemData *item, int *userId)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    const QJsonValue name = o.value(QLatin1String("name"));
    // A record without a non-empty name is rejected, and item and userId are left untouched.
    if (!name.isString() || name.toString().isEmpty())
        return false;
    ActItemData out;
    out.m_sActName = name.toString();
    out.m_sActDesc = o.value(QLatin1String("description")).toString();
    out.m_nActionOriginalId = toLong(o.value(QLatin1String("actionId")));
    out.m_nActType = o.value(QLatin1String("type")).toInt();
    // Negative sizes and durations are clamped to 0.
    out.m_nActSize = std::max<qlonglong>(0, toLong(o.value(QLatin1String("size"))));
    out.m_nActTimeLen = std::max<qlonglong>(0, toLong(o.value(QLatin1String("durationSeconds"))));
    const QString guid = o.value(QLatin1String("guid")).toString();
    if (!guid.isEmpty())
        out.m_sGuid = guid;
    *item = out;
    *userId = o.value(QLatin1String("userId")).toInt(-1);
    return true;
}

QList<ActItemData> CActionLibStore::uploadedActions(int userId)
{
    QList<ActItemData> items;
    const QDir dir(CActUpdateMangr::outboxDir());
    // Records are taken in modification-time order, newest first.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Time);
    for (const QFileInfo &info : files) {
        QByteArray json;
        ActItemData item;
        int owner = -1;
        if (!readSmallFile(info, &json) || !readUploadRecord(json, &item, &owner))
            continue;
        // A userId of -1 lists every record. Otherwise a record must name that user, so a record
        // without a userId, read as -1, appears only in the full list.
        if (userId != -1 && owner != userId)
            continue;
        item.m_nItemID = items.size();
        items << item;
    }
    return items;
}
