// Reading version-1 and version-2 containers, the in-place upgrade and the
// refusal of damaged files.
#include "ActionFileParser.h"
#include "ContainerFixture.h"
#include "TestSupport.h"

#include <QtTest>
#include <limits>
#include <memory>

using namespace fixture;

namespace {

// Builds the motion data shared by the parser tests: group "Wave" with a 16-servo frame, a 2-servo
// frame and a frame with no servo data, then a second group with a non-ASCII name and no frames.
// motionFrameOffsets calls this again and searches for its bytes, so both calls must give
// identical bytes.
QVector<Group> sampleGroups()
{
    Frame a;
    a.id = 2;
    a.runTicks = 50;
    a.allTicks = 100;
    a.motors = servos(16, 90);
    Frame b;
    b.id = 3;
    b.runTicks = 10.05f; // 100.5 ms -> 101
    b.allTicks = 20;
    b.motors = {{1, 45}, {2, 135}};
    Frame empty; // a frame without servo data
    empty.id = 4;
    empty.runTicks = 1;
    empty.allTicks = 1;
    Group g;
    g.id = 1;
    g.end = 121;
    g.name = QStringLiteral("Wave");
    g.frames = {a, b, empty};
    Group other;
    other.id = 5;
    other.name = QString::fromUtf8("挥手");
    return {g, other};
}

// A layer of kind 4 whose one group is tagged "music"; version2IsReadUnchanged expects only the
// two motion groups back, so this group must be passed over rather than reported.
QByteArray musicLayer()
{
    Frame music;
    music.id = 1;
    music.allTicks = 300;
    Group g;
    g.name = QStringLiteral("music");
    g.tag = "music";
    g.frames = {music};
    return layer(4, layerData({g}));
}

// Layers come in the order time, music, motion, so the scale of 10 ms per tick is known before the
// motion frames are read: 50 ticks become 500 ms.
QByteArray sampleContainer(quint32 version)
{
    return container(version, {timeLayer(10, 10), musicLayer(), layer(1, layerData(sampleGroups()))});
}

// Offsets of the run and all time fields of every frame in sampleContainer.
QVector<int> motionFrameOffsets(const QByteArray &bytes)
{
    QVector<int> offsets;
    const QByteArray motion = layerData(sampleGroups());
    // The motion layer data is located by searching for its exact bytes, and the first match is
    // taken.
    const int layerStart = bytes.indexOf(motion);
    // Skips the layer data's own length and its group count, 4 bytes each.
    int pos = layerStart + 8;
    for (const Group &g : sampleGroups()) {
        pos += 4; // record length
        // Frames start 80 bytes into a group's data, after the group's fixed fields.
        int fpos = pos + 80;
        for (const Frame &f : g.frames) {
            fpos += 4;
            // The offset marks where the frame block itself begins; version1IsUpgradedInPlace
            // finds the run time 8 bytes in and the all time 12 bytes in.
            offsets << fpos;
            fpos += blockData(f).size();
        }
        // Advancing by the whole group data, not the summed frames, also passes over the bytes
        // that follow the last frame.
        pos += groupData(g).size();
    }
    return offsets;
}

// Rows of refused() whose fault lies in a frame record.
void addRefusedFrameRows()
{
    // Wraps one frame record in a version-2 container with one motion layer and one group named
    // "g" whose lengths all agree, so each row's only fault is the one put into the frame record.
    // The group length counts its own 4 bytes; the layer length adds 8 for its length and group
    // count plus 4 for the group's record length.
    auto withFrame = [](const QByteArray &frameRecord) {
        QByteArray body = u32(1) + f32(0) + f32(0) + textField(QStringLiteral("g")) + u32(1) + frameRecord + u32(6) +
                          QByteArray("motion");
        const QByteArray group = u32(quint32(body.size() + 4)) + body;
        return container(2, {layer(1, u32(quint32(8 + 4 + group.size())) + u32(1) + record(group))});
    };
    Frame f;
    f.motors = servos(16, 90);
    const QByteArray frame = blockData(f);
    QByteArray badFrameSelf = frame;
    // A frame block starts with its own length; here it is 4 short of the real size.
    badFrameSelf.replace(0, 4, u32(quint32(frame.size() - 4)));
    QTest::newRow("frame self length") << withFrame(record(badFrameSelf)) << -1;
    // The record length claims 8 bytes more than the frame holds, reaching past the end of the
    // group.
    QTest::newRow("frame record past the group") << withFrame(u32(quint32(frame.size() + 8)) + frame) << -1;
    QTest::newRow("frame shorter than its fields") << withFrame(record(u32(8) + u32(1))) << -1;
    QByteArray badMotorSelf = frame;
    // The servo data begins 80 bytes into the frame with its own length field; 12 does not match
    // it.
    badMotorSelf.replace(80, 4, u32(12));
    QTest::newRow("servo data self length") << withFrame(record(badMotorSelf)) << -1;
    QByteArray extPastEnd = frame;
    // The servo data length kept 76 bytes into the frame is set to the whole frame size, more than
    // is left after the 80-byte head.
    extPastEnd.replace(76, 4, u32(quint32(frame.size())));
    QTest::newRow("servo data past the frame") << withFrame(record(extPastEnd)) << -1;
    // The frame is cut to its 80-byte head plus one zero field, and its self length is updated, so
    // only the 2-byte servo data length is at fault.
    QByteArray tinyExt = frame.left(80) + u32(0);
    tinyExt.replace(0, 4, u32(quint32(tinyExt.size())));
    tinyExt.replace(76, 4, u32(2));
    QTest::newRow("servo data of 2 bytes") << withFrame(record(tinyExt)) << -1;

    // Frames without servo data carrying the given times in ticks; with no time layer the scale
    // falls back to 10 ms per tick.
    auto withTimes = [&](float run, float all) {
        Frame t;
        t.runTicks = run;
        t.allTicks = all;
        return withFrame(record(blockData(t)));
    };
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("NaN run time") << withTimes(std::numeric_limits<float>::quiet_NaN(), 1) << -1;
    QTest::newRow("infinite all time") << withTimes(1, inf) << -1;
    QTest::newRow("negative run time") << withTimes(-1, 1) << -1;
    QTest::newRow("negative all time") << withTimes(1, -0.5f) << -1;
    // 3.0e38 ticks times 10 ms is 3.0e39, beyond the largest float of about 3.4e38.
    QTest::newRow("time overflowing with the scale") << withTimes(1, 3.0e38f) << -1;
}

} // namespace

