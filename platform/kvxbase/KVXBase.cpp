#include "KVXBase.h"

#include <QDomDocument>
#include <QFile>

KVXBase::KVXBase() = default;

KVXBase *KVXBase::getInstance()
{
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
    const emKvtProductType next = toProductType(productTypeToStr(type));
    if (next == eKvtProductTypeNone)
        return;
    emKvtProductType old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = m_current;
        m_current = next;
    }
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    if (!doc.setContent(&file))
        return false;
    for (QDomElement motor = doc.documentElement().firstChildElement(QStringLiteral("Motor")); !motor.isNull();
         motor = motor.nextSiblingElement(QStringLiteral("Motor"))) {
        __stMotorInfo info;
        info.id = motor.firstChildElement(QStringLiteral("ID")).text().trimmed().toInt();
        bool ok = false;
        const int max = motor.firstChildElement(QStringLiteral("MaxAngle")).text().trimmed().toInt(&ok);
        info.angle = (ok && max > 0) ? max : kDefaultMaxAngle;
        list.push_back(info);
    }
    return true;
}

void KVXBase::setMotorDefaultMaxAngle(const std::vector<__stMotorInfo> &list, int productType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QMap<int, int> &table = m_maxAngles[productType];
    table.clear();
    for (const auto &info : list)
        table.insert(info.id, info.angle);
}

int KVXBase::getDefaultActAngleValueMax(int motorId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int type = m_current == eKvtProductTypeNone ? defaultProductType() : m_current;
    const auto table = m_maxAngles.constFind(type);
    if (table != m_maxAngles.cend()) {
        const auto it = table->constFind(motorId);
        if (it != table->cend())
            return it.value();
    }
    return kDefaultMaxAngle;
}
