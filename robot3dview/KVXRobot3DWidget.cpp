/*
 * Runs the 3D robot widget on the GUI thread and hands all drawing to a KVXRobot3DDisplay that is
 * moved onto the widget's own render thread. InitDisplay builds the scene while the GL context is
 * current here. It then moves the context and the display to that thread and connects the widget's
 * signals to the display's slots, most of them queued so the slots run there. Pose calls from the
 * control interface encode or decode motor data buffers and turn them into RotationSmooth or
 * angleChanged signals, and servo power states sit in a mutex-guarded map. Mouse and wheel events
 * are copied to the heap before they cross threads, and the destructor stops the thread, which
 * deletes the display as it finishes.
 */
#include "KVXRobot3DWidget.h"

#include "CConfigs.h"
#include "CMessageBox.h"
#include "IKVXRobotViewControlNotify.h"
#include "KVXBase.h"
#include "KVXRobot3DDisplay.h"
#include "MirvoCheck.h"
#include "MirvoRobotLog.h"
#include "MotorDataBuffer.h"
#include "MotorTable.h"
#include "MotorXmlReader.h"
#include "RobotController.h"
#include "RobotScene.h"
#include "SmoothMotion.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Queued connections can only deliver argument types known to the meta-type system, so these must
// be registered before InitDisplay makes its queued connections. Registering them again on a later
// construction is allowed.
void registerCrossThreadTypes()
{
    qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
    qRegisterMetaType<QMouseEvent *>("QMouseEvent*");
    qRegisterMetaType<QWheelEvent *>("QWheelEvent*");
    qRegisterMetaType<const char *>("const char*");
}

// The pairs of a pose buffer, each angle within its servo's limits.
std::vector<__stMotorInfo> clampedPairs(const char *data, int length)
{
    std::vector<__stMotorInfo> pairs = MotorDataBuffer::Decode(data, length);
    // Each angle is clamped to [0, max] for its servo id, and a negative max collapses the range
    // to 0. For example, with max 180, an angle of 200 becomes 180 and -5 becomes 0.
    KVXBase *base = KVXBase::getInstance();
    for (auto &p : pairs)
        p.angle = std::clamp(p.angle, 0, std::max(0, base->getDefaultActAngleValueMax(p.id)));
    return pairs;
}

} // namespace

