// Undo at scale: opens a project of G groups (5 frames each), then adds a
// frame E times through the frame table (each add is one undo step), undoes U
// of them and redoes them again; once to the last group and once to the group
// in the middle, whose every add moves all the groups after it. Each add, undo and redo
// is timed until the user sees its result: the posted restore has run, the
// group list, the frame table and the timeline are refreshed and the window
// is repainted. Prints the median of each, the memory the undo list adds per
// edit (VmRSS from /proc/self/status, before and after the E edits; also
// after the first edit, and the growth of the heap in use beside it), and
// checks that the list, the table and the timeline show the result.
//
//   bench_undo [--edits E] [--undos U] [G ...]      (default G: 5000 50000)
//
// Goals, for either group: with 5,000 groups an add, an undo and a redo each
// under 16 ms; with 50,000 groups each under 50 ms, and 100 edits add under
// 50 MiB in all (the first edit's one-time copy of the layer included). The
// first add, which makes that copy, is printed on its own.
#include "BenchEditor.h"
#include "CIniConfig.h"
#include "KVXUndoRedoManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTableWidget>
#include <cstdio>

namespace {

struct Figures
{
    double addMs = 0;
    double undoMs = 0;
    double redoMs = 0;
    double rssAddedMiB = 0;
    double perEditKiB = 0;
    double firstEditMiB = 0;  // of rssAddedMiB: the first edit
    double laterEditKiB = 0;  // each edit after the first
    double laterEditsMiB = 0; // all edits after the first
    double heapAddedMiB = 0;  // what the program still holds of rssAddedMiB
    double firstAddMs = 0;
    int undoSteps = 0;
    bool restoredSame = false;
    bool shown = true; // list, table and timeline showed every result
};

struct Goals
{
    double editMs;
    double memoryMiB;
};

Goals GoalsFor(int groups)
{
    return groups <= 5000 ? Goals{16.0, 50.0} : Goals{50.0, 50.0};
}

// The group list holds one entry per group with its name, the frame table the
// frames of the group shown and the timeline was drawn again since `drawn`.
bool Shows(const bench::Editor &editor, qint64 drawn)
{
    const CActionBlockDataManager *data = editor.data();
    const QListWidget *list = editor.panel()->GroupList();
    const QTableWidget *table = editor.panel()->FrameTable();
    const MP3Widget *timeline = editor.timeline();
    if (!data || !list || !table || !timeline || !timeline->GetComposite() || list->count() != data->GetCount())
        return false;
    for (int row : {0, data->GetCount() / 2, data->GetCount() - 1}) {
        if (row >= 0 && list->item(row)->text() != data->GetAt(row)->GetDescriptionText())
            return false;
    }
    const CActionBlockGroupManager *shown = data->FindBlockData(editor.panel()->CurrentGroupId());
    return shown && table->rowCount() == shown->GetActionCount() && timeline->GetComposite()->cacheKey() != drawn;
}

template <typename Edit> double Timed(bench::Editor &editor, bool &shown, Edit edit)
{
    const qint64 drawn =
        editor.timeline() && editor.timeline()->GetComposite() ? editor.timeline()->GetComposite()->cacheKey() : 0;
    QElapsedTimer timer;
    timer.start();
    edit();
    bench::Settle();
    const double ms = timer.nsecsElapsed() / 1e6;
    shown = shown && Shows(editor, drawn);
    return ms;
}

enum class Target {
    LastGroup,   // nothing else moves
    MiddleGroup, // every add moves the groups after it
};

Figures measure(int groups, int edits, int undos, Target target)
{
    Figures figures;
    KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance();
    bench::Editor editor;
    editor.host.show();
    if (!editor.load(bench::Project(groups, 5)))
        return figures;
    undo->clearAllList();
    QCoreApplication::processEvents();
    // The group edited is the one shown, as after a click on it.
    const int clicked = target == Target::LastGroup ? groups - 1 : groups / 2;
    editor.motion()->OnLButtonDown(int(editor.data()->GetAt(clicked)->GetStartTime()) + 1, 0, 0, 0.0f);
    bench::Settle();
    const QByteArray original = editor.data()->ToBytes();

    const qint64 rssBefore = bench::StatusKiB("VmRSS");
    const qint64 heapBefore = bench::HeapInUseKiB();
    qint64 rssAfterFirst = rssBefore;
    std::vector<double> add, undone, redone;
    for (int i = 0; i < edits; ++i) {
        add.push_back(Timed(editor, figures.shown, [&] {
            if (target == Target::LastGroup)
                editor.panel()->AddFrameToLastGroup();
            else
                QMetaObject::invokeMethod(editor.panel(), "on_pbAdd_clicked");
        }));
        if (i == 0)
            rssAfterFirst = bench::StatusKiB("VmRSS");
    }
    // Let the deferred deletions and releases run before the memory is read.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 rssAfter = bench::StatusKiB("VmRSS");
    figures.undoSteps = undo->getUndoListSize();
    figures.rssAddedMiB = (rssAfter - rssBefore) / 1024.0;
    figures.perEditKiB = edits > 0 ? double(rssAfter - rssBefore) / edits : 0.0;
    figures.firstEditMiB = (rssAfterFirst - rssBefore) / 1024.0;
    figures.laterEditKiB = edits > 1 ? double(rssAfter - rssAfterFirst) / (edits - 1) : 0.0;
    figures.laterEditsMiB = (rssAfter - rssAfterFirst) / 1024.0;
    figures.heapAddedMiB = (bench::HeapInUseKiB() - heapBefore) / 1024.0;
    figures.firstAddMs = add.empty() ? 0.0 : add.front();

    const QByteArray edited = editor.data()->ToBytes();
    for (int i = 0; i < undos; ++i)
        undone.push_back(Timed(editor, figures.shown, [&] { undo->executeUndoOperation(); }));
    const bool undoneAll = undos >= edits && editor.data()->ToBytes() == original;
    for (int i = 0; i < undos; ++i)
        redone.push_back(Timed(editor, figures.shown, [&] { undo->executeRedoOperation(); }));
    figures.restoredSame = editor.data()->ToBytes() == edited && (undos < edits || undoneAll);
    figures.addMs = bench::Median(add);
    figures.undoMs = bench::Median(undone);
    figures.redoMs = bench::Median(redone);
    undo->clearAllList();
    QCoreApplication::processEvents();
    return figures;
}

const char *Verdict(double value, double goal)
{
    return value < goal ? "met" : "MISSED";
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Process process(argc, argv);

    int edits = 100;
    int undos = 100;
    const std::vector<int> sizes =
        bench::ReadArguments(process.arguments(), {{"--edits", &edits}, {"--undos", &undos}}, {5000, 50000});
    undos = qMin(undos, edits);

    std::printf("add-frame, undo and redo through the editor, each until the group list, the frame table and the\n"
                "timeline show the result and the window is repainted (%d edits, %d undos and redos; medians)\n",
                edits, undos);
    for (int groups : sizes) {
        for (Target target : {Target::LastGroup, Target::MiddleGroup}) {
            // Each measurement starts with the memory of the one before handed
            // back, or its freed pages would hide this one's growth.
            bench::ReleaseFreedMemory();
            const Figures f = measure(groups, edits, undos, target);
            const Goals goals = GoalsFor(groups);
            std::printf("%d groups, adding to the %s:\n", groups,
                        target == Target::LastGroup ? "last group" : "middle group (the groups after it move)");
            std::printf("  add  %8.2f ms (goal < %.0f ms) %s\n", f.addMs, goals.editMs, Verdict(f.addMs, goals.editMs));
            std::printf("  undo %8.2f ms (goal < %.0f ms) %s\n", f.undoMs, goals.editMs,
                        Verdict(f.undoMs, goals.editMs));
            std::printf("  redo %8.2f ms (goal < %.0f ms) %s\n", f.redoMs, goals.editMs,
                        Verdict(f.redoMs, goals.editMs));
            std::printf("  first add %.2f ms (it makes the undo list's one-time copy of the layer)\n", f.firstAddMs);
            std::printf("  memory of %d edits %.1f MiB, %.1f KiB per edit (goal < %.0f MiB) %s\n", edits, f.rssAddedMiB,
                        f.perEditKiB, goals.memoryMiB, Verdict(f.rssAddedMiB, goals.memoryMiB));
            std::printf("  of which the first edit %.1f MiB (one-time copy of the layer), then %.1f KiB per edit"
                        " (%.1f MiB); heap in use grew %.1f MiB\n",
                        f.firstEditMiB, f.laterEditKiB, f.laterEditsMiB, f.heapAddedMiB);
            std::printf("  undo steps %d; after undo and redo the data is %s; list, table and timeline %s\n",
                        f.undoSteps, f.restoredSame ? "the same" : "DIFFERENT",
                        f.shown ? "showed every result" : "did NOT show every result");
            std::fflush(stdout);
        }
    }
    return 0;
}
