#pragma once
// Kinds and records of the online action library that the program passes
// between the library's pages.
#include "ActItemData.h"

#include <QList>
#include <QString>

// Which list of the library a request concerns.
enum emActionGroup : int {
    eActionGroupNone = -1,
    eActionGroupRecommend = 0, // the library's picks
    eActionGroupLatest = 1,
    eActionGroupHottest = 2,
    eActionGroupDownloaded = 3, // actions on this computer
};

// The kind of action within a list.
enum emActionType : int {
    eActionTypeAll = 0,
    eActionTypeDance = 1,
    eActionTypeStory = 2,
    eActionTypeSport = 3,
    eActionTypeCreation = 4, // a user's own
};

// One recommendation (a picture with the actions it presents).
struct RecommendActItemData
{
    int m_nRecommendId = 0;
    QString m_sTitle;
    QString m_sImageFile;
    QList<ActItemData> m_actions;
};

// One business promotion (a campaign users may upload actions to).
struct BusinessPromoteData
{
    int m_nSchemeId = 0;
    QString m_sTitle;
    QString m_sImageFile;
    QList<ActItemData> m_rankActions;
};
