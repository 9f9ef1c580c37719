// The started program under a real display: the maximised window shows the
// title bar on top and, on the Edit page, the template dock, the editor and
// the robot drawn in the 3D view. The screenshot is kept in the build's test
// folder (mainwindow-screenshot.png) for a look by eye.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

int distinctColours(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2)
            colours.insert(image.pixel(x, y) & 0xF8F8F8); // ignore the lowest bits
    return colours.size();
}

bool isDark(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}

} // namespace

class TestMainWindowScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs a display (run under Xvfb)");
    }

    void programShowsItsPanes()
    {
        const QString program = QCoreApplication::applicationDirPath() + "/../bin/MirvoRobot";
        QVERIFY(QFileInfo::exists(program));
        QTemporaryDir home;
        QTemporaryDir workDir;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRVO_HOME", home.path());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workDir.path());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, QStringList());
        QVERIFY(process.waitForStarted(5000));

        QScreen *screen = QGuiApplication::primaryScreen();
        const QSize size = screen->size();
        // The 3D view is the right-hand pane (4 of 17 parts of the width),
        // below the title bar and the tool strip.
        const QRect viewArea(size.width() * 80 / 100, 140, size.width() * 18 / 100, size.height() / 2);
        QImage shot;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 40000) {
            QTest::qWait(500);
            QVERIFY2(process.state() == QProcess::Running, "the program ended early");
            shot = screen->grabWindow(0).toImage();
            if (distinctColours(shot, viewArea) > 40)
                break;
        }
        QTest::qWait(1500); // let the model settle into its start pose
        shot = screen->grabWindow(0).toImage();
        const QString file = QCoreApplication::applicationDirPath() + "/mainwindow-screenshot.png";
        shot.save(file);
        qInfo("screenshot: %s", qPrintable(file));

        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();

        // Title bar: a dark strip across the top with the light tab texts in it.
        const QRect titleArea(0, 0, size.width(), 61);
        QVERIFY(isDark(shot.pixel(size.width() / 2, 30)));
        QVERIFY2(distinctColours(shot, titleArea) > 8, "no title bar content");
        // Template dock (left), editor (middle) and the robot in the 3D view (right).
        const QRect dockArea(0, 120, size.width() * 15 / 100, size.height() / 2);
        const QRect editorArea(size.width() * 25 / 100, 120, size.width() * 45 / 100, size.height() / 2);
        QVERIFY2(distinctColours(shot, dockArea) > 4, "template dock looks empty");
        QVERIFY2(distinctColours(shot, editorArea) > 4, "editor looks empty");
        QVERIFY2(distinctColours(shot, viewArea) > 40, "no robot drawn in the 3D view");
    }
};

int main(int argc, char **argv)
{
    // Without a display the application object cannot even be built.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qInfo("SKIP: needs a display (run under Xvfb)");
        return 0;
    }
    QApplication app(argc, argv);
    TestMainWindowScreenshot test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindowscreenshot.moc"
