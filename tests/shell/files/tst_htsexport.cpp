// The ".hts" robot frame image: records, time rule, checksums, trailer,
// refusals, the image checks and decoder, and the "frame_xml" export.
#include "ContainerFixture.h"
#include "HtsExport.h"
#include "HtsFormat.h"
#include "HtsXmlExport.h"
#include "TestSupport.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

using namespace fixture;

namespace {

// A version-2 container (time scale 10) holding one group per entry of
// groups; each frame given as {run ms, all ms} with servoCount servos.
QByteArray project(const QVector<QVector<std::pair<int, int>>> &groups, int servoCount = 16, int angle = 90)
{
    QVector<Group> gs;
    qint32 id = 1;
    for (const auto &frames : groups) {
        Group g;
        // Groups and frames draw ids from one counter, so no two share an id.
        g.id = id++;
        g.name = QStringLiteral("g");
        for (const auto &t : frames) {
            Frame f;
            f.id = id++;
            // Milliseconds are divided by 10 because the time layer below sets 10 ms per tick.
            f.runTicks = float(t.first) / 10.0f;
            f.allTicks = float(t.second) / 10.0f;
            f.motors = servos(servoCount, angle);
            g.frames.append(f);
        }
        gs.append(g);
    }
    // The kind-4 layer holds only a length of 8 and a group count of 0.
    return container(2, {timeLayer(10, 10), layer(4, u32(8) + u32(0)), layer(1, layerData(gs))});
}

// Runs ExportHtsData and returns the image, or an empty array on failure. The output pointer is
// preset to a non-null value and the length to -1, so a failed call that leaves either unchanged
// is reported. On success the buffer passes to the caller, which copies it and frees it with
// delete[].
QByteArray exportHts(const QByteArray &container, QString *error = nullptr)
{
    char *hts = reinterpret_cast<char *>(1);
    int length = -1;
    const bool ok = ExportHtsData(container.constData(), container.size(), &hts, &length, error);
    if (!ok) {
        if (hts != nullptr || length != 0)
            qWarning("a failed export returned data");
        return QByteArray();
    }
    QByteArray bytes(hts, length);
    delete[] hts;
    return bytes;
}

// Reads a byte as 0 to 255 so that values such as 0xED compare as numbers.
unsigned char at(const QByteArray &b, int i)
{
    return static_cast<unsigned char>(b.at(i));
}

// An image is a run of 33-byte records: record 0 is the header, then one record per frame, then
// the trailer.
QByteArray recordAt(const QByteArray &image, int i)
{
    return image.mid(33 * i, 33);
}

} // namespace

