/*
 * Core of the timeline view: construction, time and pixel conversions, the cursor, the panel's
 * calls, geometry and zoom. The cursor is kept as m_dCursorX, an absolute pixel x at the current
 * zoom. Its time in ms comes through TimelineScale with m_nZoomIndex, and ticks are those ms
 * divided by m_nTimeScale. Every cursor move passes through SetCursorX, which tells the host only
 * when the whole tick changes. A zoom change goes through ApplyZoom, which recomputes the pixel x
 * from the cursor's ms so that its time survives. Loading and releasing music travel to the
 * WaveLayer and back through queued signals.
 */
#include "MP3Widget.h"

#include "CActionBlockDataManager.h"
#include "CMarkLineAdm.h"
#include "CRectSelectDrawer.h"
#include "MP3Player.h"
#include "TimelineScale.h"
#include "WaveLayer.h"
#include "ui_MP3Widget.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace {

// Ticks added before truncating the cursor's time: a cursor placed at a whole
// tick must not read as the tick before through rounding of the pixel scale.
constexpr double kTickAllowance = 1e-6;

} // namespace

// The timeline's images and style sheet are compiled into this library.
static void initTimelineResources()
{
    Q_INIT_RESOURCE(musictimeline);
}

MP3Widget::MP3Widget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::MP3Widget>()), m_pWaveLayer(std::make_unique<WaveLayer>(this)),
      m_actionLayer(this), m_pMarkLines(std::make_unique<CMarkLineAdm>()),
      m_pRectDrawer(std::make_unique<CRectSelectDrawer>())
{
    initTimelineResources();
    m_ui->setupUi(this);
    qRegisterMetaType<Constants::MP3Info>("Constants::MP3Info");
    // Mark lines reach from the top through the ruler and the line length.
    m_pMarkLines->SetLineWidth(16);
    m_pMarkLines->SetLineHeight(m_nRulerHeight + m_nLineLength);
    m_pRectDrawer->SetLineColor(QColor(QStringLiteral("#FFBB77")));
    m_pRectDrawer->SetFillColor(QColor(QStringLiteral("#FFBB77")));

    // Queued connections make the WaveLayer's slots and the replies to this view run from the
    // event loop, not inside the emit.
    connect(this, &MP3Widget::SigLoadMusic, m_pWaveLayer.get(), &WaveLayer::OnLoadMusic, Qt::QueuedConnection);
    connect(this, &MP3Widget::SigReleaseMusic, m_pWaveLayer.get(), &WaveLayer::OnReleaseMusic, Qt::QueuedConnection);
    connect(m_pWaveLayer.get(), &WaveLayer::SigMusicLoaded, this, &MP3Widget::OnMusicLoaded, Qt::QueuedConnection);
    connect(m_pWaveLayer.get(), &WaveLayer::SigMusicRelease, this, &MP3Widget::OnMusicReleaseed, Qt::QueuedConnection);
    connect(this, &MP3Widget::SigReDrawAll, this, &MP3Widget::ReDrawAll);
    connect(this, &MP3Widget::SigRedDrawTimeAndAction, this, &MP3Widget::OnReDrawTimeAndAction, Qt::DirectConnection);
    connect(this, &MP3Widget::SigOnPlayMP3, this, &MP3Widget::OnPlayMP3);

    // One repaint per displayed frame while the play position runs.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Falls back to 60 Hz when there is no screen or it reports 1 Hz or less. At 60 Hz the
    // interval is int(16.67) = 16 ms, and at 144 Hz it is 6 ms. qMax keeps a rate above 1000 Hz
    // from giving a zero interval.
    const double rate = screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : 60.0;
    m_playRepaint.setSingleShot(true);
    m_playRepaint.setInterval(qMax(1, int(1000.0 / rate)));
    connect(&m_playRepaint, &QTimer::timeout, this, &MP3Widget::FlushPlayRepaint);

    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// The explicit resets fix the order of teardown: pixmaps and UI go first and the player goes last.
// Plain reverse-declaration order would destroy the player before the pixmaps.
MP3Widget::~MP3Widget()
{
    m_pComposite.reset();
    m_pGroupRow.reset();
    m_pWaveArea.reset();
    m_pBackground.reset();
    m_ui.reset();
    m_pPlayer.reset();
}

// ------------------------------------------------------------ conversions

double MP3Widget::CellsToMs(double cells) const
{
    return TimelineScale::cellsToMs(cells, m_nZoomIndex);
}

double MP3Widget::GetPixelsPerMs() const
{
    return TimelineScale::pixelsPerMs(m_nZoomIndex);
}

double MP3Widget::GetViewStartTime() const
{
    return CellsToMs(m_nFirstVisibleCell);
}

double MP3Widget::GetViewEndTime() const
{
    // End time is the start time plus the ms spanned by the drawn width, converted from pixels to
    // cells through kStride.
    return CellsToMs(m_nFirstVisibleCell) + CellsToMs(double(GetVisibleWidth()) / TimelineScale::kStride);
}

int MP3Widget::GetVisibleWidth() const
{
    return TimelineScale::drawnWidth(width(), m_nFirstVisibleCell, m_nCellCount);
}

int MP3Widget::GetVisibleCells() const
{
    return TimelineScale::visibleCells(width());
}

double MP3Widget::CursorMs() const
{
    // Dividing the pixel x by kStride gives cells, which TimelineScale turns into ms at the
    // current zoom.
    return CellsToMs(m_dCursorX / TimelineScale::kStride);
}

double MP3Widget::GetCurrentTime() const
{
    // A zero time scale yields 0 instead of a division by zero.
    return m_nTimeScale != 0 ? CursorMs() / m_nTimeScale : 0.0;
}

int MP3Widget::CursorTicks() const
{
    // The allowance lifts a value such as 41.9999999 to 42.0000009, so it truncates to 42 rather
    // than 41.
    return int(std::trunc(GetCurrentTime() + kTickAllowance));
}

void MP3Widget::SetCursorMs(double ms)
{
    SetCursorX(ms * GetPixelsPerMs());
}

void MP3Widget::SetCursorX(double x)
{
    m_dCursorX = x;
    // Only a change of the tick is news: a zoom or a repaint leaves it.
    const int ticks = CursorTicks();
    // m_nReportedCursorTicks starts at -1, so the first position at tick 0 or later is always
    // reported.
    if (ticks == m_nReportedCursorTicks)
        return;
    m_nReportedCursorTicks = ticks;
    if (m_pHost)
        m_pHost->OnCursorMoved(ticks);
}

void MP3Widget::SetCursorTicks(double ticks)
{
    SetCursorMs(ticks * m_nTimeScale);
}

int MP3Widget::PixelToTicks(int x) const
{
    if (m_nTimeScale == 0)
        return 0;
    // The same small allowance as CursorTicks, so a pixel on a whole tick does not read as the
    // tick before.
    return int(std::trunc(CellsToMs(double(x) / TimelineScale::kStride) / m_nTimeScale + 1e-6));
}

int MP3Widget::GetSamplesPerPixel() const
{
    return TimelineScale::samplesPerPixel(m_pWaveLayer->GetSampleRate(), m_nSamplesDivisor, m_nZoomIndex);
}

CActionBlockData *MP3Widget::GetFrameAtCursor(CActionBlockGroupManager **group) const
{
    if (group)
        *group = nullptr;
    if (!m_pDataManager)
        return nullptr;
    // Group starts, frame bounds and the cursor are all scaled by m_nTimeScale and truncated to
    // integers, so the comparisons below are exact.
    const qint64 scale = m_nTimeScale;
    // The cursor is kept in pixels of the current zoom; after a zoom round
    // trip a cursor placed on a group's start may read a hair before it. The
    // same allowance as the cursor's ticks keeps it in that group.
    const qint64 c = qint64(std::trunc((GetCurrentTime() + kTickAllowance) * m_nTimeScale));
    // Walks group indices from the one the manager gives for time 0 up to EndIndex.
    for (int g = m_pDataManager->FirstGroupIndex(0.0f); g < m_pDataManager->EndIndex(); ++g) {
        CActionBlockGroupManager *candidate = m_pDataManager->GetAt(g);
        if (!candidate)
            continue;
        // Groups are in start order: none after this one can hold the cursor.
        if (qint64(std::trunc(double(candidate->GetStartTime()) * scale)) > c)
            break;
        const auto &frames = candidate->GetAllBlockData();
        double frameStart = candidate->GetStartTime();
        for (CActionBlockData *frame : frames) {
            if (!frame)
                continue;
            const qint64 start = qint64(std::trunc(frameStart * scale));
            // Frame spans are half-open. frameStart accumulates durations, so each frame begins
            // where the previous one ended. Example: a group starting at 10 ticks, scale 10,
            // frames of 5 and 3 ticks gives [100,150) and [150,180). A cursor at exactly 150
            // belongs to the second frame.
            const qint64 end = qint64(std::trunc(double(frame->GetAllTime()) * scale + double(start)));
            frameStart += frame->GetAllTime();
            if (start <= c && c < end) {
                if (group)
                    *group = candidate;
                return frame;
            }
        }
    }
    return nullptr;
}

// ------------------------------------------------------ panel operations

bool MP3Widget::SetLayerEvent(QWidget *, ILayerOptionHandler_Event *host)
{
    // The parent widget is not used; the call always succeeds.
    m_pHost = host;
    return true;
}

void MP3Widget::SetTimeScale(int msPerTick)
{
    // Zero or negative values are ignored, so m_nTimeScale stays positive through this setter.
    if (msPerTick > 0)
        m_nTimeScale = msPerTick;
}

void MP3Widget::SetHighlightedGroups()
{
    // Highlights the current group plus every group the manager reports as selected.
    m_actionLayer.ClearHighlighted();
    m_actionLayer.AddHighlighted(m_nCurrentGroupId);
    if (m_pDataManager) {
        const std::vector<int> &selected = m_pDataManager->getGroupIDSelected();
        m_actionLayer.AddHighlightedList(QList<int>(selected.begin(), selected.end()));
    }
}

void MP3Widget::SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int framePosition)
{
    // A null manager is ignored and the previous one stays in use.
    if (!manager)
        return;
    m_pDataManager = manager;
    m_actionLayer.SetDataManager(manager);
    m_nCurrentGroupId = groupId;
    m_nCurrentFramePosition = framePosition;
    SetHighlightedGroups();
    const CActionBlockGroupManager *group = manager->FindBlockData(groupId);
    const CActionBlockData *frame = group ? group->GetAt(framePosition) : nullptr;
    const int frameId = frame ? frame->GetID() : -1;
    const float start = manager->getActionFrameStartTime(groupId, frameId);
    // The cursor moves only when the manager returns a start above -1. frameId is -1 when the
    // group or frame was not found.
    if (start > -1.0f)
        SetCursorTicks(start);
    // Recomputes the length; SetZoomIndex then refreshes the cell count, the scroll range and the
    // drawing.
    UpdateTotalLength();
}

