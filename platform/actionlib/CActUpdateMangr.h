#pragma once
// The online action library's update manager. No online library exists on
// this machine: the manager keeps the signed-in user's id and the state the
// program's pages read; uploads are staged locally: the archive and its
// record go to an outbox folder under the data root and the transfer is
// reported as complete.
#include "ActItemData.h"
#include "ActionLibTypes.h"

#include <QList>

#include <QObject>
#include <QString>
#include <vector>

class CActUpdateMangr : public QObject
{
    Q_OBJECT
public:
    explicit CActUpdateMangr(QObject *parent = nullptr);
    ~CActUpdateMangr() override;

    // -1 means nobody is signed in.
    void SetUserID(int userId);
    int GetUserID() const { return m_userId; }

    // Writes a zip archive at zipPath holding each file under its file name
    // (the previous archive survives a failure). False when files is empty,
    // a file cannot be read or the archive cannot be written; when the zip
    // library cannot be opened, *reason says why.
    static bool zipFiles(const std::vector<QString> &files, const QString &zipPath, QString *reason = nullptr);

    // Starts the transfer of the archive with the action's record and returns
    // the new request id (positive), or -1 when nothing could be started.
    // Progress arrives later, queued, through SigUploadProgress with the
    // request type "HttpRequestUploadActionFile". requestId is the caller's
    // previous request, which the new one replaces.
    int saveFileActInfoToServer(const QString &zipPath, const ActItemData &item, int userId, int requestId);

    // Where transfers are placed: <data root>/outbox.
    static QString outboxDir();

    // Favourite actions of this session (kept in memory: no library service).
    void addFavourite(const ActItemData &item);
    QList<ActItemData> favourites() const { return m_favourites; }

signals:
    void sigUserIdChanged(int userId);
    // Download progress: request id, item id, bytes done, bytes total.
    void SigDownloadProgress(int requestId, int itemId, qlonglong bytesDone, qlonglong bytesTotal);
    // The library's recommendations and promotions as they arrive (pointers
    // stay owned by the manager).
    void sigAddRecommendAction(RecommendActItemData *item);
    void sigOnAddPromoteItem(BusinessPromoteData *item);
    void sigOnUpdatePromoteData(BusinessPromoteData *item);
    void SigUploadProgress(const QString &requestType, int requestId, qlonglong actionId, qlonglong bytesUploaded,
                           qlonglong bytesTotal);

private:
    int m_userId = -1;
    int m_lastRequestId = 0;
    QList<ActItemData> m_favourites;
};

// Published by the program's entry while the manager exists.
extern CActUpdateMangr *g_actupdatemgr;
