// Decoding MP3 files into the WAV copy, the envelope, the length and the tempo.
#include "MusicFixtures.h"
#include "TestSupport.h"
#include "Wave.h"

#include "CConfigs.h"

#include <QtTest>
#include <atomic>
#include <cmath>
#include <sndfile.h>
#include <sys/stat.h>
#include <vector>

using namespace mirvo::test;

namespace {

// What readWav found in a WAV file: `ok` is set only when the file opened and every sample it
// reports was read, so a short or unreadable copy fails the checks.
struct WavContent
{
    bool ok = false;
    int rate = 0;
    int channels = 0;
    int subtype = 0;
    std::vector<float> samples; // interleaved, in 16-bit units
};

// Reads a whole WAV file through libsndfile into one interleaved float buffer. Samples of 16-bit
// and 32-bit float files come out on the same scale, so tests can compare either kind against the
// envelope. A file that cannot be opened returns the default `ok = false` with empty samples.
WavContent readWav(const QString &path)
{
    WavContent out;
    SF_INFO info{};
    SNDFILE *file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
    if (!file)
        return out;
    out.rate = info.samplerate;
    out.channels = info.channels;
    // Only the encoding bits of the format are kept, so tests can tell 16-bit PCM from float
    // output.
    out.subtype = info.format & SF_FORMAT_SUBMASK;
    out.samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
    // With normalisation off, 16-bit PCM reads as raw integer values such as -32768..32767 instead
    // of -1..1.
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_FALSE);
    const sf_count_t read = sf_read_float(file, out.samples.data(), sf_count_t(out.samples.size()));
    sf_close(file);
    // A count below the expected size means the data section is shorter than the header claims,
    // and that counts as a failed read.
    out.ok = read == sf_count_t(out.samples.size());
    // Float files already hold samples in -1..1, which normalisation does not change, so they are
    // scaled into the same 16-bit units here. For example, 0.5 becomes 16384.
    if (out.subtype == SF_FORMAT_FLOAT) {
        for (float &s : out.samples)
            s *= 32768.0f;
    }
    return out;
}

