#pragma once
// A connected motion editor for tests: the real chain behind the facade, the
// real data layer, the frame table, the music panel and a recording
// 3D view; plus builders
// of frames, groups, layer data and project containers.
#include "../playback/FakeRobot3DView.h"
#include "ActionFileContainer.h"
#include "CActionBlockDataManager.h"
#include "CKVXMotionEditorImpl.h"
#include "CKVXMotionEditorLayout.h"
#include "COptionsMotionWidget.h"
#include "CUILayerManager.h"
#include "CUIMainLayerLayout.h"
#include "CUIMotionLayer.h"
#include "CUIMusicLayer.h"
#include "IKVXMotionEditor.h"
#include "ILayerOption.h"
#include "MP3Widget.h"
#include "MainWidget.h"

#include <QByteArray>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

namespace editortest {

// A motion frame of allTicks (run time = all time) holding a pose of 16 servos.
inline CActionBlockData *MakeFrame(float allTicks, int angle = 90)
{
    auto *frame = new CActionBlockData;
    const QByteArray pose = mirvo::test::FakeRobot3DView::UniformPose(angle);
    frame->SetExtBlockData(pose.size(), pose.constData());
    frame->SetRunTime(allTicks);
    frame->SetAllTime(allTicks);
    return frame;
}

// A motion group [start, start + sum of frames) with one frame per length.
inline CActionBlockGroupManager *MakeGroup(int id, float start, const std::vector<float> &frames,
                                           const QString &name = QString())
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(id);
    group->SetDescription(name.isEmpty() ? QStringLiteral("G%1").arg(id) : name);
    group->SetExtBlockData(6, "motion");
    group->SetStartTime(start);
    for (float length : frames)
        group->AddLayerBlock(MakeFrame(length));
    group->RecalculateTime();
    return group;
}

// LayerData of groups laid end to end from 0, one frame each, of the given lengths.
inline QByteArray LayerOf(const std::vector<float> &groupLengths)
{
    CActionBlockDataManager manager;
    float start = 0.0f;
    int id = 1;
    for (float length : groupLengths) {
        manager.AddLayerBlock(MakeGroup(id++, start, {length}));
        start += length;
    }
    return manager.ToBytes();
}

inline QByteArray Project(int timeScale, int cells, const QByteArray &motion,
                          const QByteArray &music = ActionFileContainer::EmptyLayerData())
{
    return ActionFileContainer::ComposeProject(timeScale, cells, motion, music);
}

// The editor as the main window builds it.
class Harness
{
public:
    Harness()
    {
        host.setLayout(new QVBoxLayout);
        CreateKVXMotionEditor(&editor);
        editor->Connect(&host);
        host.layout()->addWidget(editor->GetWidget());
        editor->Set3DRobotView(&view);
    }
    ~Harness()
    {
        if (editor)
            editor->Disconnect();
    }
    Harness(const Harness &) = delete;
    Harness &operator=(const Harness &) = delete;

    bool load(const QByteArray &project)
    {
        QByteArray copy = project;
        return editor->SetData(copy.isEmpty() ? nullptr : copy.data(), copy.size());
    }
    QByteArray save()
    {
        char *data = nullptr;
        int length = 0;
        if (!editor->GetData(&data, &length))
            return QByteArray();
        QByteArray out(data, length);
        delete[] data;
        return out;
    }

    CKVXMotionEditorLayout *layout() const
    {
        return static_cast<CKVXMotionEditorLayout *>(static_cast<CKVXMotionEditorImpl *>(editor)->Layout());
    }
    CUIMainLayerLayout *mainLayout() const { return static_cast<CUIMainLayerLayout *>(layout()->MainLayerLayout()); }
    CUILayerManager *manager() const { return static_cast<CUILayerManager *>(mainLayout()->LayerManager()); }
    CUIMotionLayer *motion() const { return dynamic_cast<CUIMotionLayer *>(manager()->GetLayer(1)); }
    CUIMusicLayer *music() const { return dynamic_cast<CUIMusicLayer *>(manager()->GetLayer(4)); }
    CActionBlockDataManager *motionData() const { return motion()->GetActionBlockDataManager(); }
    COptionsMotionWidget *motionPanel() const
    {
        return dynamic_cast<COptionsMotionWidget *>(motion()->GetOptionHandler());
    }
    MainWidget *musicPanel() const { return dynamic_cast<MainWidget *>(music()->GetOptionHandler()); }
    MP3Widget *timeline() const { return musicPanel()->GetMP3Widget(); }
    ILayerOptionHandler *currentPanel() const { return layout()->Options()->GetOptionHandler(); }
    QString tabText() const { return mainLayout()->TabWidget()->tabText(0); }
    QString tabToolTip() const { return mainLayout()->TabWidget()->tabToolTip(0); }

    QWidget host;
    mirvo::test::FakeRobot3DView view;
    IKVXMotionEditor *editor = nullptr;
};

} // namespace editortest
