/*
 * Checks that ReadFileVersionInfo finds a record built by winapi::encodeVersionBlock among
 * arbitrary file bytes and copies its strings into an eight-slot array. Every case writes a file
 * into the temporary directory with the block set among filler bytes, then checks which slots were
 * filled, which kept their earlier text, and when the call returns false. Slot order follows
 * winapi::kVersionFieldNames: these cases rely on slot 0 for FileDescription, 2 for
 * LegalCopyright, 4 for ProductName and 7 for FileVersion.
 */
#include "VersionBlock.h"

#include <QTemporaryDir>
#include <QtTest>

class TestVersionBlock : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Two-string record used by the offset cases; its encoded size also sets the offset of the
    // "terminator at a piece border" row.
    static QMap<QString, QString> kStrings() { return {{"ProductName", "Mirvo"}, {"FileVersion", "9.8.7.6"}}; }

    QString binaryWith(const QByteArray &middle)
    {
        // The counter gives each call a new name (bin1, bin2, ...), so a file written by an
        // earlier call in the run is not overwritten.
        static int n = 0;
        const QString path = m_dir.filePath(QStringLiteral("bin%1").arg(++n));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // 1000 bytes of 0x7f before the block and 500 zero bytes after it keep the block away from
        // both the start and the end of the file.
        f.write(QByteArray(1000, '\x7f') + middle + QByteArray(500, '\0'));
        return path;
    }

private slots:
    void fullRecord()
    {
        QMap<QString, QString> strings;
        // Each name gets "v-" plus itself as its value, so a value in the wrong slot shows which
        // name landed there.
        for (const char *name : winapi::kVersionFieldNames)
            strings.insert(QString::fromLatin1(name), QStringLiteral("v-") + QString::fromLatin1(name));
        QString fields[8];
        QVERIFY(ReadFileVersionInfo(binaryWith(winapi::encodeVersionBlock(strings)), fields));
        QCOMPARE(fields[0], QStringLiteral("v-FileDescription"));
        QCOMPARE(fields[2], QStringLiteral("v-LegalCopyright"));
        QCOMPARE(fields[7], QStringLiteral("v-FileVersion"));
    }

    void missingStringKeepsField()
    {
        QMap<QString, QString> strings{{"ProductName", "Mirvo"}, {"FileVersion", "1.2.3.4"}};
        QString fields[8];
        // Slot 2 (LegalCopyright) is absent from the record, so it must keep this text rather than
        // be cleared.
        fields[2] = "previous";
        QVERIFY(ReadFileVersionInfo(binaryWith(winapi::encodeVersionBlock(strings)), fields));
        QCOMPARE(fields[2], QStringLiteral("previous"));
        QCOMPARE(fields[4], QStringLiteral("Mirvo"));
        QCOMPARE(fields[7], QStringLiteral("1.2.3.4"));
        QVERIFY(fields[0].isEmpty());
    }

    void noRecord_data()
    {
        QTest::addColumn<QByteArray>("middle");
        QTest::newRow("no block") << QByteArray("plain bytes");
        QByteArray truncated = winapi::encodeVersionBlock({{"ProductName", "Mirvo"}});
        // Cutting three bytes off the end leaves an incomplete block; noRecord places it at the
        // end of the file, so nothing follows it.
        truncated.chop(3);
        QTest::newRow("truncated block") << truncated;
        QTest::newRow("marker alone at end") << winapi::versionBlockMarker();
    }
    void noRecord()
    {
        QFETCH(QByteArray, middle);
        // Place the bytes at the very end so a cut block runs off the file.
        const QString path = m_dir.filePath("end");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x') + middle);
        f.close();
        QString fields[8];
        fields[0] = "unchanged";
        // Every row must return false and leave slot 0 as it was; a file that does not exist also
        // returns false.
        QVERIFY(!ReadFileVersionInfo(path, fields));
        QCOMPARE(fields[0], QStringLiteral("unchanged"));
        QVERIFY(!ReadFileVersionInfo(m_dir.filePath("missing"), fields));
    }

    // The file is read in pieces: a block is found wherever it lies, also
    // across the border of two pieces and far from the front.
    void blockAnywhereInTheFile_data()
    {
        QTest::addColumn<int>("offset");
        QTest::newRow("at the front") << 0;
        // The rows assume 64 KiB pieces; this block starts 9 bytes before the first border.
        QTest::newRow("marker across a piece border") << 64 * 1024 - 9;
        QTest::newRow("pairs across a piece border") << 64 * 1024 - 40;
        // The block ends exactly at the border: if it encoded to 120 bytes, it would occupy bytes
        // 65416 to 65535.
        QTest::newRow("terminator at a piece border") << 64 * 1024 - winapi::encodeVersionBlock(kStrings()).size();
        // 5 * 65536 + 123 = 327803, inside the sixth piece.
        QTest::newRow("deep inside") << 5 * 64 * 1024 + 123;
    }
    void blockAnywhereInTheFile()
    {
        QFETCH(int, offset);
        const QString path = m_dir.filePath(QStringLiteral("at%1").arg(offset));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray filler(offset, 'x');
        // 300 KiB of 0x01 after the block means that every row has several more pieces of data
        // after the record.
        f.write(filler + winapi::encodeVersionBlock(kStrings()) + QByteArray(300 * 1024, '\x01'));
        f.close();
        QString fields[8];
        QVERIFY(ReadFileVersionInfo(path, fields));
        QCOMPARE(fields[4], QStringLiteral("Mirvo"));
        QCOMPARE(fields[7], QStringLiteral("9.8.7.6"));
    }

    void programCarriesItsRecord()
    {
        // The program binary is built with a version record.
        const QString program = QCoreApplication::applicationDirPath() + "/../bin/MirvoRobot";
        // The built program is only checked when it exists next to the test binary.
        if (!QFileInfo::exists(program))
            QSKIP("program not built in this configuration");
        QString fields[8];
        QVERIFY(ReadFileVersionInfo(program, fields));
        QCOMPARE(fields[4], QStringLiteral("MirvoRobot"));
        QVERIFY(!fields[7].isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVersionBlock)
#include "tst_versionblock.moc"
