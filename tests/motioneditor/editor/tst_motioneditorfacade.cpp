// The editor facade and its layout chain: empty project, load and save round
// trip, refused containers, modified flags and the tab title.
#include "EditorTestKit.h"
#include "EditorTextChecks.h"
#include "KVXUndoRedoManager.h"
#include "TestSupport.h"

#include <QtEndian>
#include <QtTest>

using namespace editortest;

// Each private slot runs as a test function, with _data slots supplying rows to their namesakes.
class TestMotionEditorFacade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }
    // Clears the undo history after every test and every row.
    void cleanup() { KVXUndoRedoManager::getInstance()->clearAllList(); }

    // Before Connect every getter reports nothing and SetData fails; the setters, StopPlay and
    // Disconnect only need to return.
    void operationsBeforeConnectDoNothing()
    {
        IKVXMotionEditor *editor = nullptr;
        QVERIFY(CreateKVXMotionEditor(&editor));
        char *data = nullptr;
        int length = 0;
        // A failed GetData leaves the output pointer null, so the caller has nothing to free.
        QVERIFY(!editor->GetData(&data, &length));
        QVERIFY(data == nullptr);
        QVERIFY(!editor->SetData(nullptr, 0));
        QVERIFY(editor->GetWidget() == nullptr);
        QVERIFY(!editor->IsMotionModified());
        QVERIFY(!editor->IsMusicModified());
        editor->SetMotionModified(true);
        editor->StopPlay();
        editor->Disconnect();
    }

    // An empty load creates the time, music and motion layers, types 0, 4 and 1 in that order, and
    // saves to a fixed 69-byte container.
    void emptyProjectHasTimeMusicMotionAndIs69Bytes()
    {
        Harness h;
        QVERIFY(h.load(QByteArray()));
        CUILayerManager *manager = h.manager();
        QCOMPARE(manager->GetLayerCount(), 3);
        QCOMPARE(manager->GetLayerAt(0)->GetType(), 0);
        QCOMPARE(manager->GetLayerAt(1)->GetType(), 4);
        QCOMPARE(manager->GetLayerAt(2)->GetType(), 1);
        // The frame table is the current options panel; the timeline draws the motion groups.
        QVERIFY(h.currentPanel() != nullptr);
        QCOMPARE(h.currentPanel(), h.motion()->GetOptionHandler());
        QCOMPARE(h.timeline()->GetDataManager(), h.motionData());
        QCOMPARE(h.motionPanel()->RobotView(), static_cast<IKVXRobot3DView *>(&h.view));
        QCOMPARE(h.tabText(), QStringLiteral("untitled"));

        const QByteArray saved = h.save();
        QCOMPARE(saved.size(), 69);
        // The first four bytes hold the container's total length, little-endian, equal to the
        // saved size.
        QCOMPARE(qFromLittleEndian<quint32>(saved.constData()), 69u);
        QCOMPARE(saved, ActionFileContainer::EmptyProject());
    }

    void projectRoundTripsThroughTheFacade()
    {
        Harness h;
        QVERIFY(h.load(QByteArray()));
        // Scale 20, 31 cells and three motion groups; the save must reproduce these bytes exactly.
        const QByteArray project = Project(20, 31, LayerOf({120.0f, 40.0f, 300.0f}));
        QVERIFY(h.load(project));
        QCOMPARE(h.manager()->GetTimeScale(), 20);
        QCOMPARE(h.manager()->GetCellCount(), 31);
        QCOMPARE(h.motionData()->GetCount(), 3);
        QCOMPARE(h.timeline()->GetTimeScale(), 20);
        QCOMPARE(h.save(), project);
        // A successful load leaves the error text empty.
        QVERIFY(h.editor->GetLastLoadError().isEmpty());

        // A second, smaller project replaces the first completely.
        const QByteArray other = Project(10, 12, LayerOf({50.0f}));
        QVERIFY(h.load(other));
        QCOMPARE(h.save(), other);
    }

    // Each row damages a valid project in one place; every row must be refused.
    void refusedContainerKeepsTheOpenProject_data()
    {
        QTest::addColumn<QByteArray>("bad");
        const QByteArray good = Project(10, 12, LayerOf({100.0f}));

        QByteArray longer = good;
        // The length field claims one byte more than the data holds.
        qToLittleEndian<quint32>(quint32(good.size() + 1), longer.data());
        QTest::newRow("length field one more") << longer;

        QByteArray magic = good;
        magic[6] = 'X';
        QTest::newRow("wrong magic") << magic;

        QByteArray version = good;
        // Writes version 1 as an int32 at byte offset 13.
        qToLittleEndian<qint32>(1, version.data() + 13);
        QTest::newRow("version 1") << version;

        QByteArray cut = good.left(good.size() - 5);
        // The length field is corrected after the cut, so only the last record runs past the end.
        qToLittleEndian<quint32>(quint32(cut.size()), cut.data());
        QTest::newRow("record past the end") << cut;

        QByteArray badMotion = Project(10, 12, LayerOf({100.0f}));
        // The motion layer's own length field no longer matches its record.
        const int motionData = badMotion.size() - LayerOf({100.0f}).size();
        qToLittleEndian<qint32>(7, badMotion.data() + motionData);
        QTest::newRow("damaged motion layer") << badMotion;

        QTest::newRow("shorter than the header") << good.left(10);
    }

    // A refused load keeps the project, scale, cells, motion layer object, current panel and
    // modified flag, and sets an error text.
    void refusedContainerKeepsTheOpenProject()
    {
        QFETCH(QByteArray, bad);
        Harness h;
        const QByteArray project = Project(20, 40, LayerOf({120.0f, 40.0f}));
        QVERIFY(h.load(project));
        h.editor->SetMotionModified(true);
        ILayerOptionHandler *panel = h.currentPanel();
        ILayerUI *motion = h.motion();

        QVERIFY(!h.load(bad));
        QVERIFY(!h.editor->GetLastLoadError().isEmpty());
        QCOMPARE(h.save(), project);
        QCOMPARE(h.manager()->GetTimeScale(), 20);
        QCOMPARE(h.manager()->GetCellCount(), 40);
        QCOMPARE(static_cast<ILayerUI *>(h.motion()), motion);
        QCOMPARE(h.currentPanel(), panel);
        QVERIFY(h.editor->IsMotionModified());
    }

    void tabTitleFollowsNameAndModifiedFlags()
    {
        Harness h;
        QVERIFY(!h.editor->IsMotionModified()); // no motion layer yet
        h.editor->SetMotionModified(true);      // nothing to set without a layer
        QCOMPARE(h.tabText(), QStringLiteral("untitled"));

        QVERIFY(h.load(QByteArray()));
        // The tab shows the file name and the tooltip the full path.
        h.editor->SetProjectName(QStringLiteral("/home/user/actions/dance.mvox"));
        QCOMPARE(h.tabText(), QStringLiteral("dance.mvox"));
        QCOMPARE(h.tabToolTip(), QStringLiteral("/home/user/actions/dance.mvox"));

        h.editor->SetMotionModified(true);
        QVERIFY(h.editor->IsMotionModified());
        // Either modified flag adds the asterisk; it disappears only when both are clear.
        QCOMPARE(h.tabText(), QStringLiteral("dance.mvox*"));
        h.editor->SetMotionModified(false);
        h.editor->SetMusicModified(true);
        QVERIFY(h.editor->IsMusicModified());
        QCOMPARE(h.tabText(), QStringLiteral("dance.mvox*"));
        h.editor->SetMusicModified(false);
        QCOMPARE(h.tabText(), QStringLiteral("dance.mvox"));

        // An empty name keeps the previous title.
        h.editor->SetProjectName(QString());
        QCOMPARE(h.tabText(), QStringLiteral("dance.mvox"));

        // An edit on a layer marks the project and the title follows.
        h.motion()->SetMotionModified(true);
        QCOMPARE(h.tabText(), QStringLiteral("dance.mvox*"));
        // Loading a project starts unmodified.
        QVERIFY(h.load(QByteArray()));
        QVERIFY(!h.editor->IsMotionModified());
        QCOMPARE(h.tabText(), QStringLiteral("dance.mvox"));
    }

    // Columns: the text, the characters searched for, case sensitivity, and the expected results
    // of IsDigitsOnly and ContainsAnyOf.
    void textChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("digitsOnly");
        QTest::addColumn<bool>("containsAny");
        // Empty text counts as digits only and contains none of the characters.
        QTest::newRow("empty") << QString() << QStringLiteral("a") << true << true << false;
        QTest::newRow("digits") << QStringLiteral("0123456789") << QStringLiteral("5") << true << true << true;
        QTest::newRow("letter after digits")
            << QStringLiteral("12a") << QStringLiteral("xyz") << true << false << false;
        // A CJK character is not a digit, and an empty character set matches nothing.
        QTest::newRow("non latin-1") << QStringLiteral("12\u4e00") << QString() << true << false << false;
        QTest::newRow("upper only, insensitive")
            << QStringLiteral("robot") << QStringLiteral("RB") << false << false << true;
        QTest::newRow("upper only, sensitive")
            << QStringLiteral("robot") << QStringLiteral("RB") << true << false << false;
    }

    void textChecks()
    {
        QFETCH(QString, text);
        QFETCH(QString, characters);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, digitsOnly);
        QFETCH(bool, containsAny);
        QCOMPARE(IsDigitsOnly(text), digitsOnly);
        QCOMPARE(ContainsAnyOf(text, characters, caseSensitive), containsAny);
    }

private:
    // Keeps the temporary home alive for the whole run.
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

QTEST_MAIN(TestMotionEditorFacade)
#include "tst_motioneditorfacade.moc"
