#pragma once
// One action of the online action library as the program hands it around.
#include <QMetaType>
#include <QString>
#include <QUuid>

struct ActItemData
{
    QString m_sGuid = QUuid::createUuid().toString(); // this record's own identity
    int m_nItemID = -1;                               // the library's list position, -1 when not listed
    qlonglong m_nActionOriginalId = 0;                // the action's id in the library
    QString m_sActName;
    QString m_sActDesc;
    int m_nActType = 0;          // kind of action (4 for a user's own creation)
    qlonglong m_nActSize = 0;    // bytes
    qlonglong m_nActTimeLen = 0; // seconds
    QString m_sImageURL;
    QString m_sActDownloadURL;
};

Q_DECLARE_METATYPE(ActItemData)
