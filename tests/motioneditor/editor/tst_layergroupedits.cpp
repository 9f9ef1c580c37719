// Selection, timeline length and the group edits of the layers, on a
// connected editor with the real data layer.
#include "CConfigs.h"
#include "DialogBlockDescription.h"
#include "DialogCommandBox.h"
#include "EditorTestKit.h"
#include "GroupCopyFormat.h"
#include "GroupDialogRunner.h"
#include "ILibTreeNavigation.h"
#include "KVXUndoRedoManager.h"
#include "TemplateStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

using namespace editortest;

// Registers std::vector<float> with the meta-type system, so that it can be stored in a QVariant,
// as QTest data columns require.
Q_DECLARE_METATYPE(std::vector<float>)

namespace {

// Stands in for the template library dock and records what the editor asks it to save. The other
// interface calls report success and do nothing.
class FakeTemplateDock : public ILibTreeNavigation
{
public:
    bool SaveToTemplate(char *data, int len, QString name) override
    {
        // Keeps each requested name in order, so a test can check both how many saves happened and
        // what they were named.
        saved << name;
        bytes = QByteArray(data, len);
        // The buffer is freed with delete[] here, so the editor must hand over a new[] allocation
        // and must not use it after the call.
        delete[] data;
        return true;
    }
    bool Connect(QWidget *) override { return true; }
    void Disconnect() override {}
    QWidget *GetWidget() override { return nullptr; }
    void SetNavigationEvent(void *) override {}

    QStringList saved;
    QByteArray bytes;
};

// Answers the next dialog by typing text into its name field and pressing OK
// (or Cancel), and counts the dialogs shown.
struct DialogScript
{
    // Installs a runner that stands in for exec(). It fills whichever name field the dialog has
    // and remembers the start-time text that was shown. It then calls the OK or Cancel slot by
    // name and returns the dialog's resulting code. The lambda captures this, so the script must
    // stay alive while any dialog can appear.
    explicit DialogScript(const QString &text, bool accept = true)
    {
        GroupDialogRunner::SetRunner([this, text, accept](QDialog *dialog) {
            ++shown;
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDescription")))
                edit->setText(text);
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditBlockName")))
                edit->setText(text);
            if (auto *start = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditStartime")))
                shownStart = start->text();
            QMetaObject::invokeMethod(dialog, accept ? "on_btnOK_clicked" : "on_btnCancel_clicked");
            // result() is read after the slot has run, so it holds the code that the slot's accept
            // or reject set.
            return dialog->result();
        });
    }
    // Clearing the runner stops a later dialog from reaching a destroyed script. This is why the
    // tests put their scripts in their own braces.
    ~DialogScript() { GroupDialogRunner::SetRunner({}); }
    int shown = 0;
    QString shownStart;
};

// Reads the selection as the data model records it, in the order getGroupIDSelected returns it,
// for comparison with the layer's SelectedGroups().
QList<int> Marks(const CActionBlockDataManager *manager)
{
    QList<int> marks;
    for (int id : manager->getGroupIDSelected())
        marks << id;
    return marks;
}

// Collects each group's start time in manager order; the edit tests use it to check how later
// groups were shifted.
QList<float> Starts(const CActionBlockDataManager *manager)
{
    QList<float> starts;
    for (const CActionBlockGroupManager *group : manager->GetAllGroups())
        starts << group->GetStartTime();
    return starts;
}

// The undo stack is a process-wide singleton. The tests therefore compare sizes before and after
// an edit, and cleanup() empties it between tests.
int UndoSize()
{
    return KVXUndoRedoManager::getInstance()->getUndoListSize();
}

} // namespace

class TestLayerGroupEdits : public QObject
{
    Q_OBJECT
private slots:
    // Created once for the whole run and held in m_home until the test object is destroyed.
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }
    // Runs after every test. It empties the shared undo list and deletes the custom template
    // folder, so the Wave.tpl made by saveAsTemplate cannot carry over.
    void cleanup()
    {
        KVXUndoRedoManager::getInstance()->clearAllList();
        QDir(CConfigs::getLocalCusTemplateDir()).removeRecursively();
    }