bool MP3Widget::IsMusicPlaying() const
{
    return m_pPlayer && m_pPlayer->IsPlaying();
}

void MP3Widget::SetCurrentGroupAndTime(int groupId, float ticks)
{
    m_nCurrentGroupId = groupId;
    SetHighlightedGroups();
    // While music plays, the highlighting changes but the cursor and the view stay where playback
    // puts them.
    if (IsMusicPlaying())
        return;
    const double ms = double(ticks) * m_nTimeScale;
    const int index = int(std::trunc(GetPixelsPerMs() * ms / TimelineScale::kStride));
    SetCursorMs(ms);
    // If the target cell is past the last visible cell, or at or before the first, the view jumps
    // so that it starts at that cell.
    if (index >= m_nFirstVisibleCell + GetVisibleCells() || index <= m_nFirstVisibleCell) {
        m_nFirstVisibleCell = index;
        emit SigCellIndexChanged(index);
    }
    emit SigReDrawAll();
}

void MP3Widget::UpdatePlayPosition(int ticks)
{
    // Highlighting is cleared even while music plays.
    m_actionLayer.ClearHighlighted();
    if (IsMusicPlaying())
        return;
    // qint64 keeps long times in ms from overflowing an int.
    const qint64 ms = qint64(m_nTimeScale) * ticks;
    const int index = int(std::trunc(GetPixelsPerMs() * double(ms) / TimelineScale::kStride));
    SetCursorMs(double(ms));
    bool paged = false;
    // Past the right edge the view advances one whole page, not to the index. Example: with 10
    // visible cells and first 20, index 31 gives first 30. At the left the view jumps to the
    // index, and it counts as paged only if it actually moved.
    if (index >= m_nFirstVisibleCell + GetVisibleCells()) {
        m_nFirstVisibleCell += GetVisibleCells();
        emit SigCellIndexChanged(m_nFirstVisibleCell);
        paged = true;
    } else if (index <= m_nFirstVisibleCell) {
        paged = index != m_nFirstVisibleCell;
        m_nFirstVisibleCell = index;
        emit SigCellIndexChanged(index);
    }
    RequestPlayRepaint(true);
    // A page change is painted at once instead of waiting for the coalescing timer.
    if (paged)
        FlushPlayRepaint();
}

