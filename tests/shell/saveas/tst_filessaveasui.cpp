// The save-as dialog: the name field, the checks before a save, the local
// save with its music copy, Cancel, and the upload through the action
// library layer down to a zip archive that really opens.
#include "../../motioneditor/editor/EditorTestKit.h"
#include "../files/ContainerFixture.h"
#include "CActUpdateMangr.h"
#include "CConfigs.h"
#include "CFilesSaveAsUI.h"
#include "CLineEdit.h"
#include "CTimerManager.h"
#include "KVXLoginGlobals.h"
#include "SaveProjectToLocal.h"
#include "TestSupport.h"
#include "kmoObserver.h"
#include <shell/helpers/SharedHelpers.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <zip.h>

using mirvo::test::ScriptedPrompts;

namespace {

// The reference project, loaded into the editor by init. A local save must write exactly these
// bytes, because several tests compare the saved .mvox with it byte for byte.
QByteArray validProject()
{
    return editortest::Project(10, 10, editortest::LayerOf({100, 200}));
}

// Creates the parent folders first, so a path into a folder that does not exist yet still works.
// Returns true only when the file opens and every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Returns an empty array when the file cannot be opened. A missing file therefore compares equal
// to an empty expectation instead of aborting the test.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Entry name -> content, read back with libzip; empty when the archive does not open.
std::map<QString, QByteArray> readZip(const QString &path)
{
    std::map<QString, QByteArray> out;
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open. A damaged archive
    // therefore yields an empty map rather than partial entries.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return out;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        // The buffer is sized from the size recorded in the archive. The check below keeps an
        // entry only when that many bytes were actually read.
        QByteArray content(int(stat.size), '\0');
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file)
            continue;
        const zip_int64_t got = zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
        // A short read drops the entry. A map with fewer entries than expected is how a truncated
        // archive shows up in the tests.
        if (got == zip_int64_t(stat.size))
            out[QString::fromUtf8(stat.name)] = content;
    }
    // The archive was opened read-only, so it is discarded rather than closed. Nothing is written
    // back.
    zip_discard(archive);
    return out;
}

// Counts the login-request notifications that arrive while it exists. Receiving is switched on in
// the constructor and off in the destructor, so only requests raised during its lifetime are
// counted.
class LoginRequests : public kmoObserverBaseEx
{
public:
    LoginRequests()
    {
        AddSubscribe({int(NOTIFY_MSG_LOGIN_REQUEST)});
        EnableRecvNotify(1);
    }
    ~LoginRequests() override { EnableRecvNotify(0); }
    void OnNotify(int, DWORD, WPARAM, LPARAM) override { ++count; }
    int count = 0;
};

// The manager, able to tell how many receivers its progress signal has.
class CountingManager : public CActUpdateMangr
{
public:
    // Uses QObject::receivers with the exact signature of the upload progress signal. The tests
    // use this number to see whether the dialog connected to the manager once, more than once, or
    // not at all.
    int progressReceivers() const
    {
        return receivers(SIGNAL(SigUploadProgress(QString, int, qlonglong, qlonglong, qlonglong)));
    }
};

} // namespace

// Each test builds its own dialog on m_info and the loaded editor, presses buttons, and then
// checks the scripted prompts, the files on disk and the fields of m_info.
class TestFilesSaveAsUI : public QObject
{
    Q_OBJECT

    std::unique_ptr<mirvo::test::TempHome> m_home;
    // A fresh temporary folder for each test. This is why a test can assert that the folder
    // listing is still empty after a refused save.
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<editortest::Harness> m_harness;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<CountingManager> m_manager;
    // The record handed to each dialog by pointer. After a button press the tests read its name,
    // folder, saveMode, actionId and musicFile to see what the dialog committed.
    SaveAsInfo m_info;

    QString work(const QString &name) const { return m_work->filePath(name); }

    // The dialog is shown so that the tests can use isVisible afterwards to tell whether an action
    // closed it or left it open.
    std::unique_ptr<CFilesSaveAsUI> makeDialog()
    {
        auto dialog = std::make_unique<CFilesSaveAsUI>(&m_info);
        dialog->setMotionEditor(m_harness->editor);
        dialog->show();
        return dialog;
    }
    // Sets both fields directly, bypassing the key filtering that
    // nameFieldRefusesForbiddenCharacters checks on its own.
    static void fill(CFilesSaveAsUI *dialog, const QString &name, const QString &folder)
    {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFileName"))->setText(name);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFilePath"))->setText(folder);
    }
    static void press(CFilesSaveAsUI *dialog, const char *button)
    {
        dialog->findChild<QPushButton *>(QLatin1String(button))->click();
    }
    // Returns the texts of all recorded prompts of one kind, in the order they were shown. Tests
    // can therefore assert the exact sequence of warnings, duplicates included.
    QStringList texts(const QString &kind) const
    {
        QStringList out;
        for (const auto &call : m_prompts->calls())
            if (call.kind == kind)
                out << call.text;
        return out;
    }

