// Music load figures: wall time of a full load (bit-rate check, decoding,
// WAV copy, envelope, tempo) through the waveform layer's worker, the longest
// stall of the GUI event loop meanwhile, and the tempo estimate's own time.
//
// Usage: bench_musicload [--direct | --load-only] <file.mp3>
//   --direct     load on the calling thread only (for whole-process peak
//                memory under /usr/bin/time -v without the event loop around it)
//   --load-only  the load through the worker and nothing after it (for timing
//                the whole process beside another decoder)
#include "TempoEstimator.h"
#include "Wave.h"
#include "WaveLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

void printWave(const Wave &wave)
{
    std::printf("decoded: %d s at %d Hz, %d channel(s), %d kbps, tempo %d BPM, %d envelope points\n",
                wave.GetDuration(), wave.GetSampleRate(), wave.GetChannels(), wave.GetBitRate(), wave.GetTempo(),
                wave.GetEnvelope().size());
}

double tempoSeconds(const MusicEnvelope &envelope)
{
    QElapsedTimer timer;
    timer.start();
    TempoEstimator estimator(float(envelope.pointRate()));
    const double bpm = estimator.Estimate(envelope.data(), envelope.size());
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("tempo estimate alone: %.3f s (%.2f BPM)\n", seconds, bpm);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool direct = args.removeAll(QStringLiteral("--direct")) > 0;
    const bool loadOnly = args.removeAll(QStringLiteral("--load-only")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: bench_musicload [--direct | --load-only] <file.mp3>\n");
        return 2;
    }
    const QString path = args.first();
    QTemporaryDir home;
    qputenv("MIRVO_HOME", home.path().toUtf8());

    if (direct) {
        QElapsedTimer timer;
        timer.start();
        Wave wave;
        const bool ok = wave.Load(path.toUtf8().constData());
        std::printf("direct load: %s in %.3f s\n", ok ? "ok" : qPrintable(wave.GetErrorText()),
                    timer.nsecsElapsed() / 1e9);
        printWave(wave);
        return ok ? 0 : 1;
    }

    WaveLayer layer;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    bool ok = false;
    double loadSeconds = 0.0;
    QObject::connect(&layer, &WaveLayer::SigMusicLoaded, [&](bool loaded, Constants::MP3Info, int) {
        ok = loaded;
        loadSeconds = clock.nsecsElapsed() / 1e9;
        app.quit();
    });
    clock.start();
    ticker.start();
    layer.OnLoadMusic(path);
    app.exec();
    std::printf("load through the worker: %s in %.3f s\n", ok ? "ok" : qPrintable(layer.GetLastErrorText()),
                loadSeconds);
    std::printf("longest event-loop stall while loading: %lld ms (timer every 5 ms)\n",
                static_cast<long long>(longestStall));
    if (!ok || loadOnly)
        return ok ? 0 : 1;
    std::printf("music: %d s, tempo %d BPM, bit rate %d kbps\n", layer.GetDuration(), layer.GetTempo(),
                layer.GetBitRate());
    tempoSeconds(layer.GetEnvelope());
    return 0;
}
