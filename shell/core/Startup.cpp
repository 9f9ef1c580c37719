/*
 * Start-up helpers that main calls, each acting on the process itself or on a singleton: a signal
 * disposition, a meta type registration, the robot type and language from the INI settings, servo
 * limits from a robot file, and a check of the MIRVO_HOME folder name. The helpers share no state
 * with one another.
 */
#include "Startup.h"

#include "CConfigs.h"
#include "CIniConfig.h"
#include "CLanguageMgr.h"
#include "KVXBase.h"

#include "CMessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaType>
#include <QString>

#include <csignal>
#include <cstdio>

namespace {

// This file's texts, in the translation context "Startup".
class StartupText
{
    Q_DECLARE_TR_FUNCTIONS(Startup)
};

// The bytes of a name as a user can read them: ASCII as it is, every other
// byte as \xHH.
QString readableBytes(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        // Unsigned, so bytes from 0x80 up compare as 128 to 255 rather than as negative values.
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII stays as it is; for example, byte 0x0a becomes \x0A (upper case, padded
        // to two digits).
        if (byte >= 0x20 && byte < 0x7f)
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return text;
}

} // namespace

void ignoreFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

void registerStartupMetaTypes()
{
    // Registered under its exact type name so that queued connections can find the type by that
    // name.
    qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
}

void applyRobotTypeSetting()
{
    QString text;
    CIniConfig::getInstance()->getValueRobotType(text);
    KVXBase *base = KVXBase::getInstance();
    // None stands for an empty or unrecognised text; any other type is applied and nothing is
    // written back.
    const emKvtProductType type = KVXBase::toProductType(text);
    if (type != eKvtProductTypeNone) {
        base->setCurrentRobotProductType(type);
        return;
    }
    base->setToDefaultRobotProductType();
    // Writes back the text of the default that was actually chosen, not the text that was read.
    CIniConfig::getInstance()->setValueRobotType(KVXBase::productTypeToStr(base->getCurrentRobotProductType()));
}

void loadServoMaxAngles(std::vector<__stMotorInfo> &list)
{
    // The file name is fixed whichever robot type is current, and the limits are set for
    // eKvtProductTypeRobotK8 only.
    const QString path = CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml"));
    // The list is filled in place and then handed over, so the caller keeps the values that were
    // read.
    KVXBase::readMotorDefaultMaxAngle(path, list);
    KVXBase::getInstance()->setMotorDefaultMaxAngle(list, eKvtProductTypeRobotK8);
}

void applyLanguageSetting(QCoreApplication *app)
{
    CLanguageMgr::setApplication(app);
    CLanguageMgr::setLanguage(CConfigs::getLocalLanguageDir(), CIniConfig::getInstance()->getValueLanguage());
}

bool checkDataFolderName(QString *message, QWidget *parent)
{
    const QByteArray name = qgetenv("MIRVO_HOME");
    // Round trip: decoding the bytes to text and encoding them back must give the same bytes. An
    // unset or empty variable passes.
    if (name.isEmpty() || QFile::encodeName(QFile::decodeName(name)) == name)
        return true;
    const QString text =
        StartupText::tr("The data folder %1 (named by MIRVO_HOME) cannot be used: its name is not valid in this "
                        "system's file name encoding. Rename the folder, or set MIRVO_HOME to another folder.")
            .arg(readableBytes(name));
    // The refusal reaches three places: message when it is given, stderr in the local encoding,
    // and a critical box over parent.
    if (message)
        *message = text;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    CMessageBox::critical(parent, QString(), text, QMessageBox::Ok);
    return false;
}
