/*
 * Keeps the current robot product type and per-type tables of servo maximum angles under one
 * mutex. A type change is signalled only when the value really changes. Angle lookups fall back
 * first to the default type and then to 180.
 */
#include "KVXBase.h"

#include "MotorFileReader.h"

KVXBase::KVXBase() = default;

KVXBase *KVXBase::getInstance()
{
    // Created on first use and never deleted here.
    static KVXBase *base = new KVXBase;
    return base;
}

emKvtProductType KVXBase::toProductType(const QString &text)
{
    if (text == QLatin1String("RobotK8"))
        return eKvtProductTypeRobotK8;
    if (text == QLatin1String("RobotK9"))
        return eKvtProductTypeRobotK9;
    return eKvtProductTypeNone;
}

QString KVXBase::productTypeToStr(int type)
{
    switch (type) {
    case eKvtProductTypeRobotK8:
        return QStringLiteral("RobotK8");
    case eKvtProductTypeRobotK9:
        return QStringLiteral("RobotK9");
    default:
        return QString();
    }
}

void KVXBase::setCurrentRobotProductType(int type)
{
    // The round trip through the name lets only K8 and K9 through; 0 or 102 become an empty
    // string, then None, and are ignored.
    const emKvtProductType next = toProductType(productTypeToStr(type));
    if (next == eKvtProductTypeNone)
        return;
    emKvtProductType old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = m_current;
        m_current = next;
    }
    // Emitted outside the lock, so slots can call back into this object.
    if (old != next)
        emit sigRobotProductTypeChange(old, next);
}

emKvtProductType KVXBase::getCurrentRobotProductType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

void KVXBase::setToDefaultRobotProductType()
{
    setCurrentRobotProductType(defaultProductType());
}

bool KVXBase::readMotorDefaultMaxAngle(const QString &path, std::vector<__stMotorInfo> &list)
{
    std::vector<MotorFileEntry> motors;
    if (!readMotorFile(path, motors))
        return false;
    for (const MotorFileEntry &motor : motors) {
        __stMotorInfo info;
        // A missing or non-numeric ID becomes 0.
        info.id = motor.id ? motor.id->trimmed().toInt() : 0;
        bool ok = false;
        const int max = motor.maxAngle ? motor.maxAngle->trimmed().toInt(&ok) : 0;
        // A missing, non-numeric, zero or negative MaxAngle becomes 180: " 150 " gives 150, but
        // "-5" gives 180.
        info.angle = (ok && max > 0) ? max : kDefaultMaxAngle;
        list.push_back(info);
    }
    // Appends to list without clearing it first.
    return true;
}

void KVXBase::setMotorDefaultMaxAngle(const std::vector<__stMotorInfo> &list, int productType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QMap<int, int> &table = m_maxAngles[productType];
    // Replaces that type's whole table. For a duplicate id, the later record wins.
    table.clear();
    for (const auto &info : list)
        table.insert(info.id, info.angle);
}

int KVXBase::getDefaultActAngleValueMax(int motorId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // While no type is set, the default type's table is used.
    const int type = m_current == eKvtProductTypeNone ? defaultProductType() : m_current;
    const auto table = m_maxAngles.constFind(type);
    if (table != m_maxAngles.cend()) {
        const auto it = table->constFind(motorId);
        if (it != table->cend())
            return it.value();
    }
    // An unknown type or servo yields 180.
    return kDefaultMaxAngle;
}
