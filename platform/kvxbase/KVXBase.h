#pragma once
// Base library: robot product type, servo angle limits, play notification ids.
#include "MotorTypes.h"
#include "kmoMessageIds.h"
#include "kvxbase_global.h"
#include <QMap>
#include <QObject>
#include <QString>
#include <mutex>
#include <vector>

enum emKvtProductType : int {
    eKvtProductTypeNone = 0,
    eKvtProductTypeRobotK8 = 100, // "RobotK8", the default
    eKvtProductTypeRobotK9 = 101, // "RobotK9"
};

enum emPlayStatus : int {
    ePlayStatusNone = 0,
    ePlayStatusPlaying = 1,
    ePlayStatusPause = 2,
    ePlayStatusStop = 3,
    ePlayStatusFinished = 4,
};

enum emPlayMode : int { ePlayModeNone = 0, ePlayModeMusic = 1, ePlayModeMotion = 2, ePlayModeUnited = 3 };

// How the frame table treats angles outside the limits of a new robot type.
enum emAngleChectWayType : int { eAngleCheckWayClamp = 1, eAngleCheckWayMark = 2 };

class KVXBASE_EXPORT KVXBase : public QObject
{
    Q_OBJECT
public:
    static KVXBase *getInstance();

    static emKvtProductType toProductType(const QString &text);
    static QString productTypeToStr(int type);
    static emKvtProductType defaultProductType() { return eKvtProductTypeRobotK8; }

    void setCurrentRobotProductType(int type);
    emKvtProductType getCurrentRobotProductType() const;
    void setToDefaultRobotProductType();

    // Reads the per-servo maximum angles from the motor file: one record per
    // Motor element, id from ID and angle from MaxAngle (default 180 when the
    // element is absent). False when the file cannot be read or parsed, or is
    // refused by the motor file reader (too large, nested too deeply).
    static bool readMotorDefaultMaxAngle(const QString &path, std::vector<__stMotorInfo> &list);
    // Keeps list as the maxima of the given product type.
    void setMotorDefaultMaxAngle(const std::vector<__stMotorInfo> &list, int productType);
    // Largest allowed angle of a servo for the current robot type (smallest is 0).
    int getDefaultActAngleValueMax(int motorId) const;
    static constexpr int kDefaultMaxAngle = 180;

signals:
    void sigRobotProductTypeChange(int oldType, int newType);
    void sigAngleValueCheckWay(emAngleChectWayType way);

private:
    KVXBase();
    mutable std::mutex m_mutex;
    emKvtProductType m_current = eKvtProductTypeNone;
    QMap<int, QMap<int, int>> m_maxAngles; // product type -> servo id -> max
};

// The name under which the base library's critical section is known.
#include "kmoCriticalSection.h"
using KVXCritSec = kmoCriticalSection;
