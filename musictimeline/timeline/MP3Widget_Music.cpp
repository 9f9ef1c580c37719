// Music on the timeline: load and release through the waveform layer, the
// copy of the chosen file in the music folder, playback of the decoded WAV
// copy with the cursor following it, and the template drop target.
#include "CConfigs.h"
#include "CMessageBox.h"
#include "IOperation.h"
#include "MP3Player.h"
#include "MP3Widget.h"
#include "MirvoRobotLog.h"
#include "MusicFolders.h"
#include "TimelineScale.h"
#include "WaveLayer.h"
#include <shell/helpers/AtomicSave.h>

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <cmath>

namespace {

const char kTemplateMime[] = "TemplateAction";
const int kMaxBitRate = 128;

// Whether two paths name the same file (also on a file system that ignores
// letter case, where the names may differ only in case).
bool sameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// Whether the two files hold the same bytes (compared in chunks).
bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    const qint64 chunk = 256 * 1024;
    while (!fa.atEnd()) {
        const QByteArray left = fa.read(chunk);
        if (left.isEmpty() || left != fb.read(chunk))
            return false;
    }
    return true;
}

} // namespace

bool MP3Widget::LoadMusic(QString path)
{
    // The path is set before the queued load reads it back.
    m_strMusicPath = path;
    m_pendingLoadChanges.enqueue(true);
    emit SigLoadMusic(path);
    return true;
}

bool MP3Widget::LoadProjectMusic(QString path)
{
    m_strMusicPath = path;
    m_pendingLoadChanges.enqueue(false);
    emit SigLoadMusic(path);
    return true;
}

void MP3Widget::OnMusicLoaded(bool sucessed, Constants::MP3Info stMP3Info, int bitRate)
{
    // Answers come in the order of the requests.
    const bool changesMusic = m_pendingLoadChanges.isEmpty() || m_pendingLoadChanges.dequeue();
    m_strMusicCopyFailure.clear();
    if (!sucessed) {
        if (bitRate > kMaxBitRate) {
            CMessageBox::warning(nullptr, QCoreApplication::translate("QObject", "MirvoRobotk7"),
                                 QCoreApplication::translate("QObject",
                                                             "The bit rate of the current music is %1kbps, the "
                                                             "robot can not play a music whose bit rate more than "
                                                             "128kbps, please select another music!")
                                     .arg(bitRate),
                                 QMessageBox::Ok, QMessageBox::NoButton);
        }
        return;
    }
    const int previousCellCount = m_nCellCount;
    const QString previousWavePath = m_strWavePath;
    m_nCellCount = m_pWaveLayer->GetDuration() + 1;
    m_strWavePath = m_pWaveLayer->GetWavePath();
    if (!QFileInfo::exists(m_strWavePath)) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("Wave file %1 doesn't exist").arg(m_strWavePath));
        return;
    }
    // The copy comes before anything is shown: music whose copy cannot be
    // written is not taken (a save would go without it), and the panel tells
    // the user why.
    if (!CopyIntoMusicFolder()) {
        m_nCellCount = previousCellCount;
        m_strWavePath = previousWavePath;
        return;
    }
    m_nTotalLength = m_nCellCount;
    // Back to the default zoom; the cursor keeps its time.
    ApplyZoom(TimelineScale::kDefaultZoom);
    EmitRange();
    UpdateTotalLength();
    if (m_pHost) {
        // The project's own music, as opened, changes nothing: neither the
        // music layer's groups nor the project's modified flag.
        if (changesMusic)
            m_pHost->OnMusicChanged();
        m_pHost->OnMusicLoaded(m_strMusicPath, m_pWaveLayer->GetFileName(), m_pWaveLayer->GetDuration());
        if (changesMusic)
            m_pHost->SetMusicModified(true);
    }
    emit SigNotifyLoadedMusic(stMP3Info);
}

bool MP3Widget::CopyIntoMusicFolder()
{
    const QString folder = CConfigs::getLocalMusicDir();
    const QString target = QDir::toNativeSeparators(folder + QLatin1Char('/') + QFileInfo(m_strMusicPath).fileName());
    if (sameFile(target, m_strMusicPath))
        return true;
    // The copy replaces the folder's old music only once it is whole on
    // disk, so a failed copy leaves the previous music there, untouched. A
    // copy that is already there (the previous music coming back after a
    // refused add) is not written again.
    if (!sameContent(m_strMusicPath, target)) {
        QString reason;
        if (!copyFileAtomically(m_strMusicPath, target, &reason)) {
            m_strMusicCopyFailure = tr("The music cannot be copied to %1: %2").arg(target, reason);
            MirvoRobotLog::getInstance()->printError(m_strMusicCopyFailure);
            return false;
        }
    }
    MusicFolders::RemoveFilesIn(folder, target);
    return true;
}

void MP3Widget::OnDeleteSelectedMusic()
{
    if (m_strMusicPath.isEmpty())
        return;
    m_strMusicPath.clear();
    emit SigReleaseMusic();
}

