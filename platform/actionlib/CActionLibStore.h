#pragma once
// What the action library holds on this computer: the downloaded actions
// (files in the download folder) and the actions staged for upload (the
// records in the outbox). Everything is read from disk on each call.
#include "ActItemData.h"

#include <QList>
#include <QString>

class CActionLibStore
{
public:
    // Records and files larger than this are skipped.
    static constexpr qint64 kMaxRecordBytes = 1024 * 1024;

    // One entry per regular file of the download folder, by name.
    static QList<ActItemData> downloadedActions();
    // The outbox records of userId (all users for -1), newest first. A
    // record that cannot be read is skipped.
    static QList<ActItemData> uploadedActions(int userId);
    // Reads one outbox record; false when it is not a valid record.
    static bool readUploadRecord(const QByteArray &json, ActItemData *item, int *userId);
};
