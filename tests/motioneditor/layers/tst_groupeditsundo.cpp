// Group edits of the motion layer against their undo steps, template drops
// at a time with template files written by the real template dock, and
// saving a group as a template through the dock.
#include "../editor/EditorTestKit.h"
#include "CConfigs.h"
#include "DialogCommandBox.h"
#include "GroupDialogRunner.h"
#include "KVXTreeWidget.h"
#include "KVXUndoRedoManager.h"
#include "TemplateStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QtTest>

using namespace editortest;

namespace {

// Lists each group's start time in layer order, so a whole layout can be checked with one
// QCOMPARE.
QList<float> Starts(const CActionBlockDataManager *manager)
{
    QList<float> starts;
    for (const CActionBlockGroupManager *group : manager->GetAllGroups())
        starts << group->GetStartTime();
    return starts;
}

int UndoSize()
{
    return KVXUndoRedoManager::getInstance()->getUndoListSize();
}

// Types text into the next dialog's name field and presses OK.
struct NameDialogScript
{
    // The runner fills whichever of the two name fields the dialog has, calls its OK slot and
    // returns the dialog's result, so the dialog never waits for a user.
    explicit NameDialogScript(const QString &text)
    {
        GroupDialogRunner::SetRunner([text](QDialog *dialog) {
            for (const char *name : {"lineEditDescription", "lineEditBlockName"}) {
                if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name)))
                    edit->setText(text);
            }
            QMetaObject::invokeMethod(dialog, "on_btnOK_clicked");
            return dialog->result();
        });
    }
    // Clears the runner when the script leaves scope, so later dialogs are not answered with this
    // text; callers wrap the edit in braces for this reason.
    ~NameDialogScript() { GroupDialogRunner::SetRunner({}); }
};

// A template of frames (ticks) as the dock's file holds it: GroupData bytes.
QByteArray TemplateBytes(const std::vector<float> &frames)
{
    // Two frames of 10 and 20 ticks make a 30-tick template; the stored description is replaced by
    // the name given at the drop, which the tests check.
    std::unique_ptr<CActionBlockGroupManager> group(MakeGroup(9, 700.0f, frames, QStringLiteral("stored")));
    return group->ToBytes();
}

enum Edit { eDeleteMiddle, ePasteAfterFirst, eMerge, eDropInside, eDropAfterAll, eInsertPose, eRename };

} // namespace

// Needed so Edit can be a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Edit)