private slots:
    // The temporary home lives for the whole run. ensureMotorFile must succeed before any test can
    // load a project.
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        QVERIFY(fixture::ensureMotorFile());
    }

    // The local music folder is emptied because the music copy depends on how many files are in
    // it. The manager is installed as the global g_actupdatemgr before any dialog exists, and each
    // test starts signed out with a blank record.
    void init()
    {
        m_work = std::make_unique<QTemporaryDir>();
        EmptyFolder(CConfigs::getLocalMusicDir());
        m_harness = std::make_unique<editortest::Harness>();
        QVERIFY(m_harness->load(validProject()));
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_manager = std::make_unique<CountingManager>();
        g_actupdatemgr = m_manager.get();
        m_info = SaveAsInfo();
        g_userinfo.bLogin = false;
    }

    // Any prompt that was raised without a scripted answer fails the test. The dialogs belong to
    // the test functions, so they are already gone when these objects are released.
    void cleanup()
    {
        QCOMPARE(m_prompts->unexpected(), 0);
        m_prompts.reset();
        m_manager.reset();
        m_harness.reset();
    }

    // ---- the name field ----

    void nameFieldRefusesForbiddenCharacters()
    {
        // Typing "ab:c" drops the colon and leaves "abc". The loop then checks each remaining
        // forbidden character one at a time after an "x", and each must leave the text unchanged.
        auto dialog = makeDialog();
        auto *field = dialog->findChild<CLineEdit *>(QStringLiteral("lineEditFileName"));
        QVERIFY(field);
        field->clear();
        QTest::keyClicks(field, QStringLiteral("ab:c"));
        QCOMPARE(field->text(), QStringLiteral("abc"));
        for (const QChar c : QStringLiteral("\\/*?\"<>|")) {
            field->setText(QStringLiteral("x"));
            QTest::keyClicks(field, QString(c));
            QCOMPARE(field->text(), QStringLiteral("x"));
        }
        // Pasted with the colon before the last letter, cursor at the end:
        // the last letter goes, then the colon.
        field->clear();
        field->insert(QStringLiteral("ab:c"));
        QCOMPARE(field->text(), QStringLiteral("ab"));
        // Besides the character filter, the field caps its length at 80 characters.
        QCOMPARE(field->maxLength(), 80);
    }

    void nameFieldKeepsItsPixelWidth()
    {
        // A text of 120 wide 'W' characters is cut until its rendered width in the field's font
        // fits maxTextWidth. The limit is in pixels, not in characters, and the text is never
        // emptied entirely.
        CLineEdit field;
        field.setText(QString(120, QLatin1Char('W')));
        QVERIFY(!field.text().isEmpty());
        QVERIFY(QFontMetrics(field.font()).horizontalAdvance(field.text()) <= field.maxTextWidth());
    }

    // ---- checks and the local save ----

    void missingFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("warning");
        // Both rows use whitespace only, so a field holding nothing but spaces counts as empty.
        QTest::newRow("no name") << "  "
                                 << "somewhere"
                                 << "File name is empty";
        QTest::newRow("no folder") << "dance"
                                   << " "
                                   << "File path is empty";
    }

    void missingFieldsAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, warning);
        auto dialog = makeDialog();
        // Only the "somewhere" row gets a real folder inside the work directory. The other row
        // passes its blank folder through unchanged.
        fill(dialog.get(), name, folder == QLatin1String("somewhere") ? work(folder) : folder);
        press(dialog.get(), "pushButtonSaveLocal");
        QCOMPARE(texts(QStringLiteral("warning")), QStringList{warning});
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->hasSaved());
        // A refused save must leave nothing behind in the work folder.
        QCOMPARE(QDir(m_work->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // The first press is answered Cancel and the old bytes stay. The second press is answered Save
    // and the file is replaced. Each press raises its own "File exists" warning, and a local save
    // sets saveMode to 1.
    void existingFileIsOverwrittenOnlyAfterSave()
    {
        const QString path = work(QStringLiteral("dance.mvox"));
        QVERIFY(writeFile(path, "old"));
        auto dialog = makeDialog();
        fill(dialog.get(), QStringLiteral("dance"), m_work->path());
        m_prompts->answerButton(QMessageBox::Cancel);
        press(dialog.get(), "pushButtonSaveLocal");
        QCOMPARE(readFile(path), QByteArray("old"));
        QVERIFY(dialog->isVisible());

        m_prompts->answerButton(QMessageBox::Save);
        press(dialog.get(), "pushButtonSaveLocal");
        QCOMPARE(texts(QStringLiteral("warning")),
                 (QStringList{QStringLiteral("File exists"), QStringLiteral("File exists")}));
        QCOMPARE(readFile(path), validProject());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_info.saveMode, 1);
        QVERIFY(dialog->hasSaved());
    }

    void failedLocalSaveIsReportedAndTheDialogStays()
    {
        // A plain file named "blocker" makes "blocker/sub" impossible to create. Making the folder
        // fails with ENOTDIR, and the warning must carry the path together with the system's text
        // for that error.
        QVERIFY(writeFile(work(QStringLiteral("blocker")), "x"));
        auto dialog = makeDialog();
        fill(dialog.get(), QStringLiteral("dance"), work(QStringLiteral("blocker/sub")));
        press(dialog.get(), "pushButtonSaveLocal");
        QCOMPARE(texts(QStringLiteral("warning")),
                 QStringList{QStringLiteral("Save the file failed\nCannot create the folder %1: %2")
                                 .arg(work(QStringLiteral("blocker/sub")), QString::fromLocal8Bit(strerror(ENOTDIR)))});
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->hasSaved());
    }

    void musicCopyBesideTheProject_data()
    {
        QTest::addColumn<QStringList>("musicFiles");
        QTest::addColumn<bool>("copied");
        // Across these rows a copy is made only when the music folder holds exactly one .mp3. A
        // .wav beside it does not count, and two .mp3 files prevent the copy.
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("one") << QStringList{"tune.mp3"} << true;
        QTest::newRow("one among other files") << QStringList{"tune.mp3", "tune.wav"} << true;
        QTest::newRow("two") << QStringList{"a.mp3", "b.mp3"} << false;
    }

    void musicCopyBesideTheProject()
    {
        QFETCH(QStringList, musicFiles);
        QFETCH(bool, copied);
        for (const QString &file : musicFiles)
            QVERIFY(writeFile(CConfigs::getFilePath(CConfigs::getLocalMusicDir(), file), file.toUtf8()));
        // With the name "dance.v2" the extension is appended rather than replacing ".v2", which
        // gives dance.v2.mvox and dance.v2.mp3. The target folder does not exist yet, so the save
        // must create it.
        m_info.name = QStringLiteral("dance.v2");
        m_info.folder = work(QStringLiteral("new/folder"));
        QVERIFY(SaveProjectToLocal(m_harness->editor, &m_info));
        QCOMPARE(readFile(work(QStringLiteral("new/folder/dance.v2.mvox"))), validProject());
        const QString music = work(QStringLiteral("new/folder/dance.v2.mp3"));
        QCOMPARE(QFileInfo::exists(music), copied);
        QCOMPARE(m_info.musicFile, copied ? music : QString());
        if (copied)
            QCOMPARE(readFile(music), QByteArray("tune.mp3"));
    }

    void cancelGivesTheRecordBack()
    {
        m_info.name = QStringLiteral("before");
        m_info.folder = work(QStringLiteral("a"));
        m_info.actionId = 7;
        auto dialog = makeDialog();
        // The browse button takes its folder from the scripted path answer. The typed name "after"
        // is also written into the record at that moment.
        m_prompts->answerPath(work(QStringLiteral("b")));
        fill(dialog.get(), QStringLiteral("after"), work(QStringLiteral("a")));
        press(dialog.get(), "pushButtonFilePath");
        QCOMPARE(m_info.folder, work(QStringLiteral("b")));
        QCOMPARE(m_info.name, QStringLiteral("after"));
        // Cancel restores the name, folder and actionId the record held before the dialog opened,
        // and the dialog is rejected.
        press(dialog.get(), "pushButtonCancel");
        QCOMPARE(m_info.name, QStringLiteral("before"));
        QCOMPARE(m_info.folder, work(QStringLiteral("a")));
        QCOMPARE(m_info.actionId, 7);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // ---- upload ----

    void uploadWhileSignedOutOnlyAsksForSignIn()
    {
        // While signed out, the upload button raises exactly one login request. It saves nothing,
        // shows no prompt and keeps the dialog open.
        LoginRequests requests;
        auto dialog = makeDialog();
        fill(dialog.get(), QStringLiteral("dance"), m_work->path());
        press(dialog.get(), "pushButtonSaveAndUpLoad");
        QCOMPARE(requests.count, 1);
        QVERIFY(dialog->isVisible());
        QCOMPARE(QDir(m_work->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(m_prompts->calls().size(), 0);
    }

    void uploadStagesZipsAndCompletes()
    {
        g_userinfo.bLogin = true;
        m_manager->SetUserID(42);
        QVERIFY(writeFile(CConfigs::getFilePath(CConfigs::getLocalMusicDir(), QStringLiteral("tune.mp3")), "music"));
        auto dialog = makeDialog();
        fill(dialog.get(), QStringLiteral("dance.v2"), m_work->path());
        press(dialog.get(), "pushButtonSaveAndUpLoad");

        // An upload assigns an action id, sets saveMode to 2 and starts a request with a positive
        // id.
        QVERIFY(m_info.actionId > 0);
        QCOMPARE(m_info.saveMode, 2);
        QVERIFY(dialog->currentRequestId() > 0);
        // Completion arrives asynchronously, so the test polls until the information prompt
        // appears. By then the request's time-out timer must have been removed.
        QTRY_COMPARE(texts(QStringLiteral("information")), QStringList{QStringLiteral("Saved for upload")});
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!CTimerManager::getInstance()->hasTimer(dialog->currentRequestId()));

        const QString id = QString::number(m_info.actionId);
        const QByteArray hts = readFile(work(QStringLiteral("dance.v2.hts")));
        QVERIFY(hts.size() >= 66);
        // The staging folder is named after the action id inside the local temp folder. Its zip
        // holds exactly two entries, both renamed to the id: the music and the .hts saved beside
        // the project.
        const QString staging = CConfigs::getFilePath(CConfigs::getLocalTempDir(), id);
        const auto entries = readZip(CConfigs::getFilePath(staging, id + QStringLiteral(".zip")));
        QCOMPARE(int(entries.size()), 2);
        QCOMPARE(entries.at(id + QStringLiteral(".mp3")), QByteArray("music"));
        QCOMPARE(entries.at(id + QStringLiteral(".hts")), hts);

        // The outbox receives a readable copy of the zip and a JSON record. The record gives the
        // project name, the user id 42, type 4 and the action id as a string.
        const QString outbox = CActUpdateMangr::outboxDir();
        QCOMPARE(readZip(outbox + QLatin1Char('/') + id + QStringLiteral(".zip")).size(), size_t(2));
        const QJsonObject record =
            QJsonDocument::fromJson(readFile(outbox + QLatin1Char('/') + id + QStringLiteral(".json"))).object();
        QCOMPARE(record.value(QStringLiteral("name")).toString(), QStringLiteral("dance.v2"));
        QCOMPARE(record.value(QStringLiteral("userId")).toInt(), 42);
        QCOMPARE(record.value(QStringLiteral("type")).toInt(), 4);
        QCOMPARE(record.value(QStringLiteral("actionId")).toString(), id);
    }

    void uploadWithoutFramesSavesButReportsFailure()
    {
        g_userinfo.bLogin = true;
        // Loading an empty byte array leaves the editor without frames. The .mvox is still written
        // and hasSaved is true, but the upload step fails with its own warning and the dialog
        // stays open.
        QVERIFY(m_harness->load(QByteArray()));
        auto dialog = makeDialog();
        fill(dialog.get(), QStringLiteral("empty"), m_work->path());
        press(dialog.get(), "pushButtonSaveAndUpLoad");
        QCOMPARE(texts(QStringLiteral("warning")),
                 QStringList{QStringLiteral("File upload failed\nThe action has no frames to export.")});
        QVERIFY(QFileInfo::exists(work(QStringLiteral("empty.mvox"))));
        QVERIFY(dialog->hasSaved());
        QVERIFY(dialog->isVisible());
    }

    // The editor takes run times the robot's frame file cannot hold: the
    // message names the group, the frame and the limit.
    void uploadOfASlowFrameNamesItAndTheLimit()
    {
        g_userinfo.bLogin = true;
        // A single frame of 600 is reported as 6000 ms, which is over the 5120 ms limit. The check
        // rejects it before any .hts is written and before the dialog connects to the progress
        // signal.
        QVERIFY(m_harness->load(editortest::Project(10, 10, editortest::LayerOf({600}))));
        auto dialog = makeDialog();
        fill(dialog.get(), QStringLiteral("slow"), m_work->path());
        press(dialog.get(), "pushButtonSaveAndUpLoad");
        QCOMPARE(texts(QStringLiteral("warning")),
                 QStringList{QStringLiteral("File upload failed\nGroup 1 \"G1\", frame 1: the run time is 6000 ms; "
                                            "a robot frame file holds run times below 5120 ms.")});
        QVERIFY(QFileInfo::exists(work(QStringLiteral("slow.mvox"))));
        QVERIFY(!QFileInfo::exists(work(QStringLiteral("slow.hts"))));
        QCOMPARE(m_manager->progressReceivers(), 0);
    }

    void progressWithoutTotalNeverCompletes()
    {
        auto dialog = makeDialog();
        const QString type = QStringLiteral("HttpRequestUploadActionFile");
        // Three progress calls whose last argument is zero or negative. None of them may count as
        // completion, so no prompt appears and the dialog stays open.
        dialog->OnUploadProgress(type, dialog->currentRequestId(), 1, 0, 0);
        dialog->OnUploadProgress(type, dialog->currentRequestId(), 1, 5, 0);
        dialog->OnUploadProgress(type, dialog->currentRequestId(), 1, 5, -1);
        QCOMPARE(m_prompts->calls().size(), 0);
        QVERIFY(dialog->isVisible());
    }

    void repeatedUploadsConnectOnceAndTimeOutOnce()
    {
        g_userinfo.bLogin = true;
        auto dialog = makeDialog();
        fill(dialog.get(), QStringLiteral("twice"), m_work->path());
        // The first press saves twice.mvox, so the second press first asks "File exists". The Save
        // answer lets it go on.
        press(dialog.get(), "pushButtonSaveAndUpLoad");
        const int first = dialog->currentRequestId();
        m_prompts->answerButton(QMessageBox::Save); // "File exists" on the second press
        press(dialog.get(), "pushButtonSaveAndUpLoad");
        const int second = dialog->currentRequestId();
        // The second upload gets a newer request id. It keeps a single connection to the progress
        // signal and replaces the first time-out timer instead of adding a second one.
        QVERIFY(second > first);
        QCOMPARE(m_manager->progressReceivers(), 1);
        QVERIFY(!CTimerManager::getInstance()->hasTimer(first));
        QVERIFY(CTimerManager::getInstance()->hasTimer(second));

        // A time-out is reported once, however often it fires.
        emit CTimerManager::getInstance()->sigTimeout(second);
        emit CTimerManager::getInstance()->sigTimeout(second);
        QCOMPARE(texts(QStringLiteral("warning")),
                 (QStringList{QStringLiteral("File exists"),
                              QStringLiteral("File upload failed\nThe upload did not finish within 15 seconds.")}));

        // Exactly one information prompt arrives. Waiting a further 20 ms must not bring a second
        // one.
        QTRY_COMPARE(texts(QStringLiteral("information")).size(), 1);
        QTest::qWait(20);
        QCOMPARE(texts(QStringLiteral("information")).size(), 1);
    }

    void zipRefusals()
    {
        const QString zip = work(QStringLiteral("a.zip"));
        QVERIFY(writeFile(work(QStringLiteral("one.txt")), "one"));
        // A valid archive is made first, so the two refusals below can be checked for leaving it
        // untouched.
        QVERIFY(CActUpdateMangr::zipFiles({work(QStringLiteral("one.txt"))}, zip));
        const QByteArray before = readFile(zip);
        // An empty file list and a list with a missing file are both refused. The existing archive
        // stays byte-identical and still opens.
        QVERIFY(!CActUpdateMangr::zipFiles({}, zip));
        QVERIFY(!CActUpdateMangr::zipFiles({work(QStringLiteral("one.txt")), work(QStringLiteral("missing"))}, zip));
        QCOMPARE(readFile(zip), before);
        QCOMPARE(readZip(zip).at(QStringLiteral("one.txt")), QByteArray("one"));
        // Sending a zip that does not exist returns -1.
        QCOMPARE(m_manager->saveFileActInfoToServer(work(QStringLiteral("missing.zip")), ActItemData(), 1, -1), -1);
    }
};

// Builds the application object and runs every private slot in declaration order. The moc include
// is needed because the test class is declared in this source file.
QTEST_MAIN(TestFilesSaveAsUI)
#include "tst_filessaveasui.moc"
