// The project commands against the real motion editor: New, Open (with the
// ".mvo" upgrade, the ".tab" import and the music beside the project), Save,
// Save As through its dialog, the exports and the save question, each with
// the failures that must keep the current project.
#include "../../motioneditor/editor/EditorTestKit.h"
#include "../files/ContainerFixture.h"
#include "CConfigs.h"
#include "CIniConfig.h"
#include "IOperation.h"
#include "KVXUndoRedoManager.h"
#include "MP3Widget.h"
#include "MusicFixtures.h"
#include "TestSupport.h"
#include "WaveLayer.h"
#include <shell/commands/CProjectCommands.h>
#include <shell/files/HtsExport.h>
#include <shell/helpers/SharedHelpers.h>
#include <shell/saveas/CFilesSaveAsUI.h>

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using mirvo::test::ScriptedPrompts;

namespace {

// A small project from the editor test kit. otherProject differs only in its layer's values, so
// comparing editorBytes() with either one tells which project the editor holds.
QByteArray validProject()
{
    return editortest::Project(10, 10, editortest::LayerOf({100, 200}));
}
QByteArray otherProject()
{
    return editortest::Project(10, 10, editortest::LayerOf({50, 50, 50}));
}

// Creates the parent folders first. Returns true only when the file opened and every byte was
// written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists plain files only, sorted by name, so comparisons with a QStringList don't depend on
// directory order.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// New builds a fresh editor into the harness, as the main window does.
struct RecreatingHost : IProjectCommandsEvent
{
    // The harness whose editor New replaces. init re-points it for each test, because m_host
    // itself lives as long as the test object.
    editortest::Harness *harness = nullptr;
    // Counts how often New asked for a fresh editor; tests expect 0 whenever New must not go on.
    int calls = 0;
    // Hides and disconnects the harness's editor, then creates a new one, connects it to the
    // harness host and 3D view, gives it empty data, adds its widget to the host layout and
    // returns it. On failed creation it returns null, and the harness then holds null.
    IKVXMotionEditor *RecreateMotionEditor() override
    {
        ++calls;
        harness->editor->GetWidget()->hide();
        harness->editor->Disconnect();
        // Cleared before creation, so a failure leaves null in the harness rather than the
        // disconnected editor.
        harness->editor = nullptr;
        if (!CreateKVXMotionEditor(&harness->editor))
            return nullptr;
        harness->editor->Connect(&harness->host);
        harness->editor->Set3DRobotView(&harness->view);
        harness->editor->SetData(nullptr, 0);
        harness->host.layout()->addWidget(harness->editor->GetWidget());
        return harness->editor;
    }
};

// Runs action on the save-as dialog once it is shown modally.
void whenSaveAsDialogShows(std::function<void(CFilesSaveAsUI *)> action)
{
    // Save As shows its dialog modally and blocks, so the action must be armed before the command
    // runs. A 5 ms timer, served by the dialog's own event loop, polls for the active modal
    // CFilesSaveAsUI.
    auto *timer = new QTimer;
    int *tries = new int(0);
    // The timer, counter and action are captured by value so they outlive this function. The
    // lambda frees the timer and counter itself.
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action]() {
        auto *dialog = qobject_cast<CFilesSaveAsUI *>(QApplication::activeModalWidget());
        // While no dialog is shown, the timer keeps polling for up to 200 ticks, about 1 s. After
        // that it stops and runs nothing.
        if (!dialog && ++*tries < 200)
            return;
        timer->stop();
        timer->deleteLater();
        delete tries;
        if (dialog)
            action(dialog);
    });
    timer->start(5);
}

// Fills the name and folder fields and clicks the button given by object name, as a user would.
void fillAndPress(CFilesSaveAsUI *dialog, const QString &name, const QString &folder, const char *button)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFileName"))->setText(name);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFilePath"))->setText(folder);
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// Records one operation on the undo manager, so undoSize() tells whether a command kept the
// history (1) or cleared it (0).
void pushUndoStep()
{
    IOperation *op = KVXUndoRedoManager::getInstance()->createOperation(2);
    op->RecordBefore(100, 0);
    op->RecordAfter(200, 0);
}

int undoSize()
{
    return KVXUndoRedoManager::getInstance()->getUndoListSize();
}

// Stands in for a nearly full disk while it lives: a write past bytes fails
// with the system's "File too large" (the signal that would end the process
// is ignored, as the program itself does).
class FileSizeLimit
{
public:
    // Ignores SIGXFSZ, so a write past bytes fails with EFBIG instead of ending the process. It
    // then saves the current limit and lowers only the soft limit. m_set is true only when both
    // getrlimit and setrlimit succeed.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        m_set = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        struct rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { lift(); }
    // Restores the saved limit at most once; m_set is cleared, so a later lift or the destructor
    // does nothing. Tests call it right after the command, so their own checks and writes run
    // without the limit.
    void lift()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        m_set = false;
    }
    bool isSet() const { return m_set; }

private:
    // Meaningful only while m_set is true.
    struct rlimit m_saved = {};
    bool m_set = false;
};

// The system's text for EFBIG, the error a write past the limit gets, which the program's messages
// quote.
QString fileTooLarge()
{
    return QString::fromLocal8Bit(strerror(EFBIG));
}

} // namespace

