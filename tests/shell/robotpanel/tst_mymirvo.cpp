// The robot information dialog with the simulated robot: reading the action
// folders one after the other, the check boxes, deleting one action at a
// time with each result's message, names that are not plain file names,
// the hover delete button, the firmware fields and closing with the port.
#include "CConfigs.h"
#include "CMyMirvo.h"
#include "CTableWidget.h"
#include "KVXBase.h"
#include "KVXPushButton.h"
#include "RobotController.h"
#include "RobotSimulator.h"
#include "TestSupport.h"
#include "ui_CMyMirvo.h"

#include <QCheckBox>
#include <QtTest>
#include <memory>

namespace {
// The robot's action folder as CConfigs reports it; the simulator's stored lists and every
// expected path below are built from it, so all three share one prefix.
QString actionDir()
{
    return CConfigs::getRobotDirAction();
}
// The second folder the dialog reads; once both folders are listed, currentFolder() ends on it.
QString downloadDir()
{
    return CConfigs::getRobotDirMyDownload();
}
// Full path the dialog keeps for an action-folder row, for example inAction("a.hts") gives
// actionDir() + "/a.hts".
QString inAction(const QString &name)
{
    return actionDir() + QLatin1Char('/') + name;
}
} // namespace

// Each test function, and each data row, gets a fresh controller from init() and a fresh dialog
// from makeDialog(); cleanup() tears both down and fails on any prompt no test scripted.
class TestMyMirvo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsTwoFoldersWithoutDuplicates_data();
    void listsTwoFoldersWithoutDuplicates();
    void checkBoxesDriveDeleteAndSelectAll();
    void deletesOneAtATime_data();
    void deletesOneAtATime();
    void namesThatAreNotPlainFileNames();
    void listFailureStopsTheRound();
    void resetEmptiesBothQueues();
    void hoverShowsRowDeleteButton();
    void firmwareFieldsShowSimulatedRobot();
    void closesWhenPortCloses();

private:
    void makeDialog(const QStringList &actions, const QStringList &downloads);
    void checkRow(int row, bool checked = true);
    QStringList rowNames() const;

    // Kept for the whole run, while the prompts and the dialog are rebuilt for every test.
    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<mirvo::test::ScriptedPrompts> m_prompts;
    std::unique_ptr<CMyMirvo> m_dialog;
};

void TestMyMirvo::initTestCase()
{
    m_home = std::make_unique<mirvo::test::TempHome>();
    CConfigs::instance();
}

void TestMyMirvo::init()
{
    // The controller is created and connected with immediate timing before any dialog exists, so
    // each dialog starts with an open port; waitForIdle makes sure the connect has been served.
    CreateRobotController(nullptr);
    g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
    g_pRobotController->Req_Connect();
    QVERIFY(g_pRobotController->waitForIdle());
    KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
    // Made last, so scripted answers of one test never reach the next.
    m_prompts = std::make_unique<mirvo::test::ScriptedPrompts>();
}

void TestMyMirvo::cleanup()
{
    // The dialog goes first so it is gone before its controller; the short wait lets queued events
    // run before the controller is destroyed.
    m_dialog.reset();
    QTest::qWait(10);
    DestroyRobotController();
    // A message box shown without a scripted answer counts as unexpected and fails the test here.
    QCOMPARE(m_prompts->unexpected(), 0);
    m_prompts.reset();
}

// Stores the given names in the simulator's two folders, builds and shows the dialog, then starts
// one listing round; the listing arrives through the controller, so callers wait for rows with
// QTRY.
void TestMyMirvo::makeDialog(const QStringList &actions, const QStringList &downloads)
{
    CRobotSimulator *robot = g_pRobotController->simulator();
    // Names stored by an earlier test would otherwise show up in this listing.
    robot->clearStoredActions();
    robot->setStoredActions(actionDir(), actions);
    robot->setStoredActions(downloadDir(), downloads);
    m_dialog = std::make_unique<CMyMirvo>(nullptr);
    // Turns off the press interval of every KVXPushButton so clicks in one test follow one another
    // without it.
    for (KVXPushButton *b : m_dialog->findChildren<KVXPushButton *>())
        b->enablePressInterval(false);
    m_dialog->show();
    // ResetContents before RequestActionLists matches a fresh showing: queues emptied, then the
    // folders queued.
    m_dialog->ResetContents();
    m_dialog->RequestActionLists();
}

