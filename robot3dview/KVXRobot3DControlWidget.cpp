/*
 * Runs the servo panel that sits under the 3D model. Each of sixteen buttons in an exclusive group
 * selects a servo id, and the slider edits that servo's angle. A slider change is checked by the
 * link rule and then sent to the robot after a 40 ms single-shot debounce, which may also emit
 * angleChanged to the model. Angles coming back from the model enter through UpdateNodeDate and
 * are set on the slider quietly. The robot controller's notifications are reposted from its own
 * thread and handled in customEvent, where each angle answer moves the read-back chain on by one
 * servo.
 */
#include "KVXRobot3DControlWidget.h"

#include "CConfigs.h"
#include "CLanguageMgr.h"
#include "CMotorLinkRule.h"
#include "KVXBase.h"
#include "KVXRobot3DControlForm.h"
#include "MirvoRobotLog.h"
#include "MotorXmlReader.h"
#include "RobotController.h"
#include "ServoPushButton.h"
#include "kmoEvent.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOption>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Filled by every constructor with the same sixteen names; insert overwrites the existing entries,
// so a second panel leaves the map unchanged.
QMap<QString, int> KVXRobot3DControlWidget::groupNameID;

namespace {

// Read-back modes kept in m_readBackMode. readNextMotor stops Hand after id 6 and Single after one
// answer. All and Leg both run on to m_motorCount.
constexpr int kReadAll = 0;
constexpr int kReadHand = 1;
constexpr int kReadLeg = 2;
constexpr int kReadSingle = 3;

// Index i names servo id i+1 and is the key UpdateNodeDate looks up in groupNameID.
const char *const kServoNodes[16] = {"righthand3", "righthand2", "righthand1", "lefthand3", "lefthand2", "lefthand1",
                                     "rightleg5",  "rightleg4",  "rightleg3",  "rightleg2", "rightleg1", "leftleg5",
                                     "leftleg4",   "leftleg3",   "leftleg2",   "liftleg1"};

// Checks for a null controller first, so callers may use g_pRobotController right after a true
// result.
bool portOpen()
{
    return g_pRobotController && g_pRobotController->GetPortOpenState();
}

// Upper angle of a servo id; used as the slider maximum and as the Plus button limit.
int servoMax(int id)
{
    return KVXBase::getInstance()->getDefaultActAngleValueMax(id);
}

// The constructor uses only the number of records, as m_motorCount, which is the last id a full
// read-back asks for.
std::vector<MotorFileRecord> readModelMotors()
{
    std::vector<MotorFileRecord> records;
    readMotorXmlFile(CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml")), records);
    return records;
}

} // namespace

// setupUi must run before the buttons are read from m_form. The subscription is added before
// Req_Connect so that the connect result reaches OnNotify. The controls stay disabled until a
// successful connect result enables them.
KVXRobot3DControlWidget::KVXRobot3DControlWidget(QWidget *parent) : KVXWidget(parent), m_form(new KVXRobot3DControlForm)
{
    CLanguageMgr::addCatalogue(QStringLiteral("kvxrobot3dview"));
    m_form->setupUi(this);
    m_motorCount = int(readModelMotors().size());
    m_form->labelIDOperationValue->clear();

    for (int id = 1; id <= 16; ++id) {
        ServoPushButton *button = m_form->btnMotor[id];
        // The group id is the servo id, so checkedId() returns a servo id, or -1 when no button is
        // checked.
        m_buttonGroup.addButton(button, id);
        groupNameID.insert(QString::fromLatin1(kServoNodes[id - 1]), id);
        m_buttonById.insert(id, button);
        connect(button, &ServoPushButton::sigOnMouseDoubleClicked, this,
                &KVXRobot3DControlWidget::onPowerOffCurrentNode);
    }
    m_buttonGroup.setExclusive(true);
    connect(&m_buttonGroup, &QButtonGroup::idToggled, this, &KVXRobot3DControlWidget::onButtonToggled);
    m_form->horizontalSliderAngle->setMaximum(servoMax(1));
    connect(m_form->horizontalSliderAngle, &QSlider::valueChanged, this,
            &KVXRobot3DControlWidget::onSliderAnglevalueChanged);

    // Floating angle readout placed under the slider by placeSliderNumber; it stays hidden until
    // the first qualifying UpdateNodeDate.
    m_labelSliderNum = new QLabel(m_form->widgetOpContainer);
    m_labelSliderNum->setObjectName(QStringLiteral("labelSliderNum"));
    m_labelSliderNum->setGeometry(0, 0, 34, 20); // room for "180" in the 16 px font
    m_labelSliderNum->setAlignment(Qt::AlignCenter);
    m_labelSliderNum->hide();

    // Wires the on_<object>_<signal> slots to the form's widgets.
    QMetaObject::connectSlotsByName(this);
    // These records are heap-owned by the panel and freed in the destructor.
    ReadDefaultAngle(m_defaultAngles);

    if (g_pRobotController) {
        AddSubscribe(g_pRobotController, 0, 1);
        g_pRobotController->Req_Connect();
    }
    EnableCtrls(false);
}

KVXRobot3DControlWidget::~KVXRobot3DControlWidget()
{
    // Unsubscribes so the controller stops calling OnNotify on this object after it is destroyed.
    if (g_pRobotController) {
        if (g_pRobotController->GetPortOpenState())
            g_pRobotController->Req_Disconnect();
        RemoveSubscribe(g_pRobotController);
    }
    for (__stMotorInfo *info : m_defaultAngles)
        delete info;
    m_defaultAngles.clear();
    m_debounceTimer.reset();
}

void KVXRobot3DControlWidget::retranslateUi()
{
    m_form->retranslateUi(this);
}

void KVXRobot3DControlWidget::EnableCtrls(bool bEnable)
{
    // Only power-off and read-back are toggled; reset, the slider and the servo buttons stay
    // usable without a port.
    m_form->pushButtonPowerOff->setEnabled(bEnable);
    setReadBackButtonStatus(bEnable);
}

void KVXRobot3DControlWidget::setReadBackButtonStatus(bool bEnable)
{
    m_form->pushButtonHandReadBack->setEnabled(bEnable);
    m_form->pushButtonReadAll->setEnabled(bEnable);
    m_form->pushButtonLegReadback->setEnabled(bEnable);
}

void KVXRobot3DControlWidget::OnPortOpenChanged(BOOL bOpen)
{
    EnableCtrls(bOpen != 0);
}

// Appends without clearing. A failed file read leaves the vector as it was. A non-finite angle
// becomes 0. Other angles are clamped to ±1e6 before the int cast so the cast cannot overflow,
// then truncated toward zero, e.g. 90.7 becomes 90.
void KVXRobot3DControlWidget::ReadDefaultAngle(std::vector<__stMotorInfo *> &vecMotorInfo)
{
    std::vector<MotorFileRecord> records;
    if (!readMotorXmlFile(CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml")), records))
        return;
    for (const MotorFileRecord &r : records) {
        auto *info = new __stMotorInfo;
        info->id = r.id;
        info->angle = std::isfinite(r.initAngle) ? int(std::clamp(r.initAngle, -1e6f, 1e6f)) : 0;
        vecMotorInfo.push_back(info);
    }
}

// Clamps each default angle into [0, servoMax(id)], e.g. 200 becomes 180 when the maximum is 180.
// A negative maximum clamps to 0. With no records, a pose of size 0 is still sent.
void KVXRobot3DControlWidget::ResetRobot()
{
    std::vector<__stMotorInfo> pose;
    pose.reserve(m_defaultAngles.size());
    for (const __stMotorInfo *info : m_defaultAngles) {
        __stMotorInfo p = *info;
        // The model file's angles stay within what the servo can do.
        p.angle = std::clamp(p.angle, 0, std::max(0, servoMax(p.id)));
        pose.push_back(p);
    }
    if (g_pRobotController)
        g_pRobotController->Req_RobotReset(pose.data(), int(pose.size()), 50, 50);
}

void KVXRobot3DControlWidget::onResetGesture()
{
    // The model is reset first, then the robot.
    emit reset();
    ResetRobot();
}

void KVXRobot3DControlWidget::on_pushButtonReset_clicked()
{
    emit reset();
    ResetRobot();
}

// In an exclusive group, the button being unchecked also fires with checked false; only the newly
// selected one emits.
void KVXRobot3DControlWidget::onButtonToggled(int id, bool checked)
{
    if (checked)
        emit clickNode(id);
}

// Ignored while the last model update was a whole manual pose. An allowed value is sent through
// the debounce. A refused value is replaced by the corrected one, which calls this handler again
// with that value.
void KVXRobot3DControlWidget::onSliderAnglevalueChanged(int value)
{
    if (m_lastChangeType == eAngleManualData)
        return;
    const int id = m_buttonGroup.checkedId();
    int corrected = 0;
    if (CMotorLinkRule::instance()->checkAndCorrect(id, value, value, corrected))
        startChangedAngleProcessTimer(50, true);
    else
        m_form->horizontalSliderAngle->setValue(corrected);
}

void KVXRobot3DControlWidget::on_pushButtonMinus_clicked()
{
    QSlider *slider = m_form->horizontalSliderAngle;
    // The angle never goes below 0; a press at 0 does nothing.
    const int next = slider->value() - 1;
    if (next < 0)
        return;
    if (!CMotorLinkRule::instance()->isAllowed(m_buttonGroup.checkedId(), slider->value(), next))
        return;
    // setValue is not signal-blocked, so onSliderAnglevalueChanged also runs. changeRobotAngle
    // then sends right away with the model signal.
    slider->setValue(next);
    m_labelSliderNum->setText(QString::number(next));
    changeRobotAngle(true, 50);
}

void KVXRobot3DControlWidget::on_pushButtonPlus_clicked()
{
    QSlider *slider = m_form->horizontalSliderAngle;
    const int id = m_buttonGroup.checkedId();
    const int next = slider->value() + 1;
    // The limit is the selected servo's own maximum.
    if (next > servoMax(id))
        return;
    if (!CMotorLinkRule::instance()->isAllowed(id, slider->value(), next))
        return;
    slider->setValue(next);
    m_labelSliderNum->setText(QString::number(next));
    changeRobotAngle(true, 50);
}

// The timer is created lazily on first use. It is single-shot at 40 ms, and nTime and the signal
// flag travel to the timeout as properties. Example: three slider moves within 40 ms produce one
// send, carrying the first call's nTime and flag but the slider value read at timeout.
void KVXRobot3DControlWidget::startChangedAngleProcessTimer(int nTime, bool bSendSignal)
{
    if (!m_debounceTimer) {
        m_debounceTimer = std::make_unique<QTimer>();
        m_debounceTimer->setSingleShot(true);
        connect(m_debounceTimer.get(), &QTimer::timeout, this,
                &KVXRobot3DControlWidget::slotOnChangedRobotAngleTimeout);
    }
    if (m_debounceTimer->isActive())
        return; // the first request of the window decides
    m_debounceTimer->setProperty("TimeProperty", nTime);
    m_debounceTimer->setProperty("SendSignalProperty", bSendSignal);
    m_debounceTimer->start(40);
}

void KVXRobot3DControlWidget::slotOnChangedRobotAngleTimeout()
{
    if (!m_debounceTimer)
        return;
    bool ok = false;
    // A missing property yields ok false and no send.
    const int time = m_debounceTimer->property("TimeProperty").toInt(&ok);
    if (ok) {
        const bool send = m_debounceTimer->property("SendSignalProperty").toBool();
        changeRobotAngle(send, time);
    }
    m_debounceTimer->stop();
}

// Needs a selected servo. The robot is not sent an angle that came from a robot read-back
// (m_bFromRobot), so that angle is not echoed back. The model is always told with eAnglePanelEdit
// when bSendSignal is set.
bool KVXRobot3DControlWidget::changeRobotAngle(bool bSendSignal, int nTime)
{
    const int id = m_buttonGroup.checkedId();
    QSlider *slider = m_form->horizontalSliderAngle;
    if (id < 1 || !slider)
        return false;
    const int value = slider->value();
    if (!m_bFromRobot && portOpen())
        g_pRobotController->Req_RobotSetAngle(id, value, 10);
    if (bSendSignal)
        emit angleChanged(id, value, nTime, eAnglePanelEdit);
    return true;
}

void KVXRobot3DControlWidget::UpdateNodeDate(const char *szNodeName, float angle, float offset,
                                             TypeAngleChanged nChangeType)
{
    // A disabled panel ignores model reports entirely.
    if (!isEnabled())
        return;
    const QString name = QString::fromLatin1(szNodeName ? szNodeName : "");
    int id = groupNameID.value(name, -1);
    // Unknown names keep id -1. Only the label-visibility step below then runs.
    const bool known = id >= 1 && id <= 16;
    if (!known)
        id = -1;
    QSlider *slider = m_form->horizontalSliderAngle;
    if (known) {
        // Recorded only for known nodes; onSliderAnglevalueChanged checks it.
        m_lastChangeType = nChangeType;
        // The servo angle is the model angle minus the offset, truncated, e.g. 95.6 − 5 = 90.6
        // becomes 90. It is then clamped and made finite the same way as the default angles.
        const double servo = std::trunc(double(angle) - double(offset));
        int value = std::isfinite(servo) ? int(std::clamp(servo, -1e6, 1e6)) : 0;
        m_bFromRobot = false;
        // A pick in the model selects the servo's button, which emits clickNode through
        // onButtonToggled. It then shows the button text and the servo's range, and sets the angle
        // only if it differs.
        if (nChangeType == eAngle3DPick) {
            QAbstractButton *button = m_buttonById.value(id);
            if (button && !button->isChecked())
                button->setChecked(true);
            if (m_buttonGroup.checkedId() == id) {
                if (QAbstractButton *checked = m_buttonGroup.checkedButton())
                    m_form->labelIDOperationValue->setText(checked->text());
                slider->setMaximum(servoMax(id));
                if (slider->value() == value)
                    return;
                showModelAngle(id, value, 200);
            }
        } else if (m_buttonGroup.checkedId() == id) {
            // This angle came from this panel, so only the readout is updated.
            if (nChangeType == eAnglePanelEdit) {
                m_labelSliderNum->setText(QString::number(value));
            } else if (nChangeType == eAngleManualData) {
                const QSignalBlocker quiet(slider); // a whole pose is taken as it is
                slider->setValue(value);
                m_labelSliderNum->setText(QString::number(value));
            } else {
                // Marks a read-back angle so that changeRobotAngle does not send it back to the
                // robot.
                if (nChangeType == eAngleReadBack)
                    m_bFromRobot = true;
                showModelAngle(id, value, 50);
            }
        }
    }
    // The readout appears with the first report that is not a reset, read-back or manual pose.
    if (m_labelSliderNum->isHidden() && nChangeType != eAngleModelReset && nChangeType != eAngleReadBack &&
        nChangeType != eAngleManualData)
        m_labelSliderNum->show();
    if (m_labelSliderNum->isVisible() && id != -1 && id == m_buttonGroup.checkedId())
        placeSliderNumber();
}

// The model already shows this angle, so the slider takes it quietly: were
// its handler to send it back, a stale angle could undo a newer change of the
// model (a drag goes on while the echo travels). The debounce passes the
// angle on to the robot and tells the model only a link-rule correction.
void KVXRobot3DControlWidget::showModelAngle(int id, int value, int nTime)
{
    QSlider *slider = m_form->horizontalSliderAngle;
    int corrected = 0;
    // The link rule judges the move from the slider's current value to the reported one.
    const bool allowed = CMotorLinkRule::instance()->checkAndCorrect(id, slider->value(), value, corrected);
    if (!allowed)
        value = corrected;
    {
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
    }
    m_labelSliderNum->setText(QString::number(value));
    startChangedAngleProcessTimer(nTime, !allowed);
}

// Places the label under the slider, centred on the value's position. Example: width 300, value
// 90, maximum 180 gives along 150; with a 34 px label, x = g.x()+133. A maximum of 0 avoids the
// division.
void KVXRobot3DControlWidget::placeSliderNumber()
{
    const QSlider *slider = m_form->horizontalSliderAngle;
    const QRect g = slider->geometry();
    const int max = slider->maximum();
    const int along = max != 0 ? g.width() * slider->value() / max : 0;
    const int x = g.x() + along - m_labelSliderNum->width() / 2;
    const int y = g.y() + g.height();
    m_labelSliderNum->move(x, y);
}

void KVXRobot3DControlWidget::startReadBack(int mode, int firstId)
{
    // The mode is stored even when the port is closed. Only the first servo is asked here; each
    // answer continues the chain through customEvent and readNextMotor.
    m_readBackMode = mode;
    if (portOpen() && firstId >= 1)
        g_pRobotController->Req_RobotGetAngle(firstId);
}

void KVXRobot3DControlWidget::slotOnRobotPowerOff(bool bUpdateUI)
{
    m_bUpdateUI = bUpdateUI;
    startReadBack(kReadAll, 1);
}

void KVXRobot3DControlWidget::slotOnReadAll(bool bUpdateUI)
{
    m_bUpdateUI = bUpdateUI;
    startReadBack(kReadAll, 1);
}

void KVXRobot3DControlWidget::on_pushButtonReadAll_clicked()
{
    slotOnReadAll(true);
}

void KVXRobot3DControlWidget::on_pushButtonHandReadBack_clicked()
{
    startReadBack(kReadHand, 1);
}

void KVXRobot3DControlWidget::on_pushButtonLegReadback_clicked()
{
    // Leg read-back starts at id 7, the first leg entry in kServoNodes.
    startReadBack(kReadLeg, 7);
}

void KVXRobot3DControlWidget::onPowerOffCurrentNode()
{
    // With no servo selected, checkedId is -1 and no request is sent.
    startReadBack(kReadSingle, m_buttonGroup.checkedId());
}

void KVXRobot3DControlWidget::on_pushButtonPowerOff_clicked()
{
    startReadBack(kReadSingle, m_buttonGroup.checkedId());
}

// Single mode ends after one answer without touching the buttons. Example in Hand mode: the answer
// from 6 fails id < 6, so the read-back buttons are enabled again. They stay disabled while
// further servos are asked.
void KVXRobot3DControlWidget::readNextMotor(int id)
{
    if (!portOpen() || m_readBackMode == kReadSingle)
        return;
    const int limit = m_readBackMode == kReadHand ? 6 : m_motorCount;
    if (id < limit) {
        setReadBackButtonStatus(false);
        g_pRobotController->Req_RobotGetAngle(id + 1);
    } else {
        setReadBackButtonStatus(true);
    }
}

// Runs on the controller thread. Posting moves the handling to this object's thread, with nMsgID
// as the event type.
void KVXRobot3DControlWidget::OnNotify(int nMsgID, DWORD, WPARAM wParam, LPARAM lParam)
{
    kmoEvent::post(this, nMsgID, 0, wParam, lParam);
}

void KVXRobot3DControlWidget::customEvent(QEvent *event)
{
    const int id = int(event->type());
    auto *e = static_cast<kmoEvent *>(event);
    switch (id) {
    // A nonzero lParam schedules one retry after 1500 ms, and the id guard keeps retries from
    // stacking. Otherwise a nonzero wParam means connected: the controls are enabled and the model
    // and robot are reset.
    case WM_MSG_ROBOT_CONNECT:
        if (e->lParam) {
            if (!m_connectTimerId)
                m_connectTimerId = startTimer(1500);
        } else if (e->wParam) {
            EnableCtrls(true);
            emit reset();
            ResetRobot();
        }
        break;
    // A nonzero lParam defers the disconnect by 200 ms; otherwise a nonzero wParam disables the
    // controls.
    case WM_MSG_ROBOT_DISCONNECT:
        if (e->lParam) {
            if (!m_disconnectTimerId)
                m_disconnectTimerId = startTimer(200);
        } else if (e->wParam) {
            EnableCtrls(false);
        }
        break;
    case WM_MSG_MOTOR_ANGLE_GET:
        if (!portOpen())
            break;
        {
            // A good answer names its servo (bits 16..23) beside the angle.
            const int servo = e->wParam ? int((e->lParam >> 16) & 0xFF) : g_pRobotController->GetCurMotorID();
            if (e->wParam == 0) {
                MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Get motor angle error"));
            } else if (m_bUpdateUI) {
                // The low 16 bits are a signed angle, e.g. 0xFFFF reads as −1.
                const int angle = int(qint16(e->lParam & 0xFFFF));
                emit angleChanged(servo, angle, 1000, eAngleReadBack);
            }
            readNextMotor(servo);
            break;
        }
    default:
        break; // other results are for other panels
    }
}

// Both timers fire once: they are killed and zeroed, which lets customEvent start them again.
// Timers that are not these two go to the base class.
void KVXRobot3DControlWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_connectTimerId) {
        killTimer(m_connectTimerId);
        m_connectTimerId = 0;
        if (g_pRobotController && !g_pRobotController->GetPortOpenState())
            g_pRobotController->Req_Connect();
    } else if (event->timerId() == m_disconnectTimerId) {
        killTimer(m_disconnectTimerId);
        m_disconnectTimerId = 0;
        if (portOpen())
            g_pRobotController->Req_Disconnect();
        EnableCtrls(false);
        emit PortOpenChanged(0);
    } else {
        KVXWidget::timerEvent(event);
    }
}

// Draws the style-sheet background, which a plain QWidget subclass does not paint on its own.
void KVXRobot3DControlWidget::paintEvent(QPaintEvent *)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}

void KVXRobot3DControlWidget::resizeEvent(QResizeEvent *event)
{
    KVXWidget::resizeEvent(event);
    // Keeps the readout under the slider after a layout change.
    placeSliderNumber();
}
