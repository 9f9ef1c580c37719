// What the frame table's cells accept: angles (digits only, no leading zero,
// 0..max) and times (200..600000 ms), how stored times are shown, and how
// an edited time cell and its neighbour are put right.
#include "FrameCellRules.h"

#include <QtTest>

// Each case passes a string straight to FrameCellRules and reads back a bool and a value, with no
// table or editor behind it.
class TestFrameCellRules : public QObject
{
    Q_OBJECT
private slots:
    void angles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxAngle");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        // Angles must be plain digits with no sign, blank or leading zero, and must fall in
        // 0..maxAngle; "0" alone may start with zero, so "00" and "007" are refused.
        QTest::newRow("zero") << "0" << 180 << true << 0;
        QTest::newRow("the maximum") << "180" << 180 << true << 180;
        QTest::newRow("above the maximum") << "181" << 180 << false << 0;
        // The ceiling comes from the maxAngle argument, not a fixed value: 240 passes here where
        // it would fail against 180.
        QTest::newRow("another maximum") << "240" << 240 << true << 240;
        QTest::newRow("leading zero") << "007" << 180 << false << 0;
        QTest::newRow("double zero") << "00" << 180 << false << 0;
        QTest::newRow("negative") << "-5" << 180 << false << 0;
        QTest::newRow("plus sign") << "+5" << 180 << false << 0;
        QTest::newRow("trailing blank") << "5 " << 180 << false << 0;
        QTest::newRow("leading blank") << " 5" << 180 << false << 0;
        QTest::newRow("letters") << "12a" << 180 << false << 0;
        QTest::newRow("decimal") << "12.5" << 180 << false << 0;
        QTest::newRow("empty") << "" << 180 << false << 0;
        // Eleven digits exceed an int, so the parse must refuse the text rather than wrap around
        // to some number that happens to be in range.
        QTest::newRow("too long for int") << "99999999999" << 180 << false << 0;
        // A digit outside the ASCII 0..9 range is refused, even though QChar may classify it as a
        // digit.
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << 180 << false << 0;
    }
    void angles()
    {
        QFETCH(QString, text);
        QFETCH(int, maxAngle);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // parsed starts at -1, so a case that reports success without writing the value fails the
        // comparison; on refusal the value is not checked at all.
        int parsed = -1;
        QCOMPARE(FrameCellRules::ParseAngle(text, maxAngle, &parsed), valid);
        if (valid)
            QCOMPARE(parsed, value);
    }

    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<float>("value");
        // Times are milliseconds in 200..600000, both ends included; fractions pass unchanged,
        // while nan, inf and negatives are refused even though a float parser could read them.
        QTest::newRow("lowest") << "200" << true << 200.0f;
        QTest::newRow("highest") << "600000" << true << 600000.0f;
        QTest::newRow("below") << "199" << false << 0.0f;
        QTest::newRow("above") << "600001" << false << 0.0f;
        QTest::newRow("fraction") << "250.5" << true << 250.5f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("text") << "abc" << false << 0.0f;
        QTest::newRow("nan") << "nan" << false << 0.0f;
        QTest::newRow("inf") << "inf" << false << 0.0f;
        QTest::newRow("negative") << "-300" << false << 0.0f;
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(float, value);
        float parsed = -1.0f;
        QCOMPARE(FrameCellRules::ParseTime(text, &parsed), valid);
        if (valid)
            QCOMPARE(parsed, value);
    }

    void shownTimes()
    {
        // TimeText takes milliseconds: 10 × 20 = 200 gives "200". StoredTimeText takes stored
        // ticks and the time scale: 30 × 10 gives "300", 2.46 × 10 = 24.6 is rounded to "25", and
        // an infinite stored time is shown as "0".
        QCOMPARE(FrameCellRules::TimeText(10.0 * 20), QStringLiteral("200"));
        QCOMPARE(FrameCellRules::TimeText(600000.0), QStringLiteral("600000"));
        QCOMPARE(FrameCellRules::StoredTimeText(30.0f, 10.0f), QStringLiteral("300"));
        QCOMPARE(FrameCellRules::StoredTimeText(2.46f, 10.0f), QStringLiteral("25"));
        QCOMPARE(FrameCellRules::StoredTimeText(std::numeric_limits<float>::infinity(), 10.0f), QStringLiteral("0"));
    }

    // Each row edits one of the two time cells; the stored pair is what a refused text falls back
    // to.
    void editedTimeTexts_data()
    {
        QTest::addColumn<bool>("runEdited");
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("storedRun");
        QTest::addColumn<QString>("expectedRun");
        QTest::addColumn<QString>("expectedAll");
        // The frame holds 300 ms run and 500 ms total unless a row says otherwise.
        QTest::newRow("run below the total") << true << "250"
                                             << "500"
                                             << "300"
                                             << "250"
                                             << "500";
        // The expectations keep the total at or above the run, so a run of 800 lifts the 500 total
        // to the same 800.
        QTest::newRow("run above the total: the total follows") << true << "800"
                                                                << "500"
                                                                << "300"
                                                                << "800"
                                                                << "800";
        // An emptied cell is taken as the 200 ms minimum, while refused text such as 199, "abc" or
        // 600001 restores the stored value instead.
        QTest::newRow("run emptied") << true << ""
                                     << "500"
                                     << "300"
                                     << "200"
                                     << "500";
        QTest::newRow("run 199 put back") << true << "199"
                                          << "500"
                                          << "300"
                                          << "300"
                                          << "500";
        QTest::newRow("run text put back") << true << "abc"
                                           << "500"
                                           << "300"
                                           << "300"
                                           << "500";
        // Editing the total has the mirror effect: a total under the run pulls the run down to it,
        // and an emptied total becomes 200 for both.
        QTest::newRow("total below the run: the run follows") << false << "300"
                                                              << "250"
                                                              << "300"
                                                              << "250"
                                                              << "250";
        QTest::newRow("total emptied: the run follows") << false << "300"
                                                        << ""
                                                        << "300"
                                                        << "200"
                                                        << "200";
        QTest::newRow("total 600001 put back") << false << "300"
                                               << "600001"
                                               << "300"
                                               << "300"
                                               << "500";
        // Here the run text equals the stored 700000, above the 600000 ceiling; it is kept as
        // stored and, unlike the 800 case, the total is not raised to follow it.
        QTest::newRow("stored run above 600000: the total stays") << true << "700000"
                                                                  << "500"
                                                                  << "700000"
                                                                  << "700000"
                                                                  << "500";
    }
    void editedTimeTexts()
    {
        QFETCH(bool, runEdited);
        QFETCH(QString, run);
        QFETCH(QString, all);
        QFETCH(QString, storedRun);
        QFETCH(QString, expectedRun);
        QFETCH(QString, expectedAll);
        // The first pair is the cell texts after the edit, the flag says which of the two cells
        // was edited, and the last pair is what the frame held before.
        const FrameCellRules::TimeTexts texts =
            FrameCellRules::EditedTimeTexts({run, all}, runEdited, {storedRun, QStringLiteral("500")});
        QCOMPARE(texts.run, expectedRun);
        QCOMPARE(texts.all, expectedAll);
    }

    void angleRange()
    {
        // The range check is inclusive at both ends: -1 and 181 are out, 0 and 180 are in.
        QVERIFY(FrameCellRules::IsAngleOutOfRange(-1, 180));
        QVERIFY(FrameCellRules::IsAngleOutOfRange(181, 180));
        QVERIFY(!FrameCellRules::IsAngleOutOfRange(0, 180));
        QVERIFY(!FrameCellRules::IsAngleOutOfRange(180, 180));
    }
};

// A GUI-less main is enough because FrameCellRules is called directly and no widget is built.
QTEST_GUILESS_MAIN(TestFrameCellRules)
#include "tst_framecellrules.moc"