void TestMyMirvo::checkRow(int row, bool checked)
{
    // Column 0 holds the row's check box; a missing box fails the test and leaves this helper.
    QCheckBox *box = CTableWidget::checkBoxAt(m_dialog->form()->tableWidgetActions, row, 0);
    QVERIFY(box);
    box->setChecked(checked);
}

// Column 1 shows the action name without its extension, so "a.hts" reads "a".
QStringList TestMyMirvo::rowNames() const
{
    QStringList names;
    const QTableWidget *table = m_dialog->form()->tableWidgetActions;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 1)->text();
    return names;
}

void TestMyMirvo::listsTwoFoldersWithoutDuplicates_data()
{
    // The same listing is checked under both robot types.
    QTest::addColumn<int>("productType");
    QTest::newRow("K8 lists resources") << int(eKvtProductTypeRobotK8);
    QTest::newRow("K9 lists actions") << int(eKvtProductTypeRobotK9);
}

void TestMyMirvo::listsTwoFoldersWithoutDuplicates()
{
    QFETCH(int, productType);
    // Changing the robot type may ask a question; the answer is scripted and the record cleared so
    // later checks start with no calls.
    m_prompts->answerButton(QMessageBox::No); // a robot-type question, if anyone asks
    KVXBase::getInstance()->setCurrentRobotProductType(productType);
    m_prompts->clear();
    // "a.hts" is stored twice: the five rows are a to e, sorted, with the action folder's rows
    // before the download folder's.
    makeDialog({"c.hts", "a.hts", "b.hts", "a.hts"}, {"e.hts", "d.hts"});
    // currentFolder reaching the download folder shows the second request went out; the row count
    // then confirms both answers were taken.
    QTRY_COMPARE(m_dialog->currentFolder(), downloadDir());
    QTRY_COMPARE(m_dialog->form()->tableWidgetActions->rowCount(), 5);
    QCOMPARE(m_dialog->actionPaths(), QStringList({inAction("a.hts"), inAction("b.hts"), inAction("c.hts"),
                                                   downloadDir() + "/d.hts", downloadDir() + "/e.hts"}));
    QCOMPARE(rowNames(), QStringList({"a", "b", "c", "d", "e"}));
    QCOMPARE(m_dialog->form()->tableWidgetActions->item(0, 1)->data(Qt::UserRole).toString(), inAction("a.hts"));
    QCOMPARE(m_dialog->form()->labelActionCount->text(), QStringLiteral("Total action count 5"));
    QCOMPARE(m_dialog->folderQueueCount(), 0);
    // Nothing is checked yet, so Delete stays off.
    QVERIFY(!m_dialog->form()->pbDelete->isEnabled());
}

void TestMyMirvo::checkBoxesDriveDeleteAndSelectAll()
{
    makeDialog({"a.hts", "b.hts", "c.hts"}, {"d.hts", "e.hts"});
    QTRY_COMPARE(m_dialog->form()->tableWidgetActions->rowCount(), 5);
    // Two of five rows checked turn Delete on but leave select-all off; checking the other three
    // turns select-all on.
    checkRow(1);
    checkRow(3);
    QVERIFY(m_dialog->form()->pbDelete->isEnabled());
    QVERIFY(!m_dialog->selectAllBox()->isChecked());
    for (int row : {0, 2, 4})
        checkRow(row);
    QVERIFY(m_dialog->selectAllBox()->isChecked());
    // The slot is called directly, setting every row's box at once to the given state.
    m_dialog->slotOnSelAllCheckBoxClicked(false);
    QCOMPARE(CTableWidget::getAllCheckBoxCheckedState(m_dialog->form()->tableWidgetActions, 0), Qt::Unchecked);
    QVERIFY(!m_dialog->form()->pbDelete->isEnabled());
    m_dialog->slotOnSelAllCheckBoxClicked(true);
    QCOMPARE(CTableWidget::getAllCheckBoxCheckedState(m_dialog->form()->tableWidgetActions, 0), Qt::Checked);
    QVERIFY(m_dialog->form()->pbDelete->isEnabled());
}

