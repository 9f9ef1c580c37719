#pragma once
// The music layer (type 4): owns the music timeline panel and relays the
// timeline's picks, menu actions, template drops and music events to the
// motion layer and the layer manager.
#include "CUILayerCommonImpl.h"

class CUIMusicLayer : public CUILayerCommonImpl
{
public:
    CUIMusicLayer() = default;

    bool Connect(QWidget *parent) override;
    bool Disconnect() override;
    void CreateOptionHandler() override;
    int GetType() override { return 4; }
    int GetLayerOffset() override { return 100; }
    QString GetLayerName() override;
    const char16_t *GetFrameDescription(int groupIndex, int frameIndex) override;
    void GetFrameExtText(int groupIndex, int frameIndex, QString *out) override;
    // Loads the music path of a music frame; only a ".mp3" file inside the
    // music folder is loaded.
    bool LoadFrameMusic(int groupIndex, int frameIndex) override;
    // Loads the last ".mp3" (by name) of the music folder.
    bool LoadMusicFolder() override;

    virtual void DeleteSelectedMusicGroups();

    // ---- relays of the music panel's events ----
    void OnTimeLinePicked(int time, int x, int y, float exactTime) override;
    void OnTimeLineDbClick(int time) override;
    void StopMotionPlay() override;
    void PlayMotion() override;
    void PauseMotion() override;
    void OnMusicStopped() override;
    void OnMusicLoaded(QString path, QString name, int length) override;
    void OnMusicPositionChanged(qint64 position) override;
    void OnMusicChanged() override;
    void OnTimeLineRightClick(int time, int x, int y) override;
    void OnMenuAction(int code, int time) override;
    void OnTemplateDropped(char *data, int len, int x, QString name) override;
    bool HasCopyData() override;
    void OnTimeLineShiftPicked(int time) override;
    void OnTimeLineCtrlPicked(int time) override;
    // The cursor's time goes to the frame table (its time field follows it).
    void OnCursorMoved(int ticks) override;

    // Whether path names a file inside the music folder.
    static bool IsInMusicFolder(const QString &path);

private:
    // The motion layer when it and its panel exist, else null.
    ILayerUI *MotionLayer() const;
    ILayerOptionHandler *MotionPanel() const;
};
