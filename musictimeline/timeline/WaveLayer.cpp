/*
 * Holds the timeline's current music and draws its waveform, loading and releasing music through a
 * worker object that runs on the layer's own thread. Each request is posted to the worker's event
 * queue, so requests run one at a time in the order asked. Each answer is queued back to the
 * layer's thread, where the state changes and the signals are emitted. A pending counter turns the
 * requests into one loading-on / loading-off signal pair. The getters and the drawing use the
 * current Wave, which a failed load leaves unchanged.
 */
#include "WaveLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QThread>

// Runs loads on the layer's worker thread, one at a time and in order.
class WaveLoadWorker : public QObject
{
    Q_OBJECT
public:
    WaveLoadWorker(const std::atomic_bool *cancel, QThread *answerThread)
        : m_pCancel(cancel), m_pAnswerThread(answerThread)
    {
    }

    void Load(const QString &path, const WaveLayer::Decoder &decoder)
    {
        // Each load decodes into a fresh Wave, so a failed load never disturbs the layer's current
        // one.
        auto wave = std::make_shared<Wave>();
        // Hands the layer's cancel flag to the decode, so the destructor can set it during a long
        // load. It is cleared again before the wave leaves this thread.
        wave->SetCancelFlag(m_pCancel);
        if (decoder)
            decoder(*wave, path);
        else
            wave->Load(path.toUtf8().constData());
        wave->SetCancelFlag(nullptr);
        // Moves the Wave to the layer's thread, where OnLoadDone will keep and use it.
        wave->moveToThread(m_pAnswerThread);
        emit SigLoaded(path, wave);
    }

signals:
    void SigLoaded(QString path, std::shared_ptr<Wave> wave);

private:
    const std::atomic_bool *m_pCancel;
    QThread *m_pAnswerThread;
};

WaveLayer::WaveLayer(QObject *owner) : m_pOwner(owner), m_wave(std::make_shared<Wave>())
{
    // Registers these types so they can travel through the queued connections and queued calls
    // below.
    qRegisterMetaType<Constants::MP3Info>("Constants::MP3Info");
    qRegisterMetaType<Constants::MP3Info>("MP3Info");
    qRegisterMetaType<std::shared_ptr<Wave>>("std::shared_ptr<Wave>");

    m_pThread = std::make_unique<QThread>();
    m_pThread->setObjectName(QStringLiteral("WaveLoad"));
    // The worker is given the layer's own thread, the thread that answers must reach.
    m_pWorker = std::make_unique<WaveLoadWorker>(&m_bCancel, thread());
    m_pWorker->moveToThread(m_pThread.get());
    // Queued, so OnLoadDone runs on the layer's thread and not on the worker's.
    connect(m_pWorker.get(), &WaveLoadWorker::SigLoaded, this, &WaveLayer::OnLoadDone, Qt::QueuedConnection);
    m_pThread->start();
}

WaveLayer::~WaveLayer()
{
    // Set first, so a decode that is running sees the request to stop before wait() blocks on it.
    m_bCancel = true;
    m_pThread->quit();
    m_pThread->wait();
    // The worker lives on the thread: it goes only once the thread has ended.
    m_pWorker.reset();
}

void WaveLayer::RequestStarted()
{
    // Signals only on the 0 → 1 and 1 → 0 edges, so overlapping requests give a single true/false
    // pair.
    if (m_nPending++ == 0)
        emit SigLoadingChanged(true);
}

void WaveLayer::RequestFinished()
{
    if (m_nPending > 0 && --m_nPending == 0)
        emit SigLoadingChanged(false);
}

void WaveLayer::OnLoadMusic(QString strFilePath)
{
    RequestStarted();
    WaveLoadWorker *worker = m_pWorker.get();
    // The decoder is captured now, so a later SetDecoder does not change a load already asked for.
    QMetaObject::invokeMethod(
        worker, [worker, strFilePath, decoder = m_decoder] { worker->Load(strFilePath, decoder); },
        Qt::QueuedConnection);
}

void WaveLayer::SetDecoder(Decoder decoder)
{
    m_decoder = std::move(decoder);
}

