/*
 * Builds the 3D robot view in two stages: the constructor lays out a title, a hidden problem label
 * and a placeholder, and Connect later creates the OpenGL widget and the servo control panel and
 * wires the panel's signals into the widget. After that most IKVXRobot3DView calls forward to the
 * 3D widget. The widget reports back through the IKVXRobotViewControlNotify methods, of which only
 * UpdateNodeDate does work: it passes each angle change on to the panel. The first rendered frame
 * removes the placeholder, and reports of unusable model or motor files are kept by kind and shown
 * in the label. Both teardown paths go through releaseWidgets.
 */
#include "KVXRobot3DContainer.h"

#include "CLanguageMgr.h"
#include "CMotorLinkRule.h"
#include "KVXRobot3DControlWidget.h"
#include "KVXRobot3DWidget.h"
#include "MirvoRobotLog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWindow>

static void initViewResources()
{
    Q_INIT_RESOURCE(robot3dview);
}

KVXRobot3DContainer::KVXRobot3DContainer(QWidget *parent, IKVXRobot3DViewEvent *pEvent)
    : KVXWidget(parent), m_form(new Form)
{
    // The constructor ignores the event sink, so IsRobotDebuging answers false until Connect has
    // run.
    Q_UNUSED(pEvent) // only Connect sets the event sink
    // The library's own texts load with the program's and switch with them.
    CLanguageMgr::addCatalogue(QStringLiteral("kvxrobot3dview"));
    initViewResources();
    setupForm();
    setDefaultStyle();
    // Lets the panel's enabled state be switched through a queued or cross-object signal as well
    // as by a direct call.
    connect(this, &KVXRobot3DContainer::SigEnable, this, &QWidget::setEnabled);
}

KVXRobot3DContainer::~KVXRobot3DContainer()
{
    // The rule keeps a view pointer, so it has to drop this object before it is destroyed; a
    // different registered view is left alone.
    CMotorLinkRule::instance()->clearView(this);
    // The panel and the 3D widget go first, while this object is whole: the
    // 3D widget stops its render thread, which reports to this view.
    releaseWidgets();
}

void KVXRobot3DContainer::releaseWidgets()
{
    // The panel before the 3D widget: its signals reach the 3D widget.
    m_pCtrlWidget.reset();
    m_p3DWidget.reset();
}

void KVXRobot3DContainer::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KVXRobot3DControl"));
    setEnabled(true);
    resize(320, 469);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    setSizePolicy(policy);
    setMinimumSize(320, 320);
    setMaximumSize(420, 16777215);
    setWindowTitle(QString());

    m_form->verticalLayout = new QVBoxLayout(this);
    m_form->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_form->verticalLayout->setSpacing(1);
    m_form->verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_form->labelMirvoK7 = new QLabel(this);
    m_form->labelMirvoK7->setObjectName(QStringLiteral("labelMirvoK7"));
    m_form->labelMirvoK7->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_form->labelMirvoK7->setFixedHeight(28);
    m_form->verticalLayout->addWidget(m_form->labelMirvoK7);

    m_form->labelRobotFiles = new QLabel(this);
    m_form->labelRobotFiles->setObjectName(QStringLiteral("labelRobotFiles"));
    m_form->labelRobotFiles->setWordWrap(true);
    // The host floats its robot panel over the top right corner of this
    // area: the reason stands at the bottom, where it is seen whole.
    m_form->labelRobotFiles->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_form->labelRobotFiles->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_form->labelRobotFiles->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_form->labelRobotFiles->hide();
    m_form->verticalLayout->addWidget(m_form->labelRobotFiles);

    m_form->widgetTemp = new QWidget(this);
    m_form->widgetTemp->setObjectName(QStringLiteral("widgetTemp"));
    m_form->widgetTemp->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    // The placeholder holds space until the first frame arrives; OnFirstFrameFinished then deletes
    // it and nulls the pointer.
    m_form->widgetTemp->setMaximumHeight(400);
    m_form->verticalLayout->addWidget(m_form->widgetTemp);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void KVXRobot3DContainer::retranslateUi()
{
    // The guards allow this to be called while the form is being built or after the form is gone.
    if (m_form && m_form->labelMirvoK7)
        m_form->labelMirvoK7->setText(QCoreApplication::translate("KVXRobot3DControl", "3D View"));
    // Rebuilds the problem text, so the reasons follow a language switch just as the title does.
    showRobotFilesProblems();
}

void KVXRobot3DContainer::setDefaultStyle()
{
    KVXWidget::setDefaultStyle(this, QStringLiteral(":/res/qss/3dviewdefault.qss"));
}

KVXRobot3DControlWidget *KVXRobot3DContainer::GetCtrlWidget()
{
    return m_pCtrlWidget.get();
}

KVXRobot3DWidget *KVXRobot3DContainer::get3DWidget()
{
    return m_p3DWidget.get();
}

