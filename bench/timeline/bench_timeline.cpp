// Repaints the music timeline with 1,000 groups of 10 frames at the finest
// and the coarsest zoom (and the default one), and one scroll step by a cell, the way the view
// renders them (all four pixmaps and the composite), and prints the median
// and worst times. Goal: each under 16 ms.
#include "CActionBlockDataManager.h"
#include "MP3Widget.h"
#include "mp3Container.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

constexpr int kGroups = 1000;
constexpr int kFramesPerGroup = 10;
constexpr float kFrameTicks = 10.0f; // 100 ms at 10 ms per tick
constexpr int kRounds = 41;

void MakeProject(CActionBlockDataManager &manager)
{
    float start = 0;
    for (int g = 0; g < kGroups; ++g) {
        CActionBlockGroupManager *group = manager.createDefaultGroupMgr();
        group->SetStartTime(start);
        for (int f = 0; f < kFramesPerGroup; ++f) {
            auto *frame = new CActionBlockData;
            frame->SetRunTime(kFrameTicks);
            frame->SetAllTime(kFrameTicks);
            group->AddLayerBlock(frame);
        }
        group->RecalculateTime();
        start = group->GetEndTime();
        manager.AddLayerBlock(group);
    }
}

struct Figures
{
    double median;
    double worst;
};

template <typename Step> Figures Measure(Step step)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CActionBlockDataManager manager;
    MakeProject(manager);

    mp3Container container;
    container.resize(1400, 286);
    container.show();
    QApplication::processEvents();
    MP3Widget *view = container.GetMP3Widget();
    view->SetActionBlockDataManager(&manager, manager.GetAt(kGroups / 2)->GetID(), 0);

    QTextStream out(stdout);
    out << "Timeline of " << kGroups << " groups x " << kFramesPerGroup << " frames (" << view->GetTotalLength()
        << " s), view " << view->width() << " x " << view->height() << " px, " << kRounds << " rounds\n";
    for (int zoom : {0, 3, 8}) {
        view->SetZoomIndex(zoom);
        // Scrolled to the middle of the timeline, where the walks are longest.
        const int middle = view->GetCellCount() / 2;
        view->OnScrollBarValueChanged(middle * 100);
        const Figures full = Measure([view](int) { view->ReDrawAll(); });
        out << QStringLiteral("zoom %1 (%2 cells): full repaint median %3 ms, worst %4 ms\n")
                   .arg(zoom)
                   .arg(view->GetCellCount())
                   .arg(full.median, 0, 'f', 3)
                   .arg(full.worst, 0, 'f', 3);
    }
    view->SetZoomIndex(3);
    container.GetScrollBar()->setValue(0);
    const Figures scroll = Measure(
        [&container](int i) { container.GetScrollBar()->setValue((i + 1) * container.GetScrollBar()->singleStep()); });
    out << QStringLiteral("zoom 3: scroll step by one cell (repaint included) median %1 ms, worst %2 ms\n")
               .arg(scroll.median, 0, 'f', 3)
               .arg(scroll.worst, 0, 'f', 3);
    const Figures cursor = Measure([view](int i) { view->OnPositionChanged(qulonglong(1000 + i * 7)); });
    out << QStringLiteral("zoom 3: music position report (cursor only, repaint deferred) median %1 ms, worst %2 ms\n")
               .arg(cursor.median, 0, 'f', 4)
               .arg(cursor.worst, 0, 'f', 4);
    return 0;
}
