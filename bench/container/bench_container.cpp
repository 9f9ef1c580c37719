// Writes and reads a project of 10,000 frames (100 groups of 100 frames, a
// 16-servo pose each) the way the layer manager does, and prints the times.
//
// Write: the time layer hands over its 8 bytes, the motion and music data
// models are written straight into the container's buffer (what
// CUILayerManager::GetData does). Read: the container is checked, which reads
// each motion and music layer into a data model once, and the layers take
// those models over (what CUILayerManager::SetData does). Goal: each under
// 3 ms. The file's own write and read are printed beside them. On a busy
// machine the wall figures include time the thread waited for a processor,
// so the thread's own processor time is printed beside each as well.
#include "ActionFileContainer.h"
#include "CActionBlockDataManager.h"
#include "HeapReuse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kGroups = 100;
constexpr int kFramesPerGroup = 100;
constexpr int kServos = 16;
constexpr int kRounds = 51;
constexpr double kGoalMs = 3.0;

std::unique_ptr<CActionBlockDataManager> makeProject()
{
    auto manager = std::make_unique<CActionBlockDataManager>();
    QByteArray pose;
    auto put = [&pose](qint32 v) { pose.append(reinterpret_cast<const char *>(&v), 4); };
    put(4 + 8 * kServos);
    for (int s = 1; s <= kServos; ++s) {
        put(s);
        put(90);
    }
    float start = 0;
    for (int g = 0; g < kGroups; ++g) {
        CActionBlockGroupManager *group = manager->createDefaultGroupMgr();
        group->SetStartTime(start);
        for (int f = 0; f < kFramesPerGroup; ++f) {
            auto *frame = new CActionBlockData;
            frame->SetRunTime(20);
            frame->SetAllTime(50);
            frame->SetDescription(QStringLiteral("Action"));
            frame->SetExtBlockData(pose.size(), pose.constData());
            group->AddLayerBlock(frame);
        }
        group->RecalculateTime();
        start = group->GetEndTime();
        manager->AddLayerBlock(group);
    }
    return manager;
}

// The layers of an open project: the time layer's values and the two data models.
struct Layers
{
    int timeScale = 10;
    int cellCount = 5005;
    CActionBlockDataManager music;
    std::unique_ptr<CActionBlockDataManager> motion = std::make_unique<CActionBlockDataManager>();
};

// CUILayerManager::GetData: the time layer's bytes, then the container with
// the data models written in place.
bool write(const Layers &layers, char **data, int *length)
{
    std::vector<ActionFileLayer> records(3);
    char *time = new char[8];
    qToLittleEndian<qint32>(layers.timeScale, time);
    qToLittleEndian<qint32>(layers.cellCount, time + 4);
    records[0].nType = ActionFileContainer::kLayerTime;
    records[0].data = QByteArray(time, 8);
    delete[] time;
    records[1].nType = ActionFileContainer::kLayerMusic;
    records[1].source = &layers.music;
    records[2].nType = ActionFileContainer::kLayerMotion;
    records[2].source = layers.motion.get();
    return ActionFileContainer::Write(records, data, length);
}

// CUILayerManager::SetData: check the whole container, then hand each layer
// its record (the time values, or the data model the check has read).
bool read(const QByteArray &image, Layers *into, QString *error)
{
    std::vector<ActionFileLayer> records;
    if (!ActionFileContainer::Read(image.constData(), image.size(), &records, error,
                                   ActionFileContainer::LayerBytes::ModelOnly))
        return false;
    for (ActionFileLayer &record : records) {
        if (record.nType == ActionFileContainer::kLayerTime) {
            TimeLayerValues time;
            if (ActionFileContainer::DecodeTimeLayer(record.data.constData(), record.data.size(), &time)) {
                into->timeScale = time.nTimeScale;
                into->cellCount = time.nCellCount;
            }
        } else if (record.model) {
            CActionBlockDataManager &layer =
                record.nType == ActionFileContainer::kLayerMotion ? *into->motion : into->music;
            layer.TakeGroupsFrom(*record.model);
        }
    }
    return true;
}

// Processor time of the calling thread, in ms.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString figure(const char *name, const std::vector<double> &ms, const std::vector<double> &cpuMs)
{
    const double m = median(ms);
    return QStringLiteral("%1 median %2 ms, best %3 ms (goal < %4 ms)%5; processor time median %6 ms\n")
        .arg(QLatin1String(name))
        .arg(m, 0, 'f', 2)
        .arg(*std::min_element(ms.begin(), ms.end()), 0, 'f', 2)
        .arg(kGoalMs, 0, 'f', 0)
        .arg(m < kGoalMs ? QString() : QStringLiteral("  MISSED"))
        .arg(median(cpuMs), 0, 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    keepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Layers project;
    project.motion = makeProject();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mvox"));
    std::vector<double> writeMs, readMs, writeCpuMs, readCpuMs, fileWriteMs, fileReadMs;
    QByteArray image;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        double cpu = threadCpuMs();
        timer.start();
        char *data = nullptr;
        int length = 0;
        if (!write(project, &data, &length))
            return 1;
        writeMs.push_back(timer.nsecsElapsed() / 1e6);
        writeCpuMs.push_back(threadCpuMs() - cpu);
        const std::unique_ptr<char[]> release(data);

        // The file itself, written through a temporary and read back whole.
        timer.restart();
        QSaveFile save(path);
        if (!save.open(QIODevice::WriteOnly) || save.write(data, length) != length || !save.commit())
            return 1;
        fileWriteMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        image = file.readAll();
        fileReadMs.push_back(timer.nsecsElapsed() / 1e6);
        if (image.size() != length)
            return 1;

        // The layers of the open project are replaced before the read (as
        // the layer manager makes new layers), outside the timing.
        Layers loaded;
        QString error;
        cpu = threadCpuMs();
        timer.restart();
        if (!read(image, &loaded, &error)) {
            out << "read failed: " << error << "\n";
            return 1;
        }
        readMs.push_back(timer.nsecsElapsed() / 1e6);
        readCpuMs.push_back(threadCpuMs() - cpu);
        if (loaded.motion->GetCount() != kGroups || loaded.motion->ToBytes() != project.motion->ToBytes())
            return 1;
    }

    out << "project: " << kGroups * kFramesPerGroup << " frames, " << image.size() << " bytes, " << kRounds
        << " rounds\n";
    out << figure("write (layers to container):", writeMs, writeCpuMs);
    out << figure("read  (container to layers):", readMs, readCpuMs);
    out << QStringLiteral("file save (QSaveFile): median %1 ms; file read: median %2 ms (for comparison)\n")
               .arg(median(fileWriteMs), 0, 'f', 2)
               .arg(median(fileReadMs), 0, 'f', 2);
    return 0;
}
