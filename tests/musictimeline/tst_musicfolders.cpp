// Clean-up of the music and wave folders never reaches outside them.
#include "MusicFolders.h"
#include "TestSupport.h"

#include "CConfigs.h"

#include <QtTest>

using namespace mirvo::test;

namespace {

bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Creates the parent folders and writes one byte; true only if the file opened and exactly
    // that byte was written.
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// Every entry under folder, hidden and system ones included, as sorted paths relative to it, e.g.
// "sub/b.wav". FollowSymlinks is not set, so a linked folder is listed but not entered.
QStringList tree(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

class TestMusicFolders : public QObject
{
    Q_OBJECT
private:
    // Each test gets its own TempHome, made in init and dropped in cleanup; m_outside lasts for
    // the whole test object, and touch rewrites keep.mp3 in each test that uses it.
    std::unique_ptr<TempHome> m_home;
    QTemporaryDir m_outside;

private slots:
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup() { m_home.reset(); }

    void removesFilesAndLinksButNothingOutside_data()
    {
        QTest::addColumn<bool>("waveFolder");
        QTest::newRow("music folder") << false;
        QTest::newRow("wave folder") << true;
    }
    void removesFilesAndLinksButNothingOutside()
    {
        QFETCH(bool, waveFolder);
        const QString folder = waveFolder ? CConfigs::getLocalWaveDir() : CConfigs::getLocalMusicDir();
        const QString outsideFile = m_outside.filePath(QStringLiteral("keep.mp3"));
        const QString outsideDir = m_outside.filePath(QStringLiteral("library"));
        QVERIFY(touch(outsideFile));
        QVERIFY(touch(outsideDir + QStringLiteral("/song.mp3")));
        QVERIFY(touch(folder + QStringLiteral("/a.mp3")));
        QVERIFY(touch(folder + QStringLiteral("/.hidden")));
        QVERIFY(touch(folder + QStringLiteral("/sub/b.wav")));
        QVERIFY(QFile::link(outsideFile, folder + QStringLiteral("/link.mp3")));
        // Both links point outside the folder: one to a file and one to a folder holding song.mp3.
        QVERIFY(QFile::link(outsideDir, folder + QStringLiteral("/linked-folder")));

        QVERIFY(MusicFolders::RemoveFilesIn(folder));
        // Only the emptied subfolder remains: both files, the hidden file and both links are gone,
        // while the link targets outside survive.
        QCOMPARE(tree(folder), QStringList({QStringLiteral("sub")}));
        QVERIFY(QFileInfo::exists(outsideFile));
        QVERIFY(QFileInfo::exists(outsideDir + QStringLiteral("/song.mp3")));
    }

    // The new music copy stays while everything else goes, the temporaries
    // of an earlier copy included.
    void keepsTheFileNamed()
    {
        const QString folder = CConfigs::getLocalMusicDir();
        QVERIFY(touch(folder + QStringLiteral("/old.mp3")));
        QVERIFY(touch(folder + QStringLiteral("/.new.mp3.mirvo-save-abc123")));
        QVERIFY(touch(folder + QStringLiteral("/new.mp3")));
        // The kept path contains a "/./" segment and still matches new.mp3, so matching does not
        // depend on how the path is spelled.
        QVERIFY(MusicFolders::RemoveFilesIn(folder, folder + QStringLiteral("/./new.mp3")));
        QCOMPARE(tree(folder), QStringList({QStringLiteral("new.mp3")}));
    }

    void refusesOtherFolders_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("empty path") << "";
        QTest::newRow("the data root") << "root";
        QTest::newRow("a folder elsewhere") << "elsewhere";
        QTest::newRow("music folder replaced by a link") << "linked";
    }
    void refusesOtherFolders()
    {
        QFETCH(QString, which);
        const QString outsideFile = m_outside.filePath(QStringLiteral("keep.mp3"));
        QVERIFY(touch(outsideFile));
        QVERIFY(touch(CConfigs::getLocalMusicDir() + QStringLiteral("/a.mp3")));
        QString folder;
        if (which == QLatin1String("root"))
            folder = CConfigs::getDataRoot();
        else if (which == QLatin1String("elsewhere"))
            folder = m_outside.path();
        else if (which == QLatin1String("linked")) {
            folder = CConfigs::getLocalMusicDir();
            QVERIFY(QDir(folder).removeRecursively());
            // The music folder is deleted and replaced by a link to the outside folder, with the
            // same path.
            QVERIFY(QFile::link(m_outside.path(), folder));
        }
        // Every case is refused and the outside file stays. In the linked case, the music folder's
        // own a.mp3 went with the removed folder, so that check is skipped.
        QVERIFY(!MusicFolders::RemoveFilesIn(folder));
        QVERIFY(QFileInfo::exists(outsideFile));
        if (which != QLatin1String("linked"))
            QVERIFY(QFileInfo::exists(CConfigs::getLocalMusicDir() + QStringLiteral("/a.mp3")));
    }
};

QTEST_GUILESS_MAIN(TestMusicFolders)
#include "tst_musicfolders.moc"
