/*
 * RecordingHost stands in for the music layer: the fixture hands it to the view through
 * SetLayerEvent, and it logs picks, clicks, menu codes, drops, music positions and play requests
 * into public lists that tests read afterwards, while most other calls do nothing. ViewFixture
 * shows an mp3Container, sizes its MP3Widget and only then attaches the host, so a test can feed
 * data in through manage and check the host's lists or the painted image. Group builds a group
 * from a list of frame lengths, and MenuScript replaces the view's menu runner, so a test chooses
 * an item by its text without a real popup.
 */
#pragma once
// Test kit of the timeline view: a host that records what the view reports
// to the music layer, a view in its scroll container at a known size, and
// builders of groups and frames.
#include "CActionBlockDataManager.h"
#include "MP3Widget.h"
#include "mp3Container.h"
#include <motioneditor/interfaces/ILayerOptionHandler.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QStringList>
#include <memory>
#include <vector>

namespace timelinetest {

// One OnMenuAction call: the menu code and the time it came with, appended in the order the host
// receives them.
struct MenuCall
{
    int code;
    int time;
};

// Records the view's calls to the music layer.
class RecordingHost : public ILayerOptionHandler_Event
{
public:
    // The frame passed in is deleted at once, so the host keeps no frame and a test that adds
    // frames leaves none behind.
    void AddFrame(int, CActionBlockData *frame, QString, bool) override { delete frame; }
    void OnPanelTextChanged(QString) override {}
    void SelectGroup(int, int) override {}
    void SetCurrentGroupFrame(int, int) override {}
    void SetFrameEditing(bool) override {}
    void SetMusicBeat(int) override {}
    void ChangeGroupEndTime(int, int, float) override {}
    void OnFramesChanged(int, float, bool) override {}
    void ResetMusicRange() override {}
    // A fixed time scale for the view to read; it stays 10 because SetTimeScale does nothing.
    int GetTimeScale() override { return 10; }
    void SetTimeScale(int) override {}
    void DeleteSelectedGroups(bool) override {}
    void PlayFrame(CActionBlockData *) override {}
    void ShowGroupDescription(int) override {}
    void CopySelectedGroup() override {}
    void PasteGroup(int) override {}
    void SelectGroupAt(int) override {}
    void SetMotionModified(bool) override {}
    void InsertFrameAsGroup(CActionBlockData *frame, int) override { delete frame; }
    // Only time, x and y are kept; the float argument is dropped.
    void OnTimeLinePicked(int time, int x, int y, float) override { picks.append({time, x, y}); }
    void OnTimeLineDbClick(int column) override { calls << QStringLiteral("double %1").arg(column); }
    void ReservedEventA(int, int, int, int) override {}
    void StopMotionPlay() override { calls << QStringLiteral("StopMotionPlay"); }
    void PlayMotion() override { calls << QStringLiteral("PlayMotion"); }
    void PauseMotion() override { calls << QStringLiteral("PauseMotion"); }
    void OnMusicStopped() override { calls << QStringLiteral("OnMusicStopped"); }
    void OnMusicLoaded(QString path, QString name, int length) override
    {
        // Path and name fill %1 and %2, then the length fills %3, so one string compares all
        // three, e.g. "/m/a.mp3|a|3000".
        musicInfo.append(QStringLiteral("%1|%2|%3").arg(path, name).arg(length));
    }
    void OnMusicPositionChanged(qint64 position) override { positions.append(position); }
    void OnMusicChanged() override { ++musicChanged; }
    void PlayUnited() override {}
    void PauseUnited() override {}
    void StopUnited() override {}
    void OnTimeLineRightClick(int time, int, int) override { rightClicks.append(time); }
    void EnableMotionButtons(bool) override {}
    void OnMenuAction(int code, int time) override { menus.append({code, time}); }
    bool IsGroupPlaying() override { return false; }
    void OnTemplateDropped(char *data, int len, int x, QString name) override
    {
        // QByteArray(data, len) copies len bytes, so the record stays valid after the caller's
        // buffer is gone.
        drops.append({QByteArray(data, len), x, name});
    }
    void SetMusicModified(bool modified) override { musicModified.append(modified); }
    bool IsMusicModified() override { return false; }
    IUILayerManager *GetLayerManager() override { return nullptr; }
    // Returns playMode, which is 0 unless a test sets it before the view asks.
    int GetPlayMode() override { return playMode; }
    void OnTimeLineShiftPicked(int time) override { shiftPicks.append(time); }
    void OnTimeLineCtrlPicked(int time) override { ctrlPicks.append(time); }
    bool HasCopyData() override { return copyData; }

