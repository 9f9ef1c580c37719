#pragma once
// The music timeline view: on one time axis divided into equal cells it
// shows a time ruler, the music's waveform, the motion layer's frames, a row
// of action groups, the play cursor and the mark lines. It renders into
// off-screen pixmaps when its data changes and paints only their composite.
// Everything the user does on it is reported to the music layer through
// ILayerOptionHandler_Event.
#include "ActionLayer.h"
#include "KVXBase.h"
#include "MP3Info.h"
#include <motioneditor/interfaces/ILayerOptionHandler.h>

#include <QPoint>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QAction;
class QPixmap;
class IOperation;
class CActionBlockData;
class CActionBlockGroupManager;
class CActionBlockDataManager;
class CMarkLineAdm;
class CMarkLineContainer;
class CRectSelectDrawer;
class MP3Player;
class IMediaBackend;
class WaveLayer;

namespace Ui {
class MP3Widget;
}

class MP3Widget : public QWidget
{
    Q_OBJECT
public:
    // Runs a context menu at a global position and returns the chosen item
    // (null when none). The default runs QMenu::exec; tests install their own.
    using MenuRunner = std::function<QAction *(QMenu *menu, const QPoint &globalPos)>;

    explicit MP3Widget(QWidget *parent = nullptr);
    ~MP3Widget() override;

    // ---- conversions and accessors (times in ms unless said otherwise) ----
    double CellsToMs(double cells) const;
    double GetPixelsPerMs() const;
    double GetViewStartTime() const;
    double GetViewEndTime() const;
    int GetVisibleWidth() const;
    // Cursor time in ticks.
    double GetCurrentTime() const;
    int GetSamplesPerPixel() const;
    int GetTimeScale() const { return m_nTimeScale; }
    int GetSeparatorWidth() const { return m_nSeparatorWidth; }
    QString GetMusicPath() const { return m_strMusicPath; }
    // Why the last loaded music was not taken although it was decoded: its
    // copy in the music folder could not be written (file and system's
    // reason). Empty when the last answer was taken or refused by the decoder.
    QString GetMusicCopyFailure() const { return m_strMusicCopyFailure; }
    // The frame whose time span holds the cursor, and its group; null when none.
    CActionBlockData *GetFrameAtCursor(CActionBlockGroupManager **group) const;

    // ---- operations of the music panel ----
    bool SetLayerEvent(QWidget *parent, ILayerOptionHandler_Event *host);
    void SetTimeScale(int msPerTick);
    void SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int framePosition);
    void SetCurrentGroupAndTime(int groupId, float ticks);
    void UpdatePlayPosition(int ticks);
    // n is a timeline length in seconds (the layer manager's cell count at
    // one second per cell); the timeline grows to it, never shrinks.
    void SetCellCount(int n);
    void SetPlaying(bool playing) { m_nPlaying = playing ? 1 : 0; }
    void SetMotionPlaying(bool playing) { m_nMotionPlaying = playing ? 1 : 0; }
    bool IsMusicLoaded() const;
    // Absolute timeline pixel x (from the start of the timeline) in ticks.
    int PixelToTicks(int x) const;

    // Loads music the user chose for the project (an add, an undo or redo):
    // once loaded, the music layer hears that the music changed and the
    // project is marked modified.
    bool LoadMusic(QString path);
    // Loads the music that belongs to the project as it was opened or saved:
    // once loaded, the music layer hears of it, but nothing is marked changed.
    bool LoadProjectMusic(QString path);
    void SaveMusicBefore(IOperation *op);
    void SaveMusicAfter(IOperation *op);
    void RestoreMarkLines(const CMarkLineContainer *container);
    // Drops the music path without releasing anything (a refused file that
    // never replaced the music).
    void ForgetMusicPath() { m_strMusicPath.clear(); }
    // Makes the media each new player plays through (Qt Multimedia when unset).
    void SetMediaBackendFactory(std::function<IMediaBackend *()> factory) { m_backendFactory = std::move(factory); }
    CActionBlockDataManager *GetDataManager() const { return m_pDataManager; }

    void SetZoomIndex(int index);
    void UpdateTotalLength();

    // ---- state read by the panel, the layers and the tests ----
    int GetZoomIndex() const { return m_nZoomIndex; }
    int GetCellCount() const { return m_nCellCount; }
    qint64 GetTotalLength() const { return m_nTotalLength; }
    int GetFirstVisibleCell() const { return m_nFirstVisibleCell; }
    int GetVisibleCells() const;
    double GetCursorX() const { return m_dCursorX; }
    void SetCursorTicks(double ticks);
    int GetCopyMode() const { return m_nCopyMode; }
    int GetCurrentGroupId() const { return m_nCurrentGroupId; }
    int GetRulerHeight() const { return m_nRulerHeight; }
    int GetWaveAreaHeight() const { return m_nWaveAreaHeight; }
    int GetGroupRowHeight() const { return m_nGroupRowHeight; }
    QString GetWavePath() const { return m_strWavePath; }
    ActionLayer *GetActionLayer() { return &m_actionLayer; }
    WaveLayer *GetWaveLayer() const { return m_pWaveLayer.get(); }
    CMarkLineAdm *GetMarkLines() { return m_pMarkLines.get(); }
    MP3Player *GetPlayer() const { return m_pPlayer.get(); }
    // The image the view paints (drawn again at the next paint when a full
    // redraw is pending).
    const QPixmap *GetComposite() const { return m_pComposite.get(); }
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

    // ---- painting steps (partial refreshes use them) ----
    void ComposePixmaps(QPixmap *target);
    void DrawCursor(QPixmap *target);
    void DrawMarkLines();
    // Composes the layers, the cursor and the mark lines and repaints.
    void Recompose();

    // ---- input ----
    // The tooltip text of a cursor time: " 1 hour  2 minute  3 second  500 millisecond" trimmed;
    // milliseconds only at the four finest zoom levels.
    QString FormatCursorTime(quint64 ms) const;
    // The first visible cell while lines are dragged to time t (ms): pages
    // back (direction 1) or forward (direction 2) at the view's edges.
    int PageForDrag(double t, int direction) const;
    // The view point of time t (ms), half way down.
    QPoint TimeToViewPoint(double t) const;

    // ---- context menus ----
    void ShowGroupMenu();
    void ShowFrameMenu();
    void ShowEmptyMenu();

