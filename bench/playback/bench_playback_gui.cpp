// What motion play costs the GUI thread: the whole editor (frame table, music
// timeline, layer manager) plays a project for some seconds and the CPU time
// of the GUI thread is set against the wall time.
//
//   bench_playback_gui [--seconds N]
//
// Two projects: one group of 300 frames, and 1,000 groups of one frame.
#include "../motioneditor/BenchEditor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

double GuiShareDuringPlay(const QByteArray &project, int seconds, int *positions)
{
    bench::Editor editor;
    editor.host.show();
    if (!editor.load(project)) {
        std::printf("the project did not load\n");
        return -1.0;
    }
    int reports = 0;
    QObject::connect(editor.manager(), &CUILayerManager::sigOnMotionPosChanged, [&reports](int) { ++reports; });
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();

    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpuBefore = ThreadCpuMs();
    wall.start();
    editor.manager()->PlayLayer(1);
    loop.exec();
    const double cpuMs = ThreadCpuMs() - cpuBefore;
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    editor.manager()->StopAndRewind();
    *positions = reports;
    return 100.0 * cpuMs / wallMs;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Process process(argc, argv);
    int seconds = 20;
    bench::ReadArguments(process.arguments(), {{"--seconds", &seconds}});
    struct Case
    {
        const char *name;
        int groups;
        int frames;
    } cases[] = {{"one group of 300 frames", 1, 300}, {"1,000 groups", 1000, 1}};
    for (const Case &c : cases) {
        int positions = 0;
        std::printf("playing %s for %d s ...\n", c.name, seconds);
        std::fflush(stdout);
        const double share = GuiShareDuringPlay(bench::Project(c.groups, c.frames), seconds, &positions);
        std::printf("GUI thread CPU, %-24s %6.1f %% of one core   (goal < 15 %%; %d cursor moves)\n", c.name, share,
                    positions);
        std::fflush(stdout);
    }
    return 0;
}
