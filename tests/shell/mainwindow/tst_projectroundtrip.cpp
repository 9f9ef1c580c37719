// The started program under a real display, driven like a user with
// xdotool: open a project through the Open button and its file dialog, save
// it under a new name through the Save As dialog, and find the new file
// holding the same bytes. Every wait has a time limit; on a failure the
// screen is kept in the build's test folder (projectroundtrip-failure.png).
#include "../../motioneditor/editor/EditorTestKit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Geometry
{
    int x = 0, y = 0, width = 0, height = 0;
    bool valid() const { return width > 0 && height > 0; }
};

// xdotool with a time limit on every call.
class Xdo
{
public:
    explicit Xdo(QString program) : m_program(std::move(program)) {}

    QString run(const QStringList &args, int timeoutMs = 5000) const
    {
        QProcess p;
        p.start(m_program, args);
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished(1000);
            return QString();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

    // The first visible window of pid whose title matches the pattern, or
    // an empty text after timeoutMs.
    QString waitForWindow(qint64 pid, const QString &titlePattern, int timeoutMs) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            const QString found =
                run({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", titlePattern});
            if (!found.isEmpty())
                return found.split('\n').first();
            QTest::qWait(200);
        }
        return QString();
    }

    Geometry geometry(const QString &window) const
    {
        Geometry g;
        for (const QString &line : run({"getwindowgeometry", "--shell", window}).split('\n')) {
            const QStringList kv = line.split('=');
            if (kv.size() != 2)
                continue;
            const int v = kv[1].toInt();
            if (kv[0] == "X")
                g.x = v;
            else if (kv[0] == "Y")
                g.y = v;
            else if (kv[0] == "WIDTH")
                g.width = v;
            else if (kv[0] == "HEIGHT")
                g.height = v;
        }
        return g;
    }

    void click(int x, int y) const
    {
        run({"mousemove", "--sync", QString::number(x), QString::number(y)});
        QTest::qWait(100);
        run({"click", "1"});
    }

    void type(const QString &text) const { run({"type", "--delay", "20", text}, 20000); }
    void key(const QString &keys) const { run({"key", keys}); }

private:
    QString m_program;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestProjectRoundTrip : public QObject
{
    Q_OBJECT

    QString m_xdotool;
    QProcess m_program;
    QTemporaryDir m_home;
    QTemporaryDir m_work;

    void keepScreen()
    {
        const QString file = QCoreApplication::applicationDirPath() + "/projectroundtrip-failure.png";
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
        qInfo("screen kept in %s", qPrintable(file));
    }

private slots:
    void initTestCase()
    {
        m_xdotool = QStandardPaths::findExecutable("xdotool");
        if (m_xdotool.isEmpty())
            QSKIP("needs xdotool");
        QVERIFY(m_home.isValid() && m_work.isValid());
    }

    void cleanupTestCase()
    {
        if (m_program.state() == QProcess::NotRunning)
            return;
        m_program.terminate();
        if (!m_program.waitForFinished(10000)) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    void openAndSaveAsKeepsTheBytes()
    {
        const QByteArray project = editortest::Project(10, 10, editortest::LayerOf({100, 200, 50, 400}));
        {
            QFile f(m_work.filePath("dance.mvox"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(project) == project.size());
        }

        const QString program = QCoreApplication::applicationDirPath() + "/../bin/MirvoRobot";
        QVERIFY(QFileInfo::exists(program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRVO_HOME", m_home.path());
        m_program.setProcessEnvironment(env);
        // Without a stored project folder the dialogs start in the working directory.
        m_program.setWorkingDirectory(m_work.path());
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(program, QStringList());
        QVERIFY(m_program.waitForStarted(5000));
        const qint64 pid = m_program.processId();
        const Xdo xdo(m_xdotool);

        // The main window carries the project's name in its title.
        const QString mainWindow = xdo.waitForWindow(pid, "^untitled$", 40000);
        if (mainWindow.isEmpty())
            keepScreen();
        QVERIFY2(!mainWindow.isEmpty(), "the main window did not show");
        QTest::qWait(1000); // first layout pass and the robot panel
        const Geometry main = xdo.geometry(mainWindow);
        QVERIFY(main.valid());

        // Open: the tool strip's second button, then the file name into the dialog.
        const QPoint open = buttonCentre(main, 1);
        xdo.click(open.x(), open.y());
        const QString openDialog = xdo.waitForWindow(pid, "^Open Project$", 10000);
        if (openDialog.isEmpty())
            keepScreen();
        QVERIFY2(!openDialog.isEmpty(), "the Open dialog did not show");
        QTest::qWait(500);
        xdo.type(QDir(m_work.path()).filePath("dance.mvox"));
        xdo.key("Return");
        const QString opened = xdo.waitForWindow(pid, "^dance\\.mvox$", 15000);
        if (opened.isEmpty())
            keepScreen();
        QVERIFY2(!opened.isEmpty(), "the project was not opened");

        // Save As: the fourth button, a new name in the dialog, "Save to local".
        const QPoint saveAs = buttonCentre(main, 3);
        xdo.click(saveAs.x(), saveAs.y());
        const QString saveDialog = xdo.waitForWindow(pid, "^Save File$", 10000);
        if (saveDialog.isEmpty())
            keepScreen();
        QVERIFY2(!saveDialog.isEmpty(), "the Save As dialog did not show");
        QTest::qWait(500);
        const Geometry box = xdo.geometry(saveDialog);
        QVERIFY(box.valid());
        // The name field (right of its label, first row of the fields).
        xdo.click(box.x + 300, box.y + 97);
        xdo.key("ctrl+a");
        xdo.type("dance copy");
        // "Save to local": the middle one of the three buttons.
        xdo.click(box.x + 80 + 371 / 2, box.y + 190 + 30);
        const QString saved = xdo.waitForWindow(pid, "^dance copy\\.mvox$", 15000);
        if (saved.isEmpty())
            keepScreen();
        QVERIFY2(!saved.isEmpty(), "the project was not saved under the new name");

        QCOMPARE(readFile(m_work.filePath("dance copy.mvox")), project);
        QCOMPARE(readFile(m_work.filePath("dance.mvox")), project);
    }

private:
    // Centre of the Edit page's tool-strip button number index (New, Open,
    // Save, Save As, ...), measured from the main window's top-left corner.
    static QPoint buttonCentre(const Geometry &main, int index);
};

QPoint TestProjectRoundTrip::buttonCentre(const Geometry &main, int index)
{
    // The strip starts 100 pixels in, below the 61-pixel title bar and the
    // 2-pixel edge; the buttons are 58 wide, 25 apart, with a separator
    // after Open. Save As is wider than the others.
    static const int centres[] = {131, 214, 323, 405};
    return QPoint(main.x + centres[qBound(0, index, 3)], main.y + 83);
}

int main(int argc, char **argv)
{
    // Without a display the application object cannot even be built.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qInfo("SKIP: needs a display (run under Xvfb)");
        return 0;
    }
    QApplication app(argc, argv);
    TestProjectRoundTrip test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_projectroundtrip.moc"