// Lists everything in the local wave folder, hidden files included, so a leftover partial or
// temporary copy also makes the list non-empty. Tests use an empty list as proof that a refused or
// cancelled load wrote nothing.
QStringList waveFolderEntries()
{
    return QDir(CConfigs::getLocalWaveDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestWave : public QObject
{
    Q_OBJECT
private:
    // Created anew before each test function and dropped after it, so each test starts with its
    // own home and wave folder.
    std::unique_ptr<TempHome> m_home;
    // One directory serves every test and row, so fixtures written under the same name are shared
    // between rows.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes the output of silentMp3Frames for the given bit rates under `name` and returns its
    // path. The tests treat each list entry as one 1152-sample frame.
    QString silent(const QString &name, const QVector<int> &kbps)
    {
        const QString p = path(name);
        writeBytes(p, silentMp3Frames(kbps));
        return p;
    }
    // Calls makeMp3 only when no file exists yet, so rows that use the same name reuse one
    // encoding. A failed encoding only logs a warning, and the Load that follows then fails.
    QString encoded(const QString &name, int rate, int channels, const QStringList &effects, const QStringList &lame)
    {
        const QString p = path(name);
        QString error;
        if (!QFileInfo::exists(p) && !makeMp3(p, rate, channels, effects, lame, &error))
            qWarning("%s", qPrintable(error));
        return p;
    }

private slots:
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup() { m_home.reset(); }

    // The limit is checked from the frames before anything is decoded or written.
    void bitRateLimit_data()
    {
        QTest::addColumn<QVector<int>>("frames");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("bitRate");
        // Each group of ten frames is nine at 112 and one at 320: 1328 / 10 = 132.8, which is
        // reported as 132 and refused even though most frames are at 112.
        QVector<int> below;
        for (int i = 0; i < 20; ++i)
            below << 112 << 112 << 112 << 112 << 112 << 112 << 112 << 112 << 112 << 320;
        // Each group of nine frames sums to 5×32 + 40 + 3×320 = 1160, and 1160 / 9 = 128.9, which
        // truncates to 128 and is accepted. Together with the constant rows, this puts the limit
        // at or above 128 and below 132.
        QVector<int> justOver;
        for (int i = 0; i < 20; ++i)
            justOver << 32 << 32 << 32 << 32 << 32 << 40 << 320 << 320 << 320;
        QTest::newRow("constant 112") << QVector<int>(200, 112) << true << 112;
        QTest::newRow("constant 128") << QVector<int>(200, 128) << true << 128;
        QTest::newRow("constant 160") << QVector<int>(200, 160) << false << 160;
        QTest::newRow("variable, most frames 112, average 132.8") << below << false << 132;
        QTest::newRow("variable, average 128.9 truncates to 128") << justOver << true << 128;
    }
    // Loads one row's frames. A refused row must name the bit rate in its error text and leave the
    // wave folder empty. An accepted row must produce a 48 kHz stereo copy of the decoded silence.
    void bitRateLimit()
    {
        QFETCH(QVector<int>, frames);
        QFETCH(bool, accepted);
        QFETCH(int, bitRate);
        const QString mp3 = silent(QStringLiteral("rate.mp3"), frames);
        Wave wave;
        QCOMPARE(wave.Load(mp3.toUtf8().constData()), accepted);
        QCOMPARE(wave.GetBitRate(), bitRate);
        QCOMPARE(wave.GetError(), accepted ? Wave::NoError : Wave::ErrorBitRate);
        if (!accepted) {
            QVERIFY(wave.GetErrorText().contains(QString::number(bitRate)));
            QVERIFY2(waveFolderEntries().isEmpty(), qPrintable(waveFolderEntries().join(',')));
            return;
        }
        const WavContent wav = readWav(wave.GetWavePath());
        QVERIFY(wav.ok);
        QCOMPARE(wav.rate, 48000);
        QCOMPARE(wav.channels, 2);
        // Each frame holds 1152 samples per channel. Halving the interleaved count gives samples
        // per channel, so 200 frames give 230400.
        QCOMPARE(int(wav.samples.size() / 2), frames.size() * 1152);
        // Four bytes per sample frame: two channels of 16 bits each.
        QCOMPARE(wave.GetPcmBytes(), quint64(frames.size()) * 1152 * 4);
        // The duration is in whole seconds, truncated: 200 × 1152 / 48000 = 4.8 gives 4.
        QCOMPARE(wave.GetDuration(), frames.size() * 1152 / 48000);
        QCOMPARE(wave.GetTempo(), 0); // silence
    }

    // A load refused for its bit rate leaves the file name, envelope and length of the earlier
    // music in place. Only the copy's path is cleared, and no copy of the refused file is written.
    void refusedMusicKeepsThePreviousMusic()
    {
        const QString good = silent(QStringLiteral("good.mp3"), QVector<int>(300, 128));
        const QString loud = silent(QStringLiteral("loud.mp3"), QVector<int>(100, 192));
        Wave wave;
        QVERIFY(wave.Load(good.toUtf8().constData()));
        const int points = wave.GetEnvelope().size();
        QVERIFY(points > 0);
        // Whole seconds only, so 7.2 s is reported as 7.
        QCOMPARE(wave.GetLength(), 7); // 300 x 1152 / 48000 = 7.2 s

        QVERIFY(!wave.Load(loud.toUtf8().constData()));
        QCOMPARE(wave.GetBitRate(), 192);
        QCOMPARE(wave.GetFileName(), QStringLiteral("good.mp3"));
        QCOMPARE(wave.GetEnvelope().size(), points);
        QCOMPARE(wave.GetLength(), 7);
        QVERIFY(wave.GetWavePath().isEmpty());
        QVERIFY(!QFileInfo::exists(CConfigs::getLocalWaveDir() + QStringLiteral("/loud.wav")));
    }

    // The copy takes the name up to the first dot, so "a.b.mp3" becomes "a.wav". Non-ASCII letters
    // pass through unchanged.
    void copyNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("copy");
        QTest::newRow("several dots") << QStringLiteral("a.b.mp3") << QStringLiteral("a.wav");
        QTest::newRow("non-ASCII") << QStringLiteral("Lied für 音乐.mp3") << QStringLiteral("Lied für 音乐.wav");
    }
    void copyNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, copy);
        const QString mp3 = silent(name, QVector<int>(50, 128));
        Wave wave;
        QVERIFY(wave.Load(mp3.toUtf8().constData()));
        QCOMPARE(wave.GetFileName(), name);
        QCOMPARE(QFileInfo(wave.GetWavePath()).fileName(), copy);
        QVERIFY(readWav(wave.GetWavePath()).ok);
    }

    // Three kinds of error are expected. A file with no MPEG frames at all gives ErrorNotMpeg.
    // Frames broken by junk give ErrorDecode. A path that is not a regular file gives
    // ErrorNotAFile.
    void unusableFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("text") << "text" << int(Wave::ErrorNotMpeg);
        QTest::newRow("empty") << "empty" << int(Wave::ErrorNotMpeg);
        QTest::newRow("PNG bytes") << "png" << int(Wave::ErrorNotMpeg);
        QTest::newRow("junk inside the frames") << "junk" << int(Wave::ErrorDecode);
        QTest::newRow("missing") << "missing" << int(Wave::ErrorNotAFile);
        QTest::newRow("folder") << "folder" << int(Wave::ErrorNotAFile);
        QTest::newRow("FIFO") << "fifo" << int(Wave::ErrorNotAFile);
    }
    void unusableFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        const QString p = path(kind + QStringLiteral(".mp3"));
        // Builds the input for each kind. "missing" builds nothing, so the path does not exist.
        if (kind == QLatin1String("text"))
            writeBytes(p, QByteArray("This is not music at all.\n").repeated(100));
        else if (kind == QLatin1String("empty"))
            writeBytes(p, QByteArray());
        else if (kind == QLatin1String("png"))
            writeBytes(p, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(4000, '\x11'));
        else if (kind == QLatin1String("junk"))
            writeBytes(p, silentMp3Frames(128, 50) + QByteArray(8192, '\x5a') + silentMp3Frames(128, 50));
        else if (kind == QLatin1String("folder"))
            QDir().mkpath(p);
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(p.toUtf8().constData(), 0600), 0);
        Wave wave;
        QVERIFY(!wave.Load(p.toUtf8().constData()));
        QCOMPARE(int(wave.GetError()), error);
        QVERIFY(!wave.GetErrorText().isEmpty());
        // A failed load leaves no envelope, a zero duration and nothing in the wave folder,
        // whichever check failed.
        QVERIFY(wave.GetEnvelope().isEmpty());
        QCOMPARE(wave.GetDuration(), 0);
        QVERIFY(waveFolderEntries().isEmpty());
    }

    // Ten seconds of frames (417 frames of 24 ms at 48 kHz, 384 bytes each)
    // with data that is not audio after the last frame or over part of the
    // audio. After the last frame it is no damage: the music loads whole.
    // Inside the audio it is, and the user is told where and how much.
    void dataAfterOrInsideTheAudio_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        // The noise comes from a linear congruential generator seeded with 12345, so every run
        // sees the same bytes. Each byte is bits 16..23 of the state.
        QByteArray noise(64 * 1024, '\0');
        quint32 seed = 12345;
        for (char &c : noise) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 16);
        }
        // 30 characters × 170 = 5100 bytes, about 5 KB.
        const QByteArray text = QByteArray("LYRICS: la la la, not a frame\n").repeated(170);
        QTest::newRow("1 KB of zeros after") << "after" << QByteArray(1024, '\0') << QString();
        QTest::newRow("5 KB of zeros after") << "after" << QByteArray(5 * 1024, '\0') << QString();
        QTest::newRow("64 KB of zeros after") << "after" << QByteArray(64 * 1024, '\0') << QString();
        QTest::newRow("5 KB of text after") << "after" << text << QString();
        QTest::newRow("64 KB of noise after") << "after" << noise << QString();
        // Frame 200 starts at 200 × 1152 / 48000 = 4.8 s, shown as 0:04. The remaining 217 frames
        // last 5.2 s, shown as 0:05.
        const QString lost = QStringLiteral("The music file is damaged at 0:04: the last 0:05 of the music cannot be "
                                            "decoded (times in minutes:seconds).");
        QTest::newRow("5 KB of zeros inside") << "inside" << QByteArray(5 * 1024, '\0') << lost;
        QTest::newRow("5 KB of text inside") << "inside" << text << lost;
    }
    void dataAfterOrInsideTheAudio()
    {
        QFETCH(QString, where);
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        // At 128 kbps and 48 kHz, one frame is 144 × 128000 / 48000 = 384 bytes, with no padding
        // byte.
        const int frameBytes = 384;
        const QByteArray frames = silentMp3Frames(128, 417);
        QCOMPARE(frames.size(), 417 * frameBytes);
        QByteArray bytes = frames;
        if (where == QLatin1String("after"))
            bytes += data;
        else
            bytes.replace(200 * frameBytes, data.size(), data); // over the frames from 4.8 s on
        const QString mp3 = path(QStringLiteral("music.mp3"));
        QVERIFY(writeBytes(mp3, bytes));
        Wave wave;
        const bool loaded = wave.Load(mp3.toUtf8().constData());
        // The error text is compared before the result, so a failing row prints the message it
        // actually got.
        QCOMPARE(wave.GetErrorText(), message);
        QCOMPARE(loaded, message.isEmpty());
        if (!loaded) {
            QCOMPARE(wave.GetError(), Wave::ErrorDecode);
            QVERIFY(waveFolderEntries().isEmpty());
            return;
        }
        // Every frame was decoded: as much music as without the data.
        const QString plain = path(QStringLiteral("plain.mp3"));
        QVERIFY(writeBytes(plain, frames));
        Wave whole;
        QVERIFY(whole.Load(plain.toUtf8().constData()));
        // The same PCM byte count as the bare frames shows that the trailing data added no samples
        // and cost none. 417 × 1152 / 48000 = 10.008 s, which gives a duration of 10.
        QCOMPARE(wave.GetPcmBytes(), whole.GetPcmBytes());
        QCOMPARE(wave.GetDuration(), 10);
        QCOMPARE(wave.GetBitRate(), 128);
        const WavContent copy = readWav(wave.GetWavePath());
        QVERIFY(copy.ok);
        // Two bytes per 16-bit sample relate the copy's sample count to the PCM byte count.
        QCOMPARE(quint64(copy.samples.size()) * 2, whole.GetPcmBytes());
    }

    // The same with music encoded by lame, which writes its own header frame.
    void encodedMusicWithPaddingLoads_data()
    {
        QTest::addColumn<int>("padding");
        QTest::newRow("1 KB") << 1024;
        QTest::newRow("5 KB") << 5 * 1024;
        QTest::newRow("64 KB") << 64 * 1024;
    }
    void encodedMusicWithPaddingLoads()
    {
        QFETCH(int, padding);
        if (!haveEncoder())
            QSKIP("sox and lame are needed for encoded fixtures");
        const QString plain =
            encoded(QStringLiteral("tone.mp3"), 44100, 2,
                    {QStringLiteral("synth"), QStringLiteral("4"), QStringLiteral("sine"), QStringLiteral("440")},
                    {QStringLiteral("-b"), QStringLiteral("128")});
        QFile file(plain);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray music = file.readAll();
        Wave whole;
        QVERIFY(whole.Load(plain.toUtf8().constData()));
        const QString padded = path(QStringLiteral("padded.mp3"));
        QVERIFY(writeBytes(padded, music + QByteArray(padding, '\0')));
        Wave wave;
        QVERIFY2(wave.Load(padded.toUtf8().constData()), qPrintable(wave.GetErrorText()));
        QCOMPARE(wave.GetPcmBytes(), whole.GetPcmBytes());
        QCOMPARE(wave.GetLength(), whole.GetLength());

        // A stretch of zeros over the middle of the same music is a loss.
        QByteArray cut = music;
        // Zeros written over 5 KB at the middle of a 4 s tone, so the damage lands within the
        // first ten seconds, which is all the "0:0" prefix checks.
        cut.replace(music.size() / 2, 5 * 1024, QByteArray(5 * 1024, '\0'));
        const QString damaged = path(QStringLiteral("cut.mp3"));
        QVERIFY(writeBytes(damaged, cut));
        Wave refused;
        QVERIFY(!refused.Load(damaged.toUtf8().constData()));
        QVERIFY2(refused.GetErrorText().startsWith(QStringLiteral("The music file is damaged at 0:0")),
                 qPrintable(refused.GetErrorText()));
    }

    // The flag is already set when Load starts, so the 2000-frame load must stop as cancelled and
    // leave the wave folder empty.
    void cancelledLoadWritesNothing()
    {
        const QString mp3 = silent(QStringLiteral("long.mp3"), QVector<int>(2000, 128));
        std::atomic_bool cancel{true};
        Wave wave;
        wave.SetCancelFlag(&cancel);
        QVERIFY(!wave.Load(mp3.toUtf8().constData()));
        QCOMPARE(wave.GetError(), Wave::ErrorCancelled);
        QVERIFY(waveFolderEntries().isEmpty());
    }

    // A link planted at the copy's name is replaced, never written through.
    void copyReplacesALinkAtItsName()
    {
        // The link in the wave folder points at this file, which must still hold "keep me" after
        // the load.
        const QString outside = path(QStringLiteral("outside.txt"));
        writeBytes(outside, "keep me");
        const QString link = CConfigs::getLocalWaveDir() + QStringLiteral("/tune.wav");
        QVERIFY(QFile::link(outside, link));
        Wave wave;
        QVERIFY(wave.Load(silent(QStringLiteral("tune.mp3"), QVector<int>(50, 128)).toUtf8().constData()));
        QFile kept(outside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        // After the load, a regular WAV file stands in the link's place.
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(readWav(link).ok);
    }

    // Real music: the WAV copy holds the decoded samples and the envelope is
    // every third frame's channel mean, at the true time, for mono, stereo,
    // other sample rates and float output alike.
    void decodedMusic_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("kbps");
        QTest::addColumn<bool>("floatOutput");
        QTest::newRow("stereo 44100") << 44100 << 2 << "128" << false;
        QTest::newRow("mono 44100") << 44100 << 1 << "64" << false;
        QTest::newRow("mono 22050") << 22050 << 1 << "32" << false;
        QTest::newRow("stereo 32000") << 32000 << 2 << "96" << false;
        QTest::newRow("stereo 48000, float output") << 48000 << 2 << "128" << true;
        QTest::newRow("mono 44100, float output") << 44100 << 1 << "64" << true;
    }
    // Encodes a 3.5 s tone that sweeps in pitch and level, then checks the decoder's format
    // values, the WAV copy and every envelope point. Envelope point i is checked against the mean
    // of the first two channels of frame 3i in the copy, or the single channel for mono. readWav
    // puts float copies on the 16-bit scale, so one tolerance of 0.01 serves both output kinds.
    void decodedMusic()
    {
        if (!haveEncoder())
            QSKIP("sox and lame are needed for encoded fixtures");
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QString, kbps);
        QFETCH(bool, floatOutput);
        // 3.5 s of a tone sweeping in pitch and level.
        const QString mp3 = encoded(QStringLiteral("tone-%1-%2.mp3").arg(rate).arg(channels), rate, channels,
                                    {QStringLiteral("synth"), QStringLiteral("3.5"), QStringLiteral("sine"),
                                     QStringLiteral("200-2000"), QStringLiteral("fade"), QStringLiteral("q"),
                                     QStringLiteral("1"), QStringLiteral("3.5"), QStringLiteral("1")},
                                    {QStringLiteral("-b"), kbps});
        Wave wave;
        wave.SetFloatOutput(floatOutput);
        QVERIFY(wave.Load(mp3.toUtf8().constData()));
        QCOMPARE(wave.GetSampleRate(), rate);
        QCOMPARE(wave.GetChannels(), channels);
        // Float output writes 32-bit samples and integer output writes 16-bit samples, which also
        // sets the 4 or 2 bytes per sample in the PCM check.
        QCOMPARE(wave.GetBitsPerSample(), floatOutput ? 32 : 16);
        // Both whole-second values truncate the 3.5 s of music to 3.
        QCOMPARE(wave.GetLength(), 3);
        QCOMPARE(wave.GetDuration(), 3);

        const WavContent wav = readWav(wave.GetWavePath());
        QVERIFY(wav.ok);
        QCOMPARE(wav.rate, rate);
        QCOMPARE(wav.channels, channels);
        QCOMPARE(wav.subtype, floatOutput ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
        const std::size_t frames = wav.samples.size() / std::size_t(channels);
        QCOMPARE(quint64(frames) * quint64(channels) * quint64(floatOutput ? 4 : 2), wave.GetPcmBytes());
        QVERIFY(std::fabs(double(frames) / rate - 3.5) < 0.1); // MPEG-2 keeps the encoder's padding

        const MusicEnvelope &envelope = wave.GetEnvelope();
        // One point for every third frame, counted upward. For example, 10 frames give (10 + 2) /
        // 3 = 4 points, at frames 0, 3, 6 and 9.
        QCOMPARE(std::size_t(envelope.size()), (frames + 2) / 3);
        // Point 1 lies three frames in, so at 44100 Hz its time is 3 / 44100 s.
        QCOMPARE(envelope.x(1), 3.0 / rate);
        double largest = 0.0;
        for (int i = 0; i < envelope.size(); ++i) {
            // Three frames on per point, each frame holding `channels` interleaved samples.
            const float *frame = &wav.samples[std::size_t(i) * 3 * std::size_t(channels)];
            const float mean = channels == 1 ? frame[0] : (frame[0] + frame[1]) * 0.5f;
            if (std::fabs(envelope.y(i) - mean) > 0.01f)
                QFAIL(qPrintable(QStringLiteral("point %1: %2 against %3").arg(i).arg(envelope.y(i)).arg(mean)));
            largest = std::max(largest, std::fabs(double(envelope.y(i))));
        }
        // At least one point must go above 1000 in 16-bit units, so the check cannot pass on
        // silence.
        QVERIFY(largest > 1000.0);
    }

    void clickTrackTempo_data()
    {
        QTest::addColumn<double>("bpm");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("tempo");
        QTest::newRow("120 BPM, stereo 44100") << 120.0 << 44100 << 2 << 120;
        QTest::newRow("100 BPM, stereo 44100") << 100.0 << 44100 << 2 << 100;
        QTest::newRow("120 BPM, mono 22050") << 120.0 << 22050 << 1 << 120;
        QTest::newRow("120 BPM, stereo 48000") << 120.0 << 48000 << 2 << 120;
    }
    // Builds a 20-second click track at the row's tempo and expects the detected tempo to equal it
    // exactly. The length is 19 because the last envelope point lies just before 20 s.
    void clickTrackTempo()
    {
        if (!haveEncoder())
            QSKIP("sox and lame are needed for encoded fixtures");
        QFETCH(double, bpm);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, tempo);
        const QString mp3 = path(QStringLiteral("clicks.mp3"));
        QString error;
        QVERIFY2(makeClickTrack(mp3, bpm, 20, rate, channels, {QStringLiteral("-b"), QStringLiteral("128")}, &error),
                 qPrintable(error));
        Wave wave;
        QVERIFY(wave.Load(mp3.toUtf8().constData()));
        QCOMPARE(wave.GetTempo(), tempo);
        QCOMPARE(wave.GetLength(), 19);
    }

    void shortAndCutMusic()
    {
        if (!haveEncoder())
            QSKIP("sox and lame are needed for encoded fixtures");
        // One second of tone: the duration reaches 1, but the clip is too short for a tempo, which
        // is reported as 0.
        const QString oneSecond =
            encoded(QStringLiteral("one.mp3"), 44100, 2,
                    {QStringLiteral("synth"), QStringLiteral("1"), QStringLiteral("sine"), QStringLiteral("440")},
                    {QStringLiteral("-b"), QStringLiteral("128")});
        Wave wave;
        QVERIFY(wave.Load(oneSecond.toUtf8().constData()));
        QCOMPARE(wave.GetDuration(), 1);
        QCOMPARE(wave.GetLength(), 0); // the last point lies just before 1 s
        QCOMPARE(wave.GetTempo(), 0);

        // Cut inside a frame: what is there decodes; the rest is simply missing.
        QString error;
        const QString clicks = path(QStringLiteral("long-clicks.mp3"));
        QVERIFY2(makeClickTrack(clicks, 120.0, 20, 44100, 2, {QStringLiteral("-b"), QStringLiteral("128")}, &error),
                 qPrintable(error));
        QFile whole(clicks);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QString cut = path(QStringLiteral("cut.mp3"));
        // Keeps half of the 20-second track plus 77 bytes, so about 10 s should decode and the
        // length must fall between 9 and 10.
        writeBytes(cut, whole.readAll().left(int(whole.size() / 2) + 77));
        QVERIFY(wave.Load(cut.toUtf8().constData()));
        QVERIFY(wave.GetLength() >= 9 && wave.GetLength() <= 10);
        QVERIFY(readWav(wave.GetWavePath()).ok);
    }
};

// Runs the tests with a console application and no GUI.
QTEST_GUILESS_MAIN(TestWave)
#include "tst_wave.moc"
