#pragma once
// STAND-IN for the motion layer's frame table panel, so that the editor runs
// end to end until the frame table is built. It shows a placeholder, keeps
// what the editor hands it and answers with the panel defaults.
#include "ILayerOptionHandler.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

class CMotionPanelStandIn : public QWidget, public ILayerOptionHandler
{
    Q_OBJECT
public:
    struct Selection
    {
        CActionBlockDataManager *manager = nullptr;
        int groupId = -1;
        int frameIndex = -1;
    };

    CMotionPanelStandIn();
    ~CMotionPanelStandIn() override;

    bool Connect(QWidget *parent, ILayerOptionHandler_Event *layer) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    void SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    void MotionPlayStop(emPlayStatus status) override;
    void OnMusicFinished() override;
    void SetMusicInfo(QString name, int seconds) override;
    void SetMusicPosition(qint64 ms) override;
    void Set3DRobotView(IKVXRobot3DView *view) override;
    void SetControlState(bool enable, int layerType) override;
    // Builds a frame of the 3D view's current pose (200 ms) and hands it to
    // the layer as a new group before the group under time.
    void InsertPoseAsGroup(int time) override;
    bool HasCopyData() override;
    QMimeData *GetCopyData() override;

    // ---- what the editor handed over ----
    const QList<Selection> &Selections() const { return m_selections; }
    ILayerOptionHandler_Event *Layer() const { return m_pLayer; }
    IKVXRobot3DView *View() const { return m_pView; }
    bool ControlsEnabled() const { return m_bControlsEnabled; }
    int LastStopStatus() const { return m_nLastStopStatus; }
    int MusicFinishedCount() const { return m_nMusicFinished; }
    QString MusicName() const { return m_strMusicName; }

private:
    QLabel *m_pLabel = nullptr;
    ILayerOptionHandler_Event *m_pLayer = nullptr;
    IKVXRobot3DView *m_pView = nullptr;
    QMimeData *m_pCopyData = nullptr;
    QList<Selection> m_selections;
    bool m_bControlsEnabled = true;
    int m_nLastStopStatus = 0;
    int m_nMusicFinished = 0;
    QString m_strMusicName;
};