void MP3Widget::SetCellCount(int n)
{
    // n counts seconds; compare it with the timeline's length in seconds so
    // that at a coarse zoom (few cells) a long timeline is never cut short.
    if (n <= m_nTotalLength)
        return;
    m_nTotalLength = n;
    // Reapplying the same zoom recomputes the cell count from the new length and redraws.
    SetZoomIndex(m_nZoomIndex);
    EmitRange();
}

bool MP3Widget::IsMusicLoaded() const
{
    return m_pWaveLayer->IsLoaded();
}

void MP3Widget::RestoreMarkLines(const CMarkLineContainer *container)
{
    if (!container)
        return;
    m_pMarkLines->RestoreLines(container);
    emit SigReDrawAll();
}

// ------------------------------------------------------ geometry and zoom

void MP3Widget::EmitRange()
{
    // The scroll range is in pixels with one cell per step. Example: 50 cells with 10 visible
    // gives a maximum of 40*kStride.
    emit SigRangeChanged(0, (m_nCellCount - GetVisibleCells()) * TimelineScale::kStride, TimelineScale::kStride);
}

void MP3Widget::UpdateTotalLength()
{
    const int count = m_pDataManager ? m_pDataManager->GetCount() : 0;
    const CActionBlockGroupManager *last = count > 0 ? m_pDataManager->GetAt(count - 1) : nullptr;
    // -1 tells TimelineScale there is no music; otherwise the wave layer's duration is used.
    const qint64 music = m_strMusicPath.isEmpty() ? -1 : qint64(m_pWaveLayer->GetDuration());
    m_nTotalLength = TimelineScale::totalLength(last != nullptr, last ? last->GetEndTime() : 0.0f, music);
    SetZoomIndex(m_nZoomIndex);
}

