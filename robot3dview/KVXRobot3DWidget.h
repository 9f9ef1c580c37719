#pragma once
// The OpenGL widget of the 3D view. It never draws on the GUI thread: its
// display object draws in the widget's own render thread. On the GUI thread
// the widget only turns its Qt events and the view's pose requests into
// signals for the display.
#include "IKVXRobotControl.h"
#include "MotorTypes.h"

#include <QGLWidget>
#include <QMap>
#include <QThread>

#include <mutex>

class IKVXRobotViewControlNotify;
class KVXRobot3DDisplay;
class QMouseEvent;
class QWheelEvent;

class KVXRobot3DWidget : public QGLWidget, public IKVXRobotControl
{
    Q_OBJECT
    Q_INTERFACES(IKVXRobotControl)
public:
    KVXRobot3DWidget(QWidget *parent, IKVXRobotViewControlNotify *notify);
    ~KVXRobot3DWidget() override;

    // Loads the model and starts the render thread (once). False when the
    // scene could not start (no usable OpenGL, or older than 1.5); the user
    // has then been told, and the view shows no model.
    bool InitDisplay();
    KVXRobot3DDisplay *display() const { return m_display; }

    // IKVXRobotControl
    bool GetMotorDatas(char **ppData, int &nLen) override;
    void SetMotorDatas(char *pData, int nLen, int nRunTime) override;
    int GetMotorAngle(char *pData, int nLen, int nID) override;
    void SetMotorDatasManual(char *pData, int nLen, int nTime) override;
    void SetMotorAngle(int nID, int nAngle) override;
    void SetMotorPowerState(int nID, int nState) override;
    void SetAllMotorPowerState(int nState) override;

    virtual bool getMotorInfo(QMap<int, int> &motorAngles);

    // Robot files that keep the view from showing the robot.
    enum RobotFileProblem { eMotorFileProblem = 1, eModelFileProblem = 2 };
    // Servos in the scene's motor table; 0 without a display.
    int motorCount() const;

signals:
    void mouseEvent(QMouseEvent *event);
    void mouseMotion(QMouseEvent *event);
    void mouseWheel(QWheelEvent *event);
    void SigUpdateNodeDate(const char *szNodeName, float angle, float offset, TypeAngleChanged nChangeType);
    void clickNode(int nID);
    void angleChanged(int nID, int value, int nTime, TypeAngleChanged nType);
    void reset();
    void resized(int w, int h);
    void nextFrame();
    void setPlayState(bool bstate);
    void RotationSmooth(int nID, float fRot, int nTime);
    void updateData();
    void SigFirstFrameFinished();
    // A robot file is missing, refused or damaged; detail is the reader's
    // reason. Emitted by InitDisplay (motor file) and after the first frame
    // (model file).
    void SigRobotFilesProblem(int problem, const QString &detail);

protected slots:
    void OnFirstFrameFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void OnUpdateNodeDate(const char *szNodeName, float angle, float offset, TypeAngleChanged nChangeType);
    void checkMotorFile(const QString &path);
    QMouseEvent *copyMouseEvent(QMouseEvent *event) const;

    IKVXRobotViewControlNotify *m_notify;
    // Not owned here: it lives on the render thread and is deleted there as
    // that thread finishes (its timer and the scene's GL context belong there).
    KVXRobot3DDisplay *m_display = nullptr;
    QThread m_renderThread;
    std::mutex m_powerMutex;      // the playback thread sets power states too
    QMap<int, int> m_powerStates; // servo id -> power state
    bool m_sceneStarted = false;
};