    struct Pick
    {
        int time, x, y;
    };
    struct Drop
    {
        QByteArray data;
        int x;
        QString name;
    };
    QList<Pick> picks;
    QList<int> rightClicks;
    QList<MenuCall> menus;
    QList<Drop> drops;
    QList<qint64> positions;
    QStringList musicInfo;
    QList<bool> musicModified;
    int musicChanged = 0;
    int playMode = 0;
    QStringList calls; // play requests and double clicks, in order
    QList<int> shiftPicks;
    QList<int> ctrlPicks;
    // What HasCopyData reports; false unless a test sets it.
    bool copyData = false;
};

// The view in its container, cellsVisible cells wide (plus a few pixels).
class ViewFixture
{
public:
    // The view gets 100 px per visible cell plus 50, and the container is 18 px taller than the
    // view; the default 8 cells gives an 850x296 view in an 850x314 container. Events from show
    // and resize are processed before the host is attached.
    explicit ViewFixture(int cellsVisible = 8, int height = 296)
    {
        container.resize(cellsVisible * 100 + 50, height + 18);
        container.show();
        view()->resize(cellsVisible * 100 + 50, height);
        QApplication::processEvents();
        view()->SetLayerEvent(nullptr, &host);
    }
    MP3Widget *view() const { return container.GetMP3Widget(); }
    QScrollBar *bar() const { return container.GetScrollBar(); }
    // What the view paints now.
    QImage image() const { return view()->grab().toImage(); }
    // Passes the data to the view; the defaults of -1 are sent when a test names no group or
    // frame.
    void manage(CActionBlockDataManager *data, int groupId = -1, int frame = -1)
    {
        view()->SetActionBlockDataManager(data, groupId, frame);
    }

    // view() and bar() both reach their widgets through this container's getters.
    mp3Container container;
    RecordingHost host;
};

// Each length in frames becomes one frame whose all-time and run-time both equal that length, and
// RecalculateTime runs once after the last frame is added. An empty name gives "G<id>", so
// Group(3, 0, {10, 20}) is named "G3" and holds two frames. The returned group is made with new,
// and the caller owns it.
inline CActionBlockGroupManager *Group(int id, float start, const std::vector<float> &frames,
                                       const QString &name = QString(), const QByteArray &tag = "motion")
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(id);
    group->SetDescription(name.isEmpty() ? QStringLiteral("G%1").arg(id) : name);
    group->SetExtBlockData(tag.size(), tag.constData());
    group->SetStartTime(start);
    for (float length : frames) {
        auto *frame = new CActionBlockData;
        frame->SetAllTime(length);
        frame->SetRunTime(length);
        group->AddLayerBlock(frame);
    }
    group->RecalculateTime();
    return group;
}

// Picks the item with text from a menu; records the enabled items.
struct MenuScript
{
    QString choose;
    QStringList enabled;
    QStringList items;
    MP3Widget::MenuRunner runner()
    {
        // The lambda captures this, so the MenuScript must outlive every use of the runner. Each
        // run clears enabled and items, lists the text of every action that is not a separator,
        // and triggers the enabled action whose text equals choose; if several enabled actions
        // share that text, the last one wins. A disabled match or no match returns nullptr and
        // triggers nothing.
        return [this](QMenu *menu, const QPoint &) -> QAction * {
            enabled.clear();
            items.clear();
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                items << action->text();
                if (action->isEnabled())
                    enabled << action->text();
                if (action->text() == choose && action->isEnabled())
                    chosen = action;
            }
            if (chosen)
                chosen->trigger();
            return chosen;
        };
    }
};

} // namespace timelinetest