signals:
    void SigRangeChanged(int min, int max, int nStep);
    void SigLoadMusic(QString pszFilePath);
    void SigReleaseMusic();
    void SigNotifyLoadedMusic(Constants::MP3Info stMP3Info);
    void SigNotifyReleasedMusic();
    void SigCellIndexChanged(int index);
    void SigLButtonDoubleClick(int nCol);
    void SigReDrawAll();
    void SigRedDrawTimeAndAction();
    void SigOnPlayMP3(int nStartTime, int nEndTime, emPlayStatus ePlayState);
    void SigFinishMusicPlaying();

public slots:
    void OnScrollBarValueChanged(int value);
    void OnMusicLoaded(bool sucessed, Constants::MP3Info stMP3Info, int bitRate);
    void OnMusicReleaseed(bool sucessed);
    void OnPositionChanged(qulonglong position);
    void OnPlayMP3(int nStartTime, int nEndTime, emPlayStatus ePlayState);
    void OnPlayMP3FromCur();
    void OnResumeMP3();
    void OnStopMP3();
    void OnPauseMP3();
    void OnFinishPlaying();
    void ReDrawAll();
    void OnReDrawTimeAndAction();
    void OnDeleteSelectedMusic();
    // menu items: each records its action code (and the copy mode or a mark line)
    void OnCopy();
    void OnPaste();
    void OnCut();
    void OnDeleteSelectGroup();
    void OnSelectedBlockPlay();
    void OnCancelBlockPlay();
    void OnInsertBlankTime();
    void OnSaveToCommandBox();
    void OnModifyGroup();
    void onMergeGroup();
    void slotOnModifyFrame();
    void slotOnInsertFrame();
    void slotOnSplitInsertFrame();
    void slotOnMarkMotionFrame();
    void slotOnCopyFrame();
    void slotOnPaste();
    void slotOnPasteInNewGroup();
    void slotOnDeleteFrame();
    void slotOnMarkMotionGroup();
    void slotOnAddNewFrameToPreBlock();
    void slotOnCreateNewFrameInNewBlock();
    void on_btnZoomOut_clicked();
    void on_btnZoomIn_clicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class ActionLayer;

    bool IsMusicPlaying() const;
    void EmitRange();
    void SetHighlightedGroups();
    // Places the cursor at ms and keeps its time across zoom changes.
    void SetCursorMs(double ms);
    double CursorMs() const;
    // Sets the zoom without running the total-length rule; the cursor keeps its time.
    void ApplyZoom(int index);
    void DrawBackground(QPixmap *pixmap);
    void DrawRuler(QPainter &painter);
    void DrawGroupRowGrid(QPainter &painter);
    void ReplacePixmaps();
    // A full redraw at the next paint; FlushPendingRedraw draws it now when
    // one is pending and the view is visible. RenderAll draws all layers and
    // Compose the composite, neither asking for a paint.
    void RequestReDrawAll();
    void FlushPendingRedraw();
    void RenderAll();
    void Compose();
    // Play position repaints are coalesced to one per displayed frame.
    void RequestPlayRepaint(bool full);
    void FlushPlayRepaint();
    void EnsurePlayer();
    // Copies the music into the program's music folder (safely: the folder's
    // old music goes only once the copy is whole). False, with the reason in
    // GetMusicCopyFailure, when the copy cannot be written.
    bool CopyIntoMusicFolder();
    void RunMenu(QMenu *menu);
    void AddMarkAtPress(int type);
    double TimeAtViewX(int x) const;
    int CursorTicks() const;
    // Every move of the cursor goes through here; the host hears of a new tick.
    void SetCursorX(double x);
    QRect TimelineArea() const;
    QRect WaveArea() const;
    QRect GroupRow() const;
    void ShowWaveMenu(int ticks);
    void OpenGroupMenu(int x, int y);
    void OpenWaveMenu(int x, int y);
    void DragLinesTo(int x);
    void DrawSelectRect(const QPoint &to);
    // A click at view x places the cursor and picks (Ctrl adds, Shift extends).
    void PickAtViewX(int x, int y, Qt::KeyboardModifiers modifiers);
    void MoveCursorByKey(int key, Qt::KeyboardModifiers modifiers);
    bool ShowCursorToolTip(const QPoint &viewPos, const QPoint &globalPos);

    std::unique_ptr<Ui::MP3Widget> m_ui;
    CActionBlockDataManager *m_pDataManager = nullptr;
    int m_nCurrentGroupId = -1;
    int m_nCurrentFramePosition = -1;
    ILayerOptionHandler_Event *m_pHost = nullptr;
    std::unique_ptr<WaveLayer> m_pWaveLayer;
    // Created on first play with the view as its Qt parent, but deleted at a
    // set point of the destructor, after the painting parts.
    std::unique_ptr<MP3Player> m_pPlayer;
    QString m_strMusicPath;
    // For each load on its way, in order: whether it changes the project's music.
    QQueue<bool> m_pendingLoadChanges;
    QString m_strWavePath;
    QString m_strMusicCopyFailure;
    ActionLayer m_actionLayer;
    std::unique_ptr<QPixmap> m_pComposite;
    std::unique_ptr<QPixmap> m_pGroupRow;
    std::unique_ptr<QPixmap> m_pWaveArea;
    std::unique_ptr<QPixmap> m_pBackground;
    int m_nRulerCellWidth = 99;
    int m_nRulerHeight = 26;
    int m_nWaveAreaHeight = 236;
    int m_nSamplesDivisor = 100;
    int m_nCellWidth = 99;
    int m_nGroupRowHeight = 34;
    int m_nCellCount = 10;
    int m_nSeparatorWidth = 1;
    qint64 m_nTotalLength = 10;
    int m_nDrawOrigin = 0;
    int m_nLineLength = 500;
    double m_dCursorX = 100.0;
    int m_nReportedCursorTicks = -1; // the cursor tick the host heard of last
    int m_nFirstVisibleCell = 0;
    int m_nZoomIndex = 3;
    int m_nTimeScale = 10;
    bool m_bLeftButtonDown = false;
    int m_nPlaying = 0;
    int m_nMotionPlaying = 0;
    int m_nCopyMode = 0;
    int m_nActionCode = 0;
    int m_nMouseState = 4;
    QPoint m_pressPoint;
    qint64 m_nDragTime = 0;
    std::unique_ptr<CMarkLineAdm> m_pMarkLines;
    std::unique_ptr<CRectSelectDrawer> m_pRectDrawer;
    IOperation *m_pMarkOperation = nullptr;

    MenuRunner m_menuRunner;
    std::optional<QPoint> m_menuAt; // where a menu opened from the keyboard appears
    std::function<IMediaBackend *()> m_backendFactory;
    QTimer m_playRepaint;
    bool m_bRedrawPending = true; // a full redraw waits for the next paint
    bool m_bPlayRepaintFull = false;
    bool m_bPlayPositionPending = false;
    qulonglong m_nPendingPosition = 0;
};
