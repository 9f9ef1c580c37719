#include "Wave.h"

#include "CConfigs.h"
#include "Mpg123Library.h"
#include "TempoEstimator.h"
#include "WavCopyWriter.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mpg123.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Decoded bytes asked of the decoder per read: whole samples of every output
// format, but not a whole number of envelope steps, so the step carries over.
constexpr std::size_t kChunkBytes = 500000;

bool isRegularFile(const char *path)
{
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Samples per channel in one frame of the given MPEG version and layer.
int samplesPerFrame(int version, int layer)
{
    if (layer == 1)
        return 384;
    if (layer == 2 || version == MPG123_1_0)
        return 1152;
    return 576; // layer 3 of MPEG-2 and MPEG-2.5
}

// Opens the decoder on a file and closes it again when leaving the scope.
class OpenStream
{
public:
    OpenStream(const mpg123lib::Api &mp3, mpg123_handle *handle, const char *path) : m_mp3(mp3), m_handle(handle)
    {
        m_bOpen = mp3.open(handle, path) == MPG123_OK;
    }
    ~OpenStream()
    {
        if (m_bOpen)
            m_mp3.close(m_handle);
    }
    bool isOpen() const { return m_bOpen; }

private:
    const mpg123lib::Api &m_mp3;
    mpg123_handle *m_handle;
    bool m_bOpen = false;
};

// Runs the tempo estimate beside the decoding: the envelope goes to it in
// pieces as it is made, so the estimate is done soon after the last piece.
class TempoFeeder
{
public:
    explicit TempoFeeder(float envelopeRate) : m_estimator(envelopeRate), m_thread([this] { run(); }) {}
    ~TempoFeeder()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bAbandon = true;
        }
        join();
    }
    TempoFeeder(const TempoFeeder &) = delete;
    TempoFeeder &operator=(const TempoFeeder &) = delete;

    void push(const float *values, std::size_t count)
    {
        if (count == 0)
            return;
        std::vector<float> piece(values, values + count);
        std::unique_lock<std::mutex> lock(m_mutex);
        // A bounded queue: the decoder waits rather than piling up copies.
        m_wake.wait(lock, [this] { return m_queue.size() < kMaxQueued; });
        m_queue.push_back(std::move(piece));
        m_wake.notify_all();
    }

    // Waits for every piece to be taken in and returns the tempo.
    double finish()
    {
        join();
        return m_estimator.Finish();
    }

private:
    static constexpr std::size_t kMaxQueued = 16;

    void join()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bDone = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void run()
    {
        for (;;) {
            std::vector<float> piece;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_queue.empty() || m_bDone || m_bAbandon; });
                if (m_bAbandon || m_queue.empty())
                    return;
                piece = std::move(m_queue.front());
                m_queue.pop_front();
                m_wake.notify_all();
            }
            m_estimator.Feed(piece.data(), int(piece.size()));
        }
    }

    TempoEstimator m_estimator;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::vector<float>> m_queue;
    bool m_bDone = false;
    bool m_bAbandon = false;
    std::thread m_thread; // last: starts once everything above exists
};

// Contiguous frames that count as audio when found behind a damaged stretch:
// stray data can look like one frame header, hardly like several in a row.
constexpr int kFramesInARunOfAudio = 3;

struct FrameScan
{
    int nResult = MPG123_DONE; // how the walk ended
    quint64 nFrames = 0;       // frames with a known bit rate
    quint64 nRateSum = 0;      // their bit rates in kbps
    quint64 nSamples = 0;      // samples per channel of all frames
    long nRate = 0;            // sample rate of the frames
    bool bCancelled = false;   // the walk stopped for a cancel
    // Where the walk stopped on data that is not a frame (byte offset of the
    // last frame read), or -1 when it reached the end of the file.
    qint64 nStopOffset = -1;
    // Samples per channel of the audio found behind that data: 0 when only
    // data that is not audio follows the last frame.
    quint64 nSamplesBehind = 0;
    bool bEndReachedBehind = false; // the search behind the data reached the end of the file
};

} // namespace