void TestMyMirvo::deletesOneAtATime_data()
{
    QTest::addColumn<int>("code");
    // Only b.hts gets the tested code; codes 0 and 9 show no message.
    QTest::addColumn<QString>("message"); // shown for the second action; empty: none
    QTest::newRow("0 deleted") << 0 << QString();
    QTest::newRow("1 not found") << 1 << "Delete action failed. Action not exist!";
    QTest::newRow("2 failed") << 2 << "Delete action  failed!";
    QTest::newRow("3 playing") << 3 << "Delete action failed. Action is playing!";
    QTest::newRow("5 timeout") << 5 << "Delete action timeout!";
    QTest::newRow("9 unknown") << 9 << QString();
}

void TestMyMirvo::deletesOneAtATime()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    makeDialog({"a.hts", "b.hts", "c.hts", "d.hts"}, {});
    QTRY_COMPARE(m_dialog->form()->tableWidgetActions->rowCount(), 4);
    CRobotSimulator *robot = g_pRobotController->simulator();
    robot->setDeleteResult(inAction("b.hts"), code);
    // Slow answers, so the queue can be seen waiting for each result.
    CRobotLinkTiming timing = CRobotLinkTiming::immediate();
    // 150 ms per reply keeps each request open long enough to see the queue shrink one step at a
    // time.
    timing.replyDelayMs = 150;
    robot->setTiming(timing);
    for (int row : {0, 1, 2})
        checkRow(row);
    m_prompts->clear();
    QTest::mouseClick(m_dialog->form()->pbDelete, Qt::LeftButton);
    // Rows 0, 1 and 2 are checked: one request is sent, two wait.
    QCOMPARE(m_dialog->deleteQueueCount(), 2); // one request out, two waiting
    // A row delete while a request is out waits its turn too.
    m_dialog->slotOnTableCellEnter(3, 2);
    m_dialog->slotOnDeleteRowItemButtonClicked();
    QCOMPARE(m_dialog->deleteQueueCount(), 3);
    // Each answer sends the next queued request, so the count falls 2, 1, 0.
    QTRY_COMPARE(m_dialog->deleteQueueCount(), 2);
    QTRY_COMPARE(m_dialog->deleteQueueCount(), 1);
    QTRY_COMPARE(m_dialog->deleteQueueCount(), 0);
    QTRY_VERIFY(!robot->hasAction(inAction("d.hts")));
    QTRY_VERIFY(!m_dialog->actionPaths().contains(inAction("d.hts")));
    QVERIFY(!robot->hasAction(inAction("a.hts")));
    QVERIFY(!robot->hasAction(inAction("c.hts")));
    // a, c and d are always deleted; b leaves the list only on code 0, otherwise it stays as the
    // one remaining row.
    const bool secondGone = code == 0;
    QCOMPARE(m_dialog->actionPaths().contains(inAction("b.hts")), !secondGone);
    QCOMPARE(m_dialog->form()->tableWidgetActions->rowCount(), secondGone ? 0 : 1);
    if (message.isEmpty()) {
        QCOMPARE(m_prompts->calls().size(), 0);
    } else {
        QCOMPARE(m_prompts->calls().size(), 1);
        QCOMPARE(m_prompts->calls().at(0).kind, QStringLiteral("critical"));
        QCOMPARE(m_prompts->calls().at(0).title, QStringLiteral("Error"));
        QCOMPARE(m_prompts->calls().at(0).text, message);
    }
}

