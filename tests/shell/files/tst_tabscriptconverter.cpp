// Import of ".tab" action scripts into a new project container.
#include "ActionFileParser.h"
#include "ContainerFixture.h"
#include "TabScriptConverter.h"
#include "TestSupport.h"
#include <shell/helpers/SharedHelpers.h>

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace fixture;

namespace {

// Builds a MOVE line of 20 consecutive angles starting at firstAngle, followed by run and all as
// the 21st and 22nd values; moveLine(1, 500, 1000) gives "MOVE(1, 2, ..., 20, 500, 1000)".
QString moveLine(int firstAngle, int run, int all)
{
    QStringList v;
    for (int k = 0; k < 20; ++k)
        v << QString::number(firstAngle + k);
    v << QString::number(run) << QString::number(all);
    return QStringLiteral("MOVE(%1)").arg(v.join(QStringLiteral(", ")));
}

// Times are turned into ticks of ten milliseconds, so run 500 gives runTicks 50. Motors 1 to 20
// get firstAngle + k - 1 and any motor past 20 gets 90; with the 16 motors used here, angles 17 to
// 20 of the line are dropped.
Frame expectedFrame(qint32 id, int firstAngle, int run, int all, int motorCount)
{
    Frame f;
    f.id = id;
    f.runTicks = float(run) / 10.0f;
    f.allTicks = float(all) / 10.0f;
    for (int k = 1; k <= motorCount; ++k)
        f.motors.append({k, k <= 20 ? firstAngle + k - 1 : 90});
    return f;
}

// A layer of type 4 whose payload is the two 32-bit words 8 and 0; every expected container in
// this file places it second.
QByteArray emptyMusicLayer()
{
    return layer(4, u32(8) + u32(0));
}

} // namespace

