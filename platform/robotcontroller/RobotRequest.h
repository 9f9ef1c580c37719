#pragma once
// One request waiting for the controller's link (internal).
#include "MotorTypes.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct CRobotRequest
{
    enum Kind {
        Connect,
        Disconnect,
        SetAngle,
        GetAngle,
        Reset,
        Debug,
        ListActions,
        DeleteAction,
        WifiScan,
        ConnectWifi,
        PortCheck,
    };

    Kind kind = PortCheck;
    int servoId = 0;
    int angle = 0;
    int runTime = 0;
    int totalTime = 0;
    int resType = 0;
    QVector<__stMotorInfo> pose;
    QByteArray bytes; // folder or action path, UTF-8, as the caller sent it
    QString ssid;
    QString password;
};