class TestGroupEditsUndo : public QObject
{
    Q_OBJECT
private slots:
    // Made once and kept in m_home for every test function of the run.
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }
    // The undo manager is a process-wide singleton, so its lists are emptied after each test; the
    // custom template folder is wiped and recreated so the dock starts with no files.
    void cleanup()
    {
        KVXUndoRedoManager::getInstance()->clearAllList();
        QCoreApplication::sendPostedEvents();
        QDir(CConfigs::getLocalCusTemplateDir()).removeRecursively();
        QDir().mkpath(CConfigs::getLocalCusTemplateDir());
    }

    void eachEditIsOneUndoStep_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<float>>("starts");
        // Groups [0,100) [100,150) [150,220).
        QTest::newRow("delete the middle group") << eDeleteMiddle << QList<float>{0.0f, 100.0f};
        // The middle group (50 ticks) is copied first; pasting at tick 10, inside the first group,
        // puts the copy at 100 and pushes the old 100 and 150 starts to 150 and 200.
        QTest::newRow("paste after the first group") << ePasteAfterFirst << QList<float>{0.0f, 100.0f, 150.0f, 200.0f};
        // A click at 50 selects the first group and a shift-click at 200 extends the selection to
        // the third, so all three merge into one group starting at 0.
        QTest::newRow("merge all three") << eMerge << QList<float>{0.0f};
        // The 30-tick template dropped at tick 30 goes in after the first group, at 100, and
        // shifts the later starts by 30 to 130 and 180.
        QTest::newRow("template dropped inside the first group")
            << eDropInside << QList<float>{0.0f, 100.0f, 130.0f, 180.0f};
        QTest::newRow("template dropped after all groups")
            << eDropAfterAll << QList<float>{0.0f, 100.0f, 150.0f, 220.0f};
        // The pose group goes in at 100, before the group holding tick 120, and is 20 ticks long,
        // since the later starts move from 100 and 150 to 120 and 170.
        QTest::newRow("current pose before the middle group")
            << eInsertPose << QList<float>{0.0f, 100.0f, 120.0f, 170.0f};
        QTest::newRow("rename") << eRename << QList<float>{0.0f, 100.0f, 150.0f};
    }

    void eachEditIsOneUndoStep()
    {
        QFETCH(Edit, edit);
        QFETCH(QList<float>, starts);
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f, 70.0f}))));
        CUIMotionLayer *motion = h.motion();
        QByteArray tpl = TemplateBytes({10.0f, 20.0f});
        // The copy is made before the snapshot, so only the paste counts as the edit and as the
        // undo step.
        if (edit == ePasteAfterFirst) {
            motion->OnLButtonDown(120, 0, 0, 0.0f);
            motion->CopySelectedGroup();
        }
        const QByteArray before = h.motionData()->ToBytes();
        const int undo = UndoSize();
        switch (edit) {
        case eDeleteMiddle:
            motion->OnLButtonDown(120, 0, 0, 0.0f);
            motion->DeleteSelectedGroups(true);
            break;
        case ePasteAfterFirst:
            motion->PasteGroupAt(10);
            break;
        case eMerge:
            motion->OnLButtonDown(50, 0, 0, 0.0f);
            motion->OnShiftLButtonDown(200);
            motion->MergeSelectedGroups();
            break;
        case eDropInside:
            motion->AddGroupFromTemplate(tpl.data(), tpl.size(), 30, QStringLiteral("Bow"));
            break;
        case eDropAfterAll:
            motion->AddGroupFromTemplate(tpl.data(), tpl.size(), 5000, QStringLiteral("Bow"));
            break;
        case eInsertPose:
            motion->InsertCurrentPoseAt(120);
            break;
        case eRename: {
            NameDialogScript script(QStringLiteral("renamed"));
            // The script must exist before the action, because the dialog runs inside this call.
            motion->OnMenuAction(20, 120); // "modify the description"
            break;
        }
        }
        const QByteArray after = h.motionData()->ToBytes();
        QVERIFY(after != before);
        QCOMPARE(Starts(h.motionData()), starts);
        // Exactly one new undo step, whatever the edit.
        QCOMPARE(UndoSize(), undo + 1);
        QVERIFY(h.manager()->IsMotionModified());

        // Undo and redo must each restore the exact bytes; posted events are flushed first so that
        // work queued by the undo or redo has run before the comparison.
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.motionData()->ToBytes(), before);
        QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.motionData()->ToBytes(), after);
    }

    void templateDropAtATime_data()
    {
        QTest::addColumn<std::vector<float>>("layer");
        QTest::addColumn<int>("time");
        QTest::addColumn<QList<float>>("starts");
        QTest::addColumn<int>("newIndex");
        // The template is 30 ticks long.
        QTest::newRow("empty layer") << std::vector<float>{} << 40 << QList<float>{0.0f} << 0;
        QTest::newRow("inside the first group")
            << std::vector<float>{100.0f, 50.0f} << 0 << QList<float>{0.0f, 100.0f, 130.0f} << 1;
        // Tick 100 is where the first group ends, so it counts as inside the second group
        // [100,150); the template lands after that group, at 150, as index 2, and the last group
        // moves from 150 to 180.
        QTest::newRow("at a group's end: the next group")
            << std::vector<float>{100.0f, 50.0f, 20.0f} << 100 << QList<float>{0.0f, 100.0f, 150.0f, 180.0f} << 2;
        // Dropping inside the last group appends at its end (150), just like a drop past every
        // group.
        QTest::newRow("inside the last group")
            << std::vector<float>{100.0f, 50.0f} << 149 << QList<float>{0.0f, 100.0f, 150.0f} << 2;
        QTest::newRow("after all groups")
            << std::vector<float>{100.0f, 50.0f} << 900 << QList<float>{0.0f, 100.0f, 150.0f} << 2;
        // A negative time puts the template after the only group, at 100, not before tick 0.
        QTest::newRow("before the timeline") << std::vector<float>{100.0f} << -20 << QList<float>{0.0f, 100.0f} << 1;
    }

    void templateDropAtATime()
    {
        QFETCH(std::vector<float>, layer);
        QFETCH(int, time);
        QFETCH(QList<float>, starts);
        QFETCH(int, newIndex);
        // The template comes from a file the dock wrote.
        KVXTreeWidget dock;
        const QByteArray stored = TemplateBytes({10.0f, 20.0f});
        char *copy = new char[size_t(stored.size())];
        memcpy(copy, stored.constData(), size_t(stored.size()));
        // The dock writes the template file; the drop below uses the bytes read back from that
        // file, not the bytes built here.
        QVERIFY(dock.SaveToTemplate(copy, stored.size(), QStringLiteral("bow")));
        QByteArray data;
        QVERIFY(TemplateStore::Read(dock.CustomFiles().value(0), &data));

        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf(layer))));
        h.motion()->AddGroupFromTemplate(data.data(), data.size(), time, QStringLiteral("bow"));
        QCOMPARE(Starts(h.motionData()), starts);
        const CActionBlockGroupManager *added = h.motionData()->GetAt(newIndex);
        QCOMPARE(added->GetDescriptionText(), QStringLiteral("bow"));
        // 10 + 20 ticks from the template's two frames.
        QCOMPARE(added->GetEndTime() - added->GetStartTime(), 30.0f);
        QCOMPARE(added->GetActionCount(), 2);
        // Only the new group is left selected.
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{added->GetID()});
        // Ids stay unique in the layer.
        QSet<int> ids;
        for (const CActionBlockGroupManager *group : h.motionData()->GetAllGroups())
            ids.insert(group->GetID());
        // A set of the ids as large as the group count means no id occurs twice.
        QCOMPARE(ids.size(), h.motionData()->GetCount());
    }

    void damagedOrBlockedDropChangesNothing_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("damage");
        // damage: 0 none but a group preview runs, 1 cut short, 2 trailing bytes, 3 length field lies, 4 empty
        for (int time : {30, 900}) {
            const QString branch = time == 30 ? QStringLiteral("insert") : QStringLiteral("append");
            QTest::newRow(qPrintable(branch + QStringLiteral(", preview running"))) << time << 0;
            QTest::newRow(qPrintable(branch + QStringLiteral(", cut short"))) << time << 1;
            QTest::newRow(qPrintable(branch + QStringLiteral(", trailing bytes"))) << time << 2;
            QTest::newRow(qPrintable(branch + QStringLiteral(", length field"))) << time << 3;
            QTest::newRow(qPrintable(branch + QStringLiteral(", empty"))) << time << 4;
        }
    }

    void damagedOrBlockedDropChangesNothing()
    {
        QFETCH(int, time);
        QFETCH(int, damage);
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f}))));
        QByteArray bytes = TemplateBytes({10.0f, 20.0f});
        switch (damage) {
        case 0:
            // Nothing is damaged here; the drop is refused only because a preview is playing.
            h.motion()->SetPlaying(true);
            break;
        case 1:
            bytes.chop(7);
            break;
        case 2:
            bytes.append("junk", 4);
            break;
        case 3:
            // Raises the first byte by 8, where the row places the template's length field.
            bytes[0] = char(bytes[0] + 8);
            break;
        case 4:
            bytes.clear();
            break;
        }
        const QByteArray before = h.motionData()->ToBytes();
        const int undo = UndoSize();
        // An empty template is passed as a null pointer with size 0.
        h.motion()->AddGroupFromTemplate(bytes.isEmpty() ? nullptr : bytes.data(), bytes.size(), time,
                                         QStringLiteral("x"));
        // A refused drop leaves the data, the undo list and the modified flag exactly as they
        // were.
        QCOMPARE(h.motionData()->ToBytes(), before);
        QCOMPARE(UndoSize(), undo);
        QVERIFY(!h.manager()->IsMotionModified());
    }

    void saveAsTemplateThroughTheDock()
    {
        KVXTreeWidget dock;
        Harness h;
        // Ties the editor to this dock, so that saving a template reaches the dock's file list.
        h.editor->SetLibTreeNavigation(&dock);
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 50.0f}))));
        // Tick 120 selects the middle group, index 1, whose bytes are compared with the file
        // below.
        h.motion()->OnLButtonDown(120, 0, 0, 0.0f);
        {
            NameDialogScript script(QStringLiteral("wave"));
            h.motion()->SaveSelectedGroupAsTemplate();
        }
        // The path the store uses for the name "wave"; the dock's list must hold this one file and
        // nothing else.
        const QString path = TemplateStore::PathFor(CConfigs::getLocalCusTemplateDir(), QStringLiteral("wave"));
        QCOMPARE(dock.CustomFiles(), QStringList{path});
        QByteArray stored;
        QVERIFY(TemplateStore::Read(path, &stored));
        QCOMPARE(stored, h.motionData()->GetAt(1)->ToBytes());

        // The same name in other letters is refused; the file stays as it was.
        mirvo::test::ScriptedPrompts prompts;
        // The warning box is answered with OK; each prompt is recorded so its count and text can
        // be checked.
        prompts.answerButton(QMessageBox::Ok);
        // Tick 10 selects the first group, so the refused save would have written different bytes.
        h.motion()->OnLButtonDown(10, 0, 0, 0.0f);
        {
            NameDialogScript script(QStringLiteral("WAVE"));
            h.motion()->SaveSelectedGroupAsTemplate();
        }
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().text, QStringLiteral("The specified block name is existed!"));
        QCOMPARE(dock.CustomFiles(), QStringList{path});
        QByteArray again;
        QVERIFY(TemplateStore::Read(path, &again));
        // The file still holds the middle group's bytes from the first save.
        QCOMPARE(again, stored);
    }

private:
    // Kept alive until the test object goes away, so every test function runs under it.
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

QTEST_MAIN(TestGroupEditsUndo)
#include "tst_groupeditsundo.moc"
