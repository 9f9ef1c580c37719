#pragma once
// The online action library's update manager. No online library exists on
// this machine: the manager keeps the signed-in user's id and the state the
// program's pages read; uploads are staged locally by later additions.
#include <QObject>

class CActUpdateMangr : public QObject
{
    Q_OBJECT
public:
    explicit CActUpdateMangr(QObject *parent = nullptr);
    ~CActUpdateMangr() override;

    // -1 means nobody is signed in.
    void SetUserID(int userId);
    int GetUserID() const { return m_userId; }

signals:
    void sigUserIdChanged(int userId);

private:
    int m_userId = -1;
};

// Published by the program's entry while the manager exists.
extern CActUpdateMangr *g_actupdatemgr;
