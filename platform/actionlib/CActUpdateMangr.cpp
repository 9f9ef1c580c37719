/*
 * Keeps the signed-in user's id, signalling only real changes, and the session's favourites,
 * skipping any guid already listed. Destruction clears g_actupdatemgr when it points here.
 */
#include "CActUpdateMangr.h"

CActUpdateMangr *g_actupdatemgr = nullptr;

CActUpdateMangr::CActUpdateMangr(QObject *parent) : QObject(parent) {}

CActUpdateMangr::~CActUpdateMangr()
{
    if (g_actupdatemgr == this)
        g_actupdatemgr = nullptr;
}

void CActUpdateMangr::SetUserID(int userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    emit sigUserIdChanged(userId);
}

void CActUpdateMangr::addFavourite(const ActItemData &item)
{
    for (const ActItemData &f : qAsConst(m_favourites)) {
        if (f.m_sGuid == item.m_sGuid)
            return;
    }
    m_favourites << item;
}
