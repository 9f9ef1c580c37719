// Template files ("kvx-template"), the template drag data ("TemplateAction")
// and the copy buffers "GroupCopyData" and "CopyData": golden bytes, round
// trips and damaged input.
#include "ActionBytes.h"
#include "FrameCopyFormat.h"
#include "GroupCopyFormat.h"
#include "TemplateFileFormat.h"

#include <QtTest>
#include <memory>

using namespace actionbytes;

namespace {

// Two motor and angle pairs used by every frame in this file.
const QByteArray kPose = pose({{1, 90}, {2, 45}});

std::unique_ptr<CActionBlockGroupManager> walkGroup()
{
    auto group = std::make_unique<CActionBlockGroupManager>();
    // Unlike the data manager tests, the ID is set here, and the golden bytes expect 3; the frames
    // still get IDs 1 and 2 when they are added.
    group->SetID(3);
    group->SetStartTime(100);
    group->SetDescription(QStringLiteral("walk"));
    group->SetExtBlockData(6, "motion");
    for (int i = 0; i < 2; ++i) {
        auto *frame = new CActionBlockData;
        frame->SetRunTime(20);
        frame->SetAllTime(30);
        frame->SetDescription(QStringLiteral("Action"));
        frame->SetExtBlockData(kPose.size(), kPose.constData());
        group->AddLayerBlock(frame);
    }
    // Two frames of all time 30 from a start of 100 must end at 160, which is the end that
    // walkGroupBytes writes.
    group->RecalculateTime();
    return group;
}

QByteArray walkGroupBytes()
{
    return group(3, 100, 160, QStringLiteral("walk"),
                 {frame(1, 20, 30, QStringLiteral("Action"), kPose), frame(2, 20, 30, QStringLiteral("Action"), kPose)},
                 "motion");
}

} // namespace

class TestCopyFormats : public QObject
{
    Q_OBJECT

private slots:
    void templateFileGolden();
    void templateFileRefusesDamage_data();
    void templateFileRefusesDamage();
    void templateAction();
    void groupCopyGolden();
    void groupCopyIsPastedOnlyIntoItsLayerType();
    void frameCopyGolden();
    void frameCopyRefusesDamage_data();
    void frameCopyRefusesDamage();
};

void TestCopyFormats::templateFileGolden()
{
    const QByteArray groupBytes = walkGroupBytes();
    QByteArray expected;
    // The header is 24 bytes: the total length, the magic length 12, the 12-byte magic and the
    // group's byte count.
    i32(expected, 24 + groupBytes.size());
    i32(expected, 12);
    expected.append("kvx-template", 12);
    i32(expected, groupBytes.size());
    expected.append(groupBytes);

    QCOMPARE(TemplateFileFormat::Encode(*walkGroup()).toHex(), expected.toHex());
    // Encoding raw group bytes gives the same file as encoding the model.
    QCOMPARE(TemplateFileFormat::Encode(groupBytes.constData(), groupBytes.size()), expected);

    QByteArray data;
    QString error;
    QVERIFY2(TemplateFileFormat::Decode(expected.constData(), expected.size(), &data, &error), qPrintable(error));
    QCOMPARE(data, groupBytes);

    // A template with no group is the 24-byte header alone.
    const QByteArray emptyTemplate = TemplateFileFormat::Encode(nullptr, 0);
    QCOMPARE(emptyTemplate.size(), 24);
    // The last argument turns off the check of the group data, which lets the empty group through.
    QVERIFY(TemplateFileFormat::Decode(emptyTemplate.constData(), emptyTemplate.size(), &data, nullptr, false));
    QVERIFY(data.isEmpty());
}

