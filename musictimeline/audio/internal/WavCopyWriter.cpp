/*
 * Writes a WAV copy by letting libsndfile encode into a QSaveFile through virtual I/O callbacks,
 * which receive the writer's Sink as user data. The constructor opens the save file, loads
 * libsndfile and opens the encoder. write then passes interleaved samples. commit closes the
 * encoder so it finishes the header, flushes the bytes and puts the file in place. A failure
 * cancels writing, and the first system error a write saw is kept in the Sink for the message.
 */
#include "WavCopyWriter.h"

#include "SndfileLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <sndfile.h>

#include <cerrno>
#include <cstring>

namespace {

QSaveFile *fileOf(void *user)
{
    return static_cast<WavCopyWriter::Sink *>(user)->file;
}

sf_count_t vioLength(void *user)
{
    return fileOf(user)->size();
}

// SEEK_SET keeps a base of 0. For example, SEEK_END with a size of 44 and an offset of -4 gives
// 40, while a negative target or a refused seek returns -1.
sf_count_t vioSeek(sf_count_t offset, int whence, void *user)
{
    QSaveFile *file = fileOf(user);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = file->pos();
    else if (whence == SEEK_END)
        base = file->size();
    const qint64 target = base + offset;
    if (target < 0 || !file->seek(target))
        return -1;
    return target;
}

sf_count_t vioRead(void *, sf_count_t, void *)
{
    return 0; // the copy is only written
}

sf_count_t vioWrite(const void *data, sf_count_t bytes, void *user)
{
    auto *sink = static_cast<WavCopyWriter::Sink *>(user);
    // errno is cleared so that a value left by earlier calls is not taken as the cause of this
    // write.
    errno = 0;
    const qint64 written = sink->file->write(static_cast<const char *>(data), bytes);
    if (written != bytes && sink->error == 0)
        sink->error = errno;
    // A short write reports the bytes that did go out, and a negative result from QSaveFile is
    // reported as zero bytes.
    return written < 0 ? 0 : written;
}

sf_count_t vioTell(void *user)
{
    return fileOf(user)->pos();
}

} // namespace

WavCopyWriter::WavCopyWriter(const QString &path, int sampleRate, int channels, bool floatSamples)
    : m_file(path), m_bFloat(floatSamples)
{
    m_sink.file = &m_file;
    // QSaveFile writes through a symbolic link to its target; the copy must
    // stay inside its folder, so a link at its name is removed first.
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_strError = m_file.errorString();
        return;
    }
    m_sf = sndfilelib::api(&m_strError);
    if (!m_sf) {
        m_file.cancelWriting();
        return;
    }
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (floatSamples ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
    // The callback table is the same for every writer, so one static serves all of them; each
    // writer's own state arrives through &m_sink.
    static SF_VIRTUAL_IO io = {vioLength, vioSeek, vioRead, vioWrite, vioTell};
    m_pFile = m_sf->openVirtual(&io, SFM_WRITE, &info, &m_sink);
    if (!m_pFile) {
        // No handle exists after a failed open, so the null argument asks libsndfile for the error
        // of that last open.
        m_strError = QString::fromUtf8(m_sf->strerror(nullptr));
        m_file.cancelWriting();
    }
}

WavCopyWriter::~WavCopyWriter()
{
    if (m_pFile)
        m_sf->close(m_pFile);
    // An uncommitted QSaveFile removes its temporary file when destroyed.
}

bool WavCopyWriter::write(const void *data, qint64 bytes)
{
    if (!m_pFile || m_bFailed)
        return false;
    // Items count single samples across all channels. For example, 4096 bytes make 1024 float
    // items or 2048 16-bit items.
    const sf_count_t items = m_bFloat ? bytes / 4 : bytes / 2;
    const sf_count_t written = m_bFloat ? m_sf->writeFloat(m_pFile, static_cast<const float *>(data), items)
                                        : m_sf->writeShort(m_pFile, static_cast<const short *>(data), items);
    // After one short write the writer stays failed, and later calls return false without touching
    // the file.
    if (written != items) {
        m_bFailed = true;
        m_strError = failureText();
    }
    return !m_bFailed;
}

bool WavCopyWriter::commit()
{
    if (!m_pFile)
        return false;
    // Closing lets libsndfile write the final header sizes. The handle is cleared so that the
    // destructor does not close it a second time.
    const int closed = m_sf->close(m_pFile);
    m_pFile = nullptr;
    if (closed != 0 || m_bFailed) {
        if (m_strError.isEmpty())
            m_strError = failureText();
        m_file.cancelWriting();
        return false;
    }
    // Buffered bytes go out first, so that a failure is seen with its reason.
    errno = 0;
    if (!m_file.flush()) {
        // The first error a write saw is kept over the flush's own errno.
        m_sink.error = m_sink.error ? m_sink.error : errno;
        m_strError = failureText();
        m_file.cancelWriting();
        return false;
    }
    if (!m_file.commit()) {
        m_strError = m_file.errorString();
        return false;
    }
    return true;
}

QString WavCopyWriter::failureText() const
{
    return m_sink.error != 0 ? QString::fromLocal8Bit(std::strerror(m_sink.error)) : m_file.errorString();
}
