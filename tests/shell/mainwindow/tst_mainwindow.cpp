// The main window built offscreen with recorded component factories: order of
// construction, tolerance of missing components, undo keys, play-state
// notifications, the storage-card message, the port-state relay, the project
// commands behind the buttons and the menu, and the save question on close.
#include "../../motioneditor/editor/EditorTestKit.h"
#include "CIniConfig.h"
#include "CardSyncPanel.h"
#include "FakeRobot3DView.h"
#include "IKVXMotionEditor.h"
#include "ILibTreeNavigation.h"
#include "IOperation.h"
#include "KVXBase.h"
#include "KVXUndoRedoManager.h"
#include "LibTreeNavigationFactory.h"
#include "MainWindowForm.h"
#include "MainWindowWidget.h"
#include "RobotController.h"
#include "RobotSimulator.h"
#include "SaveAsDialogDriver.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using mainwindowtest::fillSaveAs;
using mainwindowtest::press;
using mainwindowtest::whenSaveAsDialogShows;
using mirvo::test::ScriptedPrompts;
using mirvo::test::TempHome;

namespace {

// g_calls records the name of every factory call in order, and g_failing names the factories that
// should fail; makeWindow resets both before building each window.
QStringList g_calls;
QStringList g_failing;

// The name is logged before the check, so a failing factory still shows up in g_calls;
// buildsComponentsInOrder relies on this to see all five names even when every factory fails.
bool failing(const char *name)
{
    g_calls << QString::fromLatin1(name);
    return g_failing.contains(QString::fromLatin1(name));
}

QWidget *makeRobotPanel(QWidget *parent)
{
    if (failing("robotPanel"))
        return nullptr;
    // A frameless tool window owned by the main window; on failure the factory returns null
    // instead.
    auto *panel = new QWidget(parent, Qt::Tool | Qt::FramelessWindowHint);
    panel->setObjectName(QStringLiteral("robotPanel"));
    panel->resize(120, 120);
    return panel;
}

bool makeView(IKVXRobot3DView **out)
{
    // On failure out is left untouched and false is returned.
    if (failing("view"))
        return false;
    *out = new FakeRobot3DView;
    return true;
}

bool makeEditor(IKVXMotionEditor **out)
{
    // Short-circuits: when "editor" is listed as failing, the real CreateKVXMotionEditor is never
    // called.
    return !failing("editor") && CreateKVXMotionEditor(out);
}
bool makeDock(ILibTreeNavigation **out)
{
    return !failing("dock") && CreateLibTreeNavigation(out);
}
bool makeCardSync(ICardSyncPanel **out)
{
    return !failing("cardSync") && CreateCardSyncPanel(out);
}

// All five factories are the recording versions above; the sign-in factory keeps its default.
MainWindowComponents recordedComponents()
{
    MainWindowComponents c;
    c.createRobotPanel = &makeRobotPanel;
    c.createRobot3DView = &makeView;
    c.createMotionEditor = &makeEditor;
    c.createTemplateDock = &makeDock;
    c.createCardSyncPanel = &makeCardSync;
    return c;
}

// Records every bus broadcast of the ids it subscribes to.
class BusRecorder : public kmoObserverBaseEx
{
public:
    // Subscribes to the given ids and turns receiving on; the destructor turns it off again.
    explicit BusRecorder(std::initializer_list<int> ids)
    {
        AddSubscribe(ids);
        EnableRecvNotify(1);
    }
    ~BusRecorder() override { EnableRecvNotify(0); }
    // Keeps the id, ctx and lParam and drops wParam; for example, undoing an operation made with
    // createOperation(2) and RecordBefore(100, 0) is recorded as {WM_MSG_EXECUTE_UNDO, 2, 100}.
    void OnNotify(int id, DWORD ctx, WPARAM, LPARAM lParam) override { received << QList<qint64>{id, ctx, lParam}; }
    QList<QList<qint64>> received;
};

// Runs a callback when the watched widget is hidden.
class HideRecorder : public QObject
{
public:
    HideRecorder(QWidget *watched, std::function<void()> onHide) : m_onHide(std::move(onHide))
    {
        watched->installEventFilter(this);
    }
    // Calls the callback on every Hide event of the watched widget and returns false, so the hide
    // still takes place.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_onHide();
        return false;
    }

private:
    std::function<void()> m_onHide;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array, so a comparison with expected contents fails
    // instead of aborting.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray editorBytes(IKVXMotionEditor *editor)
{
    char *data = nullptr;
    int length = 0;
    // On failure an empty array is returned; on success the buffer from GetData is freed with
    // delete[] once it has been copied.
    if (!editor->GetData(&data, &length))
        return QByteArray();
    const std::unique_ptr<char[]> release(data);
    return QByteArray(data, length);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;

    // Clearing g_calls and setting g_failing first means each window's g_calls holds only its own
    // factory calls.
    std::unique_ptr<MainWindowWidget> makeWindow(const QStringList &failingComponents = {})
    {
        g_calls.clear();
        g_failing = failingComponents;
        return std::make_unique<MainWindowWidget>(nullptr, recordedComponents());
    }

private slots:
    void initTestCase()
    {
        // Once for the whole run: a temporary home, the BOOL metatype, the K8 robot type in both
        // the ini config and KVXBase, and one robot controller, which cleanupTestCase destroys.
        m_home = std::make_unique<TempHome>();
        qRegisterMetaType<BOOL>("BOOL");
        CIniConfig::getInstance()->setValueRobotType(QStringLiteral("RobotK8"));
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
        CreateRobotController(nullptr);
    }

    void cleanupTestCase() { DestroyRobotController(); }

    void buildsComponentsInOrder_data()
    {
        // Each row names the factories that fail; the last row fails all five.
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("all present") << QStringList();
        QTest::newRow("no robot panel") << QStringList{"robotPanel"};
        QTest::newRow("no 3D view") << QStringList{"view"};
        QTest::newRow("no editor") << QStringList{"editor"};
        QTest::newRow("no template dock") << QStringList{"dock"};
        QTest::newRow("no sync panel") << QStringList{"cardSync"};
        QTest::newRow("nothing at all") << QStringList{"robotPanel", "view", "editor", "dock", "cardSync"};
    }
    void buildsComponentsInOrder()
    {
        QFETCH(QStringList, missing);
        auto window = makeWindow(missing);
        // The order is checked with missing components too, since each factory is still called and
        // logged.
        QCOMPARE(g_calls, (QStringList{"robotPanel", "view", "editor", "dock", "cardSync"}));

        QCOMPARE(window->robotPanel() != nullptr, !missing.contains("robotPanel"));
        QCOMPARE(window->robot3DView() != nullptr, !missing.contains("view"));
        QCOMPARE(window->motionEditor() != nullptr, !missing.contains("editor"));
        QCOMPARE(window->templateDock() != nullptr, !missing.contains("dock"));
        QCOMPARE(window->cardSyncPanel() != nullptr, !missing.contains("cardSync"));
        QVERIFY(window->titleBar());
        QCOMPARE(window->form()->verticalLayout_3->indexOf(window->titleBar()), 0);

        // The work panes need both the editor and the 3D view: dock, editor and
        // view then sit side by side in the proportions 3 : 10 : 4.
        QHBoxLayout *panes = window->form()->mainHL;
        // The work panes are filled only when both the editor and the 3D view exist: the editor at
        // e, the view at e + 1 with stretches 10 and 4, and the dock, when present, at index 0
        // with stretch 3; otherwise mainHL stays empty.
        if (window->robot3DView() && window->motionEditor()) {
            QWidget *editor = window->motionEditor()->GetWidget();
            QWidget *view = window->robot3DView()->GetWidget();
            const int e = panes->indexOf(editor);
            const int v = panes->indexOf(view);
            QVERIFY(e >= 0 && v == e + 1);
            QCOMPARE(panes->stretch(e), 10);
            QCOMPARE(panes->stretch(v), 4);
            if (window->templateDock()) {
                QCOMPARE(panes->indexOf(window->templateDock()->GetWidget()), 0);
                QCOMPARE(panes->stretch(0), 3);
            }
        } else {
            QCOMPARE(panes->count(), 0);
        }
        if (window->cardSyncPanel())
            QCOMPARE(window->form()->actSyncHL->indexOf(window->cardSyncPanel()->GetWidget()), 1);

        // The window starts on the Edit page, tab bar hidden, undo and redo off.
        QCOMPARE(window->form()->tabWidget->currentIndex(), 0);
        QVERIFY(!window->form()->tabWidget->tabBar()->isVisibleTo(window.get()));
        QVERIFY(!window->form()->pbUndo->isEnabled());
        QVERIFY(!window->form()->pbRedo->isEnabled());
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    }

    void titleBarTabsSwitchPages()
    {
        auto window = makeWindow();
        // The tab index given to the title bar becomes the tab widget's current index.
        window->titleBar()->slotOnSwitchTab(2);
        QCOMPARE(window->form()->tabWidget->currentIndex(), 2);
        window->titleBar()->slotOnSwitchTab(1);
        QCOMPARE(window->form()->tabWidget->currentIndex(), 1);
    }

    void undoRedoKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("undoSize");
        QTest::addColumn<int>("redoSize");
        // Ctrl+Z and Ctrl+Shift+Z both move the one step to redo (0 undo, 1 redo); Z alone does
        // nothing, and Ctrl+Y with nothing to redo leaves 1 undo and 0 redo.
        QTest::newRow("Ctrl+Z undoes") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 0 << 1;
        QTest::newRow("Ctrl+Shift+Z undoes too")
            << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 1;
        QTest::newRow("Z alone does nothing") << int(Qt::Key_Z) << int(Qt::NoModifier) << 1 << 0;
        QTest::newRow("Ctrl+Y with nothing to redo") << int(Qt::Key_Y) << int(Qt::ControlModifier) << 1 << 0;
    }
    void undoRedoKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, undoSize);
        QFETCH(int, redoSize);
        // The editor, view and dock are not needed for the undo buttons, so they are left out to
        // keep the window light.
        auto window = makeWindow({"editor", "view", "dock"});
        KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance();
        // The undo manager is a singleton shared by every test, so it is emptied before and after.
        undo->clearAllList();
        IOperation *op = undo->createOperation(2);
        op->RecordBefore(100, 0);
        // One operation with before value 100 and after value 200 gives an undo list of size 1 and
        // enables pbUndo.
        op->RecordAfter(200, 0);
        QCOMPARE(undo->getUndoListSize(), 1);
        QVERIFY(window->form()->pbUndo->isEnabled());

        // Created after the operation is recorded, so only the key's broadcasts are captured.
        BusRecorder bus{WM_MSG_EXECUTE_UNDO, WM_MSG_EXECUTE_REDO};
        QTest::keyClick(window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(undo->getUndoListSize(), undoSize);
        QCOMPARE(undo->getRedoListSize(), redoSize);
        QCOMPARE(window->form()->pbUndo->isEnabled(), undoSize > 0);
        QCOMPARE(window->form()->pbRedo->isEnabled(), redoSize > 0);
        if (redoSize) {
            QCOMPARE(bus.received.size(), 1);
            // Undo sends the operation's before value: id, ctx 2 from createOperation(2), and
            // lParam 100; redo below sends the after value, 200.
            QCOMPARE(bus.received[0], (QList<qint64>{WM_MSG_EXECUTE_UNDO, 2, 100}));
            // And back with Ctrl+Y.
            QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(undo->getUndoListSize(), 1);
            QCOMPARE(bus.received.last(), (QList<qint64>{WM_MSG_EXECUTE_REDO, 2, 200}));
        } else {
            QVERIFY(bus.received.isEmpty());
        }
        undo->clearAllList();
    }

    void undoRedoButtons()
    {
        auto window = makeWindow({"editor", "view", "dock"});
        KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance();
        undo->clearAllList();
        IOperation *op = undo->createOperation(2);
        op->RecordBefore(1, 0);
        op->RecordAfter(2, 0);
        // One click on pbUndo moves the step to the redo list, and pbRedo moves it back.
        QTest::mouseClick(window->form()->pbUndo, Qt::LeftButton);
        QCOMPARE(undo->getRedoListSize(), 1);
        QTest::mouseClick(window->form()->pbRedo, Qt::LeftButton);
        QCOMPARE(undo->getUndoListSize(), 1);
        undo->clearAllList();
    }

    void playStateEnablesButtons_data()
    {
        QTest::addColumn<int>("msg");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("enabled");
        // For each of the three play messages, status 1 (play) disables the buttons and 2, 3 and 4
        // enable them; the row name uses the offset from NOTIFY_MSG_PLAY_MOTION, so the motion
        // rows are "play 0" and so on.
        for (int msg : {int(NOTIFY_MSG_PLAY_MOTION), int(NOTIFY_MSG_PLAY_MUSIC), int(NOTIFY_MSG_UNITED_PLAY)}) {
            const QByteArray m = QByteArray::number(msg - NOTIFY_MSG_PLAY_MOTION);
            QTest::newRow(("play " + m).constData()) << msg << 1 << false;
            QTest::newRow(("pause " + m).constData()) << msg << 2 << true;
            QTest::newRow(("stop " + m).constData()) << msg << 3 << true;
            QTest::newRow(("finished " + m).constData()) << msg << 4 << true;
        }
    }
    void playStateEnablesButtons()
    {
        QFETCH(int, msg);
        QFETCH(int, status);
        QFETCH(bool, enabled);
        auto window = makeWindow({"editor", "view", "dock"});
        Ui_MainWindowWidget *ui = window->form();
        // One step to undo, none to redo.
        IOperation *step = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateMusicFile);
        step->SetBeforeData("", 0);
        step->SetAfterData("a.mp3", 0);
        // Start from the opposite state so that each row shows a change.
        window->setButtonStatus(!enabled);
        kmoLib::NotifyObservers(msg, 0, 0, status);
        for (QPushButton *b : {ui->pbNew, ui->pbOpen, ui->pbUndo})
            QCOMPARE(b->isEnabled(), enabled);
        QVERIFY(!ui->pbRedo->isEnabled()); // nothing to redo
        // Clears the shared singleton before the checks that do not depend on it.
        KVXUndoRedoManager::getInstance()->clearAllList();
        // Save and Save As are not affected.
        QVERIFY(ui->pbSave->isEnabled());
        QVERIFY(ui->pbSaveAs->isEnabled());
    }

    void playStateFromAnotherThreadIsQueued()
    {
        auto window = makeWindow({"editor", "view", "dock"});
        std::unique_ptr<QThread> sender(
            QThread::create([] { kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, 1); }));
        sender->start();
        QVERIFY(sender->wait(5000));
        // Right after the sender thread ends, nothing has changed yet, because handling is queued
        // to the window's thread; QTRY then runs the event loop until the queued call disables
        // pbNew.
        QVERIFY(window->form()->pbNew->isEnabled()); // not handled on the sender's thread
        QTRY_VERIFY(!window->form()->pbNew->isEnabled());
        // Sent from the test thread, status 3 is handled at once and re-enables pbNew with no
        // event loop pass.
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, 3);
        QVERIFY(window->form()->pbNew->isEnabled());
    }

    void storageCardMessage_data()
    {
        QTest::addColumn<int>("found");
        QTest::newRow("card found") << 1;
        QTest::newRow("card missing") << 0;
    }
    void storageCardMessage()
    {
        QFETCH(int, found);
        ScriptedPrompts prompts;
        auto window = makeWindow({"editor", "view", "dock"});
        auto *sync = dynamic_cast<CardSyncPanel *>(window->cardSyncPanel());
        QVERIFY(sync);
        QSignalSpy spy(window.get(), &MainWindowWidget::sigOnRcvRobotTFCardStatus);
        // found travels in wParam; the window turns it into a bool signal and passes it to the
        // sync panel, and a missing card (0) also raises one critical prompt.
        kmoLib::NotifyObservers(WM_MSG_ROBOT_TF_CARD_STATUS, 0, found, 0);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toBool(), found != 0);
        QCOMPARE(sync->hasStorageCard(), found != 0);
        QCOMPARE(prompts.calls().size(), found ? 0 : 1);
        if (!found) {
            QCOMPARE(prompts.calls()[0].kind, QStringLiteral("critical"));
            QCOMPARE(prompts.calls()[0].text, QStringLiteral("Failed to detected the TF card of robot"));
        }
    }

    void portStateRelayDoesNotLoop()
    {
        auto window = makeWindow({"editor", "view", "dock"});
        auto *sync = dynamic_cast<CardSyncPanel *>(window->cardSyncPanel());
        QVERIFY(sync);
        QSignalSpy relayed(window.get(), &MainWindowWidget::sigOnPortOpenChanged);
        QSignalSpy syncEmits(sync, &CardSyncPanel::PortOpenChanged);
        QAction *firmware = window->titleBar()->firmwareVersionAction();
        QVERIFY(!firmware->isEnabled());

        // A single emit from the sync panel is relayed once by the window, and the relay back to
        // the panel updates its display without a second emit, which would otherwise loop.
        emit sync->PortOpenChanged(1);
        QCOMPARE(relayed.size(), 1);
        QCOMPARE(syncEmits.size(), 1); // the relay back did not make it emit again
        QVERIFY(firmware->isEnabled());
        QVERIFY(sync->isPortOpenShown());

        // The window's own signal still reaches the panel, turns off the port display and disables
        // the firmware action, without the panel emitting.
        emit window->sigOnPortOpenChanged(0);
        QCOMPARE(syncEmits.size(), 1);
        QVERIFY(!sync->isPortOpenShown());
        QVERIFY(!firmware->isEnabled());
    }

    void titleBarPortRequestOpensAndClosesThePort()
    {
        auto window = makeWindow({"editor", "view", "dock"});
        CRobotController *controller = g_pRobotController;
        QVERIFY(controller);
        // The port is closed first, and processEvents runs any pending port notice before the spy
        // exists, so the spy sees only this test's two toggles.
        controller->Req_Disconnect();
        QVERIFY(controller->waitForIdle());
        QCoreApplication::processEvents();
        QSignalSpy relayed(window.get(), &MainWindowWidget::sigOnPortOpenChanged);

        // SigOpenPort toggles the port: the first request opens it (1), the second closes it (0);
        // QTRY waits for the queued relay.
        emit window->titleBar()->SigOpenPort();
        QVERIFY(controller->waitForIdle());
        QTRY_COMPARE(relayed.size(), 1);
        QCOMPARE(relayed[0][0].toInt(), 1);
        QVERIFY(controller->GetPortOpenState());
        QVERIFY(window->titleBar()->firmwareVersionAction()->isEnabled());

        emit window->titleBar()->SigOpenPort();
        QVERIFY(controller->waitForIdle());
        QTRY_COMPARE(relayed.size(), 2);
        QCOMPARE(relayed[1][0].toInt(), 0);
        QVERIFY(!controller->GetPortOpenState());
    }

    void firmwareWindowTellsTheConnectedRobot_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("simulated robot connected") << true;
        QTest::newRow("no robot") << false;
    }
    // Help -> Robot Fireware Version: the robot's firmware as the robot
    // information dialog gives it, dark, over the middle of the window.
    void firmwareWindowTellsTheConnectedRobot()
    {
        QFETCH(bool, connected);
        CRobotController *controller = g_pRobotController;
        // Immediate timing lets waitForIdle return promptly; the connection is made or dropped
        // before the window is built, so the firmware window sees that state.
        controller->simulator()->setTiming(CRobotLinkTiming::immediate());
        if (connected)
            controller->Req_Connect();
        else
            controller->Req_Disconnect();
        QVERIFY(controller->waitForIdle());
        QCOMPARE(controller->GetPortOpenState() != 0, connected);
        auto window = makeWindow({"editor", "view", "dock"});
        window->show();
        QCoreApplication::processEvents();

        QWidget *firmware = nullptr;
        QMap<QString, QString> texts;
        QMap<QString, bool> shown;
        QImage picture;
        // Queued before the slot call and meant to run from within the slot's modal run: it finds
        // the visible firmware window, records its label texts, visibility and a picture, then
        // closes it so the slot returns; if no such window exists it just returns.
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("SysEmbedUpdateWidget") && w->isVisible())
                    firmware = w;
            if (!firmware)
                return;
            for (QLabel *label : firmware->findChildren<QLabel *>()) {
                texts[label->objectName()] = label->text();
                shown[label->objectName()] = label->isVisibleTo(firmware);
            }
            picture = firmware->grab().toImage();
            firmware->close();
        });
        window->slotOnCheckUpdateSysEmbedVersion();
        QVERIFY2(firmware, "the firmware window was not shown");
        if (connected) {
            QCOMPARE(texts["labelRobotName"], QStringLiteral("Mirvo (simulated robot)"));
            QCOMPARE(texts["labelCurrentVersion"], QStringLiteral("simulated"));
            QCOMPARE(texts["labelLatestVersion"], QStringLiteral("Unknown"));
            QVERIFY(shown["labelCurrentVersion"] && shown["labelRobotName"]);
            QVERIFY(!shown["labelInfo"]);
        } else {
            QCOMPARE(texts["labelInfo"], QStringLiteral("No robot is connected."));
            QVERIFY(shown["labelInfo"]);
            QVERIFY(!shown["labelCurrentVersion"] && !shown["labelRobotName"]);
        }
        // Over the middle of the main window, not at the screen's corner.
        const QPoint offset = firmware->frameGeometry().center() - window->frameGeometry().center();
        // Allows 4 pixels of rounding between the two frame centres.
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        // The program's dark look, light text on it.
        QVERIFY(!picture.isNull());
        // The pixel at (2, 2) must be dark: a gray value below 60.
        QVERIFY(qGray(picture.pixel(2, 2)) < 60);
    }

    void closeAsksToSave_data()
    {
        QTest::addColumn<int>("answer");
        // How the save-as dialog is answered: "-" not expected, "cancel",
        // "save" into the test folder, "fail" into a folder that cannot exist.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        // "-" means no save-as dialog is expected; "cancel" closes it, "save" saves into the
        // temporary folder, and "fail" saves under a path whose parent is a regular file.
        QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << "-" << false << false;
        QTest::newRow("no closes without saving") << int(QMessageBox::No) << "-" << true << false;
        QTest::newRow("yes saves and closes") << int(QMessageBox::Yes) << "save" << true << true;
        QTest::newRow("yes, save dialog cancelled") << int(QMessageBox::Yes) << "cancel" << false << false;
        QTest::newRow("yes, save fails") << int(QMessageBox::Yes) << "fail" << false << false;
    }
    void closeAsksToSave()
    {
        QFETCH(int, answer);
        QFETCH(QString, dialog);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        // The editor is kept because its modified flag is what makes close ask.
        auto window = makeWindow({"view", "dock"});
        IKVXMotionEditor *editor = window->motionEditor();
        QVERIFY(editor);
        window->show();
        editor->SetMotionModified(true);

        prompts.answerButton(QMessageBox::StandardButton(answer));
        bool dialogSeen = false;
        if (dialog != "-") {
            // A regular file where the folder would have to be: the write fails.
            QFile blocker(dir.filePath("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            if (dialog == "fail")
                prompts.answerButton(QMessageBox::Ok); // "Save the file failed"
            const QString folder = dialog == "fail" ? dir.filePath("blocker/sub") : dir.path();
            // The action runs once the dialog becomes the active modal widget, while close is
            // still waiting on it.
            whenSaveAsDialogShows([&dialogSeen, dialog, folder](CFilesSaveAsUI *box) {
                dialogSeen = true;
                if (dialog != "cancel") {
                    fillSaveAs(box, QStringLiteral("song"), folder);
                    press(box, "pushButtonSaveLocal");
                }
                // A failed save leaves the dialog open.
                if (dialog != "save" && box->isVisible())
                    press(box, "pushButtonCancel");
            });
        }

        // close returns whether the close went ahead: only "No" and a successful save let it
        // through.
        QCOMPARE(window->close(), closes);
        QCOMPARE(dialogSeen, dialog != "-");
        QVERIFY(!prompts.calls().isEmpty());
        QCOMPARE(prompts.calls()[0].kind, QStringLiteral("question"));
        QCOMPARE(prompts.calls()[0].text, QStringLiteral("The project has been modified, would you like to save it?"));
        QCOMPARE(prompts.unexpected(), 0);
        QCOMPARE(window->isVisible(), !closes);
        // Whatever did not save keeps the project modified.
        QCOMPARE(editor->IsMotionModified(), !closes);
        QCOMPARE(QFileInfo::exists(dir.filePath("song.mvox")), written);
        // The failure warning starts with the failure text and ends with the system message for
        // ENOTDIR, and it appears only in the "fail" row.
        const bool warned = std::any_of(prompts.calls().begin(), prompts.calls().end(), [](const auto &c) {
            return c.kind == "warning" && c.text.startsWith("Save the file failed\nCannot create the folder") &&
                   c.text.endsWith(QString::fromLocal8Bit(strerror(ENOTDIR)));
        });
        QCOMPARE(warned, dialog == "fail");
        // Only a written save names the project; the title then becomes the file name, otherwise
        // it stays "untitled".
        QCOMPARE(window->isProjectNamed(), written);
        if (written) {
            QCOMPARE(window->saveAsInfo().name, QStringLiteral("song"));
            QCOMPARE(window->windowTitle(), QStringLiteral("song.mvox"));
            QCOMPARE(readFile(dir.filePath("song.mvox")), editorBytes(editor));
        } else {
            QCOMPARE(window->windowTitle(), QStringLiteral("untitled"));
        }

        // Nothing modified any more: the next close asks nothing.
        editor->SetMotionModified(false);
        prompts.clear();
        QVERIFY(window->close());
        QVERIFY(prompts.calls().isEmpty());
    }

    void closeButtonKeepsRobotPanelUntilTheCloseGoesAhead_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel keeps window and panel") << int(QMessageBox::Cancel) << false;
        QTest::newRow("no closes both") << int(QMessageBox::No) << true;
        QTest::newRow("yes saves and closes both") << int(QMessageBox::Yes) << true;
    }
    void closeButtonKeepsRobotPanelUntilTheCloseGoesAhead()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        auto window = makeWindow({"view", "dock"});
        window->show();
        QWidget *panel = window->robotPanel();
        // The panel is placed during the first event-loop pass, so QTRY waits for it to appear.
        QTRY_VERIFY(panel->isVisible()); // placed by the first event-loop pass
        window->motionEditor()->SetMotionModified(true);
        prompts.answerButton(QMessageBox::StandardButton(answer));
        // Only the Yes answer leads to the save-as dialog, which saves into the temporary folder.
        if (answer == QMessageBox::Yes)
            whenSaveAsDialogShows([&dir](CFilesSaveAsUI *box) {
                fillSaveAs(box, QStringLiteral("song"), dir.path());
                press(box, "pushButtonSaveLocal");
            });
        // A close that goes ahead hides the panel before the window.
        bool panelShownWhenWindowHid = false;
        // Records the panel's visibility at the moment the window hides; false shows that the
        // panel was hidden first.
        auto onHide =
            std::make_unique<HideRecorder>(window.get(), [&] { panelShownWhenWindowHid = panel->isVisible(); });

        // The title bar's close goes through the same save question as close(): Cancel keeps both
        // window and panel, while No and Yes close both.
        emit window->titleBar()->SigClose();
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(panel->isVisible(), !closes);
        QCOMPARE(window->motionEditor()->IsMotionModified(), !closes);
        QVERIFY(!panelShownWhenWindowHid);
        QCOMPARE(QFileInfo::exists(dir.filePath("song.mvox")), answer == QMessageBox::Yes);
        QCOMPARE(prompts.unexpected(), 0);
        window->motionEditor()->SetMotionModified(false);
    }

    void newBuildsAFreshEditorInPlace_data()
    {
        QTest::addColumn<bool>("factoryFails");
        QTest::newRow("fresh editor") << false;
        QTest::newRow("factory fails") << true;
    }
    void newBuildsAFreshEditorInPlace()
    {
        QFETCH(bool, factoryFails);
        ScriptedPrompts prompts;
        auto window = makeWindow();
        QPointer<QWidget> oldWidget = window->motionEditor()->GetWidget();
        window->show();
        window->motionEditor()->SetMotionModified(true);
        // Added after the window is built, so only the rebuild that New triggers fails.
        if (factoryFails)
            g_failing << QStringLiteral("editor");
        // Cleared so that g_calls shows only New's factory call, which is "editor" alone.
        g_calls.clear();

        prompts.answerButton(QMessageBox::No);
        QTest::mouseClick(window->form()->pbNew, Qt::LeftButton);
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls()[0].kind, QStringLiteral("question"));
        QCOMPARE(g_calls, QStringList{"editor"});
        // The old editor widget goes away during a later event-loop pass, so QTRY waits for the
        // QPointer to become null.
        QTRY_VERIFY(oldWidget.isNull());

        IKVXMotionEditor *fresh = window->motionEditor();
        // The project commands must hold the same editor as the window, including null when the
        // factory fails.
        QCOMPARE(window->projectCommands()->motionEditor(), fresh);
        QHBoxLayout *panes = window->form()->mainHL;
        if (factoryFails) {
            QVERIFY(!fresh);
            // With no editor, only the dock and the view remain in mainHL.
            QCOMPARE(panes->count(), 2); // dock and view stay
        } else {
            // Dock, editor, view in the proportions 3 : 10 : 4 again.
            QVERIFY(fresh);
            QCOMPARE(panes->count(), 3);
            QCOMPARE(panes->indexOf(fresh->GetWidget()), 1);
            QCOMPARE(panes->stretch(1), 10);
            QCOMPARE(panes->indexOf(window->robot3DView()->GetWidget()), 2);
            QVERIFY(fresh->GetWidget()->isVisibleTo(window.get()));
            QVERIFY(!fresh->IsMotionModified());
            QCOMPARE(window->windowTitle(), QStringLiteral("untitled"));
        }
        QVERIFY(!window->isProjectNamed());

        // The window goes on without asking again.
        prompts.clear();
        QVERIFY(window->close());
        QVERIFY(prompts.calls().isEmpty());
    }

    // Open a project, save it under a new name, export its frames: all
    // through the window's buttons and menu, with the real commands.
    void openSaveAsAndExportThroughTheWindow()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        auto window = makeWindow();
        window->show();
        const QByteArray project = editortest::Project(10, 10, editortest::LayerOf({100, 200, 50}));
        // Native separators, as a file dialog would return the path.
        const QString source = QDir::toNativeSeparators(dir.filePath("dance.mvox"));
        QVERIFY(writeFile(source, project));

        // The scripted open prompt answers pbOpen with this path, and the editor then holds
        // exactly the written bytes.
        prompts.answerPath(source);
        QTest::mouseClick(window->form()->pbOpen, Qt::LeftButton);
        QCOMPARE(prompts.unexpected(), 0);
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls()[0].kind, QStringLiteral("open"));
        QVERIFY(window->isProjectNamed());
        QCOMPARE(window->saveAsInfo().name, QStringLiteral("dance"));
        QCOMPARE(window->windowTitle(), QStringLiteral("dance.mvox"));
        QCOMPARE(editorBytes(window->motionEditor()), project);

        const QString out = dir.filePath("out");
        bool dialogSeen = false;
        // The folder "out" does not exist yet; the copy can be read afterwards, so the save
        // creates it.
        whenSaveAsDialogShows([&dialogSeen, out](CFilesSaveAsUI *box) {
            dialogSeen = true;
            fillSaveAs(box, QStringLiteral("dance copy"), out);
            press(box, "pushButtonSaveLocal");
        });
        QTest::mouseClick(window->form()->pbSaveAs, Qt::LeftButton);
        QVERIFY(dialogSeen);
        const QString copy = QDir(out).filePath(QStringLiteral("dance copy.mvox"));
        QCOMPARE(readFile(copy), project);
        QCOMPARE(window->windowTitle(), QStringLiteral("dance copy.mvox"));
        QCOMPARE(window->saveAsInfo().name, QStringLiteral("dance copy"));

        // Save of the named project writes again without any dialog.
        QVERIFY(QFile::remove(copy));
        window->motionEditor()->SetMotionModified(true);
        prompts.clear();
        QTest::mouseClick(window->form()->pbSave, Qt::LeftButton);
        QVERIFY(prompts.calls().isEmpty());
        QCOMPARE(readFile(copy), project);
        QVERIFY(!window->motionEditor()->IsMotionModified());

        // The exports from the title bar's menu.
        prompts.answerPath(dir.filePath("frames.hts"));
        emit window->titleBar()->sigExportHts();
        prompts.answerPath(dir.filePath("frames.xml"));
        emit window->titleBar()->sigExportActMixXml();
        QCOMPARE(prompts.unexpected(), 0);
        QCOMPARE(prompts.calls().size(), 2);
        QCOMPARE(prompts.calls()[0].kind, QStringLiteral("save"));
        QCOMPARE(prompts.calls()[0].title, QStringLiteral("Export Hts"));
        QCOMPARE(prompts.calls()[1].title, QStringLiteral("Export"));
        QVERIFY(QFileInfo(dir.filePath("frames.hts")).size() > 0);
        QVERIFY(readFile(dir.filePath("frames.xml")).contains("<"));

        // The title bar's menu reaches the same commands: New empties the project.
        emit window->titleBar()->sigProjectNew();
        QVERIFY(!window->isProjectNamed());
        QCOMPARE(window->windowTitle(), QStringLiteral("untitled"));
        QVERIFY(window->close());
    }

    // The standard file keys reach the same commands as the buttons.
    void standardFileKeys()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        auto window = makeWindow();
        window->show();
        // The window must be active for the key clicks to reach its shortcuts.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QByteArray project = editortest::Project(10, 10, editortest::LayerOf({100, 200}));
        const QString source = dir.filePath("keys.mvox");
        QVERIFY(writeFile(source, project));

        prompts.answerPath(source);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls()[0].kind, QStringLiteral("open"));
        QVERIFY(window->isProjectNamed());

        QVERIFY(QFile::remove(source));
        window->motionEditor()->SetMotionModified(true);
        // Ctrl+S saves the opened, named project back to its path without a dialog, so the removed
        // source reappears with the same bytes.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readFile(source), project);
        QVERIFY(!window->motionEditor()->IsMotionModified());

        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!window->isProjectNamed());
        QCOMPARE(window->windowTitle(), QStringLiteral("untitled"));
        QCOMPARE(prompts.unexpected(), 0);
        QVERIFY(window->close());
    }

    void retranslateKeepsTheProjectTitle()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        auto window = makeWindow({"view", "dock"});
        // Retranslating keeps the title: "untitled" with no project, and the file name once a
        // project is open.
        window->retranslateUi();
        QCOMPARE(window->windowTitle(), QStringLiteral("untitled"));
        const QString source = QDir::toNativeSeparators(dir.filePath("walk.mvox"));
        QVERIFY(writeFile(source, editortest::Project(10, 10, editortest::LayerOf({100}))));
        QVERIFY(window->projectCommands()->openProjectFile(source));
        window->retranslateUi();
        QCOMPARE(window->windowTitle(), QStringLiteral("walk.mvox"));
        // projectName is the full native path that was opened, while the title shows only the file
        // name.
        QCOMPARE(window->projectName(), source);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