KVXRobot3DWidget::KVXRobot3DWidget(QWidget *parent, IKVXRobotViewControlNotify *notify)
    : QGLWidget(parent), m_notify(notify)
{
    registerCrossThreadTypes();
    setMaximumSize(420, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // When SigUpdateNodeDate is emitted from a thread other than the GUI thread, this automatic
    // connection queues it, so OnUpdateNodeDate runs where this widget lives.
    connect(this, &KVXRobot3DWidget::SigUpdateNodeDate, this, &KVXRobot3DWidget::OnUpdateNodeDate);
    // The widget starts hidden. showEvent is what turns rendering on.
    hide();
}

KVXRobot3DWidget::~KVXRobot3DWidget()
{
    // No motion may go on writing into the scene that ends with the thread.
    stopSmoothMotion();
    // quit ends the render thread's event loop, and wait returns only after finished has been
    // emitted. By then onThreadFinished has released the scene in that thread, before the widget
    // and its context go away.
    if (m_renderThread.isRunning()) {
        m_renderThread.quit();
        m_renderThread.wait();
    }
    m_display = nullptr; // deleted in the render thread as it finished
}

bool KVXRobot3DWidget::InitDisplay()
{
    // A second call builds nothing new and returns the first call's result.
    if (m_display)
        return m_sceneStarted;
    const QByteArray fbxPath = CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.fbx")).toUtf8();
    const QByteArray xmlPath = CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml")).toUtf8();
    // The motor file is checked before any display exists, so its problems are reported even when
    // no scene can start.
    checkMotorFile(QString::fromUtf8(xmlPath));
    // context() returns a const pointer, but the display and moveToThread need a mutable one.
    QGLContext *glContext = const_cast<QGLContext *>(context());
    m_display = new KVXRobot3DDisplay(glContext);

    winId(); // the context needs the native window, also while hidden
    const bool haveContext = glContext && glContext->isValid();
    if (haveContext) {
        makeCurrent();
        // Truncated and at least 1. A ratio of 1.5 gives 1, and a ratio of 2.0 gives 2.
        const int ratio = qMax(1, int(window()->devicePixelRatioF()));
        m_sceneStarted = InitRobotScene(fbxPath.constData(), xmlPath.constData(), this, m_display, ratio);
        // The context is released here before it moves, so the render thread can make it current.
        doneCurrent();
        glContext->moveToThread(&m_renderThread);
    } else {
        // No OpenGL at all: no scene, but the servos and their angles are
        // still known, so poses and the panel keep working.
        MotorTable::instance().setReportTarget(this);
        LoadMotorTable(xmlPath.constData());
        m_sceneStarted = false;
    }

    // The connection type is queued, so each slot runs in the display's thread at emit time. That
    // is the render thread once the display has moved, even though these connections are made
    // beforehand.
    connect(this, &KVXRobot3DWidget::nextFrame, m_display, &KVXRobot3DDisplay::onNextFrame, Qt::QueuedConnection);
    connect(this, &KVXRobot3DWidget::angleChanged, m_display, &KVXRobot3DDisplay::onAngleChanged, Qt::QueuedConnection);
    connect(this, &KVXRobot3DWidget::resized, m_display, &KVXRobot3DDisplay::onSize, Qt::QueuedConnection);
    connect(this, &KVXRobot3DWidget::mouseEvent, m_display, &KVXRobot3DDisplay::onMouseEvent, Qt::QueuedConnection);
    connect(this, &KVXRobot3DWidget::mouseMotion, m_display, &KVXRobot3DDisplay::onMouseMotion, Qt::QueuedConnection);
    connect(this, &KVXRobot3DWidget::mouseWheel, m_display, &KVXRobot3DDisplay::onMouseWheel, Qt::QueuedConnection);
    connect(this, &KVXRobot3DWidget::clickNode, m_display, &KVXRobot3DDisplay::onClickNode, Qt::QueuedConnection);
    connect(this, &KVXRobot3DWidget::reset, m_display, &KVXRobot3DDisplay::onReset, Qt::QueuedConnection);
    connect(this, &KVXRobot3DWidget::setPlayState, m_display, &KVXRobot3DDisplay::onSetModelPlayState,
            Qt::QueuedConnection);
    // Direct: onRotationSmooth runs in whichever thread emits RotationSmooth (the caller of
    // SetMotorDatas), not in the render thread.
    connect(this, &KVXRobot3DWidget::RotationSmooth, m_display, &KVXRobot3DDisplay::onRotationSmooth,
            Qt::DirectConnection);
    // An automatic connection chooses at emit time, so emits from the GUI thread reach the display
    // queued.
    connect(this, &KVXRobot3DWidget::updateData, m_display, &KVXRobot3DDisplay::onUpdateData);
    // The lambda has this as its context, so it runs on the GUI thread and re-emits the reason as
    // a model-file problem.
    connect(m_display, &KVXRobot3DDisplay::SigModelProblem, this,
            [this](const QString &reason) { emit SigRobotFilesProblem(eModelFileProblem, reason); });
    connect(m_display, &KVXRobot3DDisplay::SigFirstFrameFinished, this, &KVXRobot3DWidget::SigFirstFrameFinished);
    connect(m_display, &KVXRobot3DDisplay::SigFirstFrameFinished, this, &KVXRobot3DWidget::OnFirstFrameFinished);

    // The display is moved only after all wiring is done. moveToThread must be called from the
    // thread the object currently lives in.
    m_display->moveToThread(&m_renderThread);
    // Connected before deleteLater, so the scene is released in the ending thread before the
    // display is deleted.
    connect(&m_renderThread, &QThread::finished, m_display, &KVXRobot3DDisplay::onThreadFinished, Qt::DirectConnection);
    connect(&m_renderThread, &QThread::finished, m_display, &QObject::deleteLater);
    m_renderThread.setObjectName(QStringLiteral("KVXRobot3DRender"));
    m_renderThread.start(QThread::InheritPriority);

    // This covers both the no-context path and a scene that failed to start.
    if (!m_sceneStarted) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("3d display: OpenGL start failed"));
        CMessageBox::critical(this, tr("Error"), tr("OpenGL Version is lower than v1.5!,Please Update OpenGL Drive"),
                              QMessageBox::Ok);
    }
    return m_sceneStarted;
}