// init gives every test a fresh temporary folder, harness, commands object and scripted prompts,
// and empties the program's music and wave folders. cleanup fails any test that raised a prompt it
// did not script.
class TestProjectCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<mirvo::test::TempHome> m_home;
    // A new temporary folder for each test, so files from one test never meet another.
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<editortest::Harness> m_harness;
    // Not recreated per test; init re-points its harness and resets its call count.
    RecreatingHost m_host;
    std::unique_ptr<CProjectCommands> m_commands;
    // Answers file dialogs and message boxes in scripted order, and records each call's kind,
    // title and text.
    std::unique_ptr<ScriptedPrompts> m_prompts;

    // The path of name inside this test's temporary folder.
    QString work(const QString &name) const { return m_work->filePath(name); }
    IKVXMotionEditor *editor() const { return m_harness->editor; }
    // The project as the editor would save it now.
    QByteArray editorBytes() const { return m_harness->save(); }
    QString musicDir() const { return CConfigs::getLocalMusicDir(); }
    QString waveDir() const { return CConfigs::getLocalWaveDir(); }

    // The failure of a save into "blocker/sub" where "blocker" is a file.
    QString blockedSaveMessage() const
    {
        // The expected message when saving into blocker/sub while blocker is a plain file:
        // creating the folder fails with ENOTDIR.
        return QStringLiteral("Save the file failed\nCannot create the folder %1: %2")
            .arg(work(QStringLiteral("blocker/sub")), QString::fromLocal8Bit(strerror(ENOTDIR)));
    }

    // The texts of the warning prompts, in the order they were raised.
    QStringList warnings() const
    {
        QStringList out;
        for (const auto &call : m_prompts->calls())
            if (call.kind == QLatin1String("warning"))
                out << call.text;
        return out;
    }
    // Counts prompts of kind whose text or title equals text; an empty text counts every prompt of
    // that kind.
    int countCalls(const QString &kind, const QString &text = QString()) const
    {
        int n = 0;
        for (const auto &call : m_prompts->calls())
            if (call.kind == kind && (text.isEmpty() || call.text == text || call.title == text))
                ++n;
        return n;
    }

    // The current project: opened from a file, with a music and a wave copy
    // in the program's folders and one undo step.
    QString openNamedProject(const QByteArray &bytes = validProject())
    {
        // Opens bytes as current.mvox through the open dialog and returns its path, or empty if
        // the open fails. It then places a music copy, a wave copy and one undo step, markers that
        // refused commands must leave in place.
        const QString path = work(QStringLiteral("current.mvox"));
        writeFile(path, bytes);
        m_prompts->answerPath(path);
        if (!m_commands->openProject())
            return QString();
        writeFile(musicDir() + QStringLiteral("/current.mp3"), "current music");
        writeFile(waveDir() + QStringLiteral("/current.wav"), "current wave");
        pushUndoStep();
        // The log is cleared, so later checks see only the calls the test itself causes.
        m_prompts->clear();
        return path;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        // The home folder and the motor file are set up once for the whole run.
        QVERIFY(fixture::ensureMotorFile());
    }

    void init()
    {
        // The program folders and the undo history are emptied before the harness loads an empty
        // project. The commands then get the harness host, the recreating host and the current
        // editor.
        m_work = std::make_unique<QTemporaryDir>();
        EmptyFolder(musicDir());
        EmptyFolder(waveDir());
        KVXUndoRedoManager::getInstance()->clearAllList();
        m_harness = std::make_unique<editortest::Harness>();
        m_harness->load(QByteArray());
        m_host.harness = m_harness.get();
        m_host.calls = 0;
        m_commands = std::make_unique<CProjectCommands>(&m_harness->host, &m_host);
        m_commands->setMotionEditor(editor());
        m_commands->initSaveAsInfo();
        m_prompts = std::make_unique<ScriptedPrompts>();
    }

    void cleanup()
    {
        // Any prompt a test did not script fails it. The commands are freed before the harness
        // whose editor they hold.
        QCOMPARE(m_prompts->unexpected(), 0);
        m_prompts.reset();
        m_commands.reset();
        m_harness.reset();
    }

    // ---- Open ----

    void openCurrentProjectLoadsAndNamesIt()
    {
        // A dotted name: only the last extension is removed, so the project is named dance.v2. Its
        // folder becomes the remembered project path.
        const QString path = work(QStringLiteral("dance.v2.mvox"));
        QVERIFY(writeFile(path, validProject()));
        m_prompts->answerPath(path);
        QVERIFY(m_commands->openProject());

        // No music lies beside the project, so nothing is asked.
        QCOMPARE(countCalls(QStringLiteral("question")), 0);
        QCOMPARE(m_harness->tabToolTip(), path);
        QVERIFY(m_commands->isProjectNamed());
        QCOMPARE(m_commands->saveAsInfo().name, QStringLiteral("dance.v2"));
        QCOMPARE(m_commands->saveAsInfo().folder, m_work->path());
        QString folder;
        CIniConfig::getInstance()->getPath(CIniConfig::ePathProject, folder);
        QCOMPARE(folder, m_work->path());
        QCOMPARE(editorBytes(), validProject());
        QVERIFY(!editor()->IsMotionModified());
    }

    void openOffersTheMusicBesideAndCopiesIt()
    {
        // Scripted answers are used in order: the project path, Yes to the music question, then
        // the music chosen in the next dialog rather than the dance.v2.mp3 lying beside.
        openNamedProject();
        const QString path = work(QStringLiteral("dance.v2.mvox"));
        QVERIFY(writeFile(path, otherProject()));
        QVERIFY(writeFile(work(QStringLiteral("dance.v2.mp3")), "beside"));
        QVERIFY(writeFile(work(QStringLiteral("chosen.mp3")), "chosen music"));
        m_prompts->answerPath(path);
        m_prompts->answerButton(QMessageBox::Yes);
        m_prompts->answerPath(work(QStringLiteral("chosen.mp3")));
        QVERIFY(m_commands->openProject());

        QCOMPARE(countCalls(QStringLiteral("question"), QStringLiteral("Found music file exist, Open it?")), 1);
        // The old project's copies are gone, the chosen music is in place
        // under the project's whole name, and the editor found it on loading.
        QCOMPARE(entriesOf(musicDir()), QStringList{QStringLiteral("dance.v2.mp3")});
        QCOMPARE(readFile(musicDir() + QStringLiteral("/dance.v2.mp3")), QByteArray("chosen music"));
        QCOMPARE(entriesOf(waveDir()), QStringList());
        QCOMPARE(m_harness->timeline()->GetMusicPath(),
                 QDir::toNativeSeparators(musicDir() + QStringLiteral("/dance.v2.mp3")));
        // Opening another project clears the undo history that openNamedProject left at 1.
        QCOMPARE(undoSize(), 0);
        QCOMPARE(editorBytes(), otherProject());
    }

    void openWhoseMusicCannotBeCopiedSaysSo()
    {
        // The 256 KiB music cannot be copied under the 64 KiB file size limit, so the copy fails
        // with EFBIG while the project itself still opens.
        openNamedProject();
        const QString path = work(QStringLiteral("dance.mvox"));
        QVERIFY(writeFile(path, otherProject()));
        QVERIFY(writeFile(work(QStringLiteral("dance.mp3")), QByteArray(256 * 1024, 'm')));
        m_prompts->answerPath(path);
        m_prompts->answerButton(QMessageBox::Yes);
        m_prompts->answerPath(work(QStringLiteral("dance.mp3")));
        FileSizeLimit nearlyFull(64 * 1024);
        QVERIFY(nearlyFull.isSet());
        const bool opened = m_commands->openProject();
        // Lifted before any check, so the test's own reads and writes run without the limit.
        nearlyFull.lift();

        // The project is there; the user is told that its music is not.
        QVERIFY(opened);
        QCOMPARE(editorBytes(), otherProject());
        QCOMPARE(
            warnings(),
            QStringList{QStringLiteral("The project was opened without its music: %1 cannot be copied to %2: %3")
                            .arg(QDir::toNativeSeparators(work(QStringLiteral("dance.mp3"))),
                                 QDir::toNativeSeparators(musicDir() + QStringLiteral("/dance.mp3")), fileTooLarge())});
        // Hidden files are listed too, so a partial or temporary copy would show. current.mp3 is
        // gone as well.
        QCOMPARE(QDir(musicDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // An unchanged project whose music is found beside it: once the music is
    // decoded and on the timeline, the project is still unmodified, so the
    // title carries no star and closing asks nothing.
    void openWithItsMusicLeavesTheProjectUnmodified()
    {
        // A real, decodable MP3 is placed beside the project, so the timeline loads it in the
        // background.
        const QString path = work(QStringLiteral("dance.mvox"));
        QVERIFY(writeFile(path, validProject()));
        const QString music = work(QStringLiteral("dance.mp3"));
        QVERIFY(mirvo::test::writeBytes(music, mirvo::test::silentMp3Frames(128, 250)));
        m_prompts->answerPath(path);
        m_prompts->answerButton(QMessageBox::Yes);
        m_prompts->answerPath(music);
        QVERIFY(m_commands->openProject());

        MP3Widget *timeline = m_harness->timeline();
        // Decoding and the wave layer may take long, so both waits are bounded at 20 s.
        // processEvents then delivers queued signals before the modified flags are read.
        QTRY_VERIFY_WITH_TIMEOUT(timeline->IsMusicLoaded(), 20000);
        QVERIFY(timeline->GetWaveLayer()->WaitForIdle(20000));
        QCoreApplication::processEvents();
        QCOMPARE(timeline->GetMusicPath(), QDir::toNativeSeparators(musicDir() + QStringLiteral("/dance.mp3")));
        QVERIFY(!editor()->IsMusicModified());
        QVERIFY(!editor()->IsMotionModified());
        // No star in the tab text means the project counts as unmodified.
        QCOMPARE(m_harness->tabText(), QStringLiteral("dance.mvox"));
        const int questions = countCalls(QStringLiteral("question"));
        // Returns true without asking; the unchanged question count proves it.
        QVERIFY(m_commands->askToSaveBeforeClose()); // nothing to ask
        QCOMPARE(countCalls(QStringLiteral("question")), questions);
        QCOMPARE(editorBytes(), validProject());
    }

    void openDecliningTheMusicCopiesNothing()
    {
        const QString path = work(QStringLiteral("song.mvox"));
        QVERIFY(writeFile(path, validProject()));
        QVERIFY(writeFile(work(QStringLiteral("song.mp3")), "beside"));
        m_prompts->answerPath(path);
        // Answering No leaves the music folder empty while the project still opens.
        m_prompts->answerButton(QMessageBox::No);
        QVERIFY(m_commands->openProject());
        QCOMPARE(entriesOf(musicDir()), QStringList());
    }

    void openCancelledChangesNothing()
    {
        const QString current = openNamedProject();
        // An empty path stands for a cancelled dialog.
        m_prompts->answerPath(QString());
        QVERIFY(!m_commands->openProject());
        QCOMPARE(m_harness->tabToolTip(), current);
        QCOMPARE(undoSize(), 1);
        // The current project's music copy stays.
        QCOMPARE(entriesOf(musicDir()), QStringList{QStringLiteral("current.mp3")});
    }

    void refusedFileKeepsTheCurrentProject_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning");

        QByteArray damaged = validProject();
        // The container is cut short by 7 bytes.
        damaged.truncate(damaged.size() - 7); // layer lengths now run past the end
        QByteArray future = validProject();
        // Byte 13 set to 3 makes this the newer version row.
        future[13] = 3;
        QTest::newRow("damaged container") << "broken.mvox" << damaged << "open file failed";
        QTest::newRow("shorter than the header") << "short.mvox" << QByteArray(20, 'k') << "open file failed";
        QTest::newRow("empty file") << "empty.mvox" << QByteArray() << "open file failed";
        QTest::newRow("newer version") << "future.mvox" << future << "Can't open the high version of the file";
        // An upper-case extension is expected to be refused like a damaged file.
        QTest::newRow("extension in capitals") << "loud.MVOX" << validProject() << "open file failed";
    }

    void refusedFileKeepsTheCurrentProject()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        // The current project must survive the refusal: its name and folder, its editor bytes, its
        // undo step and both program folder copies, with exactly one warning raised.
        const QString current = openNamedProject(otherProject());
        const SaveAsInfo before = m_commands->saveAsInfo();

        const QString path = work(fileName);
        QVERIFY(writeFile(path, bytes));
        m_prompts->answerPath(path);
        QVERIFY(!m_commands->openProject());

        QCOMPARE(warnings().size(), 1);
        QVERIFY2(warnings().first().startsWith(warning), qPrintable(warnings().first()));
        QCOMPARE(m_harness->tabToolTip(), current);
        QCOMPARE(m_commands->saveAsInfo().name, before.name);
        QCOMPARE(m_commands->saveAsInfo().folder, before.folder);
        QCOMPARE(editorBytes(), otherProject());
        QCOMPARE(undoSize(), 1);
        QCOMPARE(entriesOf(musicDir()), QStringList{QStringLiteral("current.mp3")});
        QCOMPARE(entriesOf(waveDir()), QStringList{QStringLiteral("current.wav")});
    }

    void specialAndOversizedFilesAreRefusedBeforeReading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO project") << "fifo"
                                      << "x.mvox"
                                      << "open file failed"
                                      << "FIFO";
        QTest::newRow("FIFO old project") << "fifo"
                                          << "x.mvo"
                                          << "open file failed"
                                          << "FIFO";
        QTest::newRow("FIFO script") << "fifo"
                                     << "x.tab"
                                     << "Convert format failed"
                                     << "FIFO";
        QTest::newRow("folder") << "folder"
                                << "dir.mvox"
                                << "open file failed"
                                << "folder";
        // Sparse files: the size is there without the disk space.
        QTest::newRow("1.9 GB of zeros") << "sparse 1900000000"
                                         << "big.mvox"
                                         << "open file failed"
                                         << "not an action file";
        QTest::newRow("beyond a container") << "sparse 2147483648"
                                            << "huge.mvox"
                                            << "open file failed"
                                            << "too large";
        // A sound header whose length field matches: only the size refuses it.
        QTest::newRow("just under 2 GiB") << "header 2147483647"
                                          << "big2.mvox"
                                          << "open file failed"
                                          << "The file is too large (2147483647 bytes; at most 2146435072 are read).";
        QTest::newRow("MP3 renamed") << "mp3"
                                     << "song.mvox"
                                     << "open file failed"
                                     << "not an action file";
        QTest::newRow("length field says more") << "longer"
                                                << "cut.mvox"
                                                << "open file failed"
                                                << "does not match its size";
    }

    void specialAndOversizedFilesAreRefusedBeforeReading()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fileName);
        QFETCH(QString, warning);
        QFETCH(QString, reason);
        const QString current = openNamedProject(otherProject());
        const QString path = work(fileName);
        if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for reading blocks while it has no writer, so this row only finishes
            // if the file's kind is checked before the file is read.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind.startsWith(QLatin1String("sparse"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // resize sets the size without writing data, which gives a sparse file.
            QVERIFY(file.resize(kind.section(QLatin1Char(' '), 1).toLongLong()));
        } else if (kind.startsWith(QLatin1String("header"))) {
            const qint64 size = kind.section(QLatin1Char(' '), 1).toLongLong();
            QByteArray bytes = validProject();
            // Writes the size into the first four bytes, low byte first: 2147483647 becomes ff ff
            // ff 7f. The resize then makes the file that long, so the field matches the file's
            // size.
            const quint32 length = quint32(size);
            for (int i = 0; i < 4; ++i)
                bytes[i] = char((length >> (8 * i)) & 0xFF);
            QVERIFY(writeFile(path, bytes));
            QFile file(path);
            QVERIFY(file.resize(size));
        } else if (kind == QLatin1String("mp3")) {
            QVERIFY(writeFile(path, QByteArray("ID3\x04\0\0\0\0\0\x21", 10) + QByteArray(400, '\xff')));
        } else {
            QByteArray bytes = validProject();
            // Dropping the last byte leaves the length field one larger than the file.
            bytes.chop(1);
            QVERIFY(writeFile(path, bytes));
        }
        // A .tab file is first offered for conversion; answering Yes lets it reach the read.
        if (fileName.endsWith(QLatin1String(".tab")))
            m_prompts->answerButton(QMessageBox::Yes); // convert it
        m_prompts->answerPath(path);
        QVERIFY(!m_commands->openProject());

        QCOMPARE(warnings().size(), 1);
        const QString text = warnings().first();
        // The expected warning is the first line, then a newline, with the reason anywhere after
        // it.
        QVERIFY2(text.startsWith(warning + QLatin1Char('\n')) && text.contains(reason), qPrintable(text));
        QCOMPARE(m_harness->tabToolTip(), current);
        QCOMPARE(editorBytes(), otherProject());
        QCOMPARE(undoSize(), 1);
    }

    void refusedLoadNamesTheReason()
    {
        openNamedProject();
        // The header is sound, so the file reaches the editor, but the first
        // layer record claims more bytes than there are.
        QByteArray damaged = validProject();
        damaged[21 + 4 + 3] = char(0x7f);
        const QString path = work(QStringLiteral("broken.mvox"));
        QVERIFY(writeFile(path, damaged));
        // The music beside the refused project was offered and copied; the
        // old project's music comes back.
        QVERIFY(writeFile(work(QStringLiteral("broken.mp3")), "other"));
        m_prompts->answerPath(path);
        m_prompts->answerButton(QMessageBox::Yes);
        m_prompts->answerPath(work(QStringLiteral("broken.mp3")));
        // The editor refuses the damaged layer after the music beside it was copied. The warning
        // must include the editor's GetLastLoadError, and current.mp3 comes back with its bytes.
        QVERIFY(!m_commands->openProject());

        const QString text = warnings().value(0);
        QVERIFY(!editor()->GetLastLoadError().isEmpty());
        QVERIFY2(text.contains(editor()->GetLastLoadError()), qPrintable(text));
        QCOMPARE(entriesOf(musicDir()), QStringList{QStringLiteral("current.mp3")});
        QCOMPARE(readFile(musicDir() + QStringLiteral("/current.mp3")), QByteArray("current music"));
    }

    void version1IsUpgradedIntoANewFile()
    {
        using namespace fixture;
        Frame frame;
        frame.runTicks = 5;
        frame.allTicks = 20;
        frame.motors = servos(16, 90);
        Group group;
        group.end = 20;
        group.name = QStringLiteral("Wave");
        group.frames = {frame};
        // A version 1 container with one group holding one frame, with 5 run ticks out of 20 in
        // all.
        const QByteArray v1 = container(1, {timeLayer(10, 10), layer(1, layerData({group}))});
        const QString oldPath = work(QStringLiteral("old.mvo"));
        const QString newPath = work(QStringLiteral("old.mvox"));
        QVERIFY(writeFile(oldPath, v1));

        // Answers: the old file to open, Yes to converting, then the new file's path in the save
        // dialog.
        m_prompts->answerPath(oldPath);
        m_prompts->answerButton(QMessageBox::Yes);
        m_prompts->answerPath(newPath);
        QVERIFY(m_commands->openProject());

        // The expected upgrade sets the run ticks to all ticks, 5 to 20, and writes version 2. The
        // old file stays byte for byte.
        frame.runTicks = frame.allTicks;
        group.frames = {frame};
        const QByteArray upgraded = container(2, {timeLayer(10, 10), layer(1, layerData({group}))});
        QCOMPARE(readFile(newPath), upgraded);
        QCOMPARE(readFile(oldPath), v1);
        QCOMPARE(m_harness->tabToolTip(), newPath);
        QCOMPARE(countCalls(QStringLiteral("question"), QStringLiteral("Convert to new format or not?")), 1);
    }

    void version1WithTheSaveDialogCancelledOpensNothing()
    {
        const QString current = openNamedProject();
        QByteArray v1 = validProject();
        // Setting byte 13 to 1 makes the valid project a version 1 file, so it too is offered for
        // conversion.
        v1[13] = 1;
        const QString oldPath = work(QStringLiteral("old.mvo"));
        QVERIFY(writeFile(oldPath, v1));
        m_prompts->answerPath(oldPath);
        m_prompts->answerButton(QMessageBox::Yes);
        // Cancelling the conversion's save dialog is reported as a failed write, and the current
        // project stays.
        m_prompts->answerPath(QString());
        QVERIFY(!m_commands->openProject());
        QCOMPARE(warnings(), QStringList{QStringLiteral("Convert format write file failed")});
        QCOMPARE(m_harness->tabToolTip(), current);
        QCOMPARE(undoSize(), 1);
    }

    void tabScriptIsImported()
    {
        QStringList angles;
        for (int k = 0; k < 20; ++k)
            angles << QStringLiteral("90");
        // Twenty angles of 90 in one MOVE line, which the import is expected to turn into one
        // motion entry.
        const QByteArray script =
            "FUNCTION Main()\nMOVE(" + angles.join(QStringLiteral(", ")).toUtf8() + ", 100, 200)\nEND\n";
        const QString tabPath = work(QStringLiteral("walk.tab"));
        const QString newPath = work(QStringLiteral("walk.mvox"));
        QVERIFY(writeFile(tabPath, script));
        m_prompts->answerPath(tabPath);
        m_prompts->answerButton(QMessageBox::Yes);
        m_prompts->answerPath(newPath);
        QVERIFY(m_commands->openProject());
        QVERIFY(QFileInfo::exists(newPath));
        QCOMPARE(editorBytes().size() > 0, true);
        QCOMPARE(m_harness->motionData()->GetCount(), 1);
        QCOMPARE(m_harness->tabToolTip(), newPath);

        // Cancelling the save dialog opens nothing and says nothing.
        m_prompts->clear();
        m_prompts->answerPath(tabPath);
        m_prompts->answerButton(QMessageBox::Yes);
        // Here a cancelled save dialog refuses silently, unlike the cancelled .mvo conversion.
        m_prompts->answerPath(QString());
        QVERIFY(!m_commands->openProject());
        QCOMPARE(warnings(), QStringList());
        QCOMPARE(m_harness->tabToolTip(), newPath);
    }

    // ---- the save question before New and Open ----

    void newWithCancelKeepsProjectAndHistory()
    {
        const QString current = openNamedProject();
        editor()->SetMotionModified(true);
        // Cancel to the save question stops New before the host is asked for a new editor.
        m_prompts->answerButton(QMessageBox::Cancel);
        QVERIFY(!m_commands->newProject());
        QCOMPARE(undoSize(), 1);
        QCOMPARE(m_harness->tabToolTip(), current);
        QVERIFY(editor()->IsMotionModified());
        QCOMPARE(m_host.calls, 0);
    }

    void newWithNoStartsAFreshProject()
    {
        openNamedProject();
        editor()->SetMusicModified(true);
        m_prompts->answerButton(QMessageBox::No);
        // No discards the changes: the host recreates the editor once, and the commands now hold
        // that new editor. History, copies and name are all reset.
        QVERIFY(m_commands->newProject());
        QCOMPARE(m_host.calls, 1);
        QCOMPARE(m_commands->motionEditor(), editor());
        QCOMPARE(undoSize(), 0);
        QCOMPARE(entriesOf(musicDir()), QStringList());
        QCOMPARE(entriesOf(waveDir()), QStringList());
        QCOMPARE(m_harness->tabText(), QStringLiteral("untitled"));
        QVERIFY(!m_commands->isProjectNamed());
        QVERIFY(m_commands->saveAsInfo().name.isEmpty());
        QVERIFY(!editor()->IsMotionModified() && !editor()->IsMusicModified());
    }

    void yesGoesOnOnlyAfterARealSave_data()
    {
        QTest::addColumn<bool>("viaOpen");
        QTest::newRow("new") << false;
        QTest::newRow("open") << true;
    }

    void yesGoesOnOnlyAfterARealSave()
    {
        QFETCH(bool, viaOpen);
        // A named project whose file cannot be written: its folder is a file.
        const QString current = openNamedProject();
        QVERIFY(writeFile(work(QStringLiteral("blocker")), "x"));
        // saveAsInfo() gives a writable record. Pointing its folder under the plain file blocker
        // makes every save fail with ENOTDIR.
        m_commands->saveAsInfo().folder = work(QStringLiteral("blocker/sub"));
        editor()->SetMotionModified(true);

        m_prompts->answerButton(QMessageBox::Yes);
        // Yes saves first, and New or Open goes on only if that save succeeded.
        QVERIFY(!(viaOpen ? m_commands->openProject() : m_commands->newProject()));
        QCOMPARE(warnings(), QStringList{blockedSaveMessage()});
        QVERIFY(editor()->IsMotionModified());
        QCOMPARE(undoSize(), 1);
        QCOMPARE(m_harness->tabToolTip(), current);
        QCOMPARE(m_host.calls, 0);
    }

    void yesWithTheSaveAsDialogCancelledDoesNotGoOn()
    {
        // The project has no name, so Save opens the Save As dialog, which the armed action
        // cancels.
        editor()->SetMotionModified(true); // unnamed: Save runs Save As
        pushUndoStep();
        m_prompts->answerButton(QMessageBox::Yes);
        whenSaveAsDialogShows([](CFilesSaveAsUI *dialog) {
            dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
        });
        QVERIFY(!m_commands->newProject());
        QVERIFY(editor()->IsMotionModified());
        QCOMPARE(undoSize(), 1);
        QCOMPARE(m_host.calls, 0);
    }

    void yesSavesAndGoesOn()
    {
        const QString current = openNamedProject(otherProject());
        editor()->SetMotionModified(true);
        // Yes writes the current project to its own file before New recreates the editor.
        m_prompts->answerButton(QMessageBox::Yes);
        QVERIFY(m_commands->newProject());
        QCOMPARE(readFile(current), otherProject());
        QCOMPARE(m_host.calls, 1);
    }

    void closeQuestion()
    {
        openNamedProject();
        editor()->SetMotionModified(true);
        m_prompts->answerButton(QMessageBox::Cancel);
        // Cancel returns false and keeps the flag; No returns true and clears it. The third,
        // unmodified call asks nothing, so two questions were asked in all.
        QVERIFY(!m_commands->askToSaveBeforeClose());
        QVERIFY(editor()->IsMotionModified());
        m_prompts->answerButton(QMessageBox::No);
        QVERIFY(m_commands->askToSaveBeforeClose());
        QVERIFY(!editor()->IsMotionModified());
        // Unmodified: no question at all.
        QVERIFY(m_commands->askToSaveBeforeClose());
        QCOMPARE(countCalls(QStringLiteral("question")), 2);
    }

    // ---- Save and Save As ----

    void saveWritesTheNamedProjectAndItsMusic()
    {
        const QString path = work(QStringLiteral("dance.v2.mvox"));
        QVERIFY(writeFile(path, validProject()));
        m_prompts->answerPath(path);
        QVERIFY(m_commands->openProject());
        // Whatever mp3 lies in the program's music folder is saved beside the project under the
        // project's name.
        QVERIFY(writeFile(musicDir() + QStringLiteral("/any.mp3"), "tune"));
        QVERIFY(m_harness->load(otherProject()));
        editor()->SetMotionModified(true);

        QVERIFY(m_commands->save());
        QCOMPARE(readFile(path), otherProject());
        QCOMPARE(readFile(work(QStringLiteral("dance.v2.mp3"))), QByteArray("tune"));
        QCOMPARE(m_commands->saveAsInfo().musicFile, work(QStringLiteral("dance.v2.mp3")));
        QVERIFY(!editor()->IsMotionModified());
        // The save asks nothing: the only prompt is the open dialog.
        QCOMPARE(m_prompts->calls().size(), 1); // only the open dialog
    }

    void failedSaveKeepsThePreviousFileAndTheModifiedFlag()
    {
        const QString path = openNamedProject(otherProject());
        QVERIFY(m_harness->load(validProject()));
        editor()->SetMusicModified(true);
        // The project file's name is taken by a folder: the write fails.
        m_commands->saveAsInfo().name = QStringLiteral("taken");
        // The record's name is changed to one whose .mvox path is a folder, so writing fails with
        // EISDIR.
        QVERIFY(QDir().mkpath(work(QStringLiteral("taken.mvox"))));
        QVERIFY(!m_commands->save());
        // The message carries the system's reason.
        QCOMPARE(warnings(), QStringList{"Save the file failed\n" + QString::fromLocal8Bit(strerror(EISDIR))});
        QVERIFY(editor()->IsMusicModified());
        // The earlier project file is still a file.
        QVERIFY(QFileInfo(path).isFile());
    }

    // The music is the larger file: a disk with room for the project but not
    // for the music fails the save as a whole. The file size limit stands in
    // for the full disk and fails the write with the system's "File too large".
    void musicThatCannotBeWrittenFailsTheSave()
    {
        const QString path = openNamedProject(otherProject());
        // The project fits under the 64 KiB limit while the 256 KiB music does not, so only the
        // music write fails.
        QVERIFY(writeFile(musicDir() + QStringLiteral("/current.mp3"), QByteArray(256 * 1024, 'm')));
        QVERIFY(m_harness->load(validProject()));
        editor()->SetMotionModified(true);
        const QByteArray previous = readFile(path);
        QVERIFY(previous.size() < 16 * 1024);

        FileSizeLimit nearlyFull(64 * 1024);
        QVERIFY(nearlyFull.isSet());
        const bool done = m_commands->save();
        nearlyFull.lift();

        QVERIFY(!done);
        const QString music = QDir::toNativeSeparators(work(QStringLiteral("current.mp3")));
        QCOMPARE(warnings(),
                 QStringList{"Save the file failed\nThe music cannot be copied to " + music + ": " + fileTooLarge()});
        QVERIFY(editor()->IsMotionModified());
        QCOMPARE(undoSize(), 1);
        // The previous project stays, and no part of the music is left.
        QCOMPARE(readFile(path), previous);
        // The earlier project bytes stay, the work folder holds only current.mvox with nothing
        // partial, and no music file is recorded.
        QCOMPARE(QDir(work(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("current.mvox")});
        QVERIFY(m_commands->saveAsInfo().musicFile.isEmpty());

        // With room again the same save writes both.
        QVERIFY(m_commands->save());
        // With the limit lifted, the same save writes both the project and the music beside it.
        QCOMPARE(readFile(path), editorBytes());
        QCOMPARE(readFile(music), QByteArray(256 * 1024, 'm'));
        QVERIFY(!editor()->IsMotionModified());
    }

    void saveAsThroughTheDialog()
    {
        editor()->SetMotionModified(true);
        const QString folder = work(QStringLiteral("out"));
        whenSaveAsDialogShows([folder](CFilesSaveAsUI *dialog) {
            // The name robot.dance gets .mvox appended, and the out folder is created by the save.
            fillAndPress(dialog, QStringLiteral("robot.dance"), folder, "pushButtonSaveLocal");
        });
        QVERIFY(m_commands->saveAs());
        const QString path = QDir(folder).filePath(QStringLiteral("robot.dance.mvox"));
        QCOMPARE(readFile(path), editorBytes());
        QCOMPARE(m_harness->tabToolTip(), path);
        QVERIFY(m_commands->isProjectNamed());
        QVERIFY(!editor()->IsMotionModified());
        // Saving through pushButtonSaveLocal records save mode 1.
        QCOMPARE(m_commands->saveAsInfo().saveMode, 1);
        QString remembered;
        CIniConfig::getInstance()->getPath(CIniConfig::ePathProject, remembered);
        QCOMPARE(remembered, folder);
    }

    void saveAsCancelledKeepsRecordAndModifiedFlag()
    {
        const QString current = openNamedProject();
        editor()->SetMotionModified(true);
        // The typed values are dropped by Cancel, so the record keeps the name current.
        whenSaveAsDialogShows([this](CFilesSaveAsUI *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFileName"))->setText(QStringLiteral("other"));
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFilePath"))->setText(work(QStringLiteral("x")));
            dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
        });
        QVERIFY(!m_commands->saveAs());
        QVERIFY(editor()->IsMotionModified());
        QCOMPARE(m_commands->saveAsInfo().name, QStringLiteral("current"));
        QCOMPARE(m_harness->tabToolTip(), current);
    }

    void saveAsFailedWriteIsReportedAndKeepsModified()
    {
        editor()->SetMotionModified(true);
        QVERIFY(writeFile(work(QStringLiteral("blocker")), "x"));
        const QString badFolder = work(QStringLiteral("blocker/sub"));
        whenSaveAsDialogShows([badFolder](CFilesSaveAsUI *dialog) {
            // The write fails with ENOTDIR and the dialog stays open, so the action cancels it
            // itself. saveAs then returns false, and the project is still unnamed.
            fillAndPress(dialog, QStringLiteral("name"), badFolder, "pushButtonSaveLocal");
            // The dialog stays open after the failure; leave it.
            QVERIFY(dialog->isVisible());
            dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
        });
        QVERIFY(!m_commands->saveAs());
        QCOMPARE(warnings(), QStringList{blockedSaveMessage()});
        QVERIFY(editor()->IsMotionModified());
        QVERIFY(!m_commands->isProjectNamed());
    }

    // ---- exports ----

    void exports_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::newRow("hts") << false;
        QTest::newRow("xml") << true;
    }

    void exports()
    {
        QFETCH(bool, xml);
        QVERIFY(m_harness->load(validProject()));
        const QString path = work(xml ? QStringLiteral("frames.xml") : QStringLiteral("frames.hts"));
        m_prompts->answerPath(path);
        QVERIFY(xml ? m_commands->exportToXml() : m_commands->exportToHts());
        // The first prompt is the export's file dialog, with its own title for each format.
        QCOMPARE(m_prompts->calls().value(0).title, xml ? QStringLiteral("Export") : QStringLiteral("Export Hts"));

        const QByteArray project = editorBytes();
        char *hts = nullptr;
        int htsLength = 0;
        // The expected HTS bytes come from ExportHtsData on the same project. The test owns the
        // returned buffer and frees it with delete[].
        QVERIFY(ExportHtsData(project.constData(), project.size(), &hts, &htsLength));
        const QByteArray expected(hts, htsLength);
        delete[] hts;
        if (xml) {
            QDomDocument document;
            QVERIFY(document.setContent(readFile(path)));
            // The XML export is checked by structure only: a frame_xml root and two frame
            // elements.
            QCOMPARE(document.documentElement().tagName(), QStringLiteral("frame_xml"));
            QCOMPARE(document.documentElement().elementsByTagName(QStringLiteral("frame")).size(), 2);
        } else
            QCOMPARE(readFile(path), expected);
    }

    // The format's extension is added when the chosen name lacks it, so the
    // two exports of one project never meet under one name.
    void exportNames_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("hts, bare name") << false << "walk"
                                        << "walk.hts";
        QTest::newRow("hts, with extension") << false << "walk.hts"
                                             << "walk.hts";
        QTest::newRow("hts, upper-case extension") << false << "WALK.HTS"
                                                   << "WALK.HTS";
        // A different extension is kept, and the format's extension is appended after it; an
        // upper-case .HTS counts as present.
        QTest::newRow("hts, other extension") << false << "walk.xml"
                                              << "walk.xml.hts";
        QTest::newRow("xml, bare name") << true << "walk"
                                        << "walk.xml";
        QTest::newRow("xml, dotted name") << true << "walk.v2"
                                          << "walk.v2.xml";
    }
    void exportNames()
    {
        QFETCH(bool, xml);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QVERIFY(m_harness->load(validProject()));
        m_prompts->answerPath(work(typed));
        QVERIFY(xml ? m_commands->exportToXml() : m_commands->exportToHts());
        // The dialog's text is expected to end with the format's extension.
        QVERIFY(m_prompts->calls().value(0).text.endsWith(xml ? QLatin1String(".xml") : QLatin1String(".hts")));
        QVERIFY(QFileInfo::exists(work(written)));
        // Exactly one file is written, under the completed name.
        QCOMPARE(QDir(work(QString())).entryList(QDir::Files).size(), 1);
    }

    void exportAsksBeforeReplacingTheCompletedName()
    {
        QVERIFY(m_harness->load(validProject()));
        const QString existing = work(QStringLiteral("walk.hts"));
        QVERIFY(writeFile(existing, "keep"));
        // walk completes to walk.hts, which exists, so a question follows: No returns false and
        // keeps the file, while Yes overwrites it.
        m_prompts->answerPath(work(QStringLiteral("walk")));
        m_prompts->answerButton(QMessageBox::No);
        QVERIFY(!m_commands->exportToHts());
        QCOMPARE(readFile(existing), QByteArray("keep"));
        m_prompts->answerPath(work(QStringLiteral("walk")));
        m_prompts->answerButton(QMessageBox::Yes);
        QVERIFY(m_commands->exportToHts());
        QVERIFY(readFile(existing) != QByteArray("keep"));
    }

    void exportFailures_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("reason");
        // An empty project has no frames to export.
        QTest::newRow("hts, no frames") << false << QByteArray() << "create hts file failed."
                                        << "The action has no frames to export.";
        QTest::newRow("xml, no frames") << true << QByteArray() << "create file failed."
                                        << "The action has no frames to export.";
        // The editor takes frames of up to 600,000 ms; a robot frame file
        // does not: the message names the group, the frame and the limit.
        const QByteArray slowFrame = editortest::Project(10, 10, editortest::LayerOf({100, 600}));
        // The expected reason names group 2, its first frame and the 5120 ms bound.
        const QString slowReason = QStringLiteral(
            "Group 2 \"G2\", frame 1: the run time is 6000 ms; a robot frame file holds run times below 5120 ms.");
        QTest::newRow("hts, 6000 ms frame") << false << slowFrame << "create hts file failed." << slowReason;
        QTest::newRow("xml, 6000 ms frame") << true << slowFrame << "create file failed." << slowReason;
    }

    void exportFailures()
    {
        QFETCH(bool, xml);
        QFETCH(QByteArray, project);
        QFETCH(QString, warning);
        QFETCH(QString, reason);
        // The empty row keeps the empty project that init loaded.
        if (!project.isEmpty())
            QVERIFY(m_harness->load(project));
        const QString path = work(QStringLiteral("nothing"));
        m_prompts->answerPath(path);
        QVERIFY(!(xml ? m_commands->exportToXml() : m_commands->exportToHts()));
        QCOMPARE(warnings(), QStringList{warning + QLatin1Char('\n') + reason});
        // Nothing is written, neither under the typed name nor with the extension added.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(path + (xml ? QStringLiteral(".xml") : QStringLiteral(".hts"))));

        // A cancelled dialog is silent.
        m_prompts->clear();
        // A cancelled dialog fails the export without a warning.
        m_prompts->answerPath(QString());
        QVERIFY(!(xml ? m_commands->exportToXml() : m_commands->exportToHts()));
        QCOMPARE(warnings(), QStringList());
    }

    void exportWriteFailureNamesTheSystemReason()
    {
        QVERIFY(m_harness->load(validProject()));
        // The chosen name is taken by a folder.
        const QString path = work(QStringLiteral("taken.hts"));
        // A folder takes the chosen name, so the write fails with EISDIR and the folder stays.
        QVERIFY(QDir().mkpath(path));
        m_prompts->answerPath(path);
        QVERIFY(!m_commands->exportToHts());
        QCOMPARE(warnings(), QStringList{"create hts file failed.\n" + QString::fromLocal8Bit(strerror(EISDIR))});
        QVERIFY(QFileInfo(path).isDir());
    }

    void retranslateKeepsUntitledOnlyWhileUnnamed()
    {
        // After retranslate, an unnamed project's tab reads untitled, while a named one keeps its
        // path as the tooltip.
        m_commands->retranslate();
        QCOMPARE(m_harness->tabText(), QStringLiteral("untitled"));
        const QString path = openNamedProject();
        m_commands->retranslate();
        QCOMPARE(m_harness->tabToolTip(), path);
    }
};

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
