// The language manager loads the program's catalogue and every catalogue a
// library adds, replaces them all together on a switch, loads a catalogue
// added later for the language already applied, and falls back to the source
// texts for English, an unknown code or a folder without catalogues.
#include "CLanguageMgr.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three probes, each a source text in a different translation context, which the tests expect to
// come from the program's catalogue and two added catalogues.
QString programText()
{
    return QCoreApplication::translate("TitleBar", "File");
}
QString viewText()
{
    return QCoreApplication::translate("KVXRobot3DControlWidget", "Hand readback");
}
QString loginText()
{
    return QCoreApplication::translate("WidgetLogin", "Remember Password");
}

} // namespace

class TestLanguageManager : public QObject
{
    Q_OBJECT
    mirvo::test::TempHome m_home;

private slots:
    void catalogueAddedLaterLoadsForTheCurrentLanguage()
    {
        // MIRVO_QM_DIR names the folder that holds the compiled catalogues.
        QVERIFY(CLanguageMgr::setLanguage(QStringLiteral(MIRVO_QM_DIR), QStringLiteral("zh_CN")));
        QCOMPARE(programText(), QStringLiteral("文件"));
        QCOMPARE(viewText(), QStringLiteral("Hand readback")); // not added yet

        CLanguageMgr::addCatalogue(QStringLiteral("kvxrobot3dview"));
        CLanguageMgr::addCatalogue(QStringLiteral("kvxrobot3dview")); // once only
        QCOMPARE(viewText(), QStringLiteral("手部回读"));
        // catalogues() lists each added name once, however often it was added.
        QCOMPARE(CLanguageMgr::catalogues().count(QStringLiteral("kvxrobot3dview")), 1);
    }

    // Each row gives the code passed in, the keyword expected back and the three probes' expected
    // texts. The unknown code "fr" falls back to English.
    void switchReplacesEveryCatalogue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("login");
        QTest::newRow("Hungarian") << "zh_HU"
                                   << "zh_HU"
                                   << "Fájl"
                                   << "Kéz vissza"
                                   << "Jelszó megjegyzése";
        QTest::newRow("Chinese") << "zh_CN"
                                 << "zh_CN"
                                 << "文件"
                                 << "手部回读"
                                 << "记住密码";
        QTest::newRow("English") << "en"
                                 << "en"
                                 << "File"
                                 << "Hand readback"
                                 << "Remember Password";
        QTest::newRow("unknown code") << "fr"
                                      << "en"
                                      << "File"
                                      << "Hand readback"
                                      << "Remember Password";
    }
    void switchReplacesEveryCatalogue()
    {
        QFETCH(QString, code);
        QFETCH(QString, keyword);
        QFETCH(QString, program);
        QFETCH(QString, view);
        QFETCH(QString, login);
        // Adding again in every row has no effect once a catalogue is present, so each row holds
        // whichever row ran first.
        CLanguageMgr::addCatalogue(QStringLiteral("kvxrobot3dview"));
        CLanguageMgr::addCatalogue(QStringLiteral("kvxlogin"));
        // The spy is set up after the adds, so only setLanguage is counted: exactly one signal per
        // switch, carrying the new keyword.
        QSignalSpy changes(CLanguageMgr::getInstance(), &CLanguageMgr::sigLanguageChanged);
        CLanguageMgr::setLanguage(QStringLiteral(MIRVO_QM_DIR), code);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), keyword);
        QCOMPARE(CLanguageMgr::getInstance()->getLanguageKeyword(), keyword);
        QCOMPARE(programText(), program);
        QCOMPARE(viewText(), view);
        QCOMPARE(loginText(), login);
    }

    void folderWithoutCataloguesLeavesTheSourceTexts()
    {
        CLanguageMgr::setLanguage(QStringLiteral(MIRVO_QM_DIR), QStringLiteral("zh_CN"));
        QTemporaryDir empty;
        // With a folder holding no catalogues, setLanguage returns false but still records the
        // keyword, and every probe shows its source text.
        QVERIFY(!CLanguageMgr::setLanguage(empty.path(), QStringLiteral("zh_HU")));
        QCOMPARE(CLanguageMgr::getInstance()->getLanguageKeyword(), QStringLiteral("zh_HU"));
        QCOMPARE(programText(), QStringLiteral("File"));
        QCOMPARE(viewText(), QStringLiteral("Hand readback"));
        // Switches back to English, so the catalogues loaded from MIRVO_QM_DIR replace the empty
        // folder's state.
        CLanguageMgr::setLanguage(QStringLiteral(MIRVO_QM_DIR), QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(TestLanguageManager)
#include "tst_languagemanager.moc"