void KVXRobot3DWidget::checkMotorFile(const QString &path)
{
    std::vector<MotorFileRecord> motors;
    QString error;
    // A file that cannot be read, and a file that reads but lists no motors, are reported as the
    // same kind of problem.
    if (!readMotorXmlFile(path, motors, &error))
        emit SigRobotFilesProblem(eMotorFileProblem, error);
    else if (motors.empty())
        emit SigRobotFilesProblem(eMotorFileProblem, tr("the motor file %1 lists no motors").arg(path));
}

bool KVXRobot3DWidget::GetMotorDatas(char **ppData, int &nLen)
{
    if (!m_display || !ppData)
        return false;
    // A QMap iterates in ascending key order, so the encoded pairs are sorted by servo id.
    const QMap<int, int> pose = GetMotorAngles();
    std::vector<__stMotorInfo> pairs;
    pairs.reserve(size_t(pose.size()));
    for (auto it = pose.cbegin(); it != pose.cend(); ++it)
        pairs.push_back({it.key(), it.value()});
    const int length = MotorDataBuffer::ByteLength(int(pairs.size()));
    // The buffer is allocated with new[] and handed to the caller. On failure *ppData is null and
    // nLen is 0.
    char *out = new (std::nothrow) char[size_t(length)];
    if (!out) {
        *ppData = nullptr;
        nLen = 0;
        return false;
    }
    MotorDataBuffer::EncodeInto(pairs.data(), int(pairs.size()), out);
    *ppData = out;
    nLen = length;
    return true;
}

void KVXRobot3DWidget::SetMotorDatas(char *pData, int nLen, int nRunTime)
{
    const std::vector<__stMotorInfo> pairs = clampedPairs(pData, nLen);
    // An empty or undecodable buffer changes neither the scene nor the robot.
    if (pairs.empty())
        return;
    // RotationSmooth is connected directly, so each servo's smooth rotation is started in this
    // calling thread.
    for (const auto &p : pairs)
        emit RotationSmooth(p.id, float(p.angle), nRunTime);
    // The physical robot gets the same clamped pairs only while its port is open. nRunTime is
    // passed for both time arguments.
    if (g_pRobotController && g_pRobotController->GetPortOpenState())
        g_pRobotController->Req_RobotDebug(pairs.data(), int(pairs.size()), nRunTime, nRunTime);
}

int KVXRobot3DWidget::GetMotorAngle(char *pData, int nLen, int nID)
{
    int angle = -1;
    // -1 means the id is not in the buffer.
    if (!MotorDataBuffer::FindAngle(pData, nLen, nID, &angle))
        return -1;
    return angle;
}

void KVXRobot3DWidget::SetMotorDatasManual(char *pData, int nLen, int nTime)
{
    // Unlike SetMotorDatas, these angles are not clamped and go to the display queued, marked as
    // manual data.
    for (const auto &p : MotorDataBuffer::Decode(pData, nLen))
        emit angleChanged(p.id, p.angle, nTime, eAngleManualData);
}

