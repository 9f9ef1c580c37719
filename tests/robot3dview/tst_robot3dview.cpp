// The 3D view as the program uses it, with real OpenGL (run under Xvfb): the
// container shows the robot, poses go in and out as motor data buffers and
// are smoothed in 100 ms steps, a click on a limb picks its servo and a drag
// turns it within its limits.
#include "CConfigs.h"
#include "FbxNode.h"
#include "FbxScene.h"
#include "IKVXRobot3DView.h"
#include "KVXBase.h"
#include "KVXRobot3DContainer.h"
#include "KVXRobot3DControlWidget.h"
#include "KVXRobot3DDisplay.h"
#include "KVXRobot3DWidget.h"
#include "MotorDataBuffer.h"
#include "MotorTable.h"
#include "RobotController.h"
#include "RobotScene.h"
#include "RobotSimulator.h"
#include "ScenePicking.h"
#include "SmoothMotion.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

class HostEvents : public IKVXRobot3DViewEvent
{
public:
    void OnViewNotify() override {}
    bool IsRobotDebuging() override { return debugging; }
    bool debugging = true;
};

struct Report
{
    QString name;
    float angle;
    float offset;
    TypeAngleChanged type;
};

QByteArray pose(const std::vector<__stMotorInfo> &pairs)
{
    return MotorDataBuffer::Encode(pairs);
}

// All 16 servos at 90 degrees; a case changes the ones it moves.
std::vector<__stMotorInfo> uprightPairs()
{
    std::vector<__stMotorInfo> pairs;
    for (int id = 1; id <= 16; ++id)
        pairs.push_back({id, 90});
    return pairs;
}

} // namespace

class TestRobot3DView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void containerShowsRobot();
    void motorDatasRoundTrip();
    void setMotorDatasSmoothsInSteps();
    void smoothingPairsById();
    void outOfRangePoseIsClamped();
    void zeroRunTimeAppliesAtOnce();
    void playedPoseIsDrawnByItsOwnSteps_data();
    void playedPoseIsDrawnByItsOwnSteps();
    void shortBuffersChangeNothing();
    void clickPicksLimbAndDragTurnsIt();
    void dragStaysWithinLimits();
    void clickAfterPlaybackStartsFromShownAngle();
    void clickOnBackgroundSelectsNothing();
    void middleDragStartsFromTheCurrentAngle();
    void enableViewCtrlFromAnotherThread();

private:
    bool waitIdle();
    QPoint projectedCentre(const char *mesh);
    void press(const QPoint &p);
    void move(const QPoint &p);
    void release(const QPoint &p);
    int servo(int id) { return GetMotorAngles().value(id, -999); }
    QList<Report> reportsOfType(TypeAngleChanged type) const;

    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<mirvo::test::ScriptedPrompts> m_prompts;
    HostEvents m_events;
    std::unique_ptr<QWidget> m_host;
    IKVXRobot3DView *m_view = nullptr;
    KVXRobot3DContainer *m_container = nullptr;
    QList<Report> m_reports;
};

void TestRobot3DView::initTestCase()
{
    m_home = std::make_unique<mirvo::test::TempHome>();
    m_prompts = std::make_unique<mirvo::test::ScriptedPrompts>();
    CConfigs::instance();
    qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
    CreateRobotController(nullptr);
    g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());

    IKVXRobot3DView *untouched = reinterpret_cast<IKVXRobot3DView *>(0x1);
    IKVXRobot3DView *view = untouched;
    QVERIFY(CreateKVXRobot3DView(&view));
    QVERIFY(view != untouched);
    m_view = view;
    m_container = qobject_cast<KVXRobot3DContainer *>(m_view->GetWidget());
    QVERIFY(m_container);

    // Before Connect nothing is there to answer.
    char *data = reinterpret_cast<char *>(0x2);
    int length = 77;
    QVERIFY(!m_view->GetMotorDatas(&data, length));
    QVERIFY(data == reinterpret_cast<char *>(0x2));
    QCOMPARE(length, 77);
    QMap<int, int> angles{{1, 1}};
    QVERIFY(!m_view->getMotorInfo(angles));
    QVERIFY(angles.isEmpty());
    QCOMPARE(m_view->GetMotorCount(), 0);
    QVERIFY(!m_container->IsRobotDebuging());

    m_view->Connect(nullptr, &m_events);
    QVERIFY(m_container->get3DWidget());
    QVERIFY(m_container->GetCtrlWidget());
    QVERIFY(m_container->IsRobotDebuging());
    QVERIFY(m_container->IsComConnectted());
    QVERIFY(!m_view->GetComConnectState());
    connect(m_container->get3DWidget(), &KVXRobot3DWidget::SigUpdateNodeDate, this,
            [this](const char *name, float angle, float offset, TypeAngleChanged type) {
                m_reports.append({QString::fromLatin1(name), angle, offset, type});
            });

    m_host = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view->GetWidget());
    m_host->resize(400, 760);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QTRY_VERIFY_WITH_TIMEOUT(m_container->get3DWidget()->isVisible(), 10000);
    QCOMPARE(m_prompts->calls().size(), 0); // OpenGL is new enough here
    QCOMPARE(m_view->GetMotorCount(), 16);
    // The panel connected the robot at start.
    QVERIFY(waitIdle());
    QTRY_VERIFY(g_pRobotController->GetPortOpenState());
}

