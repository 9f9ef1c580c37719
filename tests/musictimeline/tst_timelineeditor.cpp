// The timeline view inside the running editor core: template drops land at
// the time under the pointer at every zoom, damaged drops change nothing,
// and the context menus' group edits reach the motion layer.
#include "../motioneditor/editor/EditorTestKit.h"
#include "MP3Widget.h"
#include "TemplateFileFormat.h"
#include "TestSupport.h"
#include "TimelineTestKit.h"

#include <QMimeData>
#include <QtTest>

using namespace editortest;
using timelinetest::MenuScript;

namespace {

// Start times in the order GetAllGroups returns the groups.
QList<float> Starts(const CActionBlockDataManager *data)
{
    QList<float> starts;
    for (const CActionBlockGroupManager *group : data->GetAllGroups())
        starts << group->GetStartTime();
    return starts;
}

// Sends a template drop whose payload is under the "TemplateAction" format and whose name is in
// the text; y lies 5 px below the ruler and wave area, on the group row.
void Drop(MP3Widget *view, const QByteArray &data, const QString &name, int x)
{
    QMimeData mime;
    mime.setData(QStringLiteral("TemplateAction"), data);
    mime.setText(name);
    const QPoint at(x, view->GetRulerHeight() + view->GetWaveAreaHeight() + 5);
    // A copy action with the left button, as a drag from the template list would deliver it.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Delivered to the view itself, as the drag manager does at the pointer.
    static_cast<QObject *>(view)->event(&drop);
}

} // namespace

class TestTimelineEditor : public QObject
{
    Q_OBJECT
private:
    // Held as a member so it lasts across every test slot of this object.
    mirvo::test::TempHome m_home;

private slots:
    void templateDropLandsAtThePointer_data()
    {
        QTest::addColumn<int>("zoom");
        // One row for each zoom index from 0 to 8.
        for (int z = 0; z < 9; ++z)
            QTest::addRow("zoom %d", z) << z;
    }

    void templateDropLandsAtThePointer()
    {
        QFETCH(int, zoom);
        Harness h;
        // Three groups of 1000 s each; the drop falls on the second one.
        QVERIFY(h.load(Project(10, 10, LayerOf({100000.0f, 100000.0f, 100000.0f}))));
        MP3Widget *view = h.timeline();
        view->SetZoomIndex(zoom);
        // The pixel position of 1500 s from the start at this zoom, before any scrolling.
        const double absolute = 1500000.0 * view->GetPixelsPerMs(); // 1500 s
        // Scrolls in 100-px steps to one step short of the target, so the drop x stays inside the
        // view; for example, an absolute position of 1234 px gives first 11, a scroll value of
        // 1100 and a drop x of 134. At coarse zooms it clamps to 0 and x is the absolute position.
        const int first = qMax(0, int(absolute) / 100 - 1);
        view->OnScrollBarValueChanged(first * 100);
        // The scoped pointer owns the template group only long enough to encode it.
        const QScopedPointer<CActionBlockGroupManager> dropped(MakeGroup(9, 0.0f, {40.0f}, QStringLiteral("wave")));
        Drop(view, TemplateFileFormat::EncodeTemplateAction(*dropped), QStringLiteral("wave"),
             int(absolute) - first * 100);
        // Inserted after the group under the pointer; the third group moves on.
        QCOMPARE(Starts(h.motionData()), (QList<float>{0.0f, 100000.0f, 200000.0f, 200040.0f}));
        // Index 2 is the inserted group, carrying the dropped name.
        QCOMPARE(h.motionData()->GetAt(2)->GetDescriptionText(), QStringLiteral("wave"));
    }

