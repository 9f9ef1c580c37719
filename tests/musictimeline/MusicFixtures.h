#pragma once
// Music fixtures for the tests: MPEG audio frames written byte by byte (silent
// frames of any chosen bit rates) and real music made with sox and lame when
// those programs are installed.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mirvo::test {

// MPEG-1 layer III frames that decode to silence, one per entry of kbps
// (32 .. 320), at 32000, 44100 or 48000 Hz, mono or stereo.
QByteArray silentMp3Frames(const QVector<int> &kbps, int sampleRate = 48000, bool mono = false);
// count frames of one rate.
QByteArray silentMp3Frames(int kbps, int count, int sampleRate = 48000, bool mono = false);

bool writeBytes(const QString &path, const QByteArray &bytes);

// Path of a program on PATH, or empty.
QString findTool(const QString &name);
// True when sox and lame are both installed.
bool haveEncoder();

// Synthesises audio with sox (arguments after "synth", e.g. {"3", "sine", "440"}
// or a full effect chain) and encodes it with lame using lameArgs. False (with
// error) when a tool is missing or fails.
bool makeMp3(const QString &out, int sampleRate, int channels, const QStringList &soxEffects,
             const QStringList &lameArgs, QString *error);
// A click track: 20 ms 1 kHz bursts every 60/bpm seconds, for seconds.
bool makeClickTrack(const QString &out, double bpm, int seconds, int sampleRate, int channels,
                    const QStringList &lameArgs, QString *error);

} // namespace mirvo::test
