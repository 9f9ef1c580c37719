/*
 * Qt Test cases for shared helpers: path and extension handling, UTF-16 and widened-byte
 * conversion, GB2312 conversion, float rounding, byte-buffer appends and writes, the motor XML
 * reader, whole-file reads and replacing writes, and listing and emptying folders. initTestCase
 * points the program at a temporary home and lets CConfigs seed the shipped robot files; the
 * motor-count and config-path tests rely on those files. All tests write into subfolders of that
 * home.
 */
#include "CConfigs.h"
#include "SharedHelpers.h"
#include "Startup.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace {
// Creates missing parent folders first; returns false if the file cannot be opened or is written
// short.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
QByteArray readFile(const QString &path)
{
    QFile f(path);
    // Returns an empty array for a file that cannot be opened, the same as for an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestSharedHelpers : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        CConfigs::instance(); // seeds the shipped robot files
    }

    void replaceExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("expected");
        QTest::newRow("last dot counts") << "/a/b.c/song.tab"
                                         << ".mvox"
                                         << "/a/b.c/song.mvox";
        QTest::newRow("dot only in folder") << "/a.b/song"
                                            << ".mvox"
                                            << "/a.b/song.mvox";
        QTest::newRow("windows folder dot") << "C:\\a.b\\song"
                                            << ".mvox"
                                            << "C:\\a.b\\song.mvox";
        QTest::newRow("no dot at all") << "/music/song"
                                       << ".mvox"
                                       << "/music/song.mvox";
        QTest::newRow("two dots in name") << "/p/dance.v2.mvo"
                                          << ".mvox"
                                          << "/p/dance.v2.mvox";
        QTest::newRow("empty extension") << "/p/song.tab"
                                         << ""
                                         << "/p/song.tab";
        QTest::newRow("extension without dot") << "/p/song.tab"
                                               << "mp3"
                                               << "/p/song.mp3";
    }
    void replaceExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, ext);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceFileExtension(path, ext), expected);
    }

    void utf16RoundTrip()
    {
        char field[60] = {};
        // The return value is the byte count without a terminator: 6 units of "Action" make 12
        // bytes.
        QCOMPARE(QStringToUtf16Bytes(field, QStringLiteral("Action")), 12);
        QCOMPARE(Utf16BytesToQString(field, sizeof field), QStringLiteral("Action"));
        const QString chinese = QStringLiteral("\u52a8\u4f5c1");
        char wide[8] = {};
        QCOMPARE(QStringToUtf16Bytes(wide, chinese), 6);
        // Units are written low byte first, so U+52A8 becomes 0xa8 then 0x52.
        QCOMPARE(quint8(wide[0]), quint8(0xa8));
        QCOMPARE(quint8(wide[1]), quint8(0x52));
        QCOMPARE(Utf16BytesToQString(wide, 6), chinese);
        // No terminator and an odd trailing byte: read only whole units.
        QCOMPARE(Utf16BytesToQString("a\0b\0c", 5), QStringLiteral("ab"));
    }

    void wideBytes()
    {
        char out[8];
        // The 0x7f filler shows any byte the call leaves unwritten. Here all 8 are expected to be
        // written, three widened characters and then zeros, and 8 is returned.
        std::memset(out, 0x7f, sizeof out);
        QCOMPARE(QStringToWideBytes(QStringLiteral("abc"), out), 8);
        QCOMPARE(QByteArray(out, 8), QByteArray("a\0b\0c\0\0\0", 8));
        QCOMPARE(WideBytesToQString(out, 8), QStringLiteral("abc"));
        char widened[6] = {};
        QCOMPARE(WidenBytes("xyz", 3, widened), 6);
        QCOMPARE(QByteArray(widened, 6), QByteArray("x\0y\0z\0", 6));
    }

    void gb2312()
    {
        char *out = nullptr;
        const int n = Utf8ToGB2312("\xe4\xb8\xad"
                                   "A",
                                   &out); // a Chinese character and 'A'
        // The converter allocates the output, and unique_ptr<char[]> frees it with delete[]. n
        // counts 2 bytes for the character and 1 for 'A', and a zero byte must follow them.
        std::unique_ptr<char[]> owned(out);
        QCOMPARE(n, 3);
        QCOMPARE(QByteArray(out, 4), QByteArray("\xd6\xd0"
                                                "A\0",
                                                4));
    }

    void roundFloat_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<float>("expected");
        QTest::newRow("two decimals") << 2.345f << 2 << 2.35f;
        // These rows expect -1.0 when the value or the decimal count is negative, rather than a
        // rounded number.
        QTest::newRow("negative value") << -0.1f << 1 << -1.0f;
        QTest::newRow("negative decimals") << 1.0f << -1 << -1.0f;
        QTest::newRow("half up") << 2.5f << 0 << 3.0f;
        QTest::newRow("below half") << 2.49f << 0 << 2.0f;
    }
    void roundFloat()
    {
        QFETCH(float, x);
        QFETCH(int, n);
        QFETCH(float, expected);
        // The check allows a tolerance because values like 2.35 have no exact float form.
        QVERIFY(qAbs(RoundFloat(x, n) - expected) < 1e-5f);
    }

    void byteBuffers()
    {
        std::vector<char> buffer;
        // A null buffer or a null source appends nothing and returns 0.
        QCOMPARE(AppendBytes(nullptr, "ab", 2), 0);
        QCOMPARE(AppendBytes(&buffer, nullptr, 2), 0);
        QVERIFY(buffer.empty());
        QCOMPARE(AppendBytes(&buffer, "abcd", 4), 4);
        // With capacity shrunk to size, every self-append must reallocate while its source points
        // into the old storage. Six doublings of 4 bytes give 256, and the last 4 bytes at 252
        // must still read "abcd".
        buffer.shrink_to_fit();
        // Appending its own bytes must survive the reallocation that the append causes.
        for (int i = 0; i < 6; ++i)
            AppendBytes(&buffer, buffer.data(), int(buffer.size()));
        QCOMPARE(int(buffer.size()), 4 * 64);
        QCOMPARE(QByteArray(buffer.data() + 252, 4), QByteArray("abcd"));

        const qint32 length = 0x01020304;
        QVERIFY(WriteBytesAt(&buffer, 0, &length, 4));
        // The low byte of the integer lands first, as on a little-endian host.
        QCOMPARE(buffer[0], char(0x04));
        // A write that would run past the end, or that starts before 0, is refused, and the tail
        // bytes stay as they were.
        QVERIFY(!WriteBytesAt(&buffer, int(buffer.size()) - 2, &length, 4)); // outside: refused
        QVERIFY(!WriteBytesAt(&buffer, -1, &length, 4));
        QCOMPARE(QByteArray(buffer.data() + buffer.size() - 4, 4), QByteArray("abcd"));

        std::vector<char> out(buffer.size());
        QCOMPARE(CopyBytesOut(&buffer, out.data()), int(buffer.size()));
        // A null destination copies nothing and returns 0.
        QCOMPARE(CopyBytesOut(&buffer, nullptr), 0);
        QVERIFY(out == buffer);
    }

    void motorFile()
    {
        const QString path = m_home->path() + "/motors.xml";
        // Only Motor elements directly under the root make records: the root's own ID and the
        // Motor inside Other are ignored, a Motor without ID gets id 0, and the InitAngle after
        // the third Motor fills that record.
        QVERIFY(writeFile(path, "<Motors><ID>99</ID>"
                                "<Motor><ID>1</ID><Name>a</Name><InitAngle>90</InitAngle></Motor>"
                                "<Motor><Name>no id</Name><InitAngle>45</InitAngle></Motor>"
                                "<Motor><ID>3</ID></Motor><InitAngle>12</InitAngle>"
                                "<Other><Motor><ID>7</ID></Motor></Other>"
                                "</Motors>"));
        std::vector<__stMotorInfo *> list;
        ReadMotorXml(path, list);
        QCOMPARE(int(list.size()), 3);
        QCOMPARE(list[0]->id, 1);
        QCOMPARE(list[0]->angle, 90);
        QCOMPARE(list[1]->id, 0); // a Motor without ID
        QCOMPARE(list[1]->angle, 45);
        QCOMPARE(list[2]->id, 3);
        QCOMPARE(list[2]->angle, 12); // a later sibling fills the last started record
        // FreeMotorList releases the records and also empties the vector.
        FreeMotorList(list);
        QVERIFY(list.empty());

        ReadMotorXml(m_home->path() + "/missing.xml", list);
        QVERIFY(list.empty());
        // An unterminated document is a parse error, and nothing is returned even for the Motor
        // that was read first.
        QVERIFY(writeFile(path, "<Motors><Motor><ID>1</ID>"));
        ReadMotorXml(path, list);
        QVERIFY(list.empty()); // parse error: no records
        // Deep nesting is refused without recursion: no records either.
        QVERIFY(writeFile(path, "<Motors><Motor><ID>1</ID></Motor>" + QByteArray("<a>").repeated(30000) +
                                    QByteArray("</a>").repeated(30000) + "</Motors>"));
        ReadMotorXml(path, list);
        QVERIFY(list.empty());
    }

    void robotMotorCount()
    {
        // The shipped motor file has one Motor element per servo.
        QCOMPARE(GetRobotMotorCount(), 16);
        // With the file gone the count is 0, and seedShippedFiles puts it back for the following
        // tests.
        QFile::remove(CConfigs::getLocalRobotPath("Mirvok7.xml"));
        QCOMPARE(GetRobotMotorCount(), 0);
        CConfigs::instance()->seedShippedFiles();
        QCOMPARE(GetRobotMotorCount(), 16);
    }

    void copyFileReplace()
    {
        const QString dir = m_home->path() + "/copy";
        const QString from = dir + "/from.bin", to = dir + "/sub/to.bin";
        QVERIFY(writeFile(from, "new"));
        // Copying onto the same path, from a missing source or from an empty path is refused.
        QVERIFY(!CopyFileReplace(from, from, true));
        QVERIFY(!CopyFileReplace(dir + "/none", to, true));
        QVERIFY(!CopyFileReplace(QString(), to, true));
        QVERIFY(CopyFileReplace(from, to, false)); // creates the missing folder
        QVERIFY(writeFile(to, "old"));
        // With replace false an existing target is left alone, and its old contents are checked
        // below.
        QVERIFY(!CopyFileReplace(from, to, false));
        QCOMPARE(readFile(to), QByteArray("old"));
        QVERIFY(CopyFileReplace(from, to, true));
        QCOMPARE(readFile(to), QByteArray("new"));
    }

    void readWholeFile()
    {
        const QString path = m_home->path() + "/whole.bin";
        QVERIFY(writeFile(path, "0123456789"));
        char *data = nullptr;
        // A size of 0 makes the function allocate the buffer, which unique_ptr<char[]> then frees
        // with delete[].
        QCOMPARE(ReadWholeFile(path, &data, 0), qint64(10));
        std::unique_ptr<char[]> owned(data);
        QCOMPARE(QByteArray(data, 10), QByteArray("0123456789"));
        char fixed[4];
        char *into = fixed;
        // Given a caller buffer and a size of 4, only 4 bytes are read and the pointer is left
        // pointing at that buffer.
        QCOMPARE(ReadWholeFile(path, &into, 4), qint64(4));
        QVERIFY(into == fixed);
        char *untouched = nullptr;
        // A missing file returns 0 and leaves the pointer null, so nothing needs freeing.
        QCOMPARE(ReadWholeFile(m_home->path() + "/none", &untouched, 0), qint64(0));
        QVERIFY(untouched == nullptr);
    }

    void writeWholeFile()
    {
        const QString path = m_home->path() + "/deep/new/file.bin";
        // An empty path, a null source or a zero length is refused before anything is written.
        QVERIFY(!WriteWholeFile(QString(), "x", 1));
        QVERIFY(!WriteWholeFile(path, nullptr, 1));
        QVERIFY(!WriteWholeFile(path, "x", 0));
        QVERIFY(WriteWholeFile(path, "first", 5));
        QCOMPARE(readFile(path), QByteArray("first"));
        QVERIFY(WriteWholeFile(path, "2nd", 3));
        QCOMPARE(readFile(path), QByteArray("2nd"));

        // A failed write leaves the previous file as it was. The file size
        // limit makes the write fail even for a user that ignores permissions;
        // the program's own set-up keeps the limit's signal from killing it.
        const QString keep = m_home->path() + "/keep.bin";
        QVERIFY(WriteWholeFile(keep, "previous", 8));
        QVERIFY(QFile::setPermissions(keep, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ignoreFileSizeSignal();
        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit tiny = saved;
        // A 4-byte limit lets the 8-byte original stay while the 11-byte replacement goes over the
        // limit and fails with EFBIG.
        tiny.rlim_cur = 4;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        QString reason;
        const bool wrote = WriteWholeFile(keep, "replacement", 11, &reason);
        // The limit is restored before any check, because a failing QVERIFY returns at once and
        // would leave it set for the rest of the run.
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!wrote);
        QCOMPARE(reason, QString::fromLocal8Bit(strerror(EFBIG))); // "File too large"
        QCOMPARE(readFile(keep), QByteArray("previous"));
        // Only keep.bin matches, so the failed save left no hidden temporary file beside it.
        QCOMPARE(QDir(m_home->path()).entryList({"*keep.bin*"}, QDir::Files | QDir::Hidden), QStringList({"keep.bin"}));

        // A replacement keeps the file's permissions.
        QVERIFY(WriteWholeFile(keep, "replacement", 11));
        // The mask leaves out Qt's User bits, which describe the running user rather than the
        // file's own mode.
        const QFileDevice::Permissions everyone(0x7077); // owner, group, others
        QCOMPARE(QFile::permissions(keep) & everyone, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // A folder that cannot be made names the folder and the reason.
        QVERIFY(writeFile(m_home->path() + "/blocker", "x"));
        // A file named blocker stands where a folder is needed, so creating blocker/sub fails with
        // ENOTDIR.
        QVERIFY(!WriteWholeFile(m_home->path() + "/blocker/sub/f.bin", "x", 1, &reason));
        QVERIFY2(reason.contains("blocker/sub") && reason.contains(strerror(ENOTDIR)), qPrintable(reason));
    }

    void staleSaveFilesRemovedOnNextSave()
    {
        // Leftovers of a killed save: only our own pattern, only when stale.
        const QString dir = m_home->path() + "/stale";
        QVERIFY(QDir().mkpath(dir));
        const QString project = dir + "/dance.mvox";
        // The removed names are a dot, the project's file name, ".mirvo-save-" and six characters,
        // and they are an hour old. The kept names are too new, have a seven-character tail,
        // follow a different pattern or belong to another project.
        const QStringList leftovers = {".dance.mvox.mirvo-save-Ab12Cd", ".dance.mvox.mirvo-save-zzzzzz"};
        const QStringList kept = {".dance.mvox.mirvo-save-young1", "dance.mvox.backup",
                                  ".dance.mvox.mirvo-save-toolong7", ".other.mvox.mirvo-save-Ab12Cd"};
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString &name : leftovers + kept) {
            QFile f(dir + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("partial");
            f.flush();
            if (name != ".dance.mvox.mirvo-save-young1")
                QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QVERIFY(WriteWholeFile(project, "new", 3));
        QStringList expected = kept;
        expected << "dance.mvox";
        expected.sort();
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        QCOMPARE(readFile(project), QByteArray("new"));
    }

    void pathsAndNames()
    {
        // The base name stops at the first dot and the suffix starts after the last one, so
        // "dance.v2.mvox" gives "dance" and "mvox".
        QCOMPARE(GetFileBaseName("/p/dance.v2.mvox"), QStringLiteral("dance"));
        QCOMPARE(GetFileSuffix("/p/dance.v2.mvox"), QStringLiteral("mvox"));
        QCOMPARE(GetFileSuffix(QString()), QString());
        QCOMPARE(GetFileDirPath("/p/q/file.txt"), QStringLiteral("/p/q"));
        // The three joins show exactly one slash between the parts, whether the slash is missing,
        // trailing or leading.
        QCOMPARE(JoinPath("/p", "f"), QStringLiteral("/p/f"));
        QCOMPARE(JoinPath("/p/", "f"), QStringLiteral("/p/f"));
        QCOMPARE(JoinPath("/p", "/f"), QStringLiteral("/p/f"));
        const QString dir = m_home->path() + "/mk";
        QVERIFY(MakeDirIfMissing(dir));
        // The function returns false for a folder that already exists, and for one whose parent is
        // missing, since it does not create parents.
        QVERIFY(!MakeDirIfMissing(dir));
        QVERIFY(!MakeDirIfMissing(m_home->path() + "/no/parent"));
    }

    void listAndEmptyFolder()
    {
        const QString dir = m_home->path() + "/tree";
        QVERIFY(writeFile(dir + "/b.mvox", "1"));
        QVERIFY(writeFile(dir + "/A.tpl", "1"));
        QVERIFY(writeFile(dir + "/.hidden", "1"));
        QVERIFY(writeFile(dir + "/sub/inner.txt", "1"));
        QVERIFY(writeFile(dir + "/sub/deeper/.x", "1"));
        // Only regular, non-hidden files at the top level are listed; sub and .hidden are left
        // out.
        QCOMPARE(ListFiles(dir), QStringList({dir + "/A.tpl", dir + "/b.mvox"}));
        QCOMPARE(ListFilesContaining(dir, ".tpl"), QStringList({dir + "/A.tpl"}));
        // An empty filter matches every listed file.
        QCOMPARE(ListFilesContaining(dir, QString()).size(), 2);
        QVERIFY(ListFiles(QString()).isEmpty());

        // A link to a folder outside must not be followed.
        const QString outside = m_home->path() + "/outside";
        QVERIFY(writeFile(outside + "/precious.txt", "keep"));
        QVERIFY(QFile::link(outside, dir + "/link"));
        QVERIFY(QFile::link(outside + "/precious.txt", dir + "/filelink"));

        // Files are removed, hidden ones and links included, but folders are kept: only sub
        // remains, and sub/deeper is left empty.
        EmptyFolder(dir);
        QVERIFY(QFileInfo(dir + "/sub/deeper").isDir());
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({"sub"}));
        QVERIFY(QDir(dir + "/sub/deeper").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // The folder link must not have been followed, so the file outside keeps its contents.
        QCOMPARE(readFile(outside + "/precious.txt"), QByteArray("keep"));
    }
};

QTEST_GUILESS_MAIN(TestSharedHelpers)
#include "tst_sharedhelpers.moc"