// Each test writes a script to the temporary folder, converts it and checks the bytes or parses
// them back. m_home gives the converter a private home for its robot configuration, and m_scripts
// numbers the script files so that no two tests share one.
class TestTabScriptConverter : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_scripts = 0;

    // Returns an empty path if the file cannot be opened or is written short.
    QString writeScript(const QByteArray &text)
    {
        const QString path = m_dir->filePath(QStringLiteral("script%1.tab").arg(++m_scripts));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return QString();
        return path;
    }

    // Converts the script; the container bytes, or an empty array and the error.
    QByteArray convert(const QByteArray &script, QString *error = nullptr)
    {
        CTabScriptConverter converter;
        // A non-null pointer and a length of -1 are preset so the check below can tell whether a
        // failed Convert reset both to nullptr and 0; if it left them alone, the warning fires.
        char *data = reinterpret_cast<char *>(1);
        int length = -1;
        const bool ok = converter.Convert(writeScript(script), &data, &length);
        if (error)
            *error = converter.ErrorString();
        if (!ok) {
            if (data != nullptr || length != 0)
                qWarning("a failed conversion returned data");
            return QByteArray();
        }
        // On success the converter hands over a buffer allocated with new[]; it is copied into the
        // QByteArray and then released here.
        QByteArray bytes(data, length);
        delete[] data;
        return bytes;
    }

    GroupInfoList readBack(const QByteArray &container)
    {
        // Parse takes a non-const char pointer, so a private copy keeps the caller's bytes
        // untouched.
        QByteArray copy = container;
        GroupInfoList groups;
        CActionFileParser parser;
        if (!parser.Parse(copy.data(), copy.size(), groups))
            qWarning("%s", qPrintable(parser.ErrorString()));
        return groups;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        m_dir = std::make_unique<QTemporaryDir>();
        // Every expected frame below assumes exactly 16 motors, so a different motor file would
        // make all the byte comparisons fail.
        QVERIFY(ensureMotorFile());
        QCOMPARE(GetRobotMotorCount(), 16);
    }

    void byteExactContainer()
    {
        // The comment line is skipped, Walk() before Main's first MOVE expands into a group of its
        // own, and Turn() after that MOVE is neither expanded nor listed, so only Walk and Main
        // appear.
        const QByteArray script =
            QStringList{
                QStringLiteral("; a walking action"),
                QStringLiteral("FUNCTION Walk()"),
                moveLine(1, 500, 1000),
                moveLine(30, 300, 50),
                QStringLiteral("END"),
                QStringLiteral("FUNCTION Main()"),
                QStringLiteral("  Walk()"),
                moveLine(60, 0, 1505),
                moveLine(100, 100, 200),
                QStringLiteral("Turn()"),
                QStringLiteral("END"),
                QStringLiteral("FUNCTION Turn()"),
                moveLine(5, 10, 10),
                QStringLiteral("END"),
            }
                .join(QLatin1Char('\n'))
                .toUtf8();
        // m is 16, so each expected frame keeps only the first 16 of the 20 angles in its MOVE
        // line.
        const int m = GetRobotMotorCount();

        // Groups and frames share one id sequence: Walk is 1, its frames 2 and 3, Main 4, its
        // frames 5 and 6.
        Group walk;
        walk.id = 1;
        walk.start = 0;
        walk.end = 105.0f;
        walk.name = QStringLiteral("Walk");
        walk.frames = {expectedFrame(2, 1, 500, 1000, m), expectedFrame(3, 30, 300, 50, m)};
        Group main;
        main.id = 4;
        // Main starts where Walk ends, and Walk ends at 100 + 5 = 105 ticks. Each end is the start
        // plus the sum of the all times: 105 + 150.5 + 20 = 275.5.
        main.start = 105.0f;
        main.end = 275.5f;
        main.name = QStringLiteral("Main");
        main.frames = {expectedFrame(5, 60, 0, 1505, m), expectedFrame(6, 100, 100, 200, m)};
        // 2755 ms in all: ceil(2.755) + 5 cells.
        const QByteArray expected =
            container(2, {timeLayer(10, 8), emptyMusicLayer(), layer(1, layerData({walk, main}))});

        QString error;
        const QByteArray bytes = convert(script, &error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));
        // The sizes are compared first, so a length mismatch is reported plainly before the longer
        // hex diff.
        QCOMPARE(bytes.size(), expected.size());
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    void scriptWithoutEntry_data()
    {
        QTest::addColumn<QByteArray>("script");
        // The entry must be named exactly Main, with the FUNCTION keyword on its line; a top-level
        // Main() call or MOVE is not inside any function.
        QTest::newRow("no Main") << QByteArray("FUNCTION Walk()\nMOVE(1,2)\nEND\n");
        QTest::newRow("lower-case main is not the entry") << QByteArray("FUNCTION main()\nMOVE(1,2)\nEND\n");
        QTest::newRow("Main without MOVE or call") << QByteArray("FUNCTION Main()\nEND\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("MOVE before any FUNCTION") << QByteArray("MOVE(1,2)\nMain()\n");
    }
    void scriptWithoutEntry()
    {
        QFETCH(QByteArray, script);
        // Each script yields the same 69-byte container: a group layer whose payload is 8 and 0
        // (no groups), and a time layer of 5 cells, the 0 ms total plus the 5 cells seen in
        // byteExactContainer.
        const QByteArray expected = container(2, {timeLayer(10, 5), emptyMusicLayer(), layer(1, u32(8) + u32(0))});
        QString error;
        const QByteArray bytes = convert(script, &error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));
        QCOMPARE(bytes.size(), 69);
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    void groupOrder_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("groups"); // name/frame count
        // Each expected entry is "name/frame count" in container order. A callee's group comes
        // before its caller's, because the call expands where it stands.
        QTest::newRow("calls before the first MOVE expand in place, later ones not")
            << QByteArray("FUNCTION Main()\nWalk()\nMOVE(1)\nTurn()\nEND\n"
                          "FUNCTION Walk()\nMOVE(2)\nMOVE(3)\nEND\nFUNCTION Turn()\nMOVE(4)\nEND\n")
            << QStringList{"Walk/2", "Main/1"};
        QTest::newRow("a function called twice is listed twice")
            << QByteArray("FUNCTION Main()\nStep()\nStep()\nEND\nFUNCTION Step()\nMOVE(1)\nEND\n")
            << QStringList{"Step/1", "Step/1"};
        // Keywords are matched in any case, while the function name itself is case-sensitive (see
        // "lower-case main" above).
        QTest::newRow("lower-case FUNCTION naming Main")
            << QByteArray("function Main()\nmove(1)\nend\n") << QStringList{"Main/1"};
        QTest::newRow("call before the callee's FUNCTION line")
            << QByteArray("FUNCTION Main()\nLater()\nEND\nFUNCTION Later()\nMOVE(1)\nEND\n") << QStringList{"Later/1"};
        // With no END a function runs on to the next FUNCTION line, and a repeated FUNCTION Main()
        // adds to the same group; Other has no lines and is not listed.
        QTest::newRow("second FUNCTION line continues the function")
            << QByteArray("FUNCTION Main()\nMOVE(1)\nFUNCTION Other()\nFUNCTION Main()\nMOVE(2)\n")
            << QStringList{"Main/2"};
        // Bend() must not be taken as a call of Bend, and Remove(1,2) must count as Main's one
        // frame.
        QTest::newRow("Bend() is an END line, Remove() a MOVE line")
            << QByteArray("FUNCTION Main()\nBend()\nRemove(1,2)\nEND\nFUNCTION Bend()\nMOVE(1)\nEND\n")
            << QStringList{"Main/1"};
        QTest::newRow("nested calls") << QByteArray("FUNCTION Main()\nA()\nEND\nFUNCTION A()\nB()\nMOVE(1)\nEND\n"
                                                    "FUNCTION B()\nMOVE(1)\nMOVE(1)\nEND\n")
                                      << QStringList{"B/2", "A/1"};
        // The row name says a call after the first MOVE is dropped, so this Main() never recurses;
        // the same call before the first MOVE is refused in refused().
        QTest::newRow("recursion after the first MOVE is not expanded")
            << QByteArray("FUNCTION Main()\nMOVE(1)\nMain()\nEND\n") << QStringList{"Main/1"};
    }
    void groupOrder()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, groups);
        QString error;
        const QByteArray bytes = convert(script, &error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));
        QStringList actual;
        for (const GroupInfo &g : readBack(bytes))
            actual << QStringLiteral("%1/%2").arg(g.name).arg(g.frames.size());
        QCOMPARE(actual, groups);
    }

    void moveValues_data()
    {
        QTest::addColumn<QString>("arguments");
        // Angles must come back for servos 1 to 16 in that order; any servo not given a value gets
        // 90.
        QTest::addColumn<QList<int>>("angles"); // servos 1..16
        QTest::addColumn<float>("runMs");
        QTest::addColumn<float>("allMs");
        QList<int> neutral;
        for (int k = 0; k < 16; ++k)
            neutral << 90;
        QList<int> three = neutral;
        three[0] = 10;
        three[1] = 20;
        three[2] = 30;
        QTest::newRow("three values, rest neutral, no times") << "10, 20, 30" << three << 0.0f << 0.0f;
        QList<int> zero = neutral;
        zero[0] = 0;
        QTest::newRow("empty parentheses give one value 0") << "" << zero << 0.0f << 0.0f;
        QList<int> notNumber = neutral;
        notNumber[0] = 90;
        notNumber[1] = 0;
        notNumber[2] = 45;
        QTest::newRow("a piece that is no number gives 0") << "90, x, 45" << notNumber << 0.0f << 0.0f;
        QList<int> counted;
        QStringList values;
        for (int k = 1; k <= 25; ++k)
            values << QString::number(k * 10);
        for (int k = 1; k <= 16; ++k)
            counted << k * 10;
        // Values 17 to 20 have no servo and are dropped, 21 and 22 become the run and all times,
        // and 23 to 25 are ignored. The parser returns the times in the script's units, so 210 and
        // 220.
        QTest::newRow("25 values: 21 and 22 are the times") << values.join(",") << counted << 210.0f << 220.0f;
        QTest::newRow("21 values: all time = run time") << values.mid(0, 21).join(",") << counted << 210.0f << 210.0f;
        QList<int> big = neutral;
        big[0] = 0;
        QTest::newRow("out of int32 range gives 0") << "99999999999" << big << 0.0f << 0.0f;
    }
    void moveValues()
    {
        QFETCH(QString, arguments);
        QFETCH(QList<int>, angles);
        QFETCH(float, runMs);
        QFETCH(float, allMs);
        // The spaces inside the parentheses and after the line must not change how the values are
        // read.
        const QByteArray script = "FUNCTION Main()\n  MOVE( " + arguments.toUtf8() + " )  \nEND\n";
        QString error;
        const QByteArray bytes = convert(script, &error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));
        const GroupInfoList groups = readBack(bytes);
        QCOMPARE(int(groups.size()), 1);
        const FrameInfo &f = groups[0].frames.at(0);
        QCOMPARE(int(f.motors.size()), 16);
        QList<int> actual;
        for (int k = 0; k < 16; ++k) {
            QCOMPARE(f.motors[size_t(k)].id, k + 1);
            actual << f.motors[size_t(k)].angle;
        }
        QCOMPARE(actual, angles);
        QCOMPARE(f.runTime, runMs);
        QCOMPARE(f.allTime, allMs);
    }

    void groupNamesAreUtf16()
    {
        const QString chinese = QString::fromUtf8("走路");
        const QString longName = QString(40, QLatin1Char('w'));
        // Main calls one function with a two-character Chinese name and one with a 40-character
        // name, and each callee has one frame.
        const QByteArray script = "FUNCTION Main()\n" + chinese.toUtf8() + "()\n" + longName.toUtf8() +
                                  "()\nEND\nFUNCTION " + chinese.toUtf8() + "()\nMOVE(1)\nEND\nFUNCTION " +
                                  longName.toUtf8() + "()\nMOVE(1)\nEND\n";
        QString error;
        const QByteArray bytes = convert(script, &error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));
        QVERIFY(bytes.contains(textField(chinese)));
        // Only 29 units of the 40-character name are stored, and readBack reports the same 29.
        QVERIFY(bytes.contains(textField(longName.left(29)))); // the 30th unit stays zero
        const GroupInfoList groups = readBack(bytes);
        QCOMPARE(groups.at(0).name, chinese);
        QCOMPARE(groups.at(1).name, longName.left(29));

        // ASCII names: one byte widened to one unit, as before.
        char widened[62] = {};
        // The buffer is zero-filled, so the first 60 bytes are "Walk" widened one byte to one
        // unit, followed by zeros.
        QStringToWideBytes(QStringLiteral("Walk"), widened);
        const QByteArray ascii = convert("FUNCTION Main()\nWalk()\nEND\nFUNCTION Walk()\nMOVE(1)\nEND\n");
        QVERIFY(ascii.contains(QByteArray(widened, 60)));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("errorPart");
        // Calling a function that is already being expanded is refused, and the error names that
        // function.
        QTest::newRow("self call before the first MOVE")
            << QByteArray("FUNCTION Main()\nMain()\nMOVE(1)\nEND\n") << "Main";
        QTest::newRow("cycle through two functions")
            << QByteArray("FUNCTION Main()\nA()\nEND\nFUNCTION A()\nB()\nEND\nFUNCTION B()\nA()\nMOVE(1)\nEND\n")
            << "A";
        QTest::newRow("negative run time") << ("FUNCTION Main()\n" + moveLine(1, -5, 10).toUtf8() + "\n") << "Line 2";
        QTest::newRow("negative all time") << ("FUNCTION Main()\n\n" + moveLine(1, 5, -10).toUtf8() + "\n") << "Line 3";
        // A is called twice and each call adds a frame of 2,000,000,000; the sum, 4,000,000,000,
        // is more than a signed 32-bit value can hold.
        QTest::newRow("total time past 32 bits")
            << QByteArray("FUNCTION Main()\nA()\nA()\nEND\nFUNCTION A()\n") + moveLine(1, 0, 2000000000).toUtf8()
            << "total time";

        // Every level calls the next twice: 2^30 groups unless expansion stops early.
        QByteArray fanOut = "FUNCTION Main()\nL0()\nEND\n";
        // Levels L0 to L29 each call the next level twice, so L30 would be reached 2^30 times.
        for (int level = 0; level < 30; ++level)
            fanOut += QStringLiteral("FUNCTION L%1()\nL%2()\nL%2()\nEND\n").arg(level).arg(level + 1).toUtf8();
        QTest::newRow("exponential expansion") << (fanOut + "FUNCTION L30()\nMOVE(1)\nEND\n") << "65535";
        // With no MOVE at all, the error must name the calls rather than the 65535 limit.
        QTest::newRow("exponential expansion without MOVE lines") << fanOut << "calls";

        QByteArray overLimit = "FUNCTION Main()\n";
        // 32768 calls and one MOVE in Main, plus one MOVE for each Step expansion, make 32769 +
        // 32768 = 65537 tokens, two past the limit.
        for (int i = 0; i < 32768; ++i)
            overLimit += "Step()\n";
        overLimit += "MOVE(1)\nEND\nFUNCTION Step()\nMOVE(2)\nEND\n";
        QTest::newRow("65537 tokens") << overLimit << "65535";
    }
    void refused()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, errorPart);
        QString error;
        QVERIFY(convert(script, &error).isEmpty());
        QVERIFY2(error.contains(errorPart), qPrintable(error));
    }

    void tokenLimitBoundaryIsAccepted()
    {
        // 32767 calls + 1 MOVE in Main and one token per Step: 65535 in all.
        QByteArray script = "FUNCTION Main()\n";
        for (int i = 0; i < 32767; ++i)
            script += "Step()\n";
        script += "MOVE(1)\nEND\nFUNCTION Step()\nMOVE(2)\nEND\n";
        QString error;
        const QByteArray bytes = convert(script, &error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));
        // 32767 Step groups and Main make 32768 groups.
        QCOMPARE(int(readBack(bytes).size()), 32768);
    }

    void missingFileIsRefused()
    {
        CTabScriptConverter converter;
        // Unlike convert(), these start at nullptr and 0, and both must stay that way after the
        // failure.
        char *data = nullptr;
        int length = 0;
        QVERIFY(!converter.Convert(m_dir->filePath("missing.tab"), &data, &length));
        QVERIFY(data == nullptr);
        QCOMPARE(length, 0);
        QVERIFY(!converter.ErrorString().isEmpty());
    }

    void missingMotorFileIsRefused()
    {
        const QString motorFile = CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml"));
        const QString aside = motorFile + QStringLiteral(".aside");
        QVERIFY(QFile::rename(motorFile, aside));
        QCOMPARE(GetRobotMotorCount(), 0);
        QString error;
        const QByteArray bytes = convert("FUNCTION Main()\nMOVE(1)\nEND\n", &error);
        // The file is restored before the checks, because a failing QVERIFY returns at once and
        // would leave later tests without a motor file.
        QVERIFY(QFile::rename(aside, motorFile));
        QVERIFY(bytes.isEmpty());
        QVERIFY2(error.contains(QStringLiteral("motor file")), qPrintable(error));
    }

    void converterCanBeReused()
    {
        CTabScriptConverter converter;
        // The second round on the same object must succeed and give one group, so nothing from the
        // first conversion may carry over.
        for (int round = 0; round < 2; ++round) {
            char *data = nullptr;
            int length = 0;
            QVERIFY(converter.Convert(writeScript("FUNCTION Main()\nMOVE(1)\nEND\n"), &data, &length));
            QCOMPARE(int(readBack(QByteArray(data, length)).size()), 1);
            delete[] data;
        }
    }

    void longLineIsSplit()
    {
        // A line longer than 1023 bytes is read in pieces; its rest is a line
        // of its own (here a call of Walk).
        const QByteArray script =
            "FUNCTION Main()\n" + QByteArray(1023, ' ') + "Walk()\nEND\n" + "FUNCTION Walk()\nMOVE(1)\nEND\n";
        const QByteArray bytes = convert(script);
        // The only group is Walk; Main has no frame of its own and is not listed.
        QCOMPARE(int(readBack(bytes).size()), 1);
    }
};

QTEST_GUILESS_MAIN(TestTabScriptConverter)
#include "tst_tabscriptconverter.moc"
