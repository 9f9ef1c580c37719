#pragma once
// The render object of the 3D widget. It lives in the widget's render thread
// together with the widget's GL context: it draws the scene every 200 ms
// (while rendering is enabled) and whenever a frame is asked for, and runs
// the scene's pose, picking and mouse operations there.
#include "MotorTypes.h"

#include <QBasicTimer>
#include <QObject>

#include <atomic>
#include <functional>

class QGLContext;
class QMouseEvent;
class QWheelEvent;

class KVXRobot3DDisplay : public QObject
{
    Q_OBJECT
public:
    explicit KVXRobot3DDisplay(QGLContext *context);
    ~KVXRobot3DDisplay() override;

    void setRenderEnabled(bool enabled) { m_render = enabled; }
    bool renderEnabled() const { return m_render; }
    // Frames drawn so far (tests and benchmarks).
    int frameCount() const { return m_frames.load(); }
    // Runs fn in the render thread with the GL context current and waits
    // for it (tests). Must not be called from the render thread.
    bool runInRenderThread(const std::function<void()> &fn);

signals:
    void SigFirstFrameFinished();
    // After the first frame, when the model could not be loaded: why.
    void SigModelProblem(const QString &reason);

public slots:
    void onSize(int w, int h);
    void onNextFrame();
    void onTriggerModelFreshed();
    void onClickNode(int nID);
    void onReset();
    void onAngleChanged(int nID, int value, int nTime, TypeAngleChanged nType);
    void onSetModelPlayState(bool bstate);
    void onRotationSmooth(int nID, float fRot, int nTime);
    void onUpdateData();
    void onMouseEvent(QMouseEvent *event);
    void onMouseMotion(QMouseEvent *event);
    void onMouseWheel(QWheelEvent *event);
    // Render thread ending: releases the scene with the context current and
    // hands the context back to the GUI thread.
    void onThreadFinished();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    bool makeCurrent();
    void drawFrame();
    void redrawIfRequested();

    QGLContext *m_context;
    QBasicTimer m_timer;
    bool m_firstFrame = true;
    std::atomic<bool> m_render{true};
    std::atomic<int> m_frames{0};
};
