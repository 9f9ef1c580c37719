// Undo at scale: opens a project of G groups (5 frames each), then adds a
// frame to the last group E times through the frame table (each add is one
// undo step), undoes U of them and redoes them again. Prints the median time
// of an add, an undo and a redo (each including the posted restore and the
// panel refresh), and the memory the undo list adds per edit (VmRSS from
// /proc/self/status, before and after the E edits).
//
//   bench_undo [--edits E] [--undos U] [G ...]      (default G: 100 1000 5000)
//
// Goals: with 5,000 groups an edit and its undo each under 16 ms; 100 edits
// of one group add under 50 MiB.
#include "BenchEditor.h"
#include "CIniConfig.h"
#include "KVXUndoRedoManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

struct Figures
{
    double addMs = 0;
    double undoMs = 0;
    double redoMs = 0;
    double rssAddedMiB = 0;
    double perEditKiB = 0;
    int undoSteps = 0;
    bool restoredSame = false;
};

Figures measure(int groups, int edits, int undos)
{
    Figures figures;
    KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance();
    bench::Editor editor;
    editor.host.show();
    if (!editor.load(bench::Project(groups, 5)))
        return figures;
    undo->clearAllList();
    QCoreApplication::processEvents();
    const QByteArray original = editor.data()->ToBytes();

    const qint64 rssBefore = bench::StatusKiB("VmRSS");
    std::vector<double> add, undone, redone;
    for (int i = 0; i < edits; ++i) {
        QElapsedTimer timer;
        timer.start();
        editor.panel()->AddFrameToLastGroup();
        QCoreApplication::sendPostedEvents();
        add.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Let the deferred deletions and releases run before the memory is read.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 rssAfter = bench::StatusKiB("VmRSS");
    figures.undoSteps = undo->getUndoListSize();
    figures.rssAddedMiB = (rssAfter - rssBefore) / 1024.0;
    figures.perEditKiB = edits > 0 ? double(rssAfter - rssBefore) / edits : 0.0;

    const QByteArray edited = editor.data()->ToBytes();
    for (int i = 0; i < undos; ++i) {
        QElapsedTimer timer;
        timer.start();
        undo->executeUndoOperation();
        QCoreApplication::sendPostedEvents();
        undone.push_back(timer.nsecsElapsed() / 1e6);
    }
    const bool undoneAll = undos >= edits && editor.data()->ToBytes() == original;
    for (int i = 0; i < undos; ++i) {
        QElapsedTimer timer;
        timer.start();
        undo->executeRedoOperation();
        QCoreApplication::sendPostedEvents();
        redone.push_back(timer.nsecsElapsed() / 1e6);
    }
    figures.restoredSame = editor.data()->ToBytes() == edited && (undos < edits || undoneAll);
    figures.addMs = bench::Median(add);
    figures.undoMs = bench::Median(undone);
    figures.redoMs = bench::Median(redone);
    undo->clearAllList();
    QCoreApplication::processEvents();
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Process process(argc, argv);

    int edits = 100;
    int undos = 100;
    const std::vector<int> sizes =
        bench::ReadArguments(process.arguments(), {{"--edits", &edits}, {"--undos", &undos}});
    undos = qMin(undos, edits);

    std::printf("add-frame, undo and redo through the editor (%d edits, %d undos and redos; medians)\n", edits, undos);
    std::printf("goals: 5,000 groups: edit and undo each < 16 ms; %d edits of one group add < 50 MiB\n", edits);
    std::printf("%7s %10s %10s %10s %14s %14s %6s %9s\n", "groups", "add (ms)", "undo (ms)", "redo (ms)",
                "RSS added MiB", "per edit KiB", "steps", "restored");
    for (int groups : sizes) {
        const Figures f = measure(groups, edits, undos);
        std::printf("%7d %10.2f %10.2f %10.2f %14.1f %14.1f %6d %9s\n", groups, f.addMs, f.undoMs, f.redoMs,
                    f.rssAddedMiB, f.perEditKiB, f.undoSteps, f.restoredSame ? "same" : "DIFFERS");
        std::fflush(stdout);
    }
    return 0;
}
