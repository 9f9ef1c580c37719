#pragma once
// The motion editor as the main window builds it, for the benchmarks: the real
// chain behind the factory, a 3D view that hands out a fixed pose, builders of
// projects with many groups or frames, and the process's memory figures.
#include "ActionFileContainer.h"
#include "CActionBlockDataManager.h"
#include "CConfigs.h"
#include "CKVXMotionEditorImpl.h"
#include "CKVXMotionEditorLayout.h"
#include "COptionsMotionWidget.h"
#include "CUILayerManager.h"
#include "CUIMainLayerLayout.h"
#include "CUIMotionLayer.h"
#include "CUIMusicLayer.h"
#include "HeapReuse.h"
#include "IKVXMotionEditor.h"
#include "MP3Widget.h"
#include "MainWidget.h"
#include "MotorDataBuffer.h"
#include "NullRobot3DView.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <malloc.h>
#include <utility>
#include <vector>

namespace bench {

inline QByteArray Pose(int angle, int servos = 16)
{
    std::vector<__stMotorInfo> pairs;
    for (int id = 1; id <= servos; ++id)
        pairs.push_back({id, angle});
    return MotorDataBuffer::Encode(pairs);
}

// Hands out one pose and ignores everything it is sent.
class PoseView : public mirvo::test::NullRobot3DView
{
public:
    bool GetMotorDatas(char **data, int &length) override
    {
        *data = new char[size_t(m_pose.size())];
        std::memcpy(*data, m_pose.constData(), size_t(m_pose.size()));
        length = m_pose.size();
        return true;
    }

private:
    QByteArray m_pose = Pose(90);
};

// A project container whose motion layer holds `groups` groups laid end to
// end, each of `frames` frames of 16 servos (20 run ticks, 50 all ticks).
inline QByteArray Project(int groups, int frames)
{
    CActionBlockDataManager manager;
    const QByteArray pose = Pose(90);
    float start = 0.0f;
    for (int g = 0; g < groups; ++g) {
        auto *group = new CActionBlockGroupManager;
        group->SetID(g + 1);
        group->SetDescription(QStringLiteral("Group%1").arg(g + 1));
        group->SetExtBlockData(6, "motion");
        group->SetStartTime(start);
        for (int f = 0; f < frames; ++f) {
            auto *frame = new CActionBlockData;
            frame->SetRunTime(20);
            frame->SetAllTime(50);
            frame->SetDescription(QStringLiteral("Action"));
            // Every 7th frame holds an angle out of range, so the table marks some cells.
            const QByteArray framePose = f % 7 == 3 ? Pose(400) : pose;
            frame->SetExtBlockData(framePose.size(), framePose.constData());
            group->AddLayerBlock(frame);
        }
        group->RecalculateTime();
        start = group->GetEndTime();
        manager.AddLayerBlock(group);
    }
    return ActionFileContainer::ComposeProject(10, 20, manager.ToBytes());
}

class Editor
{
public:
    Editor()
    {
        host.setLayout(new QVBoxLayout);
        host.resize(1200, 800);
        CreateKVXMotionEditor(&editor);
        editor->Connect(&host);
        host.layout()->addWidget(editor->GetWidget());
        editor->Set3DRobotView(&view);
    }
    ~Editor() { editor->Disconnect(); }
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;

    bool load(QByteArray project)
    {
        const bool ok = editor->SetData(project.data(), project.size());
        panel()->Set3DRobotView(&view);
        return ok;
    }

    CUILayerManager *manager() const
    {
        auto *layout = static_cast<CKVXMotionEditorLayout *>(static_cast<CKVXMotionEditorImpl *>(editor)->Layout());
        auto *main = static_cast<CUIMainLayerLayout *>(layout->MainLayerLayout());
        return static_cast<CUILayerManager *>(main->LayerManager());
    }
    CUIMotionLayer *motion() const { return dynamic_cast<CUIMotionLayer *>(manager()->GetLayer(1)); }
    CActionBlockDataManager *data() const { return motion()->GetActionBlockDataManager(); }
    COptionsMotionWidget *panel() const { return dynamic_cast<COptionsMotionWidget *>(motion()->GetOptionHandler()); }
    CUIMusicLayer *music() const { return dynamic_cast<CUIMusicLayer *>(manager()->GetLayer(4)); }
    MP3Widget *timeline() const
    {
        auto *panel = music() ? dynamic_cast<MainWidget *>(music()->GetOptionHandler()) : nullptr;
        return panel ? panel->GetMP3Widget() : nullptr;
    }

    QWidget host;
    PoseView view;
    IKVXMotionEditor *editor = nullptr;
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when unknown.
inline qint64 StatusKiB(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Bytes the allocator has handed out and not had back (KiB), both from its
// heaps and as mappings of their own; -1 when unknown. Beside VmRSS it tells
// memory still held by the program from freed memory the allocator keeps.
inline qint64 HeapInUseKiB()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

// Hands the heap's free pages back to the system, so that VmRSS growth
// measured afterwards is not hidden by memory an earlier measurement freed.
inline void ReleaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The process as a benchmark runs: offscreen unless a platform is set, a
// private MIRVO_HOME, the application, and the robot files as at program start.
class Process
{
public:
    Process(int &argc, char **argv) : m_app(argc, argv) { CConfigs::instance(); }
    QStringList arguments() const { return QCoreApplication::arguments(); }

private:
    struct Home
    {
        Home()
        {
            keepFreedMemoryForReuse(); // as the program does, before anything is allocated
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("MIRVO_HOME", dir.path().toLocal8Bit());
        }
        QTemporaryDir dir;
    };
    Home m_home; // before the application
    QApplication m_app;
};

// Reads the command line: "--name N" sets the option's value (at least 1),
// each other positive number is a size. Without sizes: the defaults.
inline std::vector<int> ReadArguments(const QStringList &args,
                                      std::initializer_list<std::pair<const char *, int *>> options,
                                      std::vector<int> defaults = {100, 1000, 5000})
{
    std::vector<int> sizes;
    for (int i = 1; i < args.size(); ++i) {
        bool isOption = false;
        for (const auto &option : options) {
            if (args[i] == QLatin1String(option.first) && i + 1 < args.size()) {
                *option.second = qMax(1, args[++i].toInt());
                isOption = true;
                break;
            }
        }
        if (!isOption && args[i].toInt() > 0)
            sizes.push_back(args[i].toInt());
    }
    if (sizes.empty())
        sizes = std::move(defaults);
    return sizes;
}

// Lets the editor finish what an edit started, as the event loop does before
// the user sees the result: the posted restore of an undo or redo, the
// refresh of the group list, the frame table and the timeline, and the
// repaint of the window.
inline void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace bench
