// Repaints the music timeline the way the view renders it (all four pixmaps
// and the composite) for an action of G groups of 10 frames, at every zoom
// 0-8 and with the view at two places: at the start of the action and at its
// middle (the view's first cell is the one holding the action's middle, so
// the view never lies past the action's end). Then one scroll step by a cell
// and a music position report. Prints the median and the worst time of each
// beside its goal.
//
//   bench_timeline [--rounds R] [--zoom Z] [--dump DIR] [G ...]      (default G: 1000 10000)
//
// Goals: every full repaint under 8 ms with 1,000 groups and under 16 ms
// with 10,000 groups (the cost follows what the view shows, not the size of
// the action). --dump writes each repaint's composite as a PNG into DIR
// (timeline-G-zZ-start.png, ...), to compare the pixels of two builds.
#include "CActionBlockDataManager.h"
#include "MP3Widget.h"
#include "TimelineScale.h"
#include "mp3Container.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextStream>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kFramesPerGroup = 10;
constexpr float kFrameTicks = 10.0f; // 100 ms at 10 ms per tick

void MakeProject(CActionBlockDataManager &manager, int groups)
{
    float start = 0;
    for (int g = 0; g < groups; ++g) {
        // As the layer makes them ("motion" groups with their own id and
        // name), without its search for a free id and name per group.
        auto *group = new CActionBlockGroupManager;
        group->SetID(g + 1);
        group->SetDescription(QStringLiteral("Group%1").arg(g + 1));
        group->SetExtBlockData(6, "motion");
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

template <typename Step> Figures Measure(int rounds, Step step)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

struct Options
{
    int rounds = 21;
    int zoom = -1; // every zoom
    QString dump;
    std::vector<int> sizes;
};

Options ReadOptions(const QStringList &args)
{
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            options.rounds = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--zoom") && i + 1 < args.size())
            options.zoom = args[++i].toInt();
        else if (args[i] == QLatin1String("--dump") && i + 1 < args.size())
            options.dump = args[++i];
        else if (args[i].toInt() > 0)
            options.sizes.push_back(args[i].toInt());
    }
    if (options.sizes.empty())
        options.sizes = {1000, 10000};
    return options;
}

// Runs every zoom at both places for one action size; true when every
// median met the goal.
bool MeasureAction(int groups, const Options &options, QTextStream &out)
{
    CActionBlockDataManager manager;
    MakeProject(manager, groups);
    const double goalMs = groups <= 1000 ? 8.0 : 16.0;

    mp3Container container;
    container.resize(1400, 286);
    container.show();
    QApplication::processEvents();
    MP3Widget *view = container.GetMP3Widget();
    view->SetActionBlockDataManager(&manager, manager.GetAt(groups / 2)->GetID(), 0);
    const double actionMs = double(manager.GetAt(groups - 1)->GetEndTime()) * view->GetTimeScale();

    out << "Timeline of " << groups << " groups x " << kFramesPerGroup << " frames (" << actionMs / 1000.0
        << " s), view " << view->width() << " x " << view->height() << " px, median of " << options.rounds
        << " rounds; goal: each full repaint < " << goalMs << " ms\n";
    bool met = true;
    for (int zoom = 0; zoom < TimelineScale::kZoomLevels; ++zoom) {
        if (options.zoom >= 0 && zoom != options.zoom)
            continue;
        view->SetZoomIndex(zoom);
        const int msPerCell = TimelineScale::msPerCell(zoom);
        const int middleCell = int(actionMs / 2 / msPerCell);
        const std::pair<const char *, int> places[] = {{"start", 0}, {"middle", middleCell}};
        for (const auto &place : places) {
            const int cell = place.second;
            view->OnScrollBarValueChanged(cell * TimelineScale::kStride);
            const Figures full = Measure(options.rounds, [view](int) { view->ReDrawAll(); });
            const QString where = QStringLiteral("%1 (cell %2, %3-%4 s)")
                                      .arg(QLatin1String(place.first))
                                      .arg(cell)
                                      .arg(view->GetViewStartTime() / 1000.0, 0, 'f', 1)
                                      .arg(view->GetViewEndTime() / 1000.0, 0, 'f', 1);
            const bool ok = full.median < goalMs;
            met = met && ok;
            out << QStringLiteral("  zoom %1, view at %2: full repaint median %3 ms, worst %4 ms (goal < %5 ms) %6\n")
                       .arg(zoom)
                       .arg(where, -36)
                       .arg(full.median, 7, 'f', 3)
                       .arg(full.worst, 7, 'f', 3)
                       .arg(goalMs)
                       .arg(QLatin1String(ok ? "met" : "MISSED"));
            if (!options.dump.isEmpty() && view->GetComposite()) {
                const QString name =
                    QStringLiteral("timeline-%1-z%2-%3.png").arg(groups).arg(zoom).arg(QLatin1String(place.first));
                view->GetComposite()->save(QDir(options.dump).filePath(name));
            }
        }
        out.flush();
    }

    view->SetZoomIndex(3);
    container.GetScrollBar()->setValue(0);
    const Figures scroll = Measure(options.rounds, [&container](int i) {
        container.GetScrollBar()->setValue((i + 1) * container.GetScrollBar()->singleStep());
    });
    out << QStringLiteral(
               "  zoom 3: scroll step by one cell (repaint included) median %1 ms, worst %2 ms (goal < %3 ms)\n")
               .arg(scroll.median, 0, 'f', 3)
               .arg(scroll.worst, 0, 'f', 3)
               .arg(goalMs);
    const Figures cursor =
        Measure(options.rounds, [view](int i) { view->OnPositionChanged(qulonglong(1000 + i * 7)); });
    out << QStringLiteral("  zoom 3: music position report (cursor only, repaint deferred) median %1 ms, worst %2 ms\n")
               .arg(cursor.median, 0, 'f', 4)
               .arg(cursor.worst, 0, 'f', 4);
    out.flush();
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options options = ReadOptions(QCoreApplication::arguments());
    if (!options.dump.isEmpty())
        QDir().mkpath(options.dump);
    QTextStream out(stdout);
    bool met = true;
    for (int groups : options.sizes)
        met = MeasureAction(groups, options, out) && met;
    out << (met ? "every repaint met its goal\n" : "some repaints MISSED their goal\n");
    return 0;
}
