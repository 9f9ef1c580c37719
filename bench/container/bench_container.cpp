// Writes and reads a project of 10,000 frames (100 groups of 100 frames, a
// 16-servo pose each) the way the layer manager does, and prints the times.
// Goal: both under 50 ms.
#include "ActionFileContainer.h"
#include "CActionBlockDataManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kGroups = 100;
constexpr int kFramesPerGroup = 100;
constexpr int kServos = 16;
constexpr int kRounds = 21;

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const auto motion = makeProject();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mvox"));
    std::vector<double> writeMs, readMs, fileWriteMs, fileReadMs;
    QByteArray image;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Writing: each layer serialises itself, the container joins them.
        std::vector<ActionFileLayer> layers{
            {ActionFileContainer::kLayerTime, ActionFileContainer::EncodeTimeLayer(10, 5005)},
            {ActionFileContainer::kLayerMusic, ActionFileContainer::EmptyLayerData()},
            {ActionFileContainer::kLayerMotion, motion->ToBytes()}};
        char *data = nullptr;
        int length = 0;
        if (!ActionFileContainer::Write(layers, &data, &length))
            return 1;
        writeMs.push_back(timer.nsecsElapsed() / 1e6);
        image = QByteArray(data, length);
        delete[] data;

        // Reading: the container is checked as a whole, then each layer loads its data.
        timer.restart();
        std::vector<ActionFileLayer> read;
        QString error;
        if (!ActionFileContainer::Read(image.constData(), image.size(), &read, &error)) {
            out << "read failed: " << error << "\n";
            return 1;
        }
        CActionBlockDataManager music, loaded;
        for (const ActionFileLayer &layer : read) {
            if (layer.nType == ActionFileContainer::kLayerMotion)
                loaded.SetData(layer.data.constData(), layer.data.size());
            else if (layer.nType == ActionFileContainer::kLayerMusic)
                music.SetData(layer.data.constData(), layer.data.size());
        }
        readMs.push_back(timer.nsecsElapsed() / 1e6);
        if (loaded.GetCount() != kGroups)
            return 1;

        // The file itself, written through a temporary and read back whole.
        timer.restart();
        QSaveFile save(path);
        if (!save.open(QIODevice::WriteOnly) || save.write(image) != image.size() || !save.commit())
            return 1;
        fileWriteMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != image.size())
            return 1;
        fileReadMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    out << "project: " << kGroups * kFramesPerGroup << " frames, " << image.size() << " bytes\n";
    out << QStringLiteral("write: median %1 ms, best %2 ms (goal < 50 ms)\n")
               .arg(median(writeMs), 0, 'f', 2)
               .arg(*std::min_element(writeMs.begin(), writeMs.end()), 0, 'f', 2);
    out << QStringLiteral("read:  median %1 ms, best %2 ms (goal < 50 ms)\n")
               .arg(median(readMs), 0, 'f', 2)
               .arg(*std::min_element(readMs.begin(), readMs.end()), 0, 'f', 2);
    out << QStringLiteral("file save (QSaveFile): median %1 ms; file read: median %2 ms\n")
               .arg(median(fileWriteMs), 0, 'f', 2)
               .arg(median(fileReadMs), 0, 'f', 2);
    return 0;
}
