// The title bar: tabs, window buttons, the program menu with its signals and
// alert marks, and the rebuild on a language change.
#include "CMenu.h"
#include "ShellResources.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "TitleBarForm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <memory>

using mirvo::test::TempHome;

namespace {

// Depth-first search through the menu and its submenus for an action whose text matches exactly,
// mnemonic included. Returns the first match, or nullptr.
QAction *findAction(QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction *inner = findAction(a->menu(), text))
                return inner;
    }
    return nullptr;
}

} // namespace

class TestTitleBar : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;

private slots:
    // One temporary home serves every test in the run.
    void initTestCase() { m_home = std::make_unique<TempHome>(); }

    // The Action Library tab cannot be used: under the main window's style it
    // is drawn dimmer than the live Syncing tab and says why in its tooltip.
    void actionLibraryTabLooksDisabledAndSaysWhy()
    {
        // The resources must be loaded for the stylesheet file to open. The window's object name
        // is set so that the stylesheet's main-window selectors apply to the bar inside it.
        initShellResources();
        QWidget window;
        window.setObjectName(QStringLiteral("MainWindowWidget"));
        QFile qss(QStringLiteral(":/res/qss/mirvodefault.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        window.setStyleSheet(QString::fromUtf8(qss.readAll()));
        auto *bar = new TitleBar(&window);
        bar->resize(1121, 61);
        window.resize(1121, 61);
        window.show();
        // The grab only shows the styled colours once the window is actually exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_TitleBar *ui = bar->form();
        QVERIFY(!ui->tbActions->isEnabled());
        QVERIFY(ui->tbActions->toolTip().contains(QStringLiteral("not reachable")));
        // Returns the brightest grey level in the right two-thirds of each row, where the label is
        // drawn.
        auto brightest = [](QWidget *w) {
            const QImage shot = w->grab().toImage();
            int best = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = shot.width() / 3; x < shot.width(); ++x) // the text, right of the icon
                    best = qMax(best, qGray(shot.pixel(x, y)));
            return best;
        };
        const int disabled = brightest(ui->tbActions);
        const int live = brightest(ui->tbSync);
        // The disabled tab must be more than 40 grey levels darker than the live one. With live at
        // 200, a disabled value of 150 passes (190 < 200) and 160 fails (200 is not below 200).
        QVERIFY2(disabled + 40 < live, qPrintable(QStringLiteral("disabled %1, live %2").arg(disabled).arg(live)));
    }

    // A new bar starts on tab 0 with Edit checked. The firmware entry stays disabled until a port
    // opens, and the bar assumes a maximized window, so the max button shows the restore icon.
    void startsOnEditWithHiddenExtras()
    {
        TitleBar bar;
        Ui_TitleBar *ui = bar.form();
        QCOMPARE(bar.currentTab(), 0);
        QVERIFY(ui->tbEdit->isChecked());
        QVERIFY(!ui->tbActions->isEnabled());
        for (QWidget *hidden : {static_cast<QWidget *>(ui->labelWelcome), static_cast<QWidget *>(ui->pbClose),
                                static_cast<QWidget *>(ui->pbMin), static_cast<QWidget *>(ui->pbMax)})
            QVERIFY(hidden->isHidden());
        QVERIFY(!bar.firmwareVersionAction()->isEnabled());
        QVERIFY(bar.isMaximizedShown());
        QVERIFY(ui->pbWin_Max->styleSheet().contains("icon_win_restore_nor.png"));
        QCOMPARE(ui->pBUserLogin->text(), QStringLiteral("Login/Register"));
        // The Video Tutorial entry exists but is not in the menu.
        QVERIFY(bar.videoTutorialAction());
        QVERIFY(!findAction(bar.menu(), QStringLiteral("Video Tutorial")));
    }

    // Edit is index 0, Actions 1 and Sync 2. Clicking the tab that is already checked emits
    // nothing.
    void tabs()
    {
        TitleBar bar;
        QSignalSpy spy(&bar, &TitleBar::clickTab);
        QTest::mouseClick(bar.form()->tbEdit, Qt::LeftButton); // already checked: nothing
        QCOMPARE(spy.size(), 0);
        QTest::mouseClick(bar.form()->tbSync, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toInt(), 2);
        bar.slotOnSwitchTab(1); // reachable although its button is disabled
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[1][0].toInt(), 1);
        QCOMPARE(bar.currentTab(), 1);
        // An index with no tab is ignored: no signal is emitted and the current tab stays 1.
        bar.slotOnSwitchTab(5);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(bar.currentTab(), 1);
    }

    void windowButtons()
    {
        TitleBar bar;
        QSignalSpy close(&bar, &TitleBar::SigClose);
        QSignalSpy min(&bar, &TitleBar::SigMin);
        QSignalSpy max(&bar, &TitleBar::SigMax);
        QSignalSpy restore(&bar, &TitleBar::SigRestore);
        QSignalSpy login(&bar, &TitleBar::SigLogin);
        // Each of these buttons emits its own signal once per click.
        QTest::mouseClick(bar.form()->pbWin_Close, Qt::LeftButton);
        QTest::mouseClick(bar.form()->pbWin_Min, Qt::LeftButton);
        QTest::mouseClick(bar.form()->pBUserLogin, Qt::LeftButton);
        QCOMPARE(close.size(), 1);
        QCOMPARE(min.size(), 1);
        QCOMPARE(login.size(), 1);
        // The bar starts shown maximized, so the first click restores and swaps in the max icon.
        // The second click maximizes and brings the restore icon back.
        QTest::mouseClick(bar.form()->pbWin_Max, Qt::LeftButton);
        QCOMPARE(restore.size(), 1);
        QVERIFY(bar.form()->pbWin_Max->styleSheet().contains("icon_win_max_nor.png"));
        QTest::mouseClick(bar.form()->pbWin_Max, Qt::LeftButton);
        QCOMPARE(max.size(), 1);
        QVERIFY(bar.form()->pbWin_Max->styleSheet().contains("icon_win_restore_nor.png"));
        // The style is built from the object name and an icon base. It uses _nor for the normal
        // state, _sel for hover and _press for pressed.
        QCOMPARE(
            titleBarButtonStyle("pbWin_Menu", "icon_win_menu"),
            QStringLiteral("QPushButton#pbWin_Menu{border-image: url(:/res/images/icon_win_menu_nor.png);}"
                           "QPushButton#pbWin_Menu:hover{border-image: url(:/res/images/icon_win_menu_sel.png);}"
                           "QPushButton#pbWin_Menu:pressed{border-image: url(:/res/images/icon_win_menu_press.png);}"));
        bar.onTextChange(QStringLiteral("nick"));
        QCOMPARE(bar.form()->pBUserLogin->text(), QStringLiteral("nick"));
        bar.showWelcome(true);
        QVERIFY(!bar.form()->labelWelcome->isHidden());
    }

    void menuEntriesRaiseSignals_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("signal");
        // Each entry text must match the menu exactly as displayed, including the mnemonic on
        // "Document(&D)".
        QTest::newRow("New") << "New" << QByteArray(SIGNAL(sigProjectNew()));
        QTest::newRow("Open") << "Open" << QByteArray(SIGNAL(sigProjectOpen()));
        QTest::newRow("Save") << "Save" << QByteArray(SIGNAL(sigProjectSave()));
        QTest::newRow("Save As") << "Save As" << QByteArray(SIGNAL(sigProjectSaveAs()));
        QTest::newRow("Export HTS") << "Export HTS" << QByteArray(SIGNAL(sigExportHts()));
        QTest::newRow("Export XML") << "Export XML" << QByteArray(SIGNAL(sigExportActMixXml()));
        QTest::newRow("Setup") << "Setup" << QByteArray(SIGNAL(sigOnSetting()));
        QTest::newRow("Document") << "Document(&D)" << QByteArray(SIGNAL(sigOpenHelpDoc()));
        QTest::newRow("Firmware") << "Robot Fireware Version" << QByteArray(SIGNAL(sigCheckUpdateSysEmbed()));
        QTest::newRow("Soft version") << "Robot Soft Version" << QByteArray(SIGNAL(sigPCSoftVersion()));
        QTest::newRow("About") << "About" << QByteArray(SIGNAL(sigAbout()));
    }
    void menuEntriesRaiseSignals()
    {
        QFETCH(QString, entry);
        QFETCH(QByteArray, signal);
        TitleBar bar;
        // Triggering a disabled action emits nothing, so the port is opened first so that the
        // firmware row can be tested.
        bar.OnPortOpenChanged(1); // enables the firmware entry
        QAction *action = findAction(bar.menu(), entry);
        QVERIFY(action);
        QSignalSpy spy(&bar, signal.constData());
        action->trigger();
        QCOMPARE(spy.size(), 1);
    }

    void portStateEnablesFirmwareEntry()
    {
        TitleBar bar;
        bar.OnPortOpenChanged(1);
        QVERIFY(bar.firmwareVersionAction()->isEnabled());
        bar.OnPortOpenChanged(0);
        QVERIFY(!bar.firmwareVersionAction()->isEnabled());
    }

    void alertMarks_data()
    {
        // Status 1 marks an entry. Every other value tried here (0, 2 and 3) leaves it unmarked.
        QTest::addColumn<int>("entry"); // 0 video tutorial, 1 soft version, 2 firmware
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("menuMarked");
        QTest::newRow("video tutorial new") << 0 << 1 << true << false; // not in the menu: no mark shown
        QTest::newRow("video tutorial none") << 0 << 2 << false << false;
        QTest::newRow("soft version new") << 1 << 1 << true << true;
        QTest::newRow("soft version none") << 1 << 2 << false << false;
        QTest::newRow("soft version other value") << 1 << 0 << false << false;
        QTest::newRow("firmware new") << 2 << 1 << true << true;
        QTest::newRow("firmware none") << 2 << 3 << false << false;
    }
    void alertMarks()
    {
        QFETCH(int, entry);
        QFETCH(int, status);
        QFETCH(bool, marked);
        QFETCH(bool, menuMarked);
        TitleBar bar;
        // Indexed by the entry column, so entry 0 is the video tutorial, 1 the soft version and 2
        // the firmware.
        QAction *actions[] = {bar.videoTutorialAction(), bar.softVersionAction(), bar.firmwareVersionAction()};
        QSignalSpy menuMark(bar.menu(), &CMenu::sigAlertMark);
        // Start from a mark, so that a status without news visibly clears it.
        if (entry == 1)
            bar.setPCSoftVersionAlert(1);
        else if (entry == 2)
            bar.setRobotFirmwareVersionAlert(1);
        switch (entry) {
        case 0:
            bar.setVideoTutorialAlert(status);
            break;
        case 1:
            bar.setPCSoftVersionAlert(status);
            break;
        default:
            bar.setRobotFirmwareVersionAlert(status);
            break;
        }
        QAction *action = actions[entry];
        QCOMPARE(action->property(CMenu::kAlertProperty).toBool(), marked);
        // The soft version and firmware entries show an icon exactly when they are marked. The
        // video tutorial is left out of this check.
        if (entry > 0)
            QCOMPARE(!action->icon().isNull(), marked);
        // The menu's own mark follows the entries that are in the menu. A marked video tutorial
        // therefore leaves it unmarked.
        QCOMPARE(bar.menu()->isAlertMark(), menuMarked);
        // The signal may not fire when the mark does not change. When it does fire, its last value
        // must agree with the menu's state.
        if (!menuMark.isEmpty())
            QCOMPARE(menuMark.last()[0].toBool(), menuMarked);
    }

    void languageChangeRebuildsTheMenu()
    {
        TitleBar bar;
        bar.OnPortOpenChanged(1);
        bar.setPCSoftVersionAlert(1);
        bar.setRobotFirmwareVersionAlert(1);
        QVERIFY(bar.menu()->isAlertMark());
        // The rebuild drops the port state and every alert mark. A caller has to apply them again
        // after a language change.
        bar.retranslateUi();
        QVERIFY(!bar.firmwareVersionAction()->isEnabled());
        QVERIFY(!bar.menu()->isAlertMark());
        QVERIFY(!bar.softVersionAction()->property(CMenu::kAlertProperty).toBool());
        QVERIFY(bar.softVersionAction()->icon().isNull());
        QVERIFY(findAction(bar.menu(), QStringLiteral("About")));
    }

    void doubleClickIsReported()
    {
        TitleBar bar;
        QSignalSpy spy(&bar, &TitleBar::sigOnDoubleClicked);
        // The point (100, 5) lies inside the bar, and one double click emits the signal once.
        QTest::mouseDClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
        QCOMPARE(spy.size(), 1);
    }
};

// Builds the application object and runs the private slots. The moc include is needed because the
// class is declared in this source file.
QTEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
