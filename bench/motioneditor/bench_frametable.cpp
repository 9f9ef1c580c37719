// Frame table fill: opens a project with one group of N frames and shows that
// group in the frame table, first by the selection hand-over alone, then by a
// click on the group in the timeline followed by the repaint. Prints the
// median of each per N.
//
//   bench_frametable [--rounds R] [N ...]      (default N: 100 1000 5000)
//
// Goal: a group of 5,000 frames shows in under 100 ms.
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
        handOver.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();

        timer.restart();
        editor.motion()->OnLButtonDown(10, 0, 0, 10.0f);
        QCoreApplication::processEvents();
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

    std::printf("frame table fill (median of %d rounds; goal: 5,000 frames under 100 ms)\n", rounds);
    std::printf("%8s %8s %16s %22s\n", "frames", "rows", "hand-over (ms)", "timeline click+paint (ms)");
    for (int frames : sizes) {
        const Figures f = measure(frames, rounds);
        std::printf("%8d %8d %16.1f %22.1f\n", frames, f.rows, f.handOverMs, f.clickAndPaintMs);
        std::fflush(stdout);
    }
    return 0;
}