void TestMyMirvo::namesThatAreNotPlainFileNames()
{
    // Spaces and a ".." inside a name pass; empty and dot names, either path separator and a tab
    // are refused.
    QVERIFY(CMyMirvo::isPlainActionName("Push Up.hts"));
    QVERIFY(CMyMirvo::isPlainActionName("a..b.hts"));
    for (const char *bad : {"", ".", "..", "../x.hts", "x/y.hts", "..\\x.hts", "tab\tname"})
        QVERIFY2(!CMyMirvo::isPlainActionName(QString::fromUtf8(bad)), bad);

    const QStringList hostile = {"../../etc/passwd", "..", "sub\\x.hts"};
    // Refused names are still listed and counted (four rows) but get no stored path, an empty
    // UserRole and a disabled check box.
    makeDialog(QStringList{"ok.hts"} + hostile, {});
    QTRY_COMPARE(m_dialog->form()->tableWidgetActions->rowCount(), 4);
    QCOMPARE(m_dialog->actionPaths(), QStringList{inAction("ok.hts")});
    QCOMPARE(m_dialog->form()->labelActionCount->text(), QStringLiteral("Total action count 4"));
    const QTableWidget *table = m_dialog->form()->tableWidgetActions;
    for (int row = 1; row < 4; ++row) {
        QVERIFY(hostile.contains(table->item(row, 1)->text()));
        QVERIFY(table->item(row, 1)->data(Qt::UserRole).toString().isEmpty());
        QVERIFY(!CTableWidget::checkBoxAt(table, row, 0)->isEnabled());
    }
    // Hovering a listed-only row offers no delete button, and its button slot refuses.
    m_dialog->slotOnTableCellEnter(1, 1);
    QVERIFY(m_dialog->rowDeleteButton()->isHidden());
    m_dialog->slotOnDeleteRowItemButtonClicked();
    QCOMPARE(m_dialog->deleteQueueCount(), 0);

    // Select-all then Delete removes only ok.hts: rows drop from 4 to 3 and the simulator keeps
    // the other three names in their order.
    m_dialog->slotOnSelAllCheckBoxClicked(true);
    QVERIFY(m_dialog->selectAllBox()->isChecked());
    m_dialog->slotOnDeleteSelectItemsButtonClicked();
    QTRY_COMPARE(m_dialog->form()->tableWidgetActions->rowCount(), 3);
    CRobotSimulator *robot = g_pRobotController->simulator();
    QVERIFY(!robot->hasAction(inAction("ok.hts")));
    QCOMPARE(robot->storedActions(actionDir()), hostile);
}

void TestMyMirvo::listFailureStopsTheRound()
{
    // With listing failing, the first folder's answer raises one error and stops the round: the
    // download folder stays queued and the table empty.
    g_pRobotController->simulator()->setActionListFails(true);
    makeDialog({"a.hts"}, {"b.hts"});
    QTRY_COMPARE(m_prompts->calls().size(), 1);
    QCOMPARE(m_prompts->calls().at(0).text, QStringLiteral("Get robot action list failed!"));
    QCOMPARE(m_prompts->calls().at(0).title, QStringLiteral("Error"));
    // Gives a second request time to appear if one had been sent.
    QTest::qWait(50);
    QCOMPARE(m_prompts->calls().size(), 1); // the second folder was not asked for
    QCOMPARE(m_dialog->folderQueueCount(), 1);
    QCOMPARE(m_dialog->form()->tableWidgetActions->rowCount(), 0);
}

void TestMyMirvo::resetEmptiesBothQueues()
{
    // A robot that does not answer keeps the first folder's request open.
    CRobotLinkTiming timing = CRobotLinkTiming::immediate(300);
    g_pRobotController->simulator()->setTiming(timing);
    // With no answers the first folder's request stays open, so the download folder waits in the
    // queue.
    g_pRobotController->simulator()->setAnswering(false);
    makeDialog({"a.hts"}, {"b.hts"});
    QCOMPARE(m_dialog->folderQueueCount(), 1);
    // Showing again must not pile up folders of the earlier round.
    for (int i = 0; i < 3; ++i) {
        m_dialog->ResetContents();
        QCOMPARE(m_dialog->folderQueueCount(), 0);
        QCOMPARE(m_dialog->deleteQueueCount(), 0);
        QVERIFY(m_dialog->currentFolder().isEmpty());
        m_dialog->RequestActionLists();
        QCOMPARE(m_dialog->folderQueueCount(), 1);
    }
    QVERIFY(g_pRobotController->waitForIdle());
    // The unanswered requests end in time-outs that each report a failure; the record is cleared
    // once they have arrived.
    QTRY_VERIFY(!m_prompts->calls().isEmpty()); // the time-outs report failures
    m_prompts->clear();
}

