// Caller-side cost of playing poses on the 3D view's smoothing (no OpenGL):
// how long the playback thread spends handing one 16-servo pose over, while
// the previous pose is still moving, and how long reading the pose takes.
//   bench_smoothing [--poses N] [--runtime MS]
#include "MotorTable.h"
#include "SmoothMotion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int poses = 50, runTime = 100;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--poses")
            poses = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--runtime")
            runTime = std::max(0, args[i + 1].toInt());
    }
    MotorTable &table = MotorTable::instance();
    {
        std::lock_guard<std::mutex> lock(table.mutex());
        for (int id = 1; id <= 16; ++id) {
            MotorRecord r;
            r.id = id;
            r.axisCode = 1;
            r.currentAngle = r.startAngle = 90;
            r.hasName = true;
            r.name = "joint" + std::to_string(id);
            table.records().push_back(r);
        }
    }
    table.setSceneState(true, true);

    std::vector<double> handOver;
    QElapsedTimer clock;
    for (int p = 0; p < poses; ++p) {
        clock.start();
        for (int id = 1; id <= 16; ++id)
            AddSmoothTarget(id, float((p * 7 + id) % 180), runTime);
        handOver.push_back(clock.nsecsElapsed() / 1e6);
        QThread::msleep(ulong(runTime / 2)); // the next frame arrives mid-motion
    }
    waitSmoothMotion(10000);
    clock.start();
    const int reads = 10000;
    for (int i = 0; i < reads; ++i)
        GetMotorAngles();
    const double readUs = clock.nsecsElapsed() / 1e3 / reads;
    std::sort(handOver.begin(), handOver.end());
    std::printf("poses %d, run time %d ms\n", poses, runTime);
    std::printf("pose hand-over (ms): median %.3f, p95 %.3f, max %.3f\n", handOver[handOver.size() / 2],
                handOver[size_t(handOver.size() * 0.95)], handOver.back());
    std::printf("GetMotorAngles: %.2f us\n", readUs);
    stopSmoothMotion();
    return 0;
}