// Tests the .hts export and its helpers on projects built by the fixture; m_dir is a temporary
// folder shared by the file tests for the whole run.
class TestHtsExport : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void byteOperations()
    {
        // SwapNibbles exchanges the two 4-bit halves: 0xFB becomes 0xBF.
        QCOMPARE(int(SwapNibbles(0xFB)), 0xBF);
        QCOMPARE(int(SwapNibbles(0x12)), 0x21);
        const char bytes[] = {char(0x01), char(0x02), char(0xFF)};
        // Bytes are summed as unsigned: 1 + 2 + 255 = 0x102.
        QCOMPARE(SumBytes(bytes, 3), 0x102u);
        // With false the first byte is the lowest; with true it is the highest.
        QCOMPARE(BytesToInt(bytes, 2, false), 0x0201u);
        QCOMPARE(BytesToInt(bytes, 2, true), 0x0102u);
        QCOMPARE(BytesToInt(bytes, 3, false), 0xFF0201u);
        quint32 v = 0;
        // ReadInt refuses a buffer shorter than the count, a null buffer and a count of 0; on
        // success it stores the value as BytesToInt would compute it.
        QVERIFY(!ReadInt(bytes, 1, &v, 2, false));
        QVERIFY(!ReadInt(nullptr, 4, &v, 2, false));
        QVERIFY(!ReadInt(bytes, 3, &v, 0, false));
        QVERIFY(ReadInt(bytes, 3, &v, 2, true));
        QCOMPARE(v, 0x0102u);
        // AllBytesEqual is false for zero bytes and for a null pointer, and true when every byte
        // matches.
        QVERIFY(!AllBytesEqual(bytes, 0, 1));
        QVERIFY(!AllBytesEqual(nullptr, 3, 0));
        const char zeros[4] = {};
        QVERIFY(AllBytesEqual(zeros, 4, 0));
    }

    void singleFrameImage()
    {
        QString error;
        const QByteArray image = exportHts(project({{{1000, 1000}}}), &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));
        // One frame gives three records, header, frame and trailer: 3 × 33 = 99 bytes.
        QCOMPARE(image.size(), 99);
        QCOMPARE(recordAt(image, 0), QByteArray(33, '\0'));
        const QByteArray r = recordAt(image, 1);
        QCOMPARE(int(at(r, 3)), 3); // the only frame is the last
        // Bytes 4-5 hold the frame count and bytes 6-7 the position, low byte first.
        QCOMPARE(int(at(r, 4)), 1);
        QCOMPARE(int(at(r, 5)), 0);
        QCOMPARE(int(at(r, 6)), 1);
        QCOMPARE(int(at(r, 7)), 0);
        QCOMPARE(r.mid(24, 4), QByteArray(4, '\x5A')); // 16 servos: the rest neutral
        // Trailer: 1000 ms in bytes 29-31.
        QByteArray trailer(33, '\0');
        // 1000 = 0x03E8, written low byte first.
        trailer[29] = char(0xE8);
        trailer[30] = char(0x03);
        QCOMPARE(recordAt(image, 2).toHex(), trailer.toHex());
        int total = 0;
        QVERIFY(GetHtsTotalTime(image.constData(), image.size(), &total));
        QCOMPARE(total, 1000);
    }

    void firstOfTwoFramesByteExact()
    {
        // Twenty angles of 90, 1000 ms run and total time; frame 1 of 2.
        const QByteArray image = exportHts(project({{{1000, 1000}}, {{1000, 1000}}}, 20));
        QByteArray expected(33, '\0');
        // Each frame record opens with 0xFB, 0xBF and 0x01, then kind 1 for the first frame, a
        // count of 2 and position 1.
        const unsigned char head[] = {0xFB, 0xBF, 0x01, 0x01, 0x02, 0x00, 0x01, 0x00};
        for (int i = 0; i < 8; ++i)
            expected[i] = char(head[i]);
        // Bytes 8 to 27 hold the 20 angles.
        for (int i = 8; i < 28; ++i)
            expected[i] = char(90);
        // The run time is stored in 20 ms units: 1000 / 20 = 50.
        expected[28] = char(50);
        // Bytes 29-30 hold the all time, high byte first: (1000 - 40) / 20 = 48.
        expected[29] = char(0);
        expected[30] = char(48);   // 960 ms after the 40 ms reduction
        // Byte 31 is the low byte of the sum of bytes 2 to 30: 1 + 1 + 2 + 1 + 20 × 90 + 50 + 48 =
        // 1903.
        expected[31] = char(0x6F); // 1903 & 0xFF
        // Byte 32 is the end marker of a frame record.
        expected[32] = char(0xED);
        QCOMPARE(recordAt(image, 1).toHex(), expected.toHex());
        // The second group's single frame is the last in the image, so its kind is 3.
        QCOMPARE(int(at(recordAt(image, 2), 3)), 3);
        QVERIFY(IsHtsDataValid(image.constData(), image.size()));
    }

    void kindsAndPositions()
    {
        const QByteArray image = exportHts(project({{{100, 100}, {100, 100}}, {{100, 100}}}));
        QCOMPARE(image.size(), 5 * 33);
        // Frames of all groups form one sequence: position runs from 1 to 3 across both groups,
        // the count is 3, and kind is 1 for the first frame, 2 for the middle one and 3 for the
        // last.
        for (int i = 1; i <= 3; ++i) {
            const QByteArray r = recordAt(image, i);
            QCOMPARE(int(at(r, 3)), i);
            QCOMPARE(int(at(r, 4)), 3);
            QCOMPARE(int(at(r, 5)), 0);
            QCOMPARE(int(at(r, 6)), i);
            QCOMPARE(int(at(r, 7)), 0);
        }
    }

    void anglesInStoredOrder()
    {
        Frame f;
        f.allTicks = 10;
        f.runTicks = 10;
        f.motors = {{5, 10}, {1, 20}, {7, 300}}; // order and low bytes count, not ids
        Group g;
        g.frames = {f};
        const QByteArray image = exportHts(container(2, {layer(1, layerData({g}))}));
        const QByteArray r = recordAt(image, 1);
        QCOMPARE(int(at(r, 8)), 10);
        QCOMPARE(int(at(r, 9)), 20);
        // 300 does not fit in a byte; only its low byte, 44, is written.
        QCOMPARE(int(at(r, 10)), 300 & 0xFF);
        // Slots past the stored servos are filled with 90.
        QCOMPARE(int(at(r, 11)), 90);
    }

    // Values are in 20 ms units. Totals of 60 ms or more lose 40 ms before the division, so 1000
    // gives 48 and 60 gives 1; below 60 the total is divided as it stands, so 59 gives 2.
    void timeRule_data()
    {
        QTest::addColumn<QList<int>>("totals");   // all time of each frame, ms
        QTest::addColumn<QList<int>>("expected"); // bytes 29-30 as high * 256 + low
        QTest::newRow("1000 ms: 40 ms off") << QList<int>{1000} << QList<int>{48};
        // 50 / 20 is 2 with 10 ms left; the two 10 ms remainders make one unit, which the second
        // frame takes, giving 3.
        QTest::newRow("50 ms kept; remainders add a unit") << QList<int>{50, 50} << QList<int>{2, 3};
        QTest::newRow("0 ms is written as 1") << QList<int>{0} << QList<int>{1};
        QTest::newRow("59 ms kept") << QList<int>{59} << QList<int>{2};
        QTest::newRow("60 ms reduced") << QList<int>{60} << QList<int>{1};
        QTest::newRow("long frame: low byte 0 becomes 1") << QList<int>{5160} << QList<int>{257};
        QTest::newRow("long frame remainder separate") << QList<int>{5170, 70} << QList<int>{257, 1};
        QTest::newRow("carry past 255") << QList<int>{19, 5141} << QList<int>{1, 256};
        // (1310740 - 40) / 20 = 65535, the largest value bytes 29-30 hold.
        QTest::newRow("largest total") << QList<int>{1310740} << QList<int>{65535};
    }
    void timeRule()
    {
        QFETCH(QList<int>, totals);
        QFETCH(QList<int>, expected);
        QVector<std::pair<int, int>> frames;
        for (int t : totals)
            frames.append({0, t});
        QString error;
        const QByteArray image = exportHts(project({frames}), &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));
        for (int i = 0; i < totals.size(); ++i) {
            const QByteArray r = recordAt(image, i + 1);
            QCOMPARE(int(at(r, 29)) * 256 + int(at(r, 30)), expected.at(i));
            // Byte 31 must remain the low byte of the sum of bytes 2 to 30, whatever the times.
            QCOMPARE(int(at(r, 31)), int(SumBytes(r.constData() + 2, 29) & 0xFF));
        }
    }

    void trailerTotal()
    {
        // 14 frames of 5000 ms total 70000 ms = 0x011170, kept in trailer bytes 29 to 31 low byte
        // first; unlike in a frame record, the trailer's byte 32 is 0.
        QVector<std::pair<int, int>> frames(14, {1000, 5000});
        const QByteArray image = exportHts(project({frames}));
        const QByteArray trailer = recordAt(image, 15);
        QCOMPARE(trailer.left(29), QByteArray(29, '\0'));
        QCOMPARE(int(at(trailer, 29)), 0x70);
        QCOMPARE(int(at(trailer, 30)), 0x11);
        QCOMPARE(int(at(trailer, 31)), 0x01);
        QCOMPARE(int(at(trailer, 32)), 0);
        int total = 0;
        QVERIFY(GetHtsTotalTime(image.constData(), image.size(), &total));
        QCOMPARE(total, 70000);
    }

    void exportRefused_data()
    {
        QTest::addColumn<QByteArray>("container");
        QTest::addColumn<QString>("errorPart");
        // A run time fills one byte of 20 ms units, so 5120 ms, which is 256 units, is refused.
        QTest::newRow("run time 5120 ms") << project({{{5120, 6000}}}) << "5120";
        QTest::newRow("6000 ms, named by group and frame")
            << project({{{100, 100}}, {{100, 100}, {100, 100}, {6000, 6000}}})
            << "Group 2 \"g\", frame 3: the run time is 6000 ms; a robot frame file holds run times below 5120 ms.";
        // (1310760 - 40) / 20 = 65536 units, one past what bytes 29-30 hold.
        QTest::newRow("total past 16-bit units") << project({{{0, 1310760}}}) << "1310760";
        QTest::newRow("total carried past 16-bit units") << project({{{0, 5179}, {0, 1310741}}}) << "1310741";
        // 13 frames of 1310740 ms total 17039620 ms, more than the 16777215 that the 3-byte
        // trailer total holds.
        QTest::newRow("file total past 24 bits")
            << project({QVector<std::pair<int, int>>(13, {0, 1310740})}) << "longer";
        QTest::newRow("no frames") << project({{}}) << "no frames";
        QTest::newRow("no groups") << project({}) << "no frames";
        // Cut to 30 bytes, the project's header length field is larger than the data given.
        QTest::newRow("damaged project") << project({{{0, 10}}}).left(30) << "length";
        QTest::newRow("too short") << QByteArray("kvx") << "short";

        // 65536 frames of 84 bytes each (no servo data).
        QByteArray frames;
        // The frame count goes in bytes 4-5 of each record, so 65536 frames are one too many.
        Frame f;
        const QByteArray frame = record(blockData(f));
        for (int i = 0; i < 65536; ++i)
            frames += frame;
        // The group is built by hand so that its frame count field holds 65536; the closing u32(0)
        // is a zero-length text after the frames.
        QByteArray body = u32(1) + f32(0) + f32(0) + textField("g") + u32(65536) + frames + u32(0);
        const QByteArray group = u32(quint32(body.size() + 4)) + body;
        // The 12 covers the layer's length and group count plus the group's record length.
        QTest::newRow("65536 frames") << container(2,
                                                   {layer(1, u32(quint32(12 + group.size())) + u32(1) + record(group))})
                                      << "65535";
    }
    void exportRefused()
    {
        QFETCH(QByteArray, container);
        QFETCH(QString, errorPart);
        QString error;
        // Every refusal gives no image and an error text containing the row's words.
        QVERIFY(exportHts(container, &error).isEmpty());
        QVERIFY2(error.contains(errorPart), qPrintable(error));
    }

    void exportAcceptsLimits()
    {
        QString error;
        // 5119 ms is the longest run time taken: 5119 / 20 leaves 255 units once the remainder is
        // dropped.
        QVERIFY2(!exportHts(project({{{5119, 6000}}}), &error).isEmpty(), qPrintable(error));
        const QByteArray image = exportHts(project({{{5119, 6000}}}));
        QCOMPARE(int(at(recordAt(image, 1), 28)), 255);
    }

    // The version-1 input must stay unchanged, and the frame's run time is taken from its all
    // time: 100 ticks = 1000 ms = 50 units, not the stored 1 tick.
    void oldProjectIsExportedWithoutTouchingIt()
    {
        // Version 1: the run time is taken from the all time, in a copy.
        Frame f;
        f.runTicks = 1;
        f.allTicks = 100;
        f.motors = servos(16, 90);
        Group g;
        g.frames = {f};
        const QByteArray v1 = container(1, {timeLayer(10, 10), layer(1, layerData({g}))});
        const QByteArray before = v1;
        const QByteArray image = exportHts(v1);
        QCOMPARE(v1, before);
        QCOMPARE(int(at(recordAt(image, 1), 28)), 50);
    }

    void imageValidity_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("valid");
        // Four records: the header, two frames and the trailer starting at byte 99.
        const QByteArray good = exportHts(project({{{100, 100}, {200, 200}}}));
        QTest::newRow("exported image") << good << true;
        // Two all-zero records pass: a header, and a trailer with a total of 0.
        QTest::newRow("header and trailer only") << QByteArray(66, '\0') << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not a multiple of 33") << good.left(good.size() - 1) << false;
        QByteArray header = good;
        header[5] = 1;
        QTest::newRow("header byte set") << header << false;
        QByteArray sum = good;
        // Frame 1's checksum at byte 31 is off by one.
        sum[33 + 31] = char(at(sum, 33 + 31) + 1);
        QTest::newRow("checksum wrong") << sum << false;
        QByteArray marker = good;
        // Record 2 is the second frame; its byte 32 must be the 0xED marker.
        marker[66 + 32] = 0;
        QTest::newRow("end marker wrong") << marker << false;
        QByteArray trailer = good;
        // Trailer bytes before the total must be 0.
        trailer[99 + 3] = 1;
        QTest::newRow("trailer byte set") << trailer << false;
    }
    void imageValidity()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, valid);
        // Empty rows pass a null pointer.
        QCOMPARE(IsHtsDataValid(image.isEmpty() ? nullptr : image.constData(), image.size()), valid);
    }

    void findAndParse()
    {
        const QByteArray image = exportHts(project({{{1000, 1000}}}, 16, 77));
        // Frame record 1 is copied after 5 filler bytes and before 3 zeros, 41 bytes in all.
        const QByteArray shifted = QByteArray(5, '\x11') + image.mid(33, 33) + QByteArray(3, '\0');
        const char *found = nullptr;
        QVERIFY(FindHtsFrame(shifted.constData(), shifted.size(), &found));
        QCOMPARE(int(found - shifted.constData()), 5);
        QVERIFY(!FindHtsFrame(shifted.constData(), 37, &found)); // record not wholly inside
        // The first 33 bytes of the image are the zeroed header, so no frame record is found.
        QVERIFY(!FindHtsFrame(image.constData(), 33, &found));

        HtsFrameInfo info;
        // ParseHtsFrame needs a whole 33-byte record.
        QVERIFY(!ParseHtsFrame(found, 32, &info));
        QVERIFY(ParseHtsFrame(found, 33, &info));
        QCOMPARE(info.kind, 3);
        QCOMPARE(info.frameCount, 1);
        QCOMPARE(info.position, 1);
        QCOMPARE(info.runUnits, 50);
        QCOMPARE(info.totalUnits, 50); // 48 + 2
        for (int k = 0; k < 16; ++k) {
            // Angles get ids 1 to 16 in slot order.
            QCOMPARE(info.motors[k].id, k + 1);
            QCOMPARE(info.motors[k].angle, 77);
        }
        QVERIFY(IsHtsFrameValid(found, 33));
        // With 34 as the third argument, the same record is refused.
        QVERIFY(!IsHtsFrameValid(found, 33, 34));
    }

    void totalTimeOfShortData()
    {
        int total = 0;
        QVERIFY(!GetHtsTotalTime(nullptr, 99, &total));
        // On failure the total is set to -1.
        QCOMPARE(total, -1);
        const QByteArray tiny(32, '\0');
        total = 0;
        // 32 bytes are shorter than one record.
        QVERIFY(!GetHtsTotalTime(tiny.constData(), tiny.size(), &total));
        QCOMPARE(total, -1);
    }

    void xmlExport()
    {
        // Three frames over two groups; the trail's total is the sum of the given all times, 1000
        // + 50 + 0 = 1050, while the frames show times decoded from their units.
        const QByteArray image = exportHts(project({{{1000, 1000}, {40, 50}}, {{0, 0}}}, 16, 90));
        const QString path = m_dir->filePath(QStringLiteral("frames.xml"));
        QString error;
        QVERIFY2(ExportHtsToXml(image.constData(), image.size(), path, &error), qPrintable(error));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(text.contains("\n    <frame ")); // indented by 4 spaces
        QDomDocument doc;
        QVERIFY(doc.setContent(text));
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("frame_xml"));
        for (const char *name : {"actionname", "versionname", "actionImagePath", "actionVideoPath"})
            QCOMPARE(root.attribute(QLatin1String(name)), QStringLiteral("NULL"));

        QString angles;
        for (int k = 0; k < 16; ++k)
            angles += (k ? "#" : "") + QStringLiteral("90");
        struct Expected
        {
            int run, all, kind, index;
        };
        // 50 ms is kept (q = 2), decoded 2 + 2 units; 0 ms is written as 1 unit, decoded 1.
        const Expected frames[] = {{1000, 1000, 1, 1}, {40, 80, 2, 2}, {0, 20, 3, 3}};
        const QDomNodeList list = root.elementsByTagName(QStringLiteral("frame"));
        QCOMPARE(list.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QDomElement e = list.at(i).toElement();
            QCOMPARE(e.attribute("xmldata"), angles);
            QCOMPARE(e.attribute("xmlRunTime").toInt(), frames[i].run);
            QCOMPARE(e.attribute("xmlAllRunTime").toInt(), frames[i].all);
            QCOMPARE(e.attribute("xmlFrameStatus").toInt(), frames[i].kind);
            QCOMPARE(e.attribute("xmlFrameIndex").toInt(), frames[i].index);
            QCOMPARE(e.attribute("xmlFrameAll").toInt(), 3);
        }
        const QDomElement trail = root.lastChildElement();
        QCOMPARE(trail.tagName(), QStringLiteral("trail"));
        QCOMPARE(trail.attributes().size(), 1);
        QCOMPARE(trail.attribute("xmlAllRunTime").toInt(), 1050);
    }

    // The same image always gives the same bytes: attributes in one fixed order.
    void xmlExportWritesAFixedAttributeOrder()
    {
        const QByteArray image = exportHts(project({{{100, 100}, {200, 300}}}, 16, 90));
        const QString path = m_dir->filePath(QStringLiteral("ordered.xml"));
        auto readAll = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY(ExportHtsToXml(image.constData(), image.size(), path));
        const QByteArray first = readAll();
        // A second export to the same path must give identical bytes.
        QVERIFY(ExportHtsToXml(image.constData(), image.size(), path));
        QCOMPARE(readAll(), first);

        // Each match yields a tag name and its attribute text; the names found in that text are
        // compared, in order, with the expected list for the tag.
        const QRegularExpression tag(QStringLiteral("<(frame_xml|frame|trail)\\b([^>]*)>"));
        const QRegularExpression attribute(QStringLiteral("(\\w+)=\""));
        const QMap<QString, QStringList> expected{
            {QStringLiteral("frame_xml"), {"actionname", "versionname", "actionImagePath", "actionVideoPath"}},
            {QStringLiteral("frame"),
             {"xmldata", "xmlRunTime", "xmlAllRunTime", "xmlFrameStatus", "xmlFrameIndex", "xmlFrameAll"}},
            {QStringLiteral("trail"), {"xmlAllRunTime"}}};
        int tags = 0;
        auto it = tag.globalMatch(QString::fromUtf8(first));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QStringList names;
            auto at = attribute.globalMatch(m.captured(2));
            while (at.hasNext())
                names << at.next().captured(1);
            QCOMPARE(names, expected.value(m.captured(1)));
            ++tags;
        }
        QCOMPARE(tags, 4); // root, two frames, trail
    }

    void xmlExportRefused_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("emptyPath");
        const QByteArray good = exportHts(project({{{100, 100}}}));
        QTest::newRow("no data") << QByteArray() << false;
        QTest::newRow("not a multiple of 33") << good.left(good.size() - 1) << false;
        QByteArray header = good;
        // Byte 0 of the header must be 0.
        header[0] = 1;
        QTest::newRow("header byte set") << header << false;
        QTest::newRow("empty path") << good << true;
    }
    void xmlExportRefused()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, emptyPath);
        // Each row must fail, set an error and leave the existing file's contents as they were.
        const QString path = m_dir->filePath(QStringLiteral("keep.xml"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("previous");
        }
        QString error;
        QVERIFY(!ExportHtsToXml(image.isEmpty() ? nullptr : image.constData(), image.size(),
                                emptyPath ? QString() : path, &error));
        QVERIFY(!error.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previous"));
    }

    void xmlExportToUnwritablePlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("reason");
        // The expected reason is the C library's text for the error number.
        QTest::newRow("missing folder") << "no/such/folder/x.xml" << QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("folder is a file") << "plain-file/x.xml" << QString::fromLocal8Bit(std::strerror(ENOTDIR));
    }
    void xmlExportToUnwritablePlace()
    {
        QFETCH(QString, place);
        QFETCH(QString, reason);
        {
            // An ordinary file named plain-file, so a path through it fails with ENOTDIR.
            QFile plain(m_dir->filePath("plain-file"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        const QByteArray image = exportHts(project({{{100, 100}}}));
        QString error;
        QVERIFY(!ExportHtsToXml(image.constData(), image.size(), m_dir->filePath(place), &error));
        // The user is told why, after the program's own words.
        QVERIFY2(error.endsWith(QLatin1Char('\n') + reason), qPrintable(error));
        // The export creates no missing folders.
        QVERIFY(!QFileInfo::exists(m_dir->filePath("no")));
    }

    // A done export replaces the file in one step: the old file's permissions
    // stay and no temporary is left beside it.
    void xmlExportReplacesTheFileWhole()
    {
        const QString path = m_dir->filePath(QStringLiteral("replace.xml"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("previous");
        }
        // Only the owner may read and write; after the export, the group and others still may not
        // read.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QByteArray image = exportHts(project({{{100, 100}}}));
        QVERIFY(ExportHtsToXml(image.constData(), image.size(), path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("<?xml"));
        const QFileDevice::Permissions kept = QFile::permissions(path);
        QVERIFY(kept.testFlag(QFileDevice::WriteOwner));
        QVERIFY(!(kept & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        // No hidden file starting with the target's name may be left in the folder.
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral(".replace.xml*")}, QDir::Hidden | QDir::Files),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestHtsExport)
#include "tst_htsexport.moc"
