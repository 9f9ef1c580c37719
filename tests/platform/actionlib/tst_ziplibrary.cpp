// The zip library is opened when the first archive is written, not at start:
// a process that never packs an action never maps it (nor what it pulls in).
#include "CActUpdateMangr.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestZipLibrary : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }

    void openedWhenTheFirstArchiveIsWritten()
    {
        QVERIFY(!mirvo::test::isLibraryMapped("libzip.so"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("walk.hts"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("pose data");
        out.close();

        const QString zip = dir.filePath(QStringLiteral("walk.zip"));
        QString reason;
        QVERIFY2(CActUpdateMangr::zipFiles({file}, zip, &reason), qPrintable(reason));
        QVERIFY(mirvo::test::isLibraryMapped("libzip.so"));
        QFile archive(zip);
        QVERIFY(archive.open(QIODevice::ReadOnly));
        QCOMPARE(archive.read(4), QByteArray("PK\x03\x04", 4));
    }
};

QTEST_GUILESS_MAIN(TestZipLibrary)
#include "tst_ziplibrary.moc"