void KVXRobot3DContainer::Connect(QWidget *parent, IKVXRobot3DViewEvent *pEvent)
{
    Q_UNUSED(parent) // the host lays out GetWidget() itself
    if (m_p3DWidget) {
        m_pEvent = pEvent;
        return;
    }
    // The placeholder may already be deleted if a first frame came earlier, hence the check.
    if (m_form->widgetTemp)
        m_form->verticalLayout->setStretchFactor(m_form->widgetTemp, 7);
    m_p3DWidget = std::make_unique<KVXRobot3DWidget>(this, this);
    KVXRobot3DWidget *view = m_p3DWidget.get();
    connect(view, &KVXRobot3DWidget::SigFirstFrameFinished, this, &KVXRobot3DContainer::OnFirstFrameFinished);
    connect(view, &KVXRobot3DWidget::SigRobotFilesProblem, this, &KVXRobot3DContainer::OnRobotFilesProblem);
    // The view takes stretch 7 and the panel, added below, takes 11, so they share the spare
    // height 7:11.
    m_form->verticalLayout->addWidget(view, 7);
    // The reason for a missing model or motor file goes below the view.
    m_form->verticalLayout->removeWidget(m_form->labelRobotFiles);
    m_form->verticalLayout->insertWidget(m_form->verticalLayout->indexOf(view) + 1, m_form->labelRobotFiles);

    m_pCtrlWidget = std::make_unique<KVXRobot3DControlWidget>();
    KVXRobot3DControlWidget *panel = m_pCtrlWidget.get();
    m_form->verticalLayout->addWidget(panel, 11);
    // The panel drives the 3D widget only through these signals, which is why releaseWidgets
    // deletes the panel first.
    connect(panel, &KVXRobot3DControlWidget::angleChanged, view, &KVXRobot3DWidget::angleChanged);
    connect(panel, &KVXRobot3DControlWidget::clickNode, view, &KVXRobot3DWidget::clickNode);
    connect(panel, &KVXRobot3DControlWidget::reset, view, &KVXRobot3DWidget::reset);

    // A failed InitDisplay is only logged: the panel and the event sink are still set up, and
    // later calls reach a widget that may show nothing.
    if (!m_p3DWidget->InitDisplay())
        MirvoRobotLog::getInstance()->printError(QStringLiteral("3D view: the model cannot be shown"));
    m_pEvent = pEvent;
}

void KVXRobot3DContainer::Disconnect()
{
    // The object deletes itself, so the caller must not touch it after this call. The destructor's
    // own releaseWidgets then finds both pointers already empty.
    releaseWidgets();
    delete this;
}

bool KVXRobot3DContainer::getMotorInfo(QMap<int, int> &motorAngles)
{
    // The map is cleared before the check, so a caller sees an empty map (and false) before
    // Connect.
    motorAngles.clear();
    if (!m_p3DWidget)
        return false;
    return m_p3DWidget->getMotorInfo(motorAngles);
}

bool KVXRobot3DContainer::GetMotorDatas(char **ppData, int &nLen)
{
    if (!m_p3DWidget)
        return false;
    return static_cast<IKVXRobotControl *>(m_p3DWidget.get())->GetMotorDatas(ppData, nLen);
}

void KVXRobot3DContainer::SetMotorDatas(char *pData, int nLen, int nRunTime)
{
    if (!m_p3DWidget)
        return;
    // Goes through the IKVXRobotControl interface. Every servo's power state is set before the
    // pose is played, in that order.
    IKVXRobotControl *control = m_p3DWidget.get();
    control->SetAllMotorPowerState(2);
    control->SetMotorDatas(pData, nLen, nRunTime);
}

void KVXRobot3DContainer::SetMotorDatasManual(char *pData, int nLen, int nTime)
{
    if (m_p3DWidget)
        static_cast<IKVXRobotControl *>(m_p3DWidget.get())->SetMotorDatasManual(pData, nLen, nTime);
}

void KVXRobot3DContainer::SetMotorAngle(int nID, int nAngle)
{
    if (m_p3DWidget)
        static_cast<IKVXRobotControl *>(m_p3DWidget.get())->SetMotorAngle(nID, nAngle);
}

void KVXRobot3DContainer::Set3DModelPlayState(bool bState)
{
    // Emits the 3D widget's own signal from here, so whatever that widget connected to
    // setPlayState reacts.
    if (m_p3DWidget)
        emit m_p3DWidget->setPlayState(bState);
}

void KVXRobot3DContainer::SetMotorPowerState(int nID, int nState)
{
    if (m_p3DWidget)
        static_cast<IKVXRobotControl *>(m_p3DWidget.get())->SetMotorPowerState(nID, nState);
}

void KVXRobot3DContainer::SetAllMotorAngle(char *, int, int, int) {}

bool KVXRobot3DContainer::GetComConnectState()
{
    return false;
}

