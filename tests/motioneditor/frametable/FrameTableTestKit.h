#pragma once
// The frame table inside the real editor: builders of groups with frames of
// chosen times and poses, a 3D view that also records the poses put without
// smoothing, and a few shortcuts to the table and the undo list.
#include "../editor/EditorTestKit.h"
#include "CConfigs.h"
#include "COptionsMotionWidget.h"
#include "KVXUndoRedoManager.h"
#include "MotorDataBuffer.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QObject>
#include <QTableWidget>
#include <memory>
#include <vector>

namespace frametabletest {

using mirvo::test::FakeRobot3DView;

struct FrameDef
{
    float runTicks;
    float allTicks;
    QByteArray pose = FakeRobot3DView::UniformPose(90);
    QString description = QStringLiteral("Action");
};

inline CActionBlockGroupManager *BuildGroup(int id, float start, const std::vector<FrameDef> &frames,
                                            const QByteArray &tag = QByteArrayLiteral("motion"))
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(id);
    group->SetDescription(QStringLiteral("G%1").arg(id));
    group->SetExtBlockData(tag.size(), tag.constData());
    group->SetStartTime(start);
    for (const FrameDef &def : frames) {
        auto *frame = new CActionBlockData;
        frame->SetDescription(def.description);
        frame->SetRunTime(def.runTicks);
        frame->SetAllTime(def.allTicks);
        frame->SetExtBlockData(def.pose.size(), def.pose.constData());
        group->AddLayerBlock(frame);
    }
    group->RecalculateTime();
    return group;
}

// Groups laid end to end from 0, ids 1, 2, ...
inline QByteArray LayerOfGroups(const std::vector<std::vector<FrameDef>> &groups,
                                const std::vector<QByteArray> &tags = {})
{
    CActionBlockDataManager manager;
    float start = 0.0f;
    int id = 1;
    for (size_t i = 0; i < groups.size(); ++i) {
        CActionBlockGroupManager *group =
            BuildGroup(id++, start, groups[i], i < tags.size() ? tags[i] : QByteArrayLiteral("motion"));
        start = group->GetEndTime();
        manager.AddLayerBlock(group);
    }
    return manager.ToBytes();
}

// A fake view that also keeps the poses put at once (the row header preview).
class PreviewRecordingView : public FakeRobot3DView
{
public:
    void SetMotorDatasManual(char *data, int length, int time) override
    {
        manual << QByteArray(data, length);
        manualTimes << time;
    }
    QList<QByteArray> manual;
    QList<int> manualTimes;
};

class Editor
{
public:
    Editor() { KVXUndoRedoManager::getInstance()->clearAllList(); }

    bool load(const QByteArray &layer, int timeScale = 10)
    {
        const bool ok = h.load(editortest::Project(timeScale, 20, layer));
        h.motionPanel()->Set3DRobotView(&view);
        KVXUndoRedoManager::getInstance()->clearAllList();
        return ok;
    }
    // Clicks the timeline on the group under time: the panel shows it.
    void pick(int time) { h.motion()->OnLButtonDown(time, 0, 0, float(time)); }

    COptionsMotionWidget *panel() const { return h.motionPanel(); }
    QTableWidget *table() const { return panel()->FrameTable(); }
    CActionBlockDataManager *data() const { return h.motionData(); }
    CActionBlockGroupManager *group(int id) const { return data()->FindBlockData(id); }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }
    int servos() const { return panel()->ServoCount(); }
    int runColumn() const { return servos(); }
    int totalColumn() const { return servos() + 1; }

    // Selects rows first..last as whole rows (one range).
    void selectRows(int first, int last, bool clear = true)
    {
        if (clear)
            table()->clearSelection();
        table()->setCurrentCell(first, 1, QItemSelectionModel::NoUpdate);
        table()->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, table()->columnCount() - 1), true);
    }
    void selectCells(int top, int left, int bottom, int right, bool clear = true)
    {
        if (clear)
            table()->clearSelection();
        table()->setCurrentCell(top, left, QItemSelectionModel::NoUpdate);
        table()->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }
    void setCell(int row, int column, const QString &text)
    {
        QTableWidgetItem *item = table()->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            table()->setItem(row, column, item);
        }
        item->setText(text);
    }

    static int undoSize() { return KVXUndoRedoManager::getInstance()->getUndoListSize(); }
    static bool undo()
    {
        const bool ok = KVXUndoRedoManager::getInstance()->executeUndoOperation();
        QCoreApplication::sendPostedEvents();
        return ok;
    }

    PreviewRecordingView view; // outlives the editor
    editortest::Harness h;
};

inline int AngleOf(const CActionBlockData *frame, int pairIndex)
{
    __stMotorInfo pair;
    if (!frame ||
        !MotorDataBuffer::ReadPair(frame->GetExtBlockDataPtr(), frame->GetExtBlockDataLength(), pairIndex, &pair))
        return -9999;
    return pair.angle;
}

// The frame table test programs: a private MIRVO_HOME with the shipped motor
// file (sixteen servos), and an empty undo list after every test.
class FrameTableTestCase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        CConfigs::instance(); // lays out the shipped motor file: sixteen servos
    }
    void cleanup() { KVXUndoRedoManager::getInstance()->clearAllList(); }

private:
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

} // namespace frametabletest