void TestMyMirvo::hoverShowsRowDeleteButton()
{
    makeDialog({"a.hts", "b.hts"}, {});
    QTRY_COMPARE(m_dialog->form()->tableWidgetActions->rowCount(), 2);
    QTableWidget *table = m_dialog->form()->tableWidgetActions;
    // Hovering row 1 records it, shows the row button centred on column 2 and shades the name
    // cell; a Leave event undoes all three.
    m_dialog->slotOnTableCellEnter(1, 0);
    QCOMPARE(m_dialog->hoveredRow(), 1);
    QVERIFY(m_dialog->rowDeleteButton()->isVisible());
    QCOMPARE(table->item(1, 1)->background().color(), QColor(0x5d, 0x5d, 0x5d));
    const QRect cell = table->visualItemRect(table->item(1, 2));
    QCOMPARE(m_dialog->rowDeleteButton()->geometry().center().x(), cell.center().x());
    QVERIFY(!m_dialog->rowDeleteButton()->toolTip().isEmpty());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(table, &leave);
    QCOMPARE(m_dialog->hoveredRow(), -1);
    QVERIFY(m_dialog->rowDeleteButton()->isHidden());
    QCOMPARE(table->item(1, 1)->background().color(), QColor(Qt::transparent));

    // The button now belongs to row 0, so pressing it deletes a and leaves only b.
    m_dialog->slotOnTableCellEnter(0, 2);
    QTest::mouseClick(m_dialog->rowDeleteButton(), Qt::LeftButton);
    QTRY_COMPARE(table->rowCount(), 1);
    QCOMPARE(rowNames(), QStringList{"b"});
}

void TestMyMirvo::firmwareFieldsShowSimulatedRobot()
{
    makeDialog({}, {});
    const Ui::CMyMirvo *ui = m_dialog->form();
    QVERIFY(ui->labelRobotName->text().contains(QLatin1String("simulated")));
    // Empty versions with flag 0 leave the current field showing the simulated robot, latest
    // "Unknown" and Update hidden; real versions with flag 1 show both and Update; ResetContents
    // returns to "Unknown".
    m_dialog->slotOnGetSystemEmbedVersionInfo(QString(), QString(), 0);
    QCOMPARE(ui->labelCurrentVersion->text(), QStringLiteral("simulated"));
    QCOMPARE(ui->labelLatestVersion->text(), QStringLiteral("Unknown"));
    QVERIFY(ui->pbUpdate->isHidden());
    m_dialog->slotOnGetSystemEmbedVersionInfo(QStringLiteral("1.2"), QStringLiteral("1.3"), 1);
    QCOMPARE(ui->labelCurrentVersion->text(), QStringLiteral("1.2"));
    QCOMPARE(ui->labelLatestVersion->text(), QStringLiteral("1.3"));
    QVERIFY(!ui->pbUpdate->isHidden());
    m_dialog->ResetContents();
    QCOMPARE(ui->labelCurrentVersion->text(), QStringLiteral("Unknown"));
    QVERIFY(ui->pbUpdate->isHidden());
}

void TestMyMirvo::closesWhenPortCloses()
{
    makeDialog({"a.hts"}, {});
    // An open port keeps the dialog shown; a closed one hides it.
    m_dialog->slotOnPortOpenChanged(TRUE);
    QVERIFY(m_dialog->isVisible());
    m_dialog->slotOnPortOpenChanged(FALSE);
    QVERIFY(!m_dialog->isVisible());
}

QTEST_MAIN(TestMyMirvo)
#include "tst_mymirvo.moc"