// Tests CActionFileParser on containers built by the fixture: the version-2 read, the version-1
// upgrade, the time scale taken from the time layer, the version probe and the refusal of damaged
// input.
class TestActionFileParser : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }

    void version2IsReadUnchanged()
    {
        const QByteArray original = sampleContainer(2);
        QByteArray bytes = original;
        CActionFileParser parser;
        GroupInfoList groups;
        QVERIFY2(parser.Parse(bytes.data(), bytes.size(), groups), qPrintable(parser.ErrorString()));
        // Parse of a version-2 buffer must leave the bytes exactly as they were.
        QCOMPARE(bytes, original);
        QCOMPARE(int(groups.size()), 2);
        QCOMPARE(groups[0].name, QStringLiteral("Wave"));
        QCOMPARE(groups[1].name, QString::fromUtf8("挥手"));
        QCOMPARE(int(groups[1].frames.size()), 0);
        const auto &frames = groups[0].frames;
        QCOMPARE(int(frames.size()), 3);
        // 50 ticks at 10 ms each.
        QCOMPARE(frames[0].runTime, 500.0f);
        QCOMPARE(frames[0].allTime, 1000.0f);
        QCOMPARE(int(frames[0].motors.size()), 16);
        QCOMPARE(frames[1].runTime, 101.0f); // rounded up to a whole millisecond
        QCOMPARE(frames[1].allTime, 200.0f);
        QCOMPARE(int(frames[1].motors.size()), 2);
        QCOMPARE(frames[1].motors[1].id, 2);
        QCOMPARE(frames[1].motors[1].angle, 135);
        // A frame stored without servo data yields an empty motor list rather than a refusal.
        QVERIFY(frames[2].motors.empty());
    }

    void version1IsUpgradedInPlace()
    {
        const QByteArray original = sampleContainer(1);
        QByteArray expected = original;
        // The header keeps the version in bytes 13 to 16; the upgrade writes 2 there.
        expected.replace(13, 4, u32(2));
        // Each frame's run time is overwritten with its all time and nothing else changes, so the
        // size stays the same.
        for (int frame : motionFrameOffsets(original))
            expected.replace(frame + 8, 4, original.mid(frame + 12, 4));

        QByteArray bytes = original;
        CActionFileParser parser;
        QVERIFY2(parser.UpgradeToCurrentVersion(bytes.data(), bytes.size()), qPrintable(parser.ErrorString()));
        QCOMPARE(bytes.size(), original.size());
        QCOMPARE(bytes.toHex(), expected.toHex());
        QCOMPARE(CActionFileParser::GetVersion(bytes.constData(), bytes.size()), 2u);

        // The run time read after the upgrade is the all time.
        QByteArray again = original;
        GroupInfoList groups;
        QVERIFY(CActionFileParser().Parse(again.data(), again.size(), groups));
        // 100 ticks of all time give a run time of 1000 ms, and 20 ticks give 200 ms.
        QCOMPARE(groups[0].frames[0].runTime, 1000.0f);
        QCOMPARE(groups[0].frames[1].runTime, 200.0f);
    }

    // Each row holds one frame of 7 ticks, so the expected all time is 7 times the tick length in
    // ms, e.g. 7 × 3 = 21.
    void timeScale_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<float>("allMs");
        Frame f;
        f.allTicks = 7;
        f.runTicks = 7;
        Group g;
        g.frames = {f};
        const QByteArray motion = layer(1, layerData({g}));
        QTest::newRow("scale 10") << container(2, {timeLayer(10, 10), motion}) << 70.0f;
        QTest::newRow("scale 3") << container(2, {timeLayer(3, 10), motion}) << 21.0f;
        // 7 ticks of 20 ms give 140.
        QTest::newRow("4-byte time layer: 20 ms ticks") << container(2, {layer(0, u32(1000)), motion}) << 140.0f;
        QTest::newRow("no time layer: editor default") << container(2, {motion}) << 70.0f;
        // Rejected scales fall back to the 10 ms default: 7 × 10 = 70.
        QTest::newRow("scale 0 is not taken") << container(2, {timeLayer(0, 10), motion}) << 70.0f;
        QTest::newRow("negative scale is not taken") << container(2, {timeLayer(-5, 10), motion}) << 70.0f;
        // The scale is applied only when the time layer comes before the motion layer; here the
        // frame is read with the default.
        QTest::newRow("time layer after the motion layer") << container(2, {motion, timeLayer(3, 10)}) << 70.0f;
        // As the editor reads them: a longer record's first two values; 5 to 7 bytes carry none.
        QTest::newRow("12-byte time layer: its first values")
            << container(2, {layer(0, u32(3) + u32(10) + u32(99)), motion}) << 21.0f;
        QTest::newRow("6-byte time layer is not taken")
            << container(2, {layer(0, u32(3) + QByteArray(2, '\0')), motion}) << 70.0f;
    }
    void timeScale()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(float, allMs);
        GroupInfoList groups;
        CActionFileParser parser;
        QVERIFY2(parser.Parse(bytes.data(), bytes.size(), groups), qPrintable(parser.ErrorString()));
        QCOMPARE(groups.at(0).frames.at(0).allTime, allMs);
    }

    void getVersion()
    {
        // A null pointer reads as version 0 whatever the length.
        QCOMPARE(CActionFileParser::GetVersion(nullptr, 100), 0u);
        const QByteArray v1 = sampleContainer(1);
        QCOMPARE(CActionFileParser::GetVersion(v1.constData(), v1.size()), 1u);
        QCOMPARE(CActionFileParser::GetVersion(v1.constData(), 20), 0u); // shorter than the header
        const QByteArray v7 = container(7, {});
        // No upper bound is checked: version 7 is returned as stored.
        QCOMPARE(CActionFileParser::GetVersion(v7.constData(), v7.size()), 7u);
    }

    void emptyContainerIsAccepted()
    {
        QByteArray bytes = container(2, {});
        GroupInfoList groups;
        QVERIFY(CActionFileParser().Parse(bytes.data(), bytes.size(), groups));
        QVERIFY(groups.empty());
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length"); // -1: the byte count

        const QByteArray good = sampleContainer(2);
        QTest::newRow("empty") << QByteArray() << -1;
        // The header is 21 bytes; 20 is one short.
        QTest::newRow("shorter than the header") << good.left(20) << -1;
        // 21 bytes pass the header size check, but the length field still holds the full size.
        QTest::newRow("header only, length field says more") << good.left(21) << -1;
        QByteArray longer = good;
        longer.replace(0, 4, u32(quint32(good.size() + 1)));
        QTest::newRow("length field one more") << longer << -1;
        QTest::newRow("length argument one less") << good << good.size() - 1;
        QTest::newRow("negative length") << good << -5;
        QByteArray magic = good;
        // Byte 6 lies in the magic text after the 4-byte length field.
        magic[6] = 'X';
        QTest::newRow("wrong magic") << magic << -1;

        // Bytes 17 to 20 hold the layer count; 3 layers are claimed where none follow.
        QTest::newRow("layer count beyond the data") << container(2, {}).replace(17, 4, u32(3)) << -1;
        QTest::newRow("layer count 0xFFFFFFFF") << container(2, {}).replace(17, 4, u32(0xFFFFFFFF)) << -1;
        // The layer length field, 0x7FFFFFF0 here and 0xFFFFFFFF next, is far larger than the 12
        // bytes that follow the count.
        QTest::newRow("layer length past the end")
            << container(2, {u32(1) + u32(0x7FFFFFF0) + QByteArray(8, '\0')}) << -1;
        QTest::newRow("layer length 0xFFFFFFFF")
            << container(2, {u32(1) + u32(0xFFFFFFFF) + QByteArray(8, '\0')}) << -1;

        const QByteArray motion = layerData(sampleGroups());
        QByteArray badLayerSelf = motion;
        // The motion layer data starts with its own length; one less than the real size is
        // refused.
        badLayerSelf.replace(0, 4, u32(quint32(motion.size() - 1)));
        QTest::newRow("motion layer self length") << container(2, {layer(1, badLayerSelf)}) << -1;
        // 3 bytes cannot hold even the layer's 4-byte length field.
        QTest::newRow("motion layer of 3 bytes") << container(2, {layer(1, QByteArray(3, '\x03'))}) << -1;
        QByteArray manyGroups = motion;
        // Bytes 4 to 7 of the layer data hold the group count.
        manyGroups.replace(4, 4, u32(0x7FFFFFFF));
        QTest::newRow("group count beyond the layer") << container(2, {layer(1, manyGroups)}) << -1;

        Group g = sampleGroups().first();
        QByteArray group = groupData(g);
        QByteArray badGroupSelf = group;
        // A group's data starts with its own length; 4 more than the real size is refused.
        badGroupSelf.replace(0, 4, u32(quint32(group.size() + 4)));
        QTest::newRow("group self length")
            << container(2, {layer(1, u32(quint32(8 + 4 + group.size())) + u32(1) + record(badGroupSelf))}) << -1;
        // The outer record length claims 100 bytes more than the group, past the layer's end.
        QByteArray groupLong = u32(quint32(group.size() + 100)) + group;
        QTest::newRow("group record past the layer")
            << container(2, {layer(1, u32(quint32(8 + groupLong.size())) + u32(1) + groupLong)}) << -1;
        // A 40-byte group whose self length is right but which is too short for the 80 bytes of
        // fields before its frames.
        const QByteArray shortGroup = u32(40) + QByteArray(36, '\0');
        QTest::newRow("group shorter than its fields")
            << container(2, {layer(1, u32(quint32(8 + 4 + shortGroup.size())) + u32(1) + record(shortGroup))}) << -1;
        addRefusedFrameRows();
    }
    // Each row must make Parse fail and set an error text, and UpgradeToCurrentVersion must also
    // refuse the same bytes, tried on a separate copy.
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        if (length == -1)
            length = bytes.size();
        CActionFileParser parser;
        GroupInfoList groups;
        // Empty rows pass a null pointer rather than the array's data pointer.
        QVERIFY(!parser.Parse(bytes.isEmpty() ? nullptr : bytes.data(), length, groups));
        QVERIFY(!parser.ErrorString().isEmpty());
        QByteArray again = bytes;
        QVERIFY(!CActionFileParser().UpgradeToCurrentVersion(again.isEmpty() ? nullptr : again.data(), length));
    }

    void shortBufferIsNotRead()
    {
        // Nothing past the given length may be read: a 20-byte buffer from the
        // heap under ASan must be refused without a field access.
        std::unique_ptr<char[]> small(new char[20]());
        CActionFileParser parser;
        GroupInfoList groups;
        // 20 bytes are one short of the 21-byte header, so Parse fails and GetVersion gives 0.
        QVERIFY(!parser.Parse(small.get(), 20, groups));
        QCOMPARE(CActionFileParser::GetVersion(small.get(), 20), 0u);
    }
};

QTEST_GUILESS_MAIN(TestActionFileParser)
#include "tst_actionfileparser.moc"
