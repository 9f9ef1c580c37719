#pragma once
// Writes the decoded WAV copy: 16-bit PCM or 32-bit float, through QSaveFile,
// so the copy appears complete at its name or not at all; a link at that name
// is replaced, never written through.
#include <QSaveFile>
#include <QString>

struct sf_private_tag;
namespace sndfilelib {
struct Api;
}

class WavCopyWriter
{
public:
    WavCopyWriter(const QString &path, int sampleRate, int channels, bool floatSamples);
    ~WavCopyWriter(); // discards an uncommitted copy
    WavCopyWriter(const WavCopyWriter &) = delete;
    WavCopyWriter &operator=(const WavCopyWriter &) = delete;

    bool isOpen() const { return m_pFile != nullptr; }
    // Appends interleaved samples (bytes must hold whole samples).
    bool write(const void *data, qint64 bytes);
    // Finishes the header and puts the copy in place; false when anything failed.
    bool commit();
    QString errorText() const { return m_strError; }

    // What sndfile writes through: the copy, and the system's error of the
    // first write that failed (QSaveFile forgets it when it gives up).
    struct Sink
    {
        QSaveFile *file = nullptr;
        int error = 0;
    };

private:
    // The reason of a failed write: the system's error when one was seen.
    QString failureText() const;

    QSaveFile m_file;
    Sink m_sink;
    const sndfilelib::Api *m_sf = nullptr; // null when the library cannot be opened
    sf_private_tag *m_pFile = nullptr;
    bool m_bFloat;
    bool m_bFailed = false;
    QString m_strError;
};