void KVXRobot3DContainer::EnableViewCtrl(bool bEnable)
{
    // Does nothing before Connect. Enabling also asks the 3D widget, through updateData, to
    // refresh its data.
    if (!m_pCtrlWidget)
        return;
    emit SigEnable(bEnable);
    if (bEnable && m_p3DWidget)
        emit m_p3DWidget->updateData();
}

int KVXRobot3DContainer::GetMotorCount()
{
    // Reports 0 until Connect has created the 3D widget.
    return m_p3DWidget ? m_p3DWidget->motorCount() : 0;
}

QWidget *KVXRobot3DContainer::GetWidget()
{
    return this;
}

void KVXRobot3DContainer::Set3DViewRotationSmooth(int, float, int) {}
void KVXRobot3DContainer::Set3DViewRotationManual(int, float, const char *, int) {}
void KVXRobot3DContainer::SetRotation(float, float, float, float, char *) {}
void KVXRobot3DContainer::OnSetRotation(int, int, int) {}

bool KVXRobot3DContainer::IsComConnectted()
{
    return true;
}

bool KVXRobot3DContainer::IsRobotDebuging()
{
    return m_pEvent ? m_pEvent->IsRobotDebuging() : false;
}

void KVXRobot3DContainer::OnReadRotation(int) {}
void KVXRobot3DContainer::LostPowerForRobot(int) {}
void KVXRobot3DContainer::ResetAllAngle() {}

void KVXRobot3DContainer::UpdateNodeDate(const char *szNodeName, float angle, float offset,
                                         TypeAngleChanged nChangeType)
{
    // Changes that come before the panel exists, or after releaseWidgets, are dropped.
    if (m_pCtrlWidget)
        m_pCtrlWidget->UpdateNodeDate(szNodeName, angle, offset, nChangeType);
}

void KVXRobot3DContainer::OnFirstFrameFinished()
{
    // The first frame removes the placeholder for good. Nulling the pointer makes later calls, and
    // Connect's stretch step, skip it.
    if (m_form->widgetTemp) {
        m_form->verticalLayout->removeWidget(m_form->widgetTemp);
        m_form->widgetTemp->deleteLater();
        m_form->widgetTemp = nullptr;
    }
    // Without a model the view would be an empty grey box: the reason takes
    // its place.
    if (m_p3DWidget && !m_robotFilesProblems.contains(KVXRobot3DWidget::eModelFileProblem))
        m_p3DWidget->show();
}

void KVXRobot3DContainer::OnRobotFilesProblem(int problem, const QString &detail)
{
    // The map is keyed by kind, so a second report of the same kind replaces the earlier reason.
    m_robotFilesProblems.insert(problem, detail);
    MirvoRobotLog::getInstance()->printError(
        problem == KVXRobot3DWidget::eModelFileProblem
            ? QStringLiteral("3D view: the robot model cannot be shown: %1").arg(detail)
            : QStringLiteral("3D view: the robot's motor file cannot be used: %1").arg(detail));
    if (problem == KVXRobot3DWidget::eModelFileProblem && m_p3DWidget) {
        m_p3DWidget->hide();
        // The label takes over the stretch the view had, so the reason fills the view's place.
        m_form->verticalLayout->setStretchFactor(m_form->labelRobotFiles, 7);
    }
    showRobotFilesProblems();
}

void KVXRobot3DContainer::showRobotFilesProblems()
{
    if (!m_form || !m_form->labelRobotFiles)
        return;
    // The model line comes before the motor line, with a blank line between them. With only a
    // motor problem the label holds that single line; with none it is emptied and hidden.
    QStringList lines;
    const auto model = m_robotFilesProblems.constFind(KVXRobot3DWidget::eModelFileProblem);
    if (model != m_robotFilesProblems.cend())
        lines << tr("The robot model cannot be shown: %1").arg(model.value());
    const auto motors = m_robotFilesProblems.constFind(KVXRobot3DWidget::eMotorFileProblem);
    if (motors != m_robotFilesProblems.cend())
        lines << tr("The robot's motor file cannot be used, so its servos are unknown: %1").arg(motors.value());
    m_form->labelRobotFiles->setText(lines.join(QStringLiteral("\n\n")));
    m_form->labelRobotFiles->setVisible(!lines.isEmpty());
}

void KVXRobot3DContainer::paintEvent(QPaintEvent *)
{
    // A QWidget subclass draws no style sheet background by itself; drawing PE_Widget with the
    // widget's style option makes the qss background appear.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}

void KVXRobot3DContainer::showEvent(QShowEvent *event)
{
    KVXWidget::showEvent(event);
    if (!isVisible())
        return;
    // The ratio is truncated to an int, so 1.5 gives 1 and no resize. At 2, a width of 640 becomes
    // 320, and the minimum width of 320 set in setupForm bounds the result.
    const int ratio = int(window()->devicePixelRatioF());
    if (ratio > 1)
        resize(width() / ratio, height());
}
