#pragma once
// A host of the login component that records the nick names it is told.
#include "ILogin.h"

#include <QString>
#include <QStringList>

namespace logintest {

class RecordingEvents : public ILoginEvent
{
public:
    void OnLoginStatusChanged(QString, QString, int) override {}
    void OnNickNameChanged(QString nickName) override { nickNames << nickName; }
    QStringList nickNames;
};

} // namespace logintest