void TestCopyFormats::templateFileRefusesDamage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("checkGroup");
    const QByteArray good = TemplateFileFormat::Encode(*walkGroup());
    auto at = [&](int offset, qint32 value) {
        QByteArray b = good;
        patch(b, offset, value);
        return b;
    };
    QTest::newRow("empty") << QByteArray() << false;
    // One byte short of the 24-byte header.
    QTest::newRow("23 bytes") << good.left(23) << false;
    QTest::newRow("size field differs") << at(0, good.size() + 1) << false;
    QTest::newRow("cut, size field agreeing") << [&] {
        QByteArray b = good.left(good.size() - 1);
        patch(b, 0, b.size());
        return b;
    }() << false;
    // The magic length field at offset 4 must be 12.
    QTest::newRow("magic length 11") << at(4, 11) << false;
    QTest::newRow("wrong magic") << [&] {
        QByteArray b = good;
        // Offset 10 lies inside the magic, which runs from offset 8 to 20.
        b[10] = 'X';
        return b;
    }() << false;
    // Offset 20 is the group's byte count.
    QTest::newRow("group length past the end") << at(20, good.size()) << false;
    QTest::newRow("group length 0xffffffff") << at(20, -1) << false;
    // Offset 76 into the group data is its frame count; 9 where two frames follow. The row asks
    // Decode to check the group, so the header alone does not decide.
    QTest::newRow("group data damaged") << at(24 + 76, 9) << true;
    // The group data shrinks to one byte less than the group's own length field says.
    QTest::newRow("group data shorter than its record") << at(20, good.size() - 25) << true;
}

void TestCopyFormats::templateFileRefusesDamage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, checkGroup);
    QByteArray data("sentinel");
    QString error;
    // A refused decode leaves the output buffer as it was, and the table's checkGroup flag is
    // passed through.
    QVERIFY(!TemplateFileFormat::Decode(bytes.constData(), bytes.size(), &data, &error, checkGroup));
    QVERIFY(!error.isEmpty());
    QCOMPARE(data, QByteArray("sentinel"));
}