    void damagedDropChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QScopedPointer<CActionBlockGroupManager> group(MakeGroup(9, 0.0f, {40.0f}));
        const QByteArray sound = TemplateFileFormat::EncodeTemplateAction(*group);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << sound.left(sound.size() - 3);
        // A full template file is a different encoding from a single dragged action, and the drop
        // must refuse it.
        QTest::newRow("a whole template file") << TemplateFileFormat::Encode(*group);
        QByteArray wrongLength = sound;
        // Bumping the first byte, which the row names as the length field, makes the stated length
        // disagree with the data.
        wrongLength[0] = char(wrongLength[0] + 1);
        QTest::newRow("wrong length field") << wrongLength;
    }

    void damagedDropChangesNothing()
    {
        QFETCH(QByteArray, data);
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 100.0f}))));
        // A byte snapshot of the whole motion data, so any change at all fails the test.
        const QByteArray before = h.motionData()->ToBytes();
        Drop(h.timeline(), data, QStringLiteral("bad"), 50);
        QCOMPARE(h.motionData()->ToBytes(), before);
        // A refused drop must also leave the modified flag unset.
        QVERIFY(!h.manager()->IsMotionModified());
    }

    void groupMenuEditsTheMotionLayer()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 100.0f, 100.0f}))));
        MP3Widget *view = h.timeline();
        MenuScript script;
        // The script's runner replaces the real popup and triggers the item whose text is in
        // script.choose.
        view->SetMenuRunner(script.runner());
        const int row = view->GetRulerHeight() + view->GetWaveAreaHeight() + 5;

        script.choose = QStringLiteral("Delete");
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, QPoint(150, row)); // on group 2
        QCOMPARE(h.motionData()->GetCount(), 2);
        // After the delete, the old third group moves back to start at 100.
        QCOMPARE(Starts(h.motionData()), (QList<float>{0.0f, 100.0f}));

        script.choose = QStringLiteral("Copy");
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, QPoint(50, row));
        script.choose = QStringLiteral("Paste");
        // Copying group 1 and pasting onto group 2 brings the count back to 3 and marks the motion
        // as modified.
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, QPoint(150, row));
        QCOMPARE(h.motionData()->GetCount(), 3);
        QVERIFY(h.manager()->IsMotionModified());
    }

    void clickSelectsAndShiftClickExtends()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 100.0f, 100.0f, 100.0f}))));
        MP3Widget *view = h.timeline();
        view->resize(900, view->height());
        // A left click 20 px below the ruler selects the group under x and moves the music cursor
        // to the time under x.
        const int y = view->GetRulerHeight() + 20;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(150, y));
        QCOMPARE(h.motion()->SelectedGroups(), QList<int>{2});
        QCOMPARE(h.musicPanel()->GetCurrentTime(), 150);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(350, y));
        // Shift extends the selection from the selected group 2 through group 4, including group
        // 3.
        QCOMPARE(h.motion()->SelectedGroups(), (QList<int>{2, 3, 4}));
        for (int id : {2, 3, 4})
            QVERIFY(view->GetActionLayer()->IsHighlighted(id));
    }

    void ctrlClickAddsToTheSelectionForAMerge()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 10, LayerOf({100.0f, 100.0f, 100.0f, 100.0f}))));
        MP3Widget *view = h.timeline();
        view->resize(900, view->height());
        const int y = view->GetRulerHeight() + 20;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(50, y));
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, QPoint(250, y));
        // Ctrl adds group 3 without group 2, so the selection need not be contiguous.
        QCOMPARE(h.motion()->SelectedGroups(), (QList<int>{1, 3}));
        for (int id : {1, 3})
            QVERIFY(view->GetActionLayer()->IsHighlighted(id));
        // The group menu now offers the merge of the selected groups.
        MenuScript script;
        view->SetMenuRunner(script.runner());
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier,
                          QPoint(250, view->GetRulerHeight() + view->GetWaveAreaHeight() + 5));
        // script.enabled lists the items the menu showed as enabled; this first right click
        // chooses nothing.
        QVERIFY(script.enabled.contains(QStringLiteral("Merge Group")));
        QCOMPARE(h.motion()->SelectedGroups(), (QList<int>{1, 3})); // the right click kept them
        script.choose = QStringLiteral("Merge Group");
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier,
                          QPoint(250, view->GetRulerHeight() + view->GetWaveAreaHeight() + 5));
        // Merging two of the four groups leaves three.
        QCOMPARE(h.motionData()->GetCount(), 3);
    }
};

QTEST_MAIN(TestTimelineEditor)
#include "tst_timelineeditor.moc"