void MP3Widget::ApplyZoom(int index)
{
    // The ms are read at the old zoom and set again at the new one. The pixel x changes but the
    // time does not, so the tick and the host's report usually stay the same.
    const double cursorMs = CursorMs();
    m_nZoomIndex = index;
    SetCursorMs(cursorMs);
}

void MP3Widget::SetZoomIndex(int index)
{
    ApplyZoom(index);
    // The cell count is recomputed only for a valid zoom. In every case it covers at least one
    // screenful of cells.
    if (TimelineScale::isValidZoom(index))
        m_nCellCount = TimelineScale::cellCountFor(m_nTotalLength, index);
    m_nCellCount = qMax(m_nCellCount, GetVisibleCells());
    EmitRange();
    emit SigReDrawAll();
}

void MP3Widget::on_btnZoomOut_clicked()
{
    if (IsMusicPlaying())
        return;
    // Zooming out raises the index, capped at kZoomLevels-1. Both zoom buttons do nothing while
    // music plays.
    if (m_nZoomIndex < TimelineScale::kZoomLevels - 1)
        SetZoomIndex(m_nZoomIndex + 1);
}

void MP3Widget::on_btnZoomIn_clicked()
{
    if (IsMusicPlaying())
        return;
    if (m_nZoomIndex > 0)
        SetZoomIndex(m_nZoomIndex - 1);
}

void MP3Widget::OnScrollBarValueChanged(int value)
{
    // The scroll value is in pixels; integer division snaps the view to a whole cell.
    m_nFirstVisibleCell = value / TimelineScale::kStride;
    emit SigReDrawAll();
}

void MP3Widget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    // Splits the height 34:26:236 of a 296-pixel reference. Example: h = 592 gives 68, 52 and 472.
    // Integer division can leave a pixel or two unassigned.
    m_nGroupRowHeight = h * 34 / 296;
    m_nRulerHeight = h * 26 / 296;
    m_nWaveAreaHeight = h * 236 / 296;
    // After a widening, the timeline still holds at least one screenful of cells.
    m_nCellCount = qMax(m_nCellCount, GetVisibleCells());
    EmitRange();
    RequestReDrawAll();
}

void MP3Widget::wheelEvent(QWheelEvent *event)
{
    // The scroll container turns wheel input into sideways scrolling.
    event->ignore();
}

bool MP3Widget::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // When the mouse is not near the cursor, any tooltip already showing is hidden. The base
        // class still sees the event.
        if (!ShowCursorToolTip(help->pos(), help->globalPos()))
            QToolTip::hideText();
    }
    return QWidget::event(event);
}
