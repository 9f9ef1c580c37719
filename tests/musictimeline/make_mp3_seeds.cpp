// Writes the seed files of the MP3 fuzz target: a few tiny MPEG audio
// streams of silent frames (also with data that is not audio after them or
// between them), and a short encoded tone when lame is installed.
// Usage: make_mp3_seeds <folder>
#include "MusicFixtures.h"

#include <QDir>
#include <cstdio>

using namespace mirvo::test;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = dir.mkpath(QStringLiteral("."));
    ok = ok && writeBytes(dir.filePath(QStringLiteral("silent-mono-32k.mp3")), silentMp3Frames(32, 4, 32000, true));
    ok = ok && writeBytes(dir.filePath(QStringLiteral("silent-stereo-128k.mp3")), silentMp3Frames(128, 3, 48000));
    ok = ok &&
         writeBytes(dir.filePath(QStringLiteral("variable-rate.mp3")), silentMp3Frames({32, 320, 64, 160, 40}, 44100));
    // Frames followed by zeros, and frames with a stretch of zeros between them.
    ok = ok && writeBytes(dir.filePath(QStringLiteral("padded-after-frames.mp3")),
                          silentMp3Frames(64, 4, 48000) + QByteArray(1500, '\0'));
    ok = ok && writeBytes(dir.filePath(QStringLiteral("gap-inside-frames.mp3")),
                          silentMp3Frames(64, 3, 48000) + QByteArray(1500, '\0') + silentMp3Frames(64, 4, 48000));
    if (haveEncoder()) {
        QString error;
        ok = ok &&
             makeMp3(dir.filePath(QStringLiteral("tone-8k-mono.mp3")), 8000, 1,
                     {QStringLiteral("synth"), QStringLiteral("0.15"), QStringLiteral("sine"), QStringLiteral("300")},
                     {QStringLiteral("-b"), QStringLiteral("8")}, &error);
        if (!error.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(error));
    }
    return ok ? 0 : 1;
}