void MP3Widget::OnMusicReleaseed(bool sucessed)
{
    if (!sucessed)
        return;
    MusicFolders::RemoveFilesIn(CConfigs::getLocalMusicDir());
    m_nCellCount = 0;
    m_nTotalLength = 0;
    ApplyZoom(TimelineScale::kDefaultZoom);
    emit SigRangeChanged(0, -(GetVisibleCells() * TimelineScale::kStride), TimelineScale::kStride);
    if (m_pHost) {
        m_pHost->OnMusicChanged();
        m_pHost->OnMusicLoaded(QString(), QString(), 0);
        m_pHost->SetMusicModified(true);
    }
    UpdateTotalLength();
    emit SigNotifyReleasedMusic();
}

void MP3Widget::SaveMusicBefore(IOperation *op)
{
    if (op)
        op->SetBeforeData(m_strMusicPath.toUtf8().constData(), 0);
}

void MP3Widget::SaveMusicAfter(IOperation *op)
{
    if (op)
        op->SetAfterData(m_strMusicPath.toUtf8().constData(), 0);
}

// --------------------------------------------------------------- playback

void MP3Widget::EnsurePlayer()
{
    if (!m_pWaveLayer->IsLoaded())
        return;
    if (!m_pPlayer)
        m_pPlayer = m_backendFactory ? std::make_unique<MP3Player>(m_backendFactory(), this)
                                     : std::make_unique<MP3Player>(this);
    MP3Player *player = m_pPlayer.get();
    connect(player, &MP3Player::SigPositionChanged, this, &MP3Widget::OnPositionChanged, Qt::UniqueConnection);
    connect(player, &MP3Player::SigFinishPlaying, this, &MP3Widget::SigFinishMusicPlaying, Qt::UniqueConnection);
    m_pPlayer->SetMedia(m_strWavePath);
}

void MP3Widget::OnPlayMP3(int nStartTime, int, emPlayStatus ePlayState)
{
    EnsurePlayer();
    if (!m_pPlayer || !m_pWaveLayer->IsLoaded())
        return;
    switch (ePlayState) {
    case emPlayStatus(3):
        m_pPlayer->Stop();
        break;
    case emPlayStatus(2):
        m_pPlayer->Pause();
        break;
    case emPlayStatus(1):
        m_pPlayer->Play(qint64(nStartTime) * m_nTimeScale, qint64(m_pWaveLayer->GetDuration()) * 1000);
        break;
    default:
        break;
    }
}

void MP3Widget::OnPlayMP3FromCur()
{
    EnsurePlayer();
    if (!m_pPlayer || !m_pWaveLayer->IsLoaded())
        return;
    const qint64 start = qint64(std::trunc(m_nTimeScale * (CursorMs() / m_nTimeScale)));
    m_pPlayer->Play(start, qint64(m_pWaveLayer->GetDuration()) * 1000);
}

void MP3Widget::OnPauseMP3()
{
    if (m_pPlayer)
        m_pPlayer->Pause();
}

void MP3Widget::OnResumeMP3()
{
    if (m_pPlayer)
        m_pPlayer->Resume();
}

void MP3Widget::OnStopMP3()
{
    if (!m_pPlayer)
        return;
    disconnect(m_pPlayer.get(), nullptr, this, nullptr);
    m_pPlayer->Stop();
}

void MP3Widget::OnFinishPlaying()
{
    OnStopMP3();
}

void MP3Widget::OnPositionChanged(qulonglong position)
{
    const int perCell = TimelineScale::msPerCell(m_nZoomIndex);
    const double d = perCell > 0 ? double(position) / perCell : double(position);
    SetCursorX(d * TimelineScale::kStride);
    m_nPendingPosition = position;
    m_bPlayPositionPending = true;
    if (d >= m_nFirstVisibleCell + GetVisibleCells()) {
        m_nFirstVisibleCell += GetVisibleCells();
        emit SigCellIndexChanged(m_nFirstVisibleCell);
        RequestPlayRepaint(true);
        FlushPlayRepaint();
        return;
    }
    // Reports arrive far more often than the screen refreshes: the cursor
    // state follows each one, the repaint at most once per frame.
    RequestPlayRepaint(m_nPlaying != 0);
}

// ---------------------------------------------------------- template drop

void MP3Widget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kTemplateMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MP3Widget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kTemplateMime)) && GroupRow().contains(event->pos()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MP3Widget::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime->hasFormat(QLatin1String(kTemplateMime))) {
        event->ignore();
        return;
    }
    QByteArray data = mime->data(QLatin1String(kTemplateMime));
    const QString name = mime->hasText() ? mime->text() : QString();
    SetCursorX(double(m_nFirstVisibleCell * TimelineScale::kStride + event->pos().x()));
    event->acceptProposedAction();
    if (m_pHost)
        m_pHost->OnTemplateDropped(data.data(), data.size(), int(std::trunc(m_dCursorX)), name);
}
