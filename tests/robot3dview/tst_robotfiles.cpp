// Robot files that are missing, refused or damaged: the program keeps
// running, the 3D view's area and the log say why, and the rest of the view
// keeps working.
#include "CConfigs.h"
#include "IKVXRobot3DView.h"
#include "KVXRobot3DContainer.h"
#include "KVXRobot3DWidget.h"
#include "MirvoRobotLog.h"
#include "RobotController.h"
#include "RobotScene.h"
#include "RobotSimulator.h"
#include "TestSupport.h"

#include <QLabel>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

// Each data row damages one shipped robot file, opens the 3D view on it and checks four things:
// the label's text, the visibility of the 3D widget, the log, and that no prompt was raised.
class TestRobotFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reasonShownWhereTheViewWouldBe_data();
    void reasonShownWhereTheViewWouldBe();

private:
    std::unique_ptr<mirvo::test::TempHome> m_home;
    // Each row requires calls() to be empty, so a broken file must be reported without going
    // through these prompts.
    std::unique_ptr<mirvo::test::ScriptedPrompts> m_prompts;
};

void TestRobotFiles::initTestCase()
{
    // The test shows a real widget and waits for it to be exposed, so it cannot run without an X
    // display.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs a display (run under Xvfb)");
    m_home = std::make_unique<mirvo::test::TempHome>();
    m_prompts = std::make_unique<mirvo::test::ScriptedPrompts>();
    CConfigs::instance();
    MirvoRobotLog::getInstance()->setEnabled(true);
    // The type must be registered before values of it can travel through queued signal
    // connections.
    qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
    // The controller is created once for all rows. Its simulator gets immediate link timing so
    // that no row waits on simulated delays.
    CreateRobotController(nullptr);
    g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
}

void TestRobotFiles::cleanupTestCase()
{
    // Pairs with CreateRobotController in initTestCase.
    DestroyRobotController();
}

// The columns are: the file to damage, how to damage it, text the label must contain, and whether
// the 3D widget stays visible. Model rows expect the widget hidden. Motor-file rows expect the
// model still drawn.
void TestRobotFiles::reasonShownWhereTheViewWouldBe_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("modelShown");
    QTest::newRow("model missing") << "Mirvok7.fbx"
                                   << "remove"
                                   << "robot model cannot be shown: No such file" << false;
    QTest::newRow("model damaged") << "Mirvok7.fbx"
                                   << "garbage"
                                   << "robot model cannot be shown" << false;
    QTest::newRow("model is a FIFO") << "Mirvok7.fbx"
                                     << "fifo"
                                     << "FIFO" << false;
    QTest::newRow("motor file missing") << "Mirvok7.xml"
                                        << "remove"
                                        << "motor file cannot be used" << true;
    QTest::newRow("motor file deeply nested") << "Mirvok7.xml"
                                              << "deep"
                                              << "nested more than" << true;
    QTest::newRow("motor file without motors") << "Mirvok7.xml"
                                               << "empty"
                                               << "lists no motors" << true;
}

void TestRobotFiles::reasonShownWhereTheViewWouldBe()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(QString, shown);
    QFETCH(bool, modelShown);

    // Reseeding puts intact shipped files back, since the previous row left its damaged file
    // removed.
    CConfigs::instance()->seedShippedFiles();
    const QString path = CConfigs::getLocalRobotPath(file);
    // For "remove" this deletion is the damage itself. Every other row then recreates the path.
    // The check fails if the seeded file is absent.
    QVERIFY(QFile::remove(path));
    QFile out(path);
    // "garbage" looks like an FBX text header followed by junk. "deep" nests 30000 elements.
    // "empty" has a Motors element with no children.
    if (damage == QLatin1String("garbage") || damage == QLatin1String("deep") || damage == QLatin1String("empty")) {
        QVERIFY(out.open(QIODevice::WriteOnly));
        if (damage == QLatin1String("garbage"))
            out.write("; FBX 7.4.0 project file\nthis is not a model {{{{");
        else if (damage == QLatin1String("deep"))
            out.write("<Motors>" + QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000) +
                      "</Motors>");
        else
            out.write("<Motors></Motors>");
        out.close();
    } else if (damage == QLatin1String("fifo")) {
        // A named pipe takes the model's place. mkfifo returns 0 on success, and the label must
        // mention FIFO.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // The log's size before the view opens lets the later check read only what this row wrote.
    const qint64 logBefore = QFileInfo(MirvoRobotLog::getInstance()->logFilePath()).size();

    IKVXRobot3DView *view = nullptr;
    QVERIFY(CreateKVXRobot3DView(&view));
    auto *container = qobject_cast<KVXRobot3DContainer *>(view->GetWidget());
    QVERIFY(container);
    view->Connect(nullptr, nullptr);
    // A tall area, so that when the reason replaces the view the label can exceed 100 pixels in
    // height.
    container->resize(400, 760);
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    auto *label = container->findChild<QLabel *>(QStringLiteral("labelRobotFiles"));
    QVERIFY(label);
    // QTRY retries, processing events in between, until the condition holds or 10 s pass.
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible() && label->text().contains(shown), 10000);
    // Give the first frame its time, then look at what the user sees.
    QTRY_VERIFY_WITH_TIMEOUT(!container->findChild<QWidget *>(QStringLiteral("widgetTemp")), 10000);
    // Model rows must hide the 3D widget; motor-file rows must keep it shown.
    QCOMPARE(container->get3DWidget()->isVisible(), modelShown);
    if (!modelShown)
        QVERIFY(label->height() > 100); // the reason takes the view's place
    // The main window floats its 136 x 136 robot panel over the top right
    // corner of this area: the reason's text must start below it.
    const QRect contents = label->contentsRect();
    // Measures where the word-wrapped text is actually drawn inside the label, using the label's
    // own alignment, rather than where the label begins.
    const QRect text =
        label->fontMetrics().boundingRect(contents, int(label->alignment()) | Qt::TextWordWrap, label->text());
    const int textTop = label->mapTo(container, text.topLeft()).y();
    // In container coordinates the text's top must be at least 28 + 136 = 164 pixels down. On
    // failure the message shows the measured value.
    QVERIFY2(textTop >= 28 + 136, qPrintable(QString::number(textTop)));

    QFile log(MirvoRobotLog::getInstance()->logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Skips everything logged before this row, so a message from an earlier row cannot satisfy the
    // check.
    log.seek(logBefore);
    QVERIFY(log.readAll().contains("3D view: the robot"));
    // The rest of the view works: the servo panel is there.
    QVERIFY(container->GetCtrlWidget());
    QCOMPARE(m_prompts->calls().size(), 0);
    view->Disconnect();
    // Disconnecting must leave no scene context behind for the next row.
    QVERIFY(!getRobotSceneContext());
    // Removes the damaged file or FIFO. The next row reseeds it.
    QFile::remove(path);
}

QTEST_MAIN(TestRobotFiles)
#include "tst_robotfiles.moc"
