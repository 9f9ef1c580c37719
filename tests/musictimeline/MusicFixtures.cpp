/*
 * Builds MP3 test inputs two ways: silentMp3Frames writes frame headers byte by byte into
 * zero-filled frames, and makeMp3 drives sox then lame through run to encode synthesised audio.
 * makeClickTrack only turns a tempo into a sox effect chain for makeMp3. haveEncoder and findTool
 * let callers skip encoder-based cases when the programs are absent, and writeBytes stores the
 * hand-built frames.
 */
#include "MusicFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace mirvo::test {

namespace {

// Returns the position of kbps in the table, starting the search at 1 so a rate of 0 never
// matches; -1 for any rate not listed.
int bitRateIndex(int kbps)
{
    static const int table[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    for (int i = 1; i < 15; ++i) {
        if (table[i] == kbps)
            return i;
    }
    return -1;
}

int sampleRateIndex(int rate)
{
    switch (rate) {
    case 44100:
        return 0;
    case 48000:
        return 1;
    case 32000:
        return 2;
    default:
        return -1;
    }
}

// Fails on a timeout of 120 s, a crash or a non-zero exit code; the error text then holds the
// command line and its stderr.
bool run(const QString &program, const QStringList &args, QString *error)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                     QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

QByteArray silentMp3Frames(const QVector<int> &kbps, int sampleRate, bool mono)
{
    QByteArray out;
    const int rateIndex = sampleRateIndex(sampleRate);
    // An unsupported sample rate yields an empty result before any frame is built.
    if (rateIndex < 0)
        return out;
    for (int rate : kbps) {
        const int index = bitRateIndex(rate);
        // One unknown rate discards all frames built so far rather than returning a partial
        // stream.
        if (index < 0)
            return QByteArray();
        // Integer division truncates, e.g. 128 kbps at 48000 Hz gives 384 bytes, while at 44100 Hz
        // it gives 417.
        const int size = 144000 * rate / sampleRate;
        QByteArray frame(size, '\0');
        frame[0] = char(0xFF);
        frame[1] = char(0xFB); // MPEG-1, layer III, no CRC
        // E.g. 128 kbps (index 9) at 48000 Hz (index 1) gives 0x94.
        frame[2] = char((index << 4) | (rateIndex << 2));
        frame[3] = char(mono ? 0xC0 : 0x00);
        // Side information and main data stay zero: the frame decodes to silence.
        out += frame;
    }
    return out;
}

QByteArray silentMp3Frames(int kbps, int count, int sampleRate, bool mono)
{
    return silentMp3Frames(QVector<int>(count, kbps), sampleRate, mono);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString findTool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

bool haveEncoder()
{
    return !findTool(QStringLiteral("sox")).isEmpty() && !findTool(QStringLiteral("lame")).isEmpty();
}

bool makeMp3(const QString &out, int sampleRate, int channels, const QStringList &soxEffects,
             const QStringList &lameArgs, QString *error)
{
    if (!haveEncoder()) {
        if (error)
            *error = QStringLiteral("sox or lame is not installed");
        return false;
    }
    // The temporary WAV is deleted with dir when the function returns, after lame has read it.
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("source.wav"));
    QStringList soxArgs{
        QStringLiteral("-n"),      QStringLiteral("-r"), QString::number(sampleRate), QStringLiteral("-c"),
        QString::number(channels), QStringLiteral("-b"), QStringLiteral("16"),        wav};
    // The effects follow the output file name, so sox applies them to its null input.
    soxArgs += soxEffects;
    if (!run(findTool(QStringLiteral("sox")), soxArgs, error))
        return false;
    QStringList args{QStringLiteral("--quiet")};
    args += lameArgs;
    args << wav << out;
    return run(findTool(QStringLiteral("lame")), args, error);
}

bool makeClickTrack(const QString &out, double bpm, int seconds, int sampleRate, int channels,
                    const QStringList &lameArgs, QString *error)
{
    const double period = 60.0 / bpm;
    // E.g. 120 bpm for 10 s gives a 0.5 s period and 20 clicks; each 0.02 s burst is padded to the
    // period, and repeat adds clicks minus 1 copies.
    const int clicks = int(seconds / period);
    const QStringList effects{QStringLiteral("synth"),
                              QStringLiteral("0.02"),
                              QStringLiteral("sine"),
                              QStringLiteral("1000"),
                              QStringLiteral("pad"),
                              QStringLiteral("0"),
                              QString::number(period - 0.02, 'f', 6),
                              QStringLiteral("repeat"),
                              QString::number(clicks - 1)};
    return makeMp3(out, sampleRate, channels, effects, lameArgs, error);
}

} // namespace mirvo::test
