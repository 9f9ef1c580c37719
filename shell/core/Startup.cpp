#include "Startup.h"

#include "CConfigs.h"
#include "CIniConfig.h"
#include "CLanguageMgr.h"
#include "KVXBase.h"

#include <QMetaType>

#include <csignal>

void ignoreFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

void registerStartupMetaTypes()
{
    qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
}

void applyRobotTypeSetting()
{
    QString text;
    CIniConfig::getInstance()->getValueRobotType(text);
    KVXBase *base = KVXBase::getInstance();
    const emKvtProductType type = KVXBase::toProductType(text);
    if (type != eKvtProductTypeNone) {
        base->setCurrentRobotProductType(type);
        return;
    }
    base->setToDefaultRobotProductType();
    CIniConfig::getInstance()->setValueRobotType(KVXBase::productTypeToStr(base->getCurrentRobotProductType()));
}

void loadServoMaxAngles(std::vector<__stMotorInfo> &list)
{
    const QString path = CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml"));
    KVXBase::readMotorDefaultMaxAngle(path, list);
    KVXBase::getInstance()->setMotorDefaultMaxAngle(list, eKvtProductTypeRobotK8);
}

void applyLanguageSetting(QCoreApplication *app)
{
    CLanguageMgr::setApplication(app);
    CLanguageMgr::setLanguage(CConfigs::getLocalLanguageDir(), CIniConfig::getInstance()->getValueLanguage());
}