void TestCopyFormats::templateAction()
{
    const QByteArray bytes = TemplateFileFormat::EncodeTemplateAction(*walkGroup());
    // The drag data is the bare group bytes, with no template header.
    QCOMPARE(bytes, walkGroupBytes());
    std::unique_ptr<CActionBlockGroupManager> group =
        TemplateFileFormat::DecodeTemplateAction(bytes.constData(), bytes.size());
    QVERIFY(group);
    QCOMPARE(group->GetDescriptionText(), QStringLiteral("walk"));
    QCOMPARE(group->GetActionCount(), 2);

    QString error;
    // One byte cut from the group's record is enough to refuse it.
    QVERIFY(!TemplateFileFormat::DecodeTemplateAction(bytes.constData(), bytes.size() - 1, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!TemplateFileFormat::DecodeTemplateAction(nullptr, 0));
}

void TestCopyFormats::groupCopyGolden()
{
    QByteArray expected;
    // A copied group is its layer type as a 32-bit value, then the group's bytes.
    i32(expected, 1);
    expected.append(walkGroupBytes());
    const QByteArray copy = GroupCopyFormat::Encode(1, *walkGroup());
    QCOMPARE(copy.toHex(), expected.toHex());
    // LayerTypeOf reads only the leading 32-bit value.
    QCOMPARE(GroupCopyFormat::LayerTypeOf(copy), 1);

    std::unique_ptr<CActionBlockGroupManager> group = GroupCopyFormat::Decode(copy, 1);
    QVERIFY(group);
    QCOMPARE(group->ToBytes(), walkGroupBytes());
}

void TestCopyFormats::groupCopyIsPastedOnlyIntoItsLayerType()
{
    const QByteArray music = GroupCopyFormat::Encode(4, *walkGroup());
    QString error;
    // A group copied from a music layer (type 4) is refused by a motion layer (type 1).
    QVERIFY(!GroupCopyFormat::Decode(music, 1, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(GroupCopyFormat::Decode(music, 4));
    // A wanted type of -1 accepts a group from any layer type.
    QVERIFY(GroupCopyFormat::Decode(music, -1));

    QVERIFY(!GroupCopyFormat::Decode(QByteArray(), 1));
    // Fewer than 4 bytes hold no layer type, so -1 is returned.
    QCOMPARE(GroupCopyFormat::LayerTypeOf(QByteArray("ab")), -1);
    // A layer type with no group after it is refused.
    QVERIFY(!GroupCopyFormat::Decode(QByteArray::fromHex("01000000"), 1));
    QVERIFY(!GroupCopyFormat::Decode(music.left(music.size() - 3), 4));
}

void TestCopyFormats::frameCopyGolden()
{
    const std::unique_ptr<CActionBlockGroupManager> group = walkGroup();
    // The null entry is left out and the rest keep their given order, so the count is 2 and frame
    // 2 comes first.
    const QByteArray copy = FrameCopyFormat::EncodeFrames({group->GetAt(1), nullptr, group->GetAt(0)});
    QByteArray expected;
    i32(expected, 2);
    const QByteArray f2 = frame(2, 20, 30, QStringLiteral("Action"), kPose);
    const QByteArray f1 = frame(1, 20, 30, QStringLiteral("Action"), kPose);
    // Each frame is preceded by its 4-byte length.
    i32(expected, f2.size());
    expected.append(f2);
    i32(expected, f1.size());
    expected.append(f1);
    QCOMPARE(copy.toHex(), expected.toHex());

    FrameCopyFormat::Kind kind = FrameCopyFormat::eEmpty;
    std::vector<std::unique_ptr<CActionBlockData>> frames;
    QVERIFY(FrameCopyFormat::Decode(copy, &kind, &frames));
    QCOMPARE(kind, FrameCopyFormat::eFrames);
    QCOMPARE(int(frames.size()), 2);
    QCOMPARE(frames[0]->GetID(), 2);
    QCOMPARE(frames[1]->ToBytes(), f1);

    // Copied cells are a frame count of 0 with nothing after it.
    QCOMPARE(FrameCopyFormat::EncodeCells(), QByteArray::fromHex("00000000"));
    QVERIFY(FrameCopyFormat::Decode(FrameCopyFormat::EncodeCells(), &kind, &frames));
    QCOMPARE(kind, FrameCopyFormat::eCells);
    // A successful decode replaces the vector's contents, so the two frames from before are gone.
    QVERIFY(frames.empty());
    // An empty buffer is accepted and reported as eEmpty.
    QVERIFY(FrameCopyFormat::Decode(QByteArray(), &kind, &frames));
    QCOMPARE(kind, FrameCopyFormat::eEmpty);

    // A record of length 0 is skipped.
    QByteArray withEmpty;
    // The count includes the zero-length record, yet only one frame comes back.
    i32(withEmpty, 2);
    i32(withEmpty, 0);
    i32(withEmpty, f1.size());
    withEmpty.append(f1);
    QVERIFY(FrameCopyFormat::Decode(withEmpty, &kind, &frames));
    QCOMPARE(int(frames.size()), 1);
}

void TestCopyFormats::frameCopyRefusesDamage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const std::unique_ptr<CActionBlockGroupManager> group = walkGroup();
    const QByteArray good = FrameCopyFormat::EncodeFrames({group->GetAt(0), group->GetAt(1)});
    auto at = [&](int offset, qint32 value) {
        QByteArray b = good;
        patch(b, offset, value);
        return b;
    };
    QTest::newRow("3 bytes") << good.left(3);
    QTest::newRow("negative count") << at(0, -1);
    QTest::newRow("count beyond records") << at(0, 3);
    QTest::newRow("huge count") << at(0, 0x7fffffff);
    // A count of 1 while two records follow leaves bytes that belong to no record.
    QTest::newRow("count below records") << at(0, 1);
    QTest::newRow("record past the end") << at(4, good.size());
    QTest::newRow("negative record length") << at(4, -8);
    // Offset 8 is the first frame's own length field, which must match its record length at offset
    // 4.
    QTest::newRow("record length differs from its frame") << at(8, 81);
    QTest::newRow("cut in the last record") << good.left(good.size() - 1);
    // A count of 0 means cells only when nothing follows it.
    QTest::newRow("cell marker with stray bytes") << QByteArray::fromHex("0000000001");
}

void TestCopyFormats::frameCopyRefusesDamage()
{
    QFETCH(QByteArray, bytes);
    // A kind and a frame list that are not what a decode would produce show that a refused decode
    // changes neither.
    FrameCopyFormat::Kind kind = FrameCopyFormat::eCells;
    std::vector<std::unique_ptr<CActionBlockData>> frames;
    frames.push_back(std::make_unique<CActionBlockData>());
    QString error;
    QVERIFY(!FrameCopyFormat::Decode(bytes, &kind, &frames, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(kind, FrameCopyFormat::eCells);
    QCOMPARE(int(frames.size()), 1);
}

QTEST_GUILESS_MAIN(TestCopyFormats)
#include "tst_copyformats.moc"