    // With time scale 10, the expected counts follow ceil(end / 100) + 5. So 2050 gives 21 + 5 =
    // 26, 2000 gives 20 + 5 = 25, and 1 gives 1 + 5 = 6.
    void cellCountCoversTheLongestLayer_data()
    {
        QTest::addColumn<float>("end");
        QTest::addColumn<int>("cells");
        QTest::newRow("2050 ticks") << 2050.0f << 26;
        QTest::newRow("2000 ticks") << 2000.0f << 25;
        QTest::newRow("1 tick") << 1.0f << 6;
    }

    void cellCountCoversTheLongestLayer()
    {
        QFETCH(float, end);
        QFETCH(int, cells);
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({end}))));
        CActionBlockGroupManager *group = h.motionData()->GetAt(0);
        h.motion()->ChangeGroupEndTime(group->GetID(), group->GetAt(0)->GetID(), 0.0f);
        QCOMPARE(h.manager()->GetCellCount(), cells);
        QCOMPARE(h.timeline()->GetTotalLength(), qMax(cells, 10)); // the timeline only grows
    }

    // The cell count follows the longest layer. With a 2050-tick music group it stays at 26 after
    // the only motion group is deleted. With no music it drops to 0 + 5 = 5, and the selection and
    // the panel's current group (-1) are cleared.
    void deletingTheOnlyGroupKeepsTheLongerLayer()
    {
        Harness h;
        CActionBlockDataManager music;
        music.AddLayerBlock(MakeGroup(1, 0.0f, {2050.0f}));
        QVERIFY(h.load(Project(10, 10, LayerOf({300.0f}), music.ToBytes())));
        // A click at 10 selects the single group before it is deleted.
        h.motion()->OnLButtonDown(10, 0, 0, 0.0f);
        h.motion()->DeleteSelectedGroups(true);
        QCOMPARE(h.manager()->GetCellCount(), 26);

        QVERIFY(h.load(Project(10, 10, LayerOf({300.0f}))));
        h.motion()->OnLButtonDown(10, 0, 0, 0.0f);
        h.motion()->DeleteSelectedGroups(true);
        QCOMPARE(h.manager()->GetCellCount(), 5);
        QVERIFY(h.motion()->SelectedGroups().isEmpty());
        QCOMPARE(h.motionPanel()->CurrentGroupId(), -1);
    }

    void shiftClickExtendsTheSelection_data()
    {
        QTest::addColumn<int>("shiftAt");
        QTest::addColumn<QList<int>>("selected");
        // Groups 1..4 at [0,100) [100,200) [200,300) [300,400); group 2 clicked first.
        QTest::newRow("after the group: starts in [s, t]") << 350 << QList<int>{2, 3, 4};
        // With group 2 spanning [100, 200), the rows show the rule. After it, groups starting in
        // [100, 350] are taken (2, 3, 4). Before it, groups ending in [50, 200] are taken (1, 2).
        QTest::newRow("before the group: ends in [t, e]") << 50 << QList<int>{1, 2};
        QTest::newRow("inside the group") << 180 << QList<int>{2};
        // 200 is group 3's start, since a group's end belongs to the next group. The expected
        // selection is group 3 alone, not groups 2 and 3.
        QTest::newRow("at its end: the next group") << 200 << QList<int>{3};
    }

    void shiftClickExtendsTheSelection()
    {
        QFETCH(int, shiftAt);
        QFETCH(QList<int>, selected);
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 100.0f, 100.0f, 100.0f}))));
        // The plain click at 150 makes group 2 the anchor for the shift-click.
        h.motion()->OnLButtonDown(150, 0, 0, 0.0f);
        h.motion()->OnShiftLButtonDown(shiftAt);
        QCOMPARE(h.motion()->SelectedGroups(), selected);
        QCOMPARE(Marks(h.motionData()), selected); // the model's marks show the same selection
    }

    void clickSelectsOneGroupAndClearingClearsTheMarks()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 100.0f, 100.0f}))));
        CUIMotionLayer *motion = h.motion();
        motion->OnLButtonDown(50, 0, 0, 0.0f);
        motion->OnLButtonDown(100, 0, 0, 0.0f); // a group's end belongs to the next group
        QCOMPARE(motion->SelectedGroups(), QList<int>{2});
        QCOMPARE(Marks(h.motionData()), QList<int>{2}); // the earlier click left no mark behind
        QCOMPARE(h.motionPanel()->CurrentGroupId(), 2);
        QCOMPARE(h.musicPanel()->GetCurrentTime(), 100);

        motion->ClearSelectedGroups();
        // With nothing selected, shift-clicks at 150 and 160 both land in group 2 and select only
        // that group.
        motion->OnShiftLButtonDown(150);
        motion->OnShiftLButtonDown(160);
        QCOMPARE(motion->SelectedGroups(), QList<int>{2});
        motion->ClearSelectedGroups();
        QVERIFY(motion->SelectedGroups().isEmpty());
        QVERIFY(Marks(h.motionData()).isEmpty());
    }

    void menuSelectsTheGroupUnderTheMenu()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 100.0f}))));
        const QByteArray before = h.motionData()->ToBytes();
        // The menu action must select the group under it, at 150, which is group 2. The serialized
        // data must stay byte-for-byte the same.
        h.motion()->OnMenuAction(4, 150);
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{2});
        QCOMPARE(h.motionData()->ToBytes(), before);
    }

    void addFrameAsNewGroup_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<float>("length");
        // One group [0, 100); time scale 10.
        QTest::newRow("50 ticks after the end") << 150 << 50.0f;
        // At time scale 10, 5 ticks is 50 ms, raised to the 200 ms floor, which is 20 ticks. 70000
        // ticks would be 700000 ms, cut to 600000 ms, which is 60000 ticks.
        QTest::newRow("5 ticks: at least 200 ms") << 105 << 20.0f;
        QTest::newRow("70000 ticks: at most 600000 ms") << 70100 << 60000.0f;
        // A cursor inside the existing group adds nothing and does not mark the motion as
        // modified.
        QTest::newRow("cursor before the end: dropped") << 50 << 0.0f;
    }

    void addFrameAsNewGroup()
    {
        QFETCH(int, cursor);
        QFETCH(float, length);
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f}))));
        h.timeline()->SetCursorTicks(cursor);
        // Group id -1 with the final true asks for a new group after the last one. The frame given
        // with length 0 gets its length from the distance to the cursor, and the group gets the
        // name "new".
        h.motion()->AddFrame(-1, MakeFrame(0.0f), QStringLiteral("new"), true);
        if (length == 0.0f) {
            QCOMPARE(h.motionData()->GetCount(), 1);
            QVERIFY(!h.manager()->IsMotionModified());
            return;
        }
        QCOMPARE(h.motionData()->GetCount(), 2);
        const CActionBlockGroupManager *added = h.motionData()->GetAt(1);
        QCOMPARE(added->GetStartTime(), 100.0f);
        QCOMPARE(added->GetEndTime(), 100.0f + length);
        QCOMPARE(added->GetDescriptionText(), QStringLiteral("new"));
        QCOMPARE(added->ExtBlockData(), QByteArray("motion"));
        QCOMPARE(added->GetAt(0)->GetAllTime(), length);
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{added->GetID()});
        QVERIFY(h.manager()->IsMotionModified());
    }

    void addFrameToAGroupMovesTheLaterGroups()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f}))));
        // Adding a 30-tick frame to group 1 makes it 130 ticks long, so group 2 moves from 100 to
        // 130.
        h.motion()->AddFrame(1, MakeFrame(30.0f), QString(), false);
        QCOMPARE(h.motionData()->GetAt(0)->GetActionCount(), 2);
        QCOMPARE(Starts(h.motionData()), (QList<float>{0.0f, 130.0f}));
        h.motion()->AddFrame(99, MakeFrame(30.0f), QString(), false); // no such group: dropped
        QCOMPARE(Starts(h.motionData()), (QList<float>{0.0f, 130.0f}));
    }

    void deleteTheMiddleGroupSelectsTheNextOne()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 150.0f, 50.0f}))));
        // The click at 120 selects group 2, which the menu action then deletes. Group 3 closes the
        // gap and starts at 100.
        h.motion()->OnLButtonDown(120, 0, 0, 0.0f);
        const int undo = UndoSize();
        h.motion()->OnMenuAction(15, 120);
        QCOMPARE(h.motionData()->GetCount(), 2);
        const CActionBlockGroupManager *third = h.motionData()->GetAt(1);
        QCOMPARE(third->GetID(), 3);
        QCOMPARE(third->GetStartTime(), 100.0f);
        QCOMPARE(third->GetEndTime(), 150.0f);
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{3});
        QCOMPARE(h.timeline()->GetCurrentGroupId(), 3);
        QCOMPARE(UndoSize(), undo + 1);
    }

    void cutLeavesACopyAndOneUndoStep()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 60.0f}))));
        const int undo = UndoSize();
        // Cutting group 1 leaves group 2, 60 ticks long, as the only group. The copy buffer's
        // layer type is 1, the same index the harness uses for the motion layer.
        h.motion()->OnMenuAction(14, 30);
        QCOMPARE(h.motionData()->GetCount(), 1);
        QCOMPARE(UndoSize(), undo + 1);
        const QByteArray copy = h.motion()->GroupCopyBuffer()->data(QStringLiteral("GroupCopyData"));
        QCOMPARE(GroupCopyFormat::LayerTypeOf(copy), 1);

        // Pasting the cut group twice (time on the last group) appends two copies with their own ids.
        h.motion()->OnMenuAction(13, 10);
        // Each paste on the last group appends a 100-tick copy, at 60 and then at 160. Each copy
        // gets a fresh id, and each paste adds its own undo step.
        h.motion()->OnMenuAction(13, 10);
        QCOMPARE(h.motionData()->GetCount(), 3);
        QCOMPARE(Starts(h.motionData()), (QList<float>{0.0f, 60.0f, 160.0f}));
        QVERIFY(h.motionData()->GetAt(1)->GetID() != h.motionData()->GetAt(2)->GetID());
        QCOMPARE(UndoSize(), undo + 3);
    }

    void pasteOnAMiddleGroupGoesRightAfterIt()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f, 70.0f}))));
        // Pasting after group 1 inserts the 50-tick copy at 100 and pushes groups 2 and 3 to 150
        // and 200.
        h.motion()->OnMenuAction(12, 120); // copy group 2 (50 ticks)
        h.motion()->OnMenuAction(13, 10);  // paste on group 1
        QCOMPARE(Starts(h.motionData()), (QList<float>{0.0f, 100.0f, 150.0f, 200.0f}));
        QCOMPARE(h.motionData()->GetAt(1)->GetEndTime(), 150.0f);
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{h.motionData()->GetAt(1)->GetID()});
    }

    void pasteOfAnotherLayersCopyDoesNothing()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f}))));
        CActionBlockGroupManager *group = MakeGroup(5, 0.0f, {40.0f});
        // The copy is encoded with layer type 4, which is the music layer's index in the harness,
        // so the motion layer must ignore it and record no undo step.
        h.motion()->GroupCopyBuffer()->setData(QStringLiteral("GroupCopyData"), GroupCopyFormat::Encode(4, *group));
        // Encode takes the group by reference, and MakeGroup's heap object belongs to the test, so
        // it is freed here.
        delete group;
        const int undo = UndoSize();
        h.motion()->PasteGroup(10);
        QCOMPARE(h.motionData()->GetCount(), 1);
        QCOMPARE(UndoSize(), undo);
    }

    void mergeKeepsTheFirstGroup()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f, 70.0f, 30.0f}))));
        h.motion()->OnLButtonDown(50, 0, 0, 0.0f);
        // The shift-click at 200 takes the groups starting in [0, 200], which are 1, 2 and 3. The
        // merged group keeps id 1 and the frames 100, 50 and 70, so it ends at 220.
        h.motion()->OnShiftLButtonDown(200); // groups 1, 2, 3
        h.motion()->MergeSelectedGroups();
        QCOMPARE(h.motionData()->GetCount(), 2);
        const CActionBlockGroupManager *merged = h.motionData()->GetAt(0);
        QCOMPARE(merged->GetID(), 1);
        QCOMPARE(merged->GetActionCount(), 3);
        QCOMPARE(merged->GetAt(1)->GetAllTime(), 50.0f);
        QCOMPARE(merged->GetAt(2)->GetAllTime(), 70.0f);
        QCOMPARE(merged->GetEndTime(), 220.0f);
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{1});
        QCOMPARE(Marks(h.motionData()), QList<int>{1});
    }

    void renameIsOneUndoStep()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f}))));
        const int undo = UndoSize();
        {
            DialogScript script(QStringLiteral("Wave hello"));
            h.motion()->OnMenuAction(20, 120);
            QCOMPARE(script.shown, 1);
            // The dialog shows group 2's start of 100 ticks times time scale 10, which is 1000.
            QCOMPARE(script.shownStart, QStringLiteral("1000"));
        }
        QCOMPARE(h.motionData()->GetAt(1)->GetDescriptionText(), QStringLiteral("Wave hello"));
        QVERIFY(h.manager()->IsMotionModified());
        QCOMPARE(UndoSize(), undo + 1);

        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        // The renamed text is checked only after posted events are flushed. Undo must restore G2,
        // the default name MakeGroup gave.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.motionData()->GetAt(1)->GetDescriptionText(), QStringLiteral("G2"));
    }

    void renameRefusesAnEmptyNameAndWaitsForPreview()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f}))));
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        const int undo = UndoSize();
        {
            DialogScript script{QString()};
            // An empty name must raise exactly one warning, with this exact text, and leave the
            // name and the undo stack unchanged.
            h.motion()->ShowGroupDescription(10);
            QCOMPARE(script.shown, 1);
        }
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().text, QStringLiteral("the name of the bolck can't be empty!"));
        QCOMPARE(h.motionData()->GetAt(0)->GetDescriptionText(), QStringLiteral("G1"));
        QCOMPARE(UndoSize(), undo);

        DialogScript script(QStringLiteral("x"));
        // While playing, the rename menu action must not open the dialog at all.
        h.motion()->SetPlaying(true);
        h.motion()->OnMenuAction(20, 10);
        QCOMPARE(script.shown, 0);
    }

    void saveAsTemplate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        QTest::newRow("accepted") << QStringLiteral("Motion") << QString();
        QTest::newRow("motion") << QStringLiteral("motion")
                                << QStringLiteral("Can't name the new block as motion.abc!");
        QTest::newRow("empty") << QString() << QStringLiteral("The name of the block cant not be empty!");
        // Wave.tpl exists on disk, so "wave" must collide regardless of case. "Motion" passes
        // while "motion" is refused, so that check is case-sensitive.
        QTest::newRow("exists, other case")
            << QStringLiteral("wave") << QStringLiteral("The specified block name is existed!");
        QTest::newRow("leaves the folder") << QStringLiteral("../evil") << TemplateStore::InvalidNameMessage();
    }

    void saveAsTemplate()
    {
        QFETCH(QString, name);
        QFETCH(QString, warning);
        const QString folder = CConfigs::getLocalCusTemplateDir();
        QDir().mkpath(folder);
        // An empty file is enough for the name collision check.
        QFile existing(folder + QStringLiteral("/Wave.tpl"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        Harness h;
        FakeTemplateDock dock;
        h.editor->SetLibTreeNavigation(&dock);
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f})))); // the dock reaches the new motion layer too
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        DialogScript script(name);
        h.motion()->OnMenuAction(19, 10);
        QCOMPARE(script.shown, 1);
        if (warning.isEmpty()) {
            QCOMPARE(dock.saved, QStringList{name});
            // The dock must receive exactly the serialized bytes of the group under the menu.
            QCOMPARE(dock.bytes, h.motionData()->GetAt(0)->ToBytes());
            QVERIFY(prompts.calls().isEmpty());
        } else {
            QVERIFY(dock.saved.isEmpty());
            QCOMPARE(prompts.calls().size(), 1);
            QCOMPARE(prompts.calls().first().text, warning);
        }
    }

    void templateDrop_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<QList<float>>("starts");
        QTest::addColumn<int>("newIndex");
        // Groups [0,100) [100,150); the template is 40 ticks long.
        QTest::newRow("inside the first group") << 30 << QList<float>{0.0f, 100.0f, 140.0f} << 1;
        QTest::newRow("inside the last group") << 120 << QList<float>{0.0f, 100.0f, 150.0f} << 2;
        QTest::newRow("after all groups") << 900 << QList<float>{0.0f, 100.0f, 150.0f} << 2;
    }

    void templateDrop()
    {
        QFETCH(int, time);
        QFETCH(QList<float>, starts);
        QFETCH(int, newIndex);
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f}))));
        CActionBlockGroupManager *tpl = MakeGroup(1, 500.0f, {15.0f, 25.0f}, QStringLiteral("stored"));
        QByteArray bytes = tpl->ToBytes();
        delete tpl;
        const int undo = UndoSize();
        // The dropped group takes the given name "Bow" rather than its stored "stored", and keeps
        // only its 40-tick length, not its stored start of 500.
        h.music()->OnTemplateDropped(bytes.data(), bytes.size(), time, QStringLiteral("Bow"));
        QCOMPARE(Starts(h.motionData()), starts);
        const CActionBlockGroupManager *added = h.motionData()->GetAt(newIndex);
        QCOMPARE(added->GetDescriptionText(), QStringLiteral("Bow"));
        QCOMPARE(added->GetEndTime() - added->GetStartTime(), 40.0f);
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{added->GetID()});
        QCOMPARE(UndoSize(), undo + 1);
        QVERIFY(h.manager()->IsMotionModified());
    }

    void damagedTemplateDropChangesNothing()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f}))));
        // A buffer that is not a serialized group; dropping it must leave the groups, the undo
        // stack and the modified flag untouched.
        QByteArray junk("\x10\x00\x00\x00garbage!", 12);
        const int undo = UndoSize();
        h.music()->OnTemplateDropped(junk.data(), junk.size(), 10, QStringLiteral("x"));
        QCOMPARE(h.motionData()->GetCount(), 1);
        QCOMPARE(UndoSize(), undo);
        QVERIFY(!h.manager()->IsMotionModified());
    }

    void currentPoseBecomesAGroupBeforeTheGroupUnderTheMenu()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f}))));
        h.view.setStartPose(mirvo::test::FakeRobot3DView::UniformPose(45));
        const int undo = UndoSize();
        // At 120, inside group 2, a 20-tick group with the view's start pose goes in at 100, and
        // group 2 moves to 120. Motor 3 carries the 45 degrees set on the view.
        h.motion()->OnMenuAction(18, 120);
        QCOMPARE(h.motionData()->GetCount(), 3);
        QCOMPARE(Starts(h.motionData()), (QList<float>{0.0f, 100.0f, 120.0f}));
        const CActionBlockGroupManager *inserted = h.motionData()->GetAt(1);
        QCOMPARE(inserted->GetAt(0)->GetMotorAngle(3), 45);
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{inserted->GetID()});
        QCOMPARE(UndoSize(), undo + 1);
    }

    void currentGroupFrameMovesTheCursor()
    {
        Harness h;
        CActionBlockDataManager motion;
        motion.AddLayerBlock(MakeGroup(1, 0.0f, {100.0f}));
        motion.AddLayerBlock(MakeGroup(2, 100.0f, {10.0f, 20.0f, 30.0f}));
        QVERIFY(h.load(Project(10, 10, motion.ToBytes())));
        h.timeline()->SetCursorTicks(7);
        // This call leaves the cursor at 7. For (2, 2), the expected 130 is group 2's start of 100
        // plus its first two frames, 10 + 20.
        h.motion()->SetCurrentGroupFrame(0, 0);
        QCOMPARE(h.musicPanel()->GetCurrentTime(), 7);
        h.motion()->SetCurrentGroupFrame(2, 2);
        QCOMPARE(h.musicPanel()->GetCurrentTime(), 130);
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{2});
    }

    void musicChangeWithoutMusicGroups()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f}))));
        // A music change with no music groups still marks the motion as modified, but selects
        // nothing and leaves the motion groups as they are.
        h.music()->OnMusicChanged();
        QVERIFY(h.manager()->IsMotionModified());
        QVERIFY(h.music()->SelectedGroups().isEmpty());
        QCOMPARE(h.motionData()->GetCount(), 1);
    }

private:
    // Keeps the temporary home alive for every test in the run.
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

// QTEST_MAIN builds the application that the widgets need. The .moc include is needed because this
// Q_OBJECT class is declared in the .cpp.
QTEST_MAIN(TestLayerGroupEdits)
#include "tst_layergroupedits.moc"