void KVXRobot3DWidget::SetMotorAngle(int nID, int nAngle)
{
    {
        std::lock_guard<std::mutex> lock(m_powerMutex);
        // Only a servo that already has a power state, set through SetMotorPowerState or
        // SetAllMotorPowerState, accepts an angle; setting one marks it powered (1). The lock is
        // released before the emit.
        if (!m_powerStates.contains(nID))
            return;
        m_powerStates[nID] = 1;
    }
    emit angleChanged(nID, nAngle, 200, eAngleSetMotor);
}

void KVXRobot3DWidget::SetMotorPowerState(int nID, int nState)
{
    std::lock_guard<std::mutex> lock(m_powerMutex);
    m_powerStates[nID] = nState;
}

void KVXRobot3DWidget::SetAllMotorPowerState(int nState)
{
    std::lock_guard<std::mutex> lock(m_powerMutex);
    // The id range is fixed at 1 to 16, whatever the motor table holds.
    for (int id = 1; id <= 16; ++id)
        m_powerStates[id] = nState;
}

bool KVXRobot3DWidget::getMotorInfo(QMap<int, int> &motorAngles)
{
    if (!m_display)
        return false;
    // This reads the scene's angles on the calling thread.
    motorAngles = GetMotorAngles();
    return true;
}

int KVXRobot3DWidget::motorCount() const
{
    return m_display ? GetMotorCount() : 0;
}

void KVXRobot3DWidget::OnFirstFrameFinished()
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
}

void KVXRobot3DWidget::OnUpdateNodeDate(const char *szNodeName, float angle, float offset, TypeAngleChanged nChangeType)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    if (m_notify)
        m_notify->UpdateNodeDate(szNodeName, angle, offset, nChangeType);
}

// The position is recomputed from the global position into this widget's coordinates. The copy
// lives on the heap because the queued signal only carries the pointer.
QMouseEvent *KVXRobot3DWidget::copyMouseEvent(QMouseEvent *event) const
{
    const QPointF local = mapFromGlobal(event->globalPos());
    return new QMouseEvent(event->type(), local, event->button(), event->buttons(), event->modifiers());
}

void KVXRobot3DWidget::mousePressEvent(QMouseEvent *event)
{
    emit mouseEvent(copyMouseEvent(event));
}

void KVXRobot3DWidget::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseEvent(copyMouseEvent(event));
}

void KVXRobot3DWidget::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMotion(copyMouseEvent(event));
}

void KVXRobot3DWidget::wheelEvent(QWheelEvent *event)
{
    // The point mapped from the global position into this widget is what the new event receives as
    // its global position.
    const QPointF global = mapFromGlobal(event->globalPosition().toPoint());
    emit mouseWheel(new QWheelEvent(event->position(), global, event->pixelDelta(), event->angleDelta(),
                                    event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                                    event->source()));
}

// Keys are ignored, and paintEvent draws nothing on the GUI thread, because the display draws in
// the render thread.
void KVXRobot3DWidget::keyPressEvent(QKeyEvent *) {}

void KVXRobot3DWidget::paintEvent(QPaintEvent *) {}

void KVXRobot3DWidget::resizeEvent(QResizeEvent *)
{
    // Sizes are sent in physical pixels. For example, 420x300 at ratio 2 becomes 840x600.
    const qreal ratio = window()->devicePixelRatioF();
    emit resized(int(width() * ratio), int(height() * ratio));
}

void KVXRobot3DWidget::showEvent(QShowEvent *event)
{
    QGLWidget::showEvent(event);
    // Rendering is enabled only once the widget is actually visible. hideEvent disables it again,
    // so the display's timer draws nothing while hidden.
    if (m_display && event->type() == QEvent::Show && isVisible())
        m_display->setRenderEnabled(true);
}

void KVXRobot3DWidget::hideEvent(QHideEvent *event)
{
    QGLWidget::hideEvent(event);
    if (m_display && event->type() == QEvent::Hide)
        m_display->setRenderEnabled(false);
}

// The GL hooks stay empty, since the context belongs to the render thread.
void KVXRobot3DWidget::initializeGL() {}

void KVXRobot3DWidget::resizeGL(int, int) {}

void KVXRobot3DWidget::paintGL() {}
