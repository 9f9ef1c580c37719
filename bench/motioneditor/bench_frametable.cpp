// Frame table fill: opens a project with one group of N frames and shows that
// group in the frame table, first by the selection hand-over, then by a click
// on the group in the timeline, each until the window is repainted. Prints
// the median of each per N beside the goal.
//
//   bench_frametable [--rounds R] [N ...]      (default N: 100 1000 5000)
//
// Goal: a group of 5,000 frames is in the table and painted in under 50 ms.
#include "BenchEditor.h"
#include "LayerSharedFlags.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <cstdio>

namespace {

struct Figures
{
    double handOverMs = 0;
    double clickAndPaintMs = 0;
    int rows = 0;
};

Figures measure(int frames, int rounds)
{
    bench::Editor editor;
    editor.host.show();
    if (!editor.load(bench::Project(1, frames)))
        return {};
    QCoreApplication::processEvents();
    CActionBlockDataManager *data = editor.data();
    const int groupId = data->GetAt(0)->GetID();

    std::vector<double> handOver, clickAndPaint;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        {
            GroupListUpdateScope scope;
            editor.panel()->SetActionBlockDataManager(data, groupId, -1);
        }
        bench::Settle();
        handOver.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        editor.motion()->OnLButtonDown(10, 0, 0, 10.0f);
        bench::Settle();
        clickAndPaint.push_back(timer.nsecsElapsed() / 1e6);
    }
    Figures figures;
    figures.handOverMs = bench::Median(handOver);
    figures.clickAndPaintMs = bench::Median(clickAndPaint);
    figures.rows = editor.panel()->FrameTable() ? editor.panel()->FrameTable()->rowCount() : -1;
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Process process(argc, argv);

    int rounds = 3;
    const std::vector<int> sizes = bench::ReadArguments(process.arguments(), {{"--rounds", &rounds}});

    std::printf("frame table fill until painted (median of %d rounds; goal: 5,000 frames under 50 ms)\n", rounds);
    std::printf("%8s %8s %22s %27s\n", "frames", "rows", "hand-over+paint (ms)", "timeline click+paint (ms)");
    for (int frames : sizes) {
        const Figures f = measure(frames, rounds);
        const bool goal = frames == 5000;
        const bool met = f.handOverMs < 50.0 && f.clickAndPaintMs < 50.0;
        std::printf("%8d %8d %22.1f %27.1f%s\n", frames, f.rows, f.handOverMs, f.clickAndPaintMs,
                    goal ? (met ? "   (goal < 50 ms) met" : "   (goal < 50 ms) MISSED") : "");
        std::fflush(stdout);
    }
    return 0;
}