void TestRobot3DView::cleanupTestCase()
{
    m_host.reset(); // deletes the container and with it the render thread
    QVERIFY(!getRobotSceneContext());
    DestroyRobotController();
}

void TestRobot3DView::init()
{
    // Every case starts from the initial pose, with nothing moving.
    QVERIFY(waitSmoothMotion(5000));
    emit m_container->get3DWidget()->reset();
    QTRY_COMPARE(servo(1), 90);
    QTRY_COMPARE(servo(16), 90);
    // The panel echoes the selected servo's reset angle after its 40 ms debounce.
    QTest::qWait(150);
    m_reports.clear();
}

bool TestRobot3DView::waitIdle()
{
    return g_pRobotController->waitForIdle(5000);
}

QList<Report> TestRobot3DView::reportsOfType(TypeAngleChanged type) const
{
    QList<Report> out;
    for (const Report &r : m_reports)
        if (r.type == type)
            out.append(r);
    return out;
}

QPoint TestRobot3DView::projectedCentre(const char *mesh)
{
    QPoint p(-1, -1);
    KVXRobot3DDisplay *display = m_container->get3DWidget()->display();
    display->runInRenderThread([&] {
        RobotSceneContext *ctx = getRobotSceneContext();
        fbx::Node *node = ctx && ctx->scene ? ctx->scene->findNode(mesh) : nullptr;
        if (!node)
            return;
        const fbx::Vector3 c = node->globalBoundingBox().centre();
        projectScenePoint(c.x, c.y, c.z, &p.rx(), &p.ry());
    });
    return p;
}

