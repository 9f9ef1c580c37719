#pragma once
// The timeline's music object: loads and releases the music on request,
// reports the outcome, answers questions about the loaded music and draws the
// waveform strip.
//
// Loads run on a worker thread of the layer; requests and answers keep their
// order, and every answer comes back to the layer's own (GUI) thread, where
// the signals are sent.
#include "MP3Info.h"
#include "MusicEnvelope.h"
#include "Wave.h"

#include <QLineF>
#include <QObject>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

class QPainter;
class QThread;
class QPixmap;
class WaveLoadWorker;

// What the waveform drawing needs of the view.
struct WaveDrawGeometry
{
    double dViewStartMs = 0.0; // time at the view's left edge
    double dViewEndMs = 0.0;   // time at the view's right edge
    double dPixelsPerMs = 0.0; // horizontal scale
    int nSamplesPerPixel = 1;  // envelope step for the zoom level (at least 1)
    int nVisibleWidth = 0;     // width of the drawn part of the view
};

class WaveLayer : public QObject
{
    Q_OBJECT
public:
    // owner: the view, kept for reference only (not a QObject parent).
    explicit WaveLayer(QObject *owner = nullptr);
    ~WaveLayer() override;

    bool IsLoaded() const { return m_bLoaded; }
    // A load or release is still on its way.
    bool IsLoading() const { return m_nPending > 0; }
    int GetDuration() const;
    QString GetFileName() const;
    QString GetWavePath() const;
    int GetSampleRate() const;
    int GetBitRate() const;
    int GetTempo() const;
    int GetLength() const;
    const MusicEnvelope &GetEnvelope() const;
    // Why the last load failed (NoError after a success) and a sentence for the user.
    Wave::Error GetLastError() const { return m_eLastError; }
    QString GetLastErrorText() const { return m_strLastError; }

    // Fills the whole pixmap with the waveform background.
    void DrawBackground(QPixmap *pixmap) const;
    // Centre line and waveform of the visible range onto the pixmap.
    void DrawWave(QPixmap *pixmap, const WaveDrawGeometry &geometry) const;
    void DrawWave(QPainter &painter, int height, const WaveDrawGeometry &geometry) const;
    // The waveform's line segments (without the centre line) for a strip of
    // the given height: visible points only, one per step, each joined to the
    // last drawn point once it is at least one pixel away.
    static QVector<QLineF> WaveSegments(const MusicEnvelope &envelope, int height, const WaveDrawGeometry &geometry);

    // Processes answers until no request is pending or msecs have passed.
    bool WaitForIdle(int msecs);

    // How the worker decodes a file into a fresh Wave (Wave::Load when unset);
    // tests script a slow decoder with it. Loads asked for later use it.
    using Decoder = std::function<void(Wave &wave, const QString &path)>;
    void SetDecoder(Decoder decoder);

signals:
    void SigMusicLoaded(bool sucessed, Constants::MP3Info stMp3Info, int bitRate);
    void SigMusicRelease(bool sucessed);
    // Loading began (true) or every pending request has been answered (false).
    void SigLoadingChanged(bool loading);

public slots:
    void OnLoadMusic(QString strFilePath);
    void OnReleaseMusic();

private:
    void OnLoadDone(QString path, std::shared_ptr<Wave> wave);
    void OnReleaseDone();
    void RequestStarted();
    void RequestFinished();

    QObject *m_pOwner;
    std::shared_ptr<Wave> m_wave; // the current music; never null
    bool m_bLoaded = false;
    int m_nPending = 0;
    Wave::Error m_eLastError = Wave::NoError;
    QString m_strLastError;
    std::unique_ptr<QThread> m_pThread;
    std::unique_ptr<WaveLoadWorker> m_pWorker; // lives on m_pThread, deleted after it ends
    std::atomic_bool m_bCancel{false};
    Decoder m_decoder;
};
