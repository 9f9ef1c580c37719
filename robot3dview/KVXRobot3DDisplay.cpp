/*
 * Draws the robot scene into a QGLContext from the thread this object lives in. A 200 ms basic
 * timer draws a frame each tick while m_render is set, and the first frame reports any model-load
 * problem and then first-frame completion. The slots check they run on this object's thread,
 * forward to the scene, picking and motion functions, and redraw only when the scene asks.
 * onThreadFinished clears the scene context, resets the motor table and hands the GL context back
 * to the application thread.
 */
#include "KVXRobot3DDisplay.h"

#include "MirvoCheck.h"

#include "MotorTable.h"
#include "RobotScene.h"
#include "ScenePicking.h"
#include "SmoothMotion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGLContext>
#include <QMouseEvent>
#include <QThread>
#include <QTimerEvent>
#include <QWheelEvent>

KVXRobot3DDisplay::KVXRobot3DDisplay(QGLContext *context) : m_context(context)
{
    m_timer.start(200, this);
}

KVXRobot3DDisplay::~KVXRobot3DDisplay()
{
    m_timer.stop();
}

// Returns false when there is no valid context or it did not become current, so callers skip GL
// work.
bool KVXRobot3DDisplay::makeCurrent()
{
    if (!m_context || !m_context->isValid())
        return false;
    m_context->makeCurrent();
    return QGLContext::currentContext() == m_context;
}

void KVXRobot3DDisplay::drawFrame()
{
    if (!makeCurrent())
        return;
    DrawRobotScene();
    m_context->swapBuffers();
    ++m_frames;
}

// The flag is cleared before drawing, so a request raised during the draw is kept for the next
// call.
void KVXRobot3DDisplay::redrawIfRequested()
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (ctx && ctx->redrawRequested) {
        ctx->redrawRequested = false;
        drawFrame();
    }
}

void KVXRobot3DDisplay::timerEvent(QTimerEvent *event)
{
    // The timer draws on every tick while m_render is set, whether or not a redraw was requested.
    if (event->timerId() != m_timer.timerId() || !m_render)
        return;
    if (!makeCurrent())
        return;
    DrawRobotScene();
    m_context->swapBuffers();
    ++m_frames;
    if (m_firstFrame) {
        m_firstFrame = false;
        const RobotSceneContext *ctx = getRobotSceneContext();
        // A load problem is emitted before SigFirstFrameFinished.
        if (ctx && ctx->status != RobotSceneContext::Loaded)
            emit SigModelProblem(QString::fromStdString(ctx->loadError));
        emit SigFirstFrameFinished();
    }
}

void KVXRobot3DDisplay::onNextFrame()
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    drawFrame();
}

void KVXRobot3DDisplay::onSize(int w, int h)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    if (makeCurrent())
        ResizeRobotScene(w, h);
}

void KVXRobot3DDisplay::onTriggerModelFreshed()
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    RefreshMotorNodes();
    // A click after the motion starts a drag from the angles shown now.
    syncPickAnglesFromMotors();
}

void KVXRobot3DDisplay::onClickNode(int nID)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    SelectMotorNode(nID);
    redrawIfRequested();
}

void KVXRobot3DDisplay::onReset()
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    ResetMotorPose();
}

void KVXRobot3DDisplay::onAngleChanged(int nID, int value, int nTime, TypeAngleChanged nType)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    HandleAngleChanged(nID, value, nTime, nType);
}

void KVXRobot3DDisplay::onSetModelPlayState(bool bstate)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    MotorTable::instance().setPlayState(bstate);
}

// Called straight from the thread that sets the pose; the smoothing queue
// guards itself.
void KVXRobot3DDisplay::onRotationSmooth(int nID, float fRot, int nTime)
{
    AddSmoothTarget(nID, fRot, nTime);
}

void KVXRobot3DDisplay::onUpdateData()
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    MotorTable &table = MotorTable::instance();
    if (GetMotorCount() < 1)
        return;
    // Each angle is copied under the table mutex, and report runs after the lock is released.
    for (const auto &rec : table.records()) {
        float angle;
        {
            std::lock_guard<std::mutex> lock(table.mutex());
            angle = rec.currentAngle;
        }
        table.report(rec, angle, eAngleModelReset);
    }
}

void KVXRobot3DDisplay::onMouseEvent(QMouseEvent *event)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    qDebug() << "KVXRobot3DDisplay::" << QThread::currentThread();
    makeCurrent(); // picking reads the depth buffer
    OnSceneMouseButton(event);
    // Each mouse and wheel slot deletes its event, so the sender must pass a heap copy it no
    // longer uses.
    delete event;
    redrawIfRequested();
}

void KVXRobot3DDisplay::onMouseMotion(QMouseEvent *event)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    OnSceneMouseMove(event);
    delete event;
    redrawIfRequested();
}

void KVXRobot3DDisplay::onMouseWheel(QWheelEvent *event)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    OnSceneMouseWheel(event);
    delete event;
    redrawIfRequested();
}

void KVXRobot3DDisplay::onThreadFinished()
{
    m_timer.stop();
    // The scene context is released with the GL context current when possible. The GL context then
    // moves to the application thread.
    if (makeCurrent()) {
        setRobotSceneContext(nullptr);
        m_context->doneCurrent();
    } else {
        setRobotSceneContext(nullptr);
    }
    MotorTable::instance().reset();
    if (m_context && QCoreApplication::instance())
        m_context->moveToThread(QCoreApplication::instance()->thread());
}

bool KVXRobot3DDisplay::runInRenderThread(const std::function<void()> &fn)
{
    bool current = false;
    // The call blocks the caller until fn has run on this object's thread, which is why capturing
    // fn and current by reference is sound. It must not be called from that same thread. The
    // result tells whether fn ran.
    QMetaObject::invokeMethod(
        this,
        [this, &fn, &current] {
            current = makeCurrent();
            if (current)
                fn();
        },
        Qt::BlockingQueuedConnection);
    return current;
}
