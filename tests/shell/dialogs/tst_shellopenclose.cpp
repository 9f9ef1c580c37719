// The shell's dialogs and the title bar own their forms through
// std::unique_ptr and their widgets through Qt parents: each is opened, shown
// and closed again, once, twice and nested in a parent, so that the sanitizer
// build sees every form freed once and nothing left behind.
#include "CConfigs.h"
#include "DialogAbout.h"
#include "KVXBase.h"
#include "LanguageSettingWidget.h"
#include "RobotTypeSettingWdg.h"
#include "SettingDialog.h"
#include "TestSupport.h"
#include "TitleBar.h"

#include <QWidget>
#include <QtTest>
#include <memory>

namespace {

// Shows a part, lets its first paint and events run, and closes it.
void showAndClose(QWidget &widget)
{
    widget.show();
    QCoreApplication::processEvents();
    widget.close();
    QCoreApplication::processEvents();
}

} // namespace

class TestShellOpenClose : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;

    static QString settingsPath() { return CConfigs::getLocalUserConfigPath(QStringLiteral("settings.ini")); }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        CConfigs::instance();
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
    }

    void aboutBox()
    {
        for (int round = 0; round < 2; ++round) {
            DialogAbout about;
            showAndClose(about);
        }
        QWidget parent;
        new DialogAbout(&parent); // freed with its parent
    }

    void preferencesWithTheirPages()
    {
        for (int round = 0; round < 2; ++round) {
            SettingDialog dialog(settingsPath());
            dialog.loadSettings(settingsPath());
            QVERIFY(dialog.languagePage());
            QVERIFY(dialog.robotTypePage());
            showAndClose(dialog);
        }
        QWidget parent;
        new SettingDialog(settingsPath(), &parent);
    }

    void pagesOnTheirOwn()
    {
        LanguageSettingWidget language;
        showAndClose(language);
        robotTypeSettingWdg robotType;
        showAndClose(robotType);
    }

    void titleBar()
    {
        for (int round = 0; round < 2; ++round) {
            TitleBar bar;
            showAndClose(bar);
        }
        QWidget parent;
        new TitleBar(&parent);
    }
};

QTEST_MAIN(TestShellOpenClose)
#include "tst_shellopenclose.moc"
