#pragma once
// Decodes one MP3 file: checks its bit rate from the frames, decodes it with
// libmpg123, writes the decoded WAV copy into the wave folder with libsndfile
// and measures it (byte count, length, amplitude envelope, tempo).
//
// A Wave is used from one thread at a time; the waveform layer runs loads on
// its worker thread and then hands the object to the GUI thread. The decoded
// PCM itself is not kept: it streams through to the WAV copy and the envelope,
// so memory stays bounded for long music.
#include "MusicEnvelope.h"

#include <QObject>
#include <QString>
#include <atomic>

struct mpg123_handle_struct;
namespace mpg123lib {
struct Api;
}

class Wave : public QObject
{
    Q_OBJECT
public:
    // Highest accepted bit rate in kbps (a variable rate counts by its average).
    static constexpr int kMaxBitRate = 128;

    enum Error {
        NoError = 0,
        ErrorNotAFile,  // missing, a folder, or a special file
        ErrorOpen,      // the decoder could not open it
        ErrorNotMpeg,   // no MPEG audio frames, so no bit rate either
        ErrorBitRate,   // above kMaxBitRate; GetBitRate tells the rate
        ErrorFormat,    // an output format the program does not handle
        ErrorDecode,    // the decoder failed part-way through the file
        ErrorCancelled, // stopped through the cancel flag
        ErrorWaveCopy,  // the WAV copy could not be written (full disk, no access)
    };
    Q_ENUM(Error)

    explicit Wave(QObject *parent = nullptr);
    ~Wave() override;

    // Decodes and measures the file at path (UTF-8). True when the bit rate is
    // acceptable and every frame of the audio was decoded; data that is not
    // audio after the last frame (padding, zeros) is no damage. A refused or failed load
    // writes no WAV copy and keeps the previous envelope, file name, length and
    // tempo. A WAV copy that cannot be written does not fail the load; its
    // path then names no file, which the view checks.
    bool Load(const char *utf8Path);
    // Drops the envelope and the PCM byte count; the other results stay.
    void Release();

    // Whole seconds of decoded PCM (0 when nothing is decoded).
    int GetDuration() const;
    int GetBitRate() const { return m_nBitRate; }
    int GetTempo() const { return m_nTempo; }
    int GetLength() const { return m_nLength; }
    int GetSampleRate() const { return m_nSampleRate; }
    int GetChannels() const { return m_nChannels; }
    int GetBitsPerSample() const { return m_nBitsPerSample; }
    quint64 GetPcmBytes() const { return m_nPcmBytes; }
    QString GetFileName() const { return m_strFileName; }
    QString GetWavePath() const { return m_strWavePath; }
    const MusicEnvelope &GetEnvelope() const { return m_envelope; }

    Error GetError() const { return m_eError; }
    // A sentence for the user about the last failure (empty after success).
    QString GetErrorText() const;

    // A flag another thread may set to stop a running load (not owned).
    void SetCancelFlag(const std::atomic_bool *flag) { m_pCancel = flag; }
    // Decoder output as 32-bit float instead of signed 16-bit (WAV copy follows).
    void SetFloatOutput(bool on) { m_bFloatOutput = on; }

private:
    bool Fail(Error error, const QString &detail = QString());
    // Opens the decoder library and makes the decoder, once; false with the reason.
    bool OpenDecoder(QString *reason);
    bool IsCancelled() const;
    // Decodes the checked file into the WAV copy and the envelope; samples
    // (per channel, from the frame walk) sizes the envelope; audioEnd is the
    // byte offset of the last frame when data that is not audio follows it
    // (-1 when the audio runs to the end of the file).
    bool Decode(const char *utf8Path, quint64 samples, qint64 audioEnd);

    const mpg123lib::Api *m_mp3 = nullptr; // the decoder library, once opened
    mpg123_handle_struct *m_pDecoder = nullptr;
    quint64 m_nPcmBytes = 0;
    int m_nSampleRate = 0;
    int m_nChannels = 0;
    int m_nEncoding = 0;
    int m_nBitsPerSample = 0;
    int m_nBitRate = 0;
    int m_nTempo = 0;
    int m_nLength = 0;
    QString m_strFileName;
    QString m_strWavePath;
    MusicEnvelope m_envelope;
    Error m_eError = NoError;
    QString m_strErrorDetail;
    QString m_strErrorFolder; // the wave folder, for ErrorWaveCopy
    // Audio lost inside the file: from where (ms; -1 when none) and how much (ms).
    qint64 m_nLostFromMs = -1;
    qint64 m_nLostMs = 0;
    const std::atomic_bool *m_pCancel = nullptr;
    bool m_bFloatOutput = false;
};