// The decoder is made by the first load: an empty Wave (no music yet) does
// not open the decoder library.
Wave::Wave(QObject *parent) : QObject(parent) {}

Wave::~Wave()
{
    if (m_pDecoder)
        m_mp3->deleteHandle(m_pDecoder);
}

bool Wave::OpenDecoder(QString *reason)
{
    if (m_pDecoder)
        return true;
    m_mp3 = mpg123lib::api(reason);
    if (!m_mp3)
        return false;
    int error = MPG123_OK;
    m_pDecoder = m_mp3->newHandle(nullptr, &error);
    if (!m_pDecoder) {
        *reason = QString::fromUtf8(m_mp3->plainStrerror(error));
        return false;
    }
    m_mp3->param(m_pDecoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    return true;
}

int Wave::GetDuration() const
{
    const quint64 byteRate =
        quint64(qMax(0, m_nBitsPerSample)) * quint64(qMax(0, m_nChannels)) * quint64(qMax(0, m_nSampleRate)) / 8;
    return byteRate == 0 ? 0 : int(m_nPcmBytes / byteRate);
}

void Wave::Release()
{
    m_nPcmBytes = 0;
    m_envelope.clear();
}

namespace {

// "m:ss" of a time in ms, rounded down or up to a whole second.
QString minutesSeconds(qint64 ms, bool roundUp)
{
    const qint64 seconds = (qMax<qint64>(0, ms) + (roundUp ? 999 : 0)) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

bool Wave::Fail(Error error, const QString &detail)
{
    m_eError = error;
    m_strErrorDetail = detail;
    return false;
}

QString Wave::GetErrorText() const
{
    switch (m_eError) {
    case NoError:
        return QString();
    case ErrorNotAFile:
        return tr("The music file does not exist or is not a regular file.");
    case ErrorOpen: {
        // The decoder's reason below, when it could not be made at all.
        const QString text = tr("The music file cannot be opened.");
        return m_strErrorDetail.isEmpty() ? text : text + QLatin1Char('\n') + m_strErrorDetail;
    }
    case ErrorNotMpeg:
        return tr("The file is not MP3 music, or its bit rate cannot be determined.");
    case ErrorBitRate:
        return tr("The bit rate of the music is %1 kbps; at most %2 kbps can be played.")
            .arg(m_nBitRate)
            .arg(kMaxBitRate);
    case ErrorFormat:
        return tr("The music uses a sample format that cannot be decoded.");
    case ErrorDecode:
        if (m_nLostFromMs >= 0)
            return tr("The music file is damaged at %1: the last %2 of the music cannot be decoded (times in "
                      "minutes:seconds).")
                .arg(minutesSeconds(m_nLostFromMs, false), minutesSeconds(m_nLostMs, true));
        return m_strErrorDetail.isEmpty()
                   ? tr("The music file is damaged and cannot be decoded to its end.")
                   : tr("The music file is damaged and cannot be decoded to its end (%1).").arg(m_strErrorDetail);
    case ErrorCancelled:
        return tr("Loading the music was cancelled.");
    case ErrorWaveCopy:
        return tr("The decoded copy of the music cannot be written to the folder %1: %2")
            .arg(QDir::toNativeSeparators(m_strErrorFolder), m_strErrorDetail);
    }
    return QString();
}

namespace {

// The walk stopped on data that is not a frame: searches the rest of the file
// without a limit for runs of contiguous frames, which would mean that audio
// was lost there, and counts their samples.
void scanBehindStop(const mpg123lib::Api &mp3, mpg123_handle *decoder, FrameScan &scan,
                    const std::function<bool()> &cancelled)
{
    long limit = 0;
    double unused = 0.0;
    const bool restore = mp3.getparam(decoder, MPG123_RESYNC_LIMIT, &limit, &unused) == MPG123_OK;
    mp3.param(decoder, MPG123_RESYNC_LIMIT, -1, 0.0);
    qint64 nextOffset = -1; // where the frame after the last one found would start
    int run = 0;
    quint64 checked = 0;
    int ret;
    while ((ret = mp3.framebyframeNext(decoder)) == MPG123_OK || ret == MPG123_NEW_FORMAT) {
        mpg123_frameinfo info;
        if (mp3.info(decoder, &info) != MPG123_OK || info.bitrate <= 0 || info.framesize <= 0) {
            run = 0;
            nextOffset = -1;
            continue;
        }
        const qint64 offset = qint64(mp3.framepos(decoder));
        run = offset == nextOffset ? run + 1 : 1;
        nextOffset = offset + info.framesize;
        const quint64 samples = quint64(samplesPerFrame(info.version, info.layer));
        if (run == kFramesInARunOfAudio)
            scan.nSamplesBehind += samples * kFramesInARunOfAudio;
        else if (run > kFramesInARunOfAudio)
            scan.nSamplesBehind += samples;
        if ((++checked & 1023) == 0 && cancelled()) {
            scan.bCancelled = true;
            break;
        }
    }
    scan.bEndReachedBehind = ret == MPG123_DONE;
    if (restore)
        mp3.param(decoder, MPG123_RESYNC_LIMIT, limit, 0.0);
}

// Walks the frames without decoding them: their bit rates and samples.
FrameScan scanFrames(const mpg123lib::Api &mp3, mpg123_handle *decoder, const std::function<bool()> &cancelled)
{
    FrameScan scan;
    int ret;
    while ((ret = mp3.framebyframeNext(decoder)) == MPG123_OK || ret == MPG123_NEW_FORMAT) {
        mpg123_frameinfo info;
        if (mp3.info(decoder, &info) == MPG123_OK && info.bitrate > 0) {
            scan.nRateSum += quint64(info.bitrate);
            ++scan.nFrames;
            scan.nSamples += quint64(samplesPerFrame(info.version, info.layer));
            scan.nRate = info.rate;
        }
        if ((scan.nFrames & 1023) == 0 && cancelled()) {
            scan.bCancelled = true;
            return scan;
        }
    }
    scan.nResult = ret;
    if (ret != MPG123_DONE && scan.nFrames > 0) {
        scan.nStopOffset = qint64(mp3.framepos(decoder));
        scanBehindStop(mp3, decoder, scan, cancelled);
    }
    return scan;
}

// The decoder's output: one frame is one sample of every channel.
struct PcmLayout
{
    bool bFloat = false;
    int nChannels = 1;
    int bytesPerFrame() const { return (bFloat ? 4 : 2) * nChannels; }
};

// The mean of the first two channels of one frame, on the 16-bit scale.
float frameLevel(const unsigned char *p, const PcmLayout &layout)
{
    if (layout.bFloat) {
        float first, second;
        std::memcpy(&first, p, 4);
        second = first;
        if (layout.nChannels > 1)
            std::memcpy(&second, p + 4, 4);
        return (first + second) * 0.5f * 32768.0f;
    }
    qint16 a, b;
    std::memcpy(&a, p, 2);
    b = a;
    if (layout.nChannels > 1)
        std::memcpy(&b, p + 2, 2);
    return (float(a) + float(b)) * 0.5f;
}

// Adds the envelope points of frames decoded frames starting at the music's
// frame firstFrame: one point per kFramesPerPoint frames, counted from the
// music's first frame.
void appendEnvelopePoints(MusicEnvelope &envelope, const unsigned char *data, std::size_t frames, quint64 firstFrame,
                          const PcmLayout &layout)
{
    const std::size_t step = MusicEnvelope::kFramesPerPoint;
    const std::size_t frameBytes = std::size_t(layout.bytesPerFrame());
    for (std::size_t f = std::size_t((step - firstFrame % step) % step); f < frames; f += step)
        envelope.append(frameLevel(data + f * frameBytes, layout));
}

} // namespace

bool Wave::Load(const char *utf8Path)
{
    m_eError = NoError;
    m_strErrorDetail.clear();
    m_strErrorFolder.clear();
    m_nLostFromMs = -1;
    m_nLostMs = 0;
    m_strWavePath.clear();
    m_nPcmBytes = 0;

    QString reason;
    if (!OpenDecoder(&reason))
        return Fail(ErrorOpen, reason);
    if (!utf8Path || !isRegularFile(utf8Path))
        return Fail(ErrorNotAFile);

    // Output format: signed 16-bit or 32-bit float, mono or stereo, any rate.
    const int encoding = m_bFloatOutput ? MPG123_ENC_FLOAT_32 : MPG123_ENC_SIGNED_16;
    m_mp3->formatNone(m_pDecoder);
    const long *rates = nullptr;
    std::size_t rateCount = 0;
    m_mp3->rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        m_mp3->format(m_pDecoder, rates[i], MPG123_MONO | MPG123_STEREO, encoding);

    // 1. The bit rate, from the frames themselves, before anything is decoded.
    FrameScan scan;
    {
        OpenStream stream(*m_mp3, m_pDecoder, utf8Path);
        if (!stream.isOpen())
            return Fail(ErrorOpen);
        scan = scanFrames(*m_mp3, m_pDecoder, [this] { return IsCancelled(); });
    }
    if (scan.bCancelled)
        return Fail(ErrorCancelled);
    if (scan.nFrames == 0)
        return Fail(ErrorNotMpeg);
    // Data that is not audio after the last frame (padding, zeros, a tag the
    // decoder does not know) leaves the music whole; audio behind such data
    // means part of the music was lost.
    qint64 audioEnd = -1;
    if (scan.nResult != MPG123_DONE) {
        if (!scan.bEndReachedBehind)
            return Fail(ErrorDecode, QString::fromUtf8(m_mp3->plainStrerror(scan.nResult)));
        if (scan.nSamplesBehind > 0) {
            m_nLostFromMs = scan.nRate > 0 ? qint64(scan.nSamples * 1000 / quint64(scan.nRate)) : 0;
            m_nLostMs = scan.nRate > 0 ? qint64(scan.nSamplesBehind * 1000 / quint64(scan.nRate)) : 0;
            return Fail(ErrorDecode);
        }
        audioEnd = scan.nStopOffset;
    }
    m_nBitRate = int(scan.nRateSum / scan.nFrames);
    if (m_nBitRate > kMaxBitRate)
        return Fail(ErrorBitRate);

    // 2. Decode, streaming into the WAV copy and the envelope. The frame walk
    // counted the samples of real frames: a bounded, exact size to reserve.
    return Decode(utf8Path, scan.nSamples, audioEnd);
}

bool Wave::IsCancelled() const
{
    return m_pCancel && m_pCancel->load(std::memory_order_relaxed);
}

bool Wave::Decode(const char *utf8Path, quint64 samples, qint64 audioEnd)
{
    OpenStream stream(*m_mp3, m_pDecoder, utf8Path);
    if (!stream.isOpen())
        return Fail(ErrorOpen);
    long rate = 0;
    int channels = 0;
    int outEncoding = 0;
    if (m_mp3->getformat(m_pDecoder, &rate, &channels, &outEncoding) != MPG123_OK)
        return Fail(ErrorDecode, QString::fromUtf8(m_mp3->strerror(m_pDecoder)));
    if ((outEncoding != MPG123_ENC_SIGNED_16 && outEncoding != MPG123_ENC_FLOAT_32) || rate <= 0 || channels < 1 ||
        channels > 2)
        return Fail(ErrorFormat);
    PcmLayout layout;
    layout.bFloat = outEncoding == MPG123_ENC_FLOAT_32;
    layout.nChannels = channels;
    const std::size_t frameBytes = std::size_t(layout.bytesPerFrame());

    const QString path = QString::fromUtf8(utf8Path);
    const QString fileName = QFileInfo(path).fileName();
    const QString baseName = fileName.section(QLatin1Char('.'), 0, 0);
    const QString wavePath =
        QDir::toNativeSeparators(CConfigs::getLocalWaveDir() + QLatin1Char('/') + baseName + QStringLiteral(".wav"));
    WavCopyWriter writer(wavePath, int(rate), channels, layout.bFloat);
    const auto copyFailed = [this, &writer] {
        m_strErrorFolder = CConfigs::getLocalWaveDir();
        return Fail(ErrorWaveCopy, writer.errorText());
    };
    if (!writer.isOpen())
        return copyFailed();

    MusicEnvelope envelope{int(rate)};
    TempoFeeder tempo(float(envelope.pointRate()));
    envelope.reserve(std::size_t(samples / MusicEnvelope::kFramesPerPoint + 1));

    std::vector<unsigned char> buffer(kChunkBytes + frameBytes);
    std::size_t carried = 0; // bytes of an incomplete frame from the last read
    quint64 frameIndex = 0;
    quint64 pcmBytes = 0;
    for (;;) {
        if (IsCancelled())
            return Fail(ErrorCancelled);
        std::size_t done = 0;
        int ret = m_mp3->read(m_pDecoder, buffer.data() + carried, kChunkBytes, &done);
        // The decoder stops on the data behind the audio where the frame walk
        // stopped: the music ends there.
        const bool behindAudio = audioEnd >= 0 && qint64(m_mp3->framepos(m_pDecoder)) >= audioEnd;
        if (ret != MPG123_OK && ret != MPG123_DONE && ret != MPG123_NEED_MORE && ret != MPG123_NEW_FORMAT) {
            if (!behindAudio)
                return Fail(ErrorDecode, QString::fromUtf8(m_mp3->strerror(m_pDecoder)));
            ret = MPG123_DONE;
        }
        if (ret == MPG123_NEW_FORMAT) {
            long r = 0;
            int c = 0, e = 0;
            m_mp3->getformat(m_pDecoder, &r, &c, &e);
            if (r != rate || c != channels || e != outEncoding)
                return Fail(ErrorDecode, tr("the sample format changes inside the file"));
        }
        if (done > 0) {
            if (!writer.write(buffer.data() + carried, qint64(done)))
                return copyFailed();
            pcmBytes += done;
            const std::size_t total = carried + done;
            const std::size_t frames = total / frameBytes;
            const int pointsBefore = envelope.size();
            appendEnvelopePoints(envelope, buffer.data(), frames, frameIndex, layout);
            frameIndex += frames;
            tempo.push(envelope.data() + pointsBefore, std::size_t(envelope.size() - pointsBefore));
            carried = total - frames * frameBytes;
            if (carried > 0)
                std::memmove(buffer.data(), buffer.data() + frames * frameBytes, carried);
        }
        if (ret == MPG123_DONE || ret == MPG123_NEED_MORE || (ret == MPG123_OK && done == 0))
            break;
    }
    if (!writer.commit())
        return copyFailed();

    m_nSampleRate = int(rate);
    m_nChannels = channels;
    m_nEncoding = outEncoding;
    m_nBitsPerSample = layout.bytesPerFrame() / channels * 8;
    m_nPcmBytes = pcmBytes;
    m_strWavePath = wavePath;
    m_strFileName = fileName;
    m_nLength = envelope.isEmpty() ? 0 : int(envelope.x(envelope.size() - 1));
    m_nTempo = int(std::floor(tempo.finish() + 0.5));
    m_envelope = std::move(envelope);
    return true;
}