void WaveLayer::OnReleaseMusic()
{
    // Answered behind the loads asked for before it, so the order holds.
    RequestStarted();
    // The first hop waits in the worker's queue behind earlier loads. The second hop queues the
    // answer behind their SigLoaded answers on the layer's thread.
    QMetaObject::invokeMethod(
        m_pWorker.get(),
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { OnReleaseDone(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void WaveLayer::OnLoadDone(QString path, std::shared_ptr<Wave> wave)
{
    if (!wave)
        return;
    const bool ok = wave->GetError() == Wave::NoError;
    // A failed load clears the loaded flag, but m_wave keeps the previous music.
    m_bLoaded = ok;
    m_eLastError = wave->GetError();
    m_strLastError = wave->GetErrorText();
    if (ok)
        m_wave = wave;
    // The info is taken from the new wave even when it failed, so the receivers see its length and
    // tempo as reported.
    Constants::MP3Info info;
    info.strName = path;
    info.nLength = wave->GetLength();
    info.nTempo = wave->GetTempo();
    const int bitRate = wave->GetBitRate();
    // Done before the emit, so a slot that checks IsLoading after the last answer already sees
    // false.
    RequestFinished();
    emit SigMusicLoaded(ok, info, bitRate);
}

void WaveLayer::OnReleaseDone()
{
    // Releases the current Wave in place; m_wave itself stays non-null.
    m_wave->Release();
    m_bLoaded = false;
    RequestFinished();
    emit SigMusicRelease(true);
}

bool WaveLayer::WaitForIdle(int msecs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_nPending > 0 && timer.elapsed() < msecs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return m_nPending == 0;
}

int WaveLayer::GetDuration() const
{
    // m_wave is never null, so these getters work before any load and simply read the initial
    // empty Wave.
    return m_wave->GetDuration();
}
QString WaveLayer::GetFileName() const
{
    return m_wave->GetFileName();
}
QString WaveLayer::GetWavePath() const
{
    return m_wave->GetWavePath();
}
int WaveLayer::GetSampleRate() const
{
    return m_wave->GetSampleRate();
}
int WaveLayer::GetBitRate() const
{
    return m_wave->GetBitRate();
}
int WaveLayer::GetTempo() const
{
    return m_wave->GetTempo();
}
int WaveLayer::GetLength() const
{
    return m_wave->GetLength();
}
const MusicEnvelope &WaveLayer::GetEnvelope() const
{
    return m_wave->GetEnvelope();
}

void WaveLayer::DrawBackground(QPixmap *pixmap) const
{
    if (!pixmap || pixmap->isNull())
        return;
    pixmap->fill(QColor(51, 51, 51, 255));
}

void WaveLayer::DrawWave(QPixmap *pixmap, const WaveDrawGeometry &geometry) const
{
    if (!pixmap || pixmap->isNull())
        return;
    QPainter painter(pixmap);
    DrawWave(painter, pixmap->height(), geometry);
}

void WaveLayer::DrawWave(QPainter &painter, int height, const WaveDrawGeometry &geometry) const
{
    const MusicEnvelope &envelope = m_wave->GetEnvelope();
    if (envelope.isEmpty())
        return;
    const auto pen = [](const QColor &color) {
        QPen p(color, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        // A cosmetic pen of width 0 draws one device pixel whatever the painter's transform.
        p.setCosmetic(true);
        return p;
    };
    const int middle = height / 2;
    painter.setPen(pen(Qt::red));
    painter.drawLine(0, middle, geometry.nVisibleWidth, middle);

    painter.setPen(pen(QColor(221, 141, 95, 255)));
    painter.drawLines(WaveSegments(envelope, height, geometry));
}

QVector<QLineF> WaveLayer::WaveSegments(const MusicEnvelope &envelope, int height, const WaveDrawGeometry &geometry)
{
    QVector<QLineF> lines;
    const qint64 start = qint64(geometry.dViewStartMs);
    const qint64 end = qint64(geometry.dViewEndMs);
    const double perMs = geometry.dPixelsPerMs;
    const double middle = height / 2;
    // Maps a 16-bit sample range onto the strip height. Example: height 100 and y = 16384 give 50
    // + 25 = 75.
    const double yScale = double(height) / 65536.0;
    const int step = qMax(1, geometry.nSamplesPerPixel);
    constexpr double kEpsilon = 1e-10;

    // Start at the first visible point on the step's grid, not at the music's start.
    int i = envelope.firstIndexAtOrAfter(double(start) / 1000.0);
    // Rounds down to a multiple of step, so the same samples are chosen wherever the view starts.
    // Example: step 3 and first index 7 start at 6.
    i = (i / step) * step;
    bool havePrevious = false;
    QPointF previous;
    for (; i < envelope.size(); i += step) {
        const double t = envelope.x(i) * 1000.0;
        // Points at the left edge or before it are skipped, so x stays positive. Points past the
        // right edge end the loop, because the envelope is read in time order.
        if (t - double(start) <= kEpsilon)
            continue;
        if (t - double(end) > kEpsilon)
            break;
        const QPointF point((t - double(start)) * perMs, middle + double(envelope.y(i)) * yScale);
        if (!havePrevious) {
            previous = point;
            havePrevious = true;
            continue;
        }
        // Points closer than one pixel in both axes are dropped, and the next point is still
        // measured from the last kept one.
        if (std::abs(point.x() - previous.x()) >= 1.0 || std::abs(point.y() - previous.y()) >= 1.0) {
            lines.append(QLineF(point, previous));
            previous = point;
        }
    }
    return lines;
}

#include "WaveLayer.moc"
