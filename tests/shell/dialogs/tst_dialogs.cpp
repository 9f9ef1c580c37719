// The about box (texts from the version record) and the preferences dialog
// (loading, robot-type repair, storing and applying both choices, live
// language switch).
#include "CConfigs.h"
#include "CIniConfig.h"
#include "CLanguageMgr.h"
#include "DialogAbout.h"
#include "DialogAboutForm.h"
#include "KVXBase.h"
#include "LanguageSettingWidget.h"
#include "LanguageSettingWidgetForm.h"
#include "MyTitleBar.h"
#include "RobotTypeSettingWdg.h"
#include "RobotTypeSettingWdgForm.h"
#include "SettingDialog.h"
#include "SettingDialogForm.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "TitleBarForm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using mirvo::test::TempHome;

// Runs the about box and the preferences dialog in one temporary home. Every case shares the
// CIniConfig, CLanguageMgr and KVXBase singletons, so a case that changes the product type sets it
// back itself; cleanup only resets the language.
class TestDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;

    // Each dialog is built on the same settings.ini under the temporary home.
    static QString settingsPath() { return CConfigs::getLocalUserConfigPath(QStringLiteral("settings.ini")); }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<TempHome>();
        // The translations seeded here are what the live-switch rows expect to see.
        CConfigs::instance(); // seeds the language folder with the compiled translations
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
    }
    // Runs after every case, so each starts with English both in effect and in the settings.
    void cleanup()
    {
        CLanguageMgr::setLanguage(CConfigs::getLocalLanguageDir(), QStringLiteral("en"));
        CIniConfig::getInstance()->setValueLanguage(QStringLiteral("en"));
    }

    void aboutTextsFromTheVersionRecord_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("copyright");
        QTest::newRow("program with a record")
            << QCoreApplication::applicationDirPath() + "/../bin/MirvoRobot"
            << QStringLiteral("MirvoRobot " MIRVO_TEST_FILE_VERSION) << QStringLiteral("Copyright (C) 2026 Mirvo");
        QTest::newRow("file without a record") << QCoreApplication::applicationFilePath() << " "
                                               << "";
        QTest::newRow("missing file") << "/nonexistent/program"
                                      << " "
                                      << "";
    }
    void aboutTextsFromTheVersionRecord()
    {
        QFETCH(QString, program);
        QFETCH(QString, appName);
        QFETCH(QString, copyright);
        DialogAbout about;
        about.setProgramFile(program);
        about.loadInfo();
        Ui_DialogAbout *ui = about.form();
        QCOMPARE(ui->label_appname->text(), appName);
        QCOMPARE(ui->label_copyright->text(), copyright);
        // The company label always shows the fixed web address, whatever the file holds.
        QCOMPARE(ui->label_company->text(), QString::fromLatin1(DialogAbout::kWebAddress));
        // The version label stays hidden in every row.
        QVERIFY(ui->label_version->isHidden());
        QCOMPARE(about.windowTitle(), QStringLiteral("ABout MirvoRobot"));
        QCOMPARE(ui->pBClose->text(), QStringLiteral("Close"));
    }

    void aboutShowsTheProgramIconAndCloses()
    {
        DialogAbout about;
        QVERIFY(QFileInfo::exists(CConfigs::getLocalResPath("MirvoRobot.ico")));
        // The icon is loaded when the dialog is built, before it is shown.
        QVERIFY(!about.form()->IconLable->pixmap(Qt::ReturnByValue).isNull());
        about.show();
        QTest::mouseClick(about.form()->pBClose, Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    void languagePageLoads_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("checked"); // object name, "" = none
        QTest::newRow("Chinese") << "zh_CN"
                                 << "radioButtonChinese";
        QTest::newRow("English") << "en"
                                 << "radioButtonEnglish";
        QTest::newRow("Hungarian") << "zh_HU"
                                   << "radioButtonHungary";
        // An unknown code ticks no button, but selectedLanguage still returns the stored code,
        // here "fr".
        QTest::newRow("unknown code") << "fr"
                                      << "";
        // Codes are compared with case, so "zh_cn" matches no button.
        QTest::newRow("wrong case") << "zh_cn"
                                    << "";
    }
    void languagePageLoads()
    {
        QFETCH(QString, code);
        QFETCH(QString, checked);
        CIniConfig::getInstance()->setValueLanguage(code);
        SettingDialog dialog(settingsPath());
        dialog.loadSettings(settingsPath());
        const QList<QRadioButton *> buttons = dialog.languagePage()->findChildren<QRadioButton *>();
        // The language page has exactly three radio buttons, and at most the expected one is
        // ticked.
        QCOMPARE(buttons.size(), 3);
        for (QRadioButton *b : buttons)
            QCOMPARE(b->isChecked(), b->objectName() == checked);
        QCOMPARE(dialog.languagePage()->selectedLanguage(), code);
    }

    // With no language stored the page ticks the language in effect, and the
    // dot of the ticked button is drawn in the accent colour, plainly visible.
    void languagePageTicksTheLanguageInEffect_data()
    {
        QTest::addColumn<QString>("inEffect");
        QTest::addColumn<QString>("checked");
        QTest::newRow("English") << "en"
                                 << "radioButtonEnglish";
        QTest::newRow("Hungarian") << "zh_HU"
                                   << "radioButtonHungary";
    }
    void languagePageTicksTheLanguageInEffect()
    {
        QFETCH(QString, inEffect);
        QFETCH(QString, checked);
        // What is in effect is set through CLanguageMgr while the stored value is emptied, so the
        // page can only take its choice from what is in effect.
        CLanguageMgr::setLanguage(CConfigs::getLocalLanguageDir(), inEffect);
        CIniConfig::getInstance()->setValueLanguage(QString());
        SettingDialog dialog(settingsPath());
        dialog.loadSettings(settingsPath());
        auto *button = dialog.languagePage()->findChild<QRadioButton *>(checked);
        QVERIFY(button);
        QVERIFY(button->isChecked());
        QCOMPARE(dialog.languagePage()->selectedLanguage(), inEffect);

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Counts, in the leftmost 24 pixel columns of the button's image, the pixels with blue
        // over 180, green over 140 and red under 80.
        const QImage shot = button->grab().toImage();
        int accent = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < qMin(shot.width(), 24); ++x) {
                const QColor c(shot.pixel(x, y));
                accent += c.blue() > 180 && c.green() > 140 && c.red() < 80;
            }
        // At least 12 such pixels must be found for the dot to count as drawn in the accent
        // colour.
        QVERIFY2(accent >= 12, qPrintable(QStringLiteral("%1 accent pixels in the dot").arg(accent)));
    }

    void robotTypeLoadRepairs_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("k8Checked");
        QTest::newRow("K8") << "RobotK8"
                            << "RobotK8" << true;
        QTest::newRow("K9") << "RobotK9"
                            << "RobotK9" << false;
        // An empty stored type and an unknown one are both repaired to RobotK8, with K8 ticked.
        QTest::newRow("empty") << ""
                               << "RobotK8" << true;
        QTest::newRow("unknown") << "RobotK7"
                                 << "RobotK8" << true;
    }
    void robotTypeLoadRepairs()
    {
        QFETCH(QString, stored);
        QFETCH(QString, after);
        QFETCH(bool, k8Checked);
        CIniConfig::getInstance()->setValueRobotType(stored);
        {
            // The inner block destroys the dialog before the stored value is read, so the value
            // checked is what remains after Cancel.
            SettingDialog dialog(settingsPath());
            dialog.loadSettings(settingsPath());
            robotTypeSettingWdg *page = dialog.robotTypePage();
            QCOMPARE(page->form()->radioButtonRobotK8->isChecked(), k8Checked);
            QCOMPARE(page->form()->radioButtonRobotK9->isChecked(), !k8Checked);
            dialog.show();
            QTest::mouseClick(dialog.form()->pbSettingCancel, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        }
        // The repair is stored at once, even though the dialog was cancelled.
        QCOMPARE(CIniConfig::getInstance()->getValueRobotType(), after);
    }

    void conformStoresAndAppliesBoth()
    {
        CIniConfig *config = CIniConfig::getInstance();
        config->setValueLanguage(QStringLiteral("en"));
        config->setValueRobotType(QStringLiteral("RobotK8"));
        // The spies are made before the dialog, so signals sent during loading and Conform are
        // counted.
        QSignalSpy typeChanges(KVXBase::getInstance(), &KVXBase::sigRobotProductTypeChange);
        QSignalSpy languageChanges(CLanguageMgr::getInstance(), &CLanguageMgr::sigLanguageChanged);

        SettingDialog dialog(settingsPath());
        dialog.loadSettings(settingsPath());
        dialog.show();
        QTest::mouseClick(dialog.languagePage()->form()->radioButtonHungary, Qt::LeftButton);
        QTest::mouseClick(dialog.robotTypePage()->form()->radioButtonRobotK9, Qt::LeftButton);
        // Clicking the buttons only changes the pages; nothing reaches the settings until Conform.
        QCOMPARE(config->getValueLanguage(), QStringLiteral("en")); // nothing stored before Conform
        QTest::mouseClick(dialog.form()->pbSettingConform, Qt::LeftButton);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(config->getValueLanguage(), QStringLiteral("zh_HU"));
        QCOMPARE(config->getValueRobotType(), QStringLiteral("RobotK9"));
        QCOMPARE(CLanguageMgr::getInstance()->getLanguageKeyword(), QStringLiteral("zh_HU"));
        QCOMPARE(languageChanges.last()[0].toString(), QStringLiteral("zh_HU"));
        QCOMPARE(KVXBase::getInstance()->getCurrentRobotProductType(), eKvtProductTypeRobotK9);
        // Going from K8 to K9 sends the product-type signal exactly once.
        QCOMPARE(typeChanges.size(), 1);

        // Conform without a change still applies both.
        languageChanges.clear();
        SettingDialog again(settingsPath());
        again.loadSettings(settingsPath());
        // Calling the save slot directly stands for Conform with no change. The language signal is
        // sent again, and the robot type stays K9.
        again.slotOnClickedSave();
        QCOMPARE(languageChanges.size(), 1);
        QCOMPARE(config->getValueRobotType(), QStringLiteral("RobotK9"));

        // The product type is put back to K8 because KVXBase keeps it across cases.
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
    }

    void pagesSwitchFromTheList()
    {
        SettingDialog dialog(settingsPath());
        QCOMPARE(dialog.pageList()->count(), 2);
        QCOMPARE(dialog.pageList()->item(0)->text(), QStringLiteral("Language"));
        QCOMPARE(dialog.pageList()->item(1)->text(), QStringLiteral("Robot type"));
        QCOMPARE(dialog.pageStack()->currentWidget(), static_cast<QWidget *>(dialog.languagePage()));
        dialog.slotItemClicked(dialog.pageList()->item(1));
        QCOMPARE(dialog.pageStack()->currentWidget(), static_cast<QWidget *>(dialog.robotTypePage()));
        // A null item is ignored and the current page stays as it was.
        dialog.slotItemClicked(nullptr);
        QCOMPARE(dialog.pageStack()->currentWidget(), static_cast<QWidget *>(dialog.robotTypePage()));
        QCOMPARE(dialog.form()->myTitleBar->title(), QStringLiteral("Preferences"));
        // The dialog has a fixed size of 350 by 450.
        QCOMPARE(dialog.size(), QSize(350, 450));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog.isModal());
        // The title strip's close button discards like Cancel.
        dialog.show();
        QTest::mouseClick(dialog.form()->myTitleBar->closeButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    // Every control of both pages lies inside the dialog's visible area, and
    // every text is shown whole.
    void bothPagesFitTheDialog()
    {
        SettingDialog dialog(settingsPath());
        dialog.loadSettings(settingsPath());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect visible = dialog.rect();
        for (int page = 0; page < 2; ++page) {
            dialog.pageList()->setCurrentRow(page);
            // Events are processed so the page switch and its layout have happened before geometry
            // is read.
            QCoreApplication::processEvents();
            QWidget *shown = dialog.pageStack()->currentWidget();
            QCOMPARE(shown, page == 0 ? static_cast<QWidget *>(dialog.languagePage())
                                      : static_cast<QWidget *>(dialog.robotTypePage()));
            QList<QAbstractButton *> controls = shown->findChildren<QAbstractButton *>();
            controls << dialog.form()->pbSettingConform << dialog.form()->pbSettingCancel;
            for (QAbstractButton *control : controls) {
                // Controls hidden on this page are skipped.
                if (!control->isVisibleTo(&dialog))
                    continue;
                // Each visible control is mapped into dialog coordinates and must lie inside the
                // dialog's rectangle.
                const QRect at(control->mapTo(&dialog, QPoint(0, 0)), control->size());
                QVERIFY2(visible.contains(at), qPrintable(control->objectName()));
                // Inside its page's visible part, too (pages clip their children).
                if (control->window() == &dialog && shown->isAncestorOf(control)) {
                    const QRect inPage(control->mapTo(shown, QPoint(0, 0)), control->size());
                    QVERIFY2(shown->rect().contains(inPage), qPrintable(control->objectName()));
                }
                // A width below the size hint would cut off the control's text.
                QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
            }
        }
    }

    // Arrows on the page list switch pages; arrows on the radio buttons choose;
    // Enter stores the choice.
    void keyboardChoosesAndConforms()
    {
        CIniConfig *config = CIniConfig::getInstance();
        config->setValueLanguage(QStringLiteral("en"));
        config->setValueRobotType(QStringLiteral("RobotK8"));
        SettingDialog dialog(settingsPath());
        dialog.loadSettings(settingsPath());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QRadioButton *english = dialog.languagePage()->form()->radioButtonEnglish;
        english->setFocus();
        // Down on English ticks Chinese, the next button in arrow order.
        QTest::keyClick(english, Qt::Key_Down);
        QVERIFY(dialog.languagePage()->form()->radioButtonChinese->isChecked());
        dialog.pageList()->setFocus();
        // Down on the page list moves to row 1, the robot-type page.
        QTest::keyClick(dialog.pageList(), Qt::Key_Down);
        QCOMPARE(dialog.pageStack()->currentWidget(), static_cast<QWidget *>(dialog.robotTypePage()));
        QRadioButton *k8 = dialog.robotTypePage()->form()->radioButtonRobotK8;
        k8->setFocus();
        QTest::keyClick(k8, Qt::Key_Down);
        QVERIFY(dialog.robotTypePage()->form()->radioButtonRobotK9->isChecked());
        // Return on the dialog stores both choices, as Conform does.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(config->getValueLanguage(), QStringLiteral("zh_CN"));
        QCOMPARE(config->getValueRobotType(), QStringLiteral("RobotK9"));
        // The product type is put back to K8 because KVXBase keeps it across cases.
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
    }

    void conformNeverStoresAnUnknownLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("xx_YY");
    }
    void conformNeverStoresAnUnknownLanguage()
    {
        QFETCH(QString, stored);
        // English is put in effect first, so it is the value Conform must store.
        CLanguageMgr::setLanguage(CConfigs::getLocalLanguageDir(), QStringLiteral("en"));
        CIniConfig::getInstance()->setValueLanguage(stored);
        SettingDialog dialog(settingsPath());
        dialog.loadSettings(settingsPath());
        dialog.slotOnClickedSave();
        // An empty or unknown stored language is replaced with the language in effect, "en".
        QCOMPARE(CIniConfig::getInstance()->getValueLanguage(), QStringLiteral("en"));
    }

    void languageSwitchesLive_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("conform");
        // The expected texts come from the compiled translations seeded in initTestCase.
        QTest::newRow("Chinese") << "zh_CN" << QStringLiteral("编辑") << QStringLiteral("确定");
        QTest::newRow("Hungarian") << "zh_HU" << QStringLiteral("Szerkesztés") << QStringLiteral("Rendben");
        QTest::newRow("English") << "en"
                                 << "Edit"
                                 << "Conform";
    }
    void languageSwitchesLive()
    {
        QFETCH(QString, code);
        QFETCH(QString, edit);
        QFETCH(QString, conform);
        TitleBar bar;
        SettingDialog dialog(settingsPath());
        dialog.loadSettings(settingsPath());
        // The page's click slots are called directly, so the dialog need not be shown.
        if (code == "zh_CN")
            dialog.languagePage()->on_radioButtonChinese_clicked();
        else if (code == "zh_HU")
            dialog.languagePage()->on_radioButtonHungary_clicked();
        else
            dialog.languagePage()->on_radioButtonEnglish_clicked();
        dialog.slotOnClickedSave();
        // Language changes reach the widgets as posted events.
        QTRY_COMPARE(bar.form()->tbEdit->text(), edit);
        QTRY_COMPARE(dialog.form()->pbSettingConform->text(), conform);
        // A dialog built after the switch already shows the translated text when it is made.
        SettingDialog fresh(settingsPath());
        QCOMPARE(fresh.form()->pbSettingConform->text(), conform);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