void TestRobot3DView::press(const QPoint &p)
{
    QWidget *w = m_container->get3DWidget();
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void TestRobot3DView::move(const QPoint &p)
{
    QWidget *w = m_container->get3DWidget();
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void TestRobot3DView::release(const QPoint &p)
{
    QWidget *w = m_container->get3DWidget();
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void TestRobot3DView::containerShowsRobot()
{
    KVXRobot3DWidget *gl = m_container->get3DWidget();
    const int frames = gl->display()->frameCount();
    QTRY_VERIFY(gl->display()->frameCount() > frames); // the timer keeps drawing
    const QByteArray save = qgetenv("MIRVO_VIEW_PNG");
    if (!save.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(m_host->winId()).save(QString::fromLocal8Bit(save));
    // The frame as the render thread draws it (other tests' windows may
    // cover this one on a shared screen, so the screen is not read).
    QImage img;
    QVERIFY(gl->display()->runInRenderThread([&] {
        RobotSceneContext *ctx = getRobotSceneContext();
        QOpenGLContext *context = QOpenGLContext::currentContext();
        if (!ctx || !context)
            return;
        DrawRobotScene();
        QOpenGLFunctions *f = context->functions();
        f->glFinish();
        QImage frame(ctx->windowWidth, ctx->windowHeight, QImage::Format_RGBA8888);
        f->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        f->glReadPixels(0, 0, frame.width(), frame.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
        img = frame.mirrored();
    }));
    QVERIFY(!img.isNull());
    QCOMPARE(img.width(), int(gl->width() * gl->window()->devicePixelRatioF()));
    const QRgb background = qRgb(54, 54, 54);
    qint64 covered = 0, backgroundPixels = 0;
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            const int diff = qAbs(qRed(p) - qRed(background)) + qAbs(qGreen(p) - qGreen(background)) +
                             qAbs(qBlue(p) - qBlue(background));
            if (diff > 6) {
                ++covered;
                box |= QRect(x, y, 1, 1);
            } else {
                ++backgroundPixels;
            }
        }
    const double part = double(covered) / (img.width() * img.height());
    QVERIFY2(part > 0.03 && part < 0.6, qPrintable(QString::number(part)));
    QVERIFY2(backgroundPixels > covered, "the view is not the scene's background around the robot");
    QVERIFY2(box.height() > box.width() / 2, "the robot is not upright");
}

void TestRobot3DView::motorDatasRoundTrip()
{
    char *data = nullptr;
    int length = 0;
    QVERIFY(m_view->GetMotorDatas(&data, length));
    std::unique_ptr<char[]> owned(data);
    QCOMPARE(length, 132);
    QCOMPARE(MotorDataBuffer::DeclaredLength(data, length), 132);
    const auto pairs = MotorDataBuffer::Decode(data, length);
    QCOMPARE(int(pairs.size()), 16);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(pairs[size_t(i)].id, i + 1);
        QCOMPARE(pairs[size_t(i)].angle, 90);
    }
    // Set without smoothing, read back the same.
    std::vector<__stMotorInfo> changed = pairs;
    changed[2].angle = 40;
    changed[9].angle = 120;
    QByteArray bytes = pose(changed);
    m_view->SetMotorDatasManual(bytes.data(), bytes.size(), 0);
    QTRY_COMPARE(servo(3), 40);
    QTRY_COMPARE(servo(10), 120);
    QVERIFY(m_view->GetMotorDatas(&data, length));
    owned.reset(data);
    QCOMPARE(MotorDataBuffer::Decode(data, length)[2].angle, 40);
    QTRY_COMPARE(reportsOfType(eAngleManualData).size(), 16);
}

void TestRobot3DView::setMotorDatasSmoothsInSteps()
{
    std::vector<__stMotorInfo> pairs = uprightPairs();
    pairs[1].angle = 150; // servo 2: 90 -> 150 over 300 ms, 3 steps of 20
    QByteArray bytes = pose(pairs);
    const int debugBefore = g_pRobotController->simulator()->debugPoseCount();
    QElapsedTimer clock;
    clock.start();
    m_view->SetMotorDatas(bytes.data(), bytes.size(), 300);
    QSet<int> seen;
    // Sampled until the end pose shows (a loaded machine may skip samples, so
    // not every step need be seen, but nothing else may ever be shown).
    while (clock.elapsed() < 10000) {
        seen.insert(servo(2));
        if (servo(2) == 150 && clock.elapsed() >= 300)
            break;
        QTest::qWait(5);
    }
    QCOMPARE(servo(2), 150);
    // Only the step angles are ever shown: 110, 130, 150 (and 90 before the first).
    seen.remove(90);
    QVERIFY2((seen - QSet<int>({110, 130, 150})).isEmpty(), "an angle between the steps was shown");
    QVERIFY(seen.contains(150));
    // The robot got the pose once, with the run time.
    QVERIFY(waitIdle());
    QCOMPARE(g_pRobotController->simulator()->debugPoseCount(), debugBefore + 1);
    QCOMPARE(g_pRobotController->simulator()->lastDebugRunTime(), 300);
    QCOMPARE(g_pRobotController->simulator()->servoAngle(2), 150);
}

void TestRobot3DView::smoothingPairsById()
{
    // The pose lists the servos backwards: each target still moves its own servo.
    std::vector<__stMotorInfo> pairs;
    for (int id = 16; id >= 1; --id)
        pairs.push_back({id, 60 + id});
    QByteArray bytes = pose(pairs);
    m_view->SetMotorDatas(bytes.data(), bytes.size(), 100);
    QVERIFY(waitSmoothMotion(5000));
    for (int id = 1; id <= 16; ++id)
        QCOMPARE(servo(id), 60 + id);
}

void TestRobot3DView::outOfRangePoseIsClamped()
{
    const int max2 = KVXBase::getInstance()->getDefaultActAngleValueMax(2);
    std::vector<__stMotorInfo> pairs = uprightPairs();
    pairs[1].angle = max2 + 400;
    pairs[4].angle = -50;
    QByteArray bytes = pose(pairs);
    m_view->SetMotorDatas(bytes.data(), bytes.size(), 100);
    QVERIFY(waitSmoothMotion(5000));
    QCOMPARE(servo(2), max2);
    QCOMPARE(servo(5), 0);
    QVERIFY(waitIdle());
    const auto sent = g_pRobotController->simulator()->lastDebugPose();
    QCOMPARE(sent.size(), 16);
    QCOMPARE(sent[1].angle, max2);
    QCOMPARE(sent[4].angle, 0);
}

void TestRobot3DView::zeroRunTimeAppliesAtOnce()
{
    std::vector<__stMotorInfo> pairs = uprightPairs();
    pairs[6].angle = 30;
    QByteArray bytes = pose(pairs);
    KVXRobot3DDisplay *display = m_container->get3DWidget()->display();
    const int frames = display->frameCount();
    m_view->SetMotorDatas(bytes.data(), bytes.size(), 0);
    QVERIFY(waitSmoothMotion(5000));
    QCOMPARE(servo(7), 30);
    QTRY_VERIFY(display->frameCount() > frames);
    // The node shows it too.
    double shown = 0;
    display->runInRenderThread([&] {
        RobotSceneContext *ctx = getRobotSceneContext();
        if (fbx::Node *n = ctx->scene->findNode("rightleg5")) {
            const fbx::Vector3 r = n->lclRotation();
            shown = qAbs(r.x) + qAbs(r.y) + qAbs(r.z);
        }
    });
    QVERIFY2(qAbs(shown - 60.0) < 0.01, qPrintable(QString::number(shown))); // |30 + offset -90|
}

// A pose from the playback thread is drawn as its steps are made, not on the
// redraw timer: with the timer's drawing off, every step (and a pose without
// steps) still reaches the screen, the first one included.
void TestRobot3DView::playedPoseIsDrawnByItsOwnSteps_data()
{
    QTest::addColumn<int>("runTime");
    QTest::addColumn<int>("frames");
    QTest::newRow("no steps") << 0 << 1;
    QTest::newRow("one step") << 100 << 1;
    QTest::newRow("three steps") << 250 << 3;
}

void TestRobot3DView::playedPoseIsDrawnByItsOwnSteps()
{
    QFETCH(int, runTime);
    QFETCH(int, frames);
    std::vector<__stMotorInfo> pairs = uprightPairs();
    pairs[2].angle = 120;
    QByteArray bytes = pose(pairs);
    KVXRobot3DDisplay *display = m_container->get3DWidget()->display();
    display->setRenderEnabled(false);
    const auto renderAgain = qScopeGuard([display] { display->setRenderEnabled(true); });
    display->runInRenderThread([] {}); // a timer frame under way has been drawn
    const int before = display->frameCount();

    std::unique_ptr<QThread> playback(
        QThread::create([&] { m_view->SetMotorDatas(bytes.data(), bytes.size(), runTime); }));
    playback->start();
    QVERIFY(playback->wait(5000));
    QVERIFY(waitSmoothMotion(5000));
    display->runInRenderThread([] {}); // every frame asked for has been drawn
    QCOMPARE(display->frameCount() - before, frames);
    QCOMPARE(servo(3), 120);
}

void TestRobot3DView::shortBuffersChangeNothing()
{
    QByteArray tiny(4, '\0');
    const int debugBefore = g_pRobotController->simulator()->debugPoseCount();
    m_view->SetMotorDatas(tiny.data(), tiny.size(), 100);
    m_view->SetMotorDatas(nullptr, 132, 100);
    m_view->SetMotorAngle(3, 10); // power states were set: this one works
    QTRY_COMPARE(servo(3), 10);
    QVERIFY(waitIdle());
    QCOMPARE(g_pRobotController->simulator()->debugPoseCount(), debugBefore);
    QCOMPARE(smoothTargetCount() % 16, 0);
}

void TestRobot3DView::clickPicksLimbAndDragTurnsIt()
{
    const QPoint forearm = projectedCentre("Object029"); // the right forearm: servo 3
    QVERIFY(forearm.x() >= 0);
    press(forearm);
    QTRY_VERIFY(!reportsOfType(eAngle3DPick).isEmpty());
    const Report picked = reportsOfType(eAngle3DPick).first();
    QCOMPARE(picked.name, QStringLiteral("righthand1"));
    QCOMPARE(int(picked.angle - picked.offset), 90);
    QTRY_COMPARE(m_container->GetCtrlWidget()->findChild<QAbstractButton *>("btnMotor3")->isChecked(), true);

    move(forearm + QPoint(0, -20)); // 20 pixels up
    QTRY_COMPARE(servo(3), 110);
    move(forearm + QPoint(7, -35)); // only the vertical movement counts
    QTRY_COMPARE(servo(3), 125);
    release(forearm + QPoint(7, -35));
    move(forearm + QPoint(0, -60)); // released: no drag
    QTest::qWait(100);
    QCOMPARE(servo(3), 125);
}

void TestRobot3DView::dragStaysWithinLimits()
{
    const QPoint forearm = projectedCentre("Object029");
    press(forearm);
    QTRY_VERIFY(!reportsOfType(eAngle3DPick).isEmpty());
    move(forearm + QPoint(0, -500));
    QTRY_COMPARE(servo(3), KVXBase::getInstance()->getDefaultActAngleValueMax(3));
    move(forearm + QPoint(0, 500));
    QTRY_COMPARE(servo(3), 0);
    release(forearm + QPoint(0, 500));
}

void TestRobot3DView::clickAfterPlaybackStartsFromShownAngle()
{
    std::vector<__stMotorInfo> pairs = uprightPairs();
    pairs[2].angle = 140; // servo 3
    QByteArray bytes = pose(pairs);
    m_view->SetMotorDatas(bytes.data(), bytes.size(), 200);
    QVERIFY(waitSmoothMotion(5000));
    QTRY_COMPARE(servo(3), 140);
    QTest::qWait(50);
    m_reports.clear();
    const QPoint forearm = projectedCentre("Object029");
    press(forearm);
    QTRY_VERIFY(!reportsOfType(eAngle3DPick).isEmpty());
    const Report picked = reportsOfType(eAngle3DPick).first();
    QCOMPARE(int(picked.angle - picked.offset), 140);
    move(forearm + QPoint(0, -5));
    QTRY_COMPARE(servo(3), 145); // from the shown angle, no snap back to 90
    release(forearm + QPoint(0, -5));
}

void TestRobot3DView::clickOnBackgroundSelectsNothing()
{
    press(QPoint(3, 3));
    move(QPoint(3, -40));
    release(QPoint(3, -40));
    QTest::qWait(150);
    QVERIFY(reportsOfType(eAngle3DPick).isEmpty());
    for (int id = 1; id <= 16; ++id)
        QCOMPARE(servo(id), 90);
}

// A servo chosen in the panel and then set elsewhere: a middle-button drag on
// the background turns it from the angle it has now.
void TestRobot3DView::middleDragStartsFromTheCurrentAngle()
{
    QWidget *w = m_container->get3DWidget();
    QAbstractButton *eight = m_container->GetCtrlWidget()->findChild<QAbstractButton *>("btnMotor8");
    QVERIFY(!eight->isChecked());
    QTest::mouseClick(eight, Qt::LeftButton);
    QVERIFY(eight->isChecked());
    std::vector<__stMotorInfo> pairs;
    for (int id = 1; id <= 16; ++id)
        pairs.push_back({id, id == 8 ? 105 : 90});
    QByteArray bytes = pose(pairs);
    m_view->SetMotorDatas(bytes.data(), bytes.size(), 200);
    QVERIFY(waitSmoothMotion(5000));
    QTRY_COMPARE(servo(8), 105);
    QTest::qWait(50);

    const QPoint start(3, 3);
    auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::MiddleButton, Qt::MiddleButton);
    // 5 pixels down and right: one of them counts, in the servo's direction.
    send(QEvent::MouseMove, start + QPoint(5, 5), Qt::NoButton, Qt::MiddleButton);
    QTRY_VERIFY(servo(8) != 105);
    QTest::qWait(300); // the turn is smoothed over 200 ms
    // From 105, not from a stale start (the old fault gave 88), nor from the
    // 90 that the panel showed when the servo was chosen.
    QVERIFY2(qAbs(servo(8) - 105) == 5, qPrintable(QString::number(servo(8))));
    send(QEvent::MouseButtonRelease, start + QPoint(5, 5), Qt::MiddleButton, Qt::NoButton);
}

void TestRobot3DView::enableViewCtrlFromAnotherThread()
{
    std::unique_ptr<QThread> thread(QThread::create([this] { m_view->EnableViewCtrl(false); }));
    thread->start();
    QVERIFY(thread->wait(5000));
    QTRY_VERIFY(!m_container->isEnabled());
    QVERIFY(!m_container->GetCtrlWidget()->isEnabled());
    thread.reset(QThread::create([this] { m_view->EnableViewCtrl(true); }));
    thread->start();
    QVERIFY(thread->wait(5000));
    QTRY_VERIFY(m_container->isEnabled());
    QTRY_COMPARE(reportsOfType(eAngleModelReset).size(), 16); // every servo reported again
}

QTEST_MAIN(TestRobot3DView)
#include "tst_robot3dview.moc"
