// The action data model: frames, groups and layers, their byte forms, ids,
// look-ups and selection marks.
#include "ActionBytes.h"
#include "CActionBlockDataManager.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace actionbytes;

namespace {

// Returns a heap frame that the caller owns. The description is always "Action" and the pose
// always holds motors 1 and 2 at 90 and 45. That pose is 4 + 8 * 2 = 20 bytes, so the whole frame
// record is 80 + 20 = 100 bytes.
CActionBlockData *makeFrame(int id, float run, float all)
{
    auto *frame = new CActionBlockData;
    frame->SetID(id);
    frame->SetRunTime(run);
    frame->SetAllTime(all);
    frame->SetDescription(QStringLiteral("Action"));
    const QByteArray p = pose({{1, 90}, {2, 45}});
    frame->SetExtBlockData(p.size(), p.constData());
    return frame;
}

// Frames are added with id -1, so the group numbers them itself as 1, 2, 3 and so on. Each frame's
// run and all times are equal. The group's tag is the 6 bytes "motion".
CActionBlockGroupManager *makeGroup(int id, float start, const std::vector<float> &allTimes)
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(id);
    group->SetStartTime(start);
    group->SetDescription(QStringLiteral("G%1").arg(id));
    group->SetExtBlockData(6, "motion");
    for (float all : allTimes)
        group->AddLayerBlock(makeFrame(-1, all, all));
    // Sets the end time from the start time plus the frames' all times. For example, start 10 with
    // frames {20, 30} gives 60, the end that groupBytesFollowTheLayout expects.
    group->RecalculateTime();
    return group;
}

// The byte form of a group made for the purpose (the group is deleted).
QByteArray bytesOf(CActionBlockGroupManager *group)
{
    // Takes ownership so the group is deleted once its bytes have been copied into the returned
    // array.
    const std::unique_ptr<CActionBlockGroupManager> owned(group);
    return owned->ToBytes();
}

// Two groups: A [0, 100) with frames of 30, 30, 40 ticks; B [100, 250) with 50, 100.
std::unique_ptr<CActionBlockDataManager> twoGroups()
{
    // Group A gets id 1 and ends at 100. Group B gets id 2, starts exactly where A ends and ends
    // at 250. This is why time 100 belongs to B in the lookup rows.
    auto manager = std::make_unique<CActionBlockDataManager>();
    manager->AddLayerBlock(makeGroup(1, 0, {30, 30, 40}));
    manager->AddLayerBlock(makeGroup(2, 100, {50, 100}));
    return manager;
}

} // namespace

// Qt Test runs each private slot as one test. A slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestActionDataModel : public QObject
{
    Q_OBJECT

private slots:
    void frameBytesFollowTheLayout();
    void frameDescriptionHoldsThirtyUnits();
    void frameRefusesBadRecords_data();
    void frameRefusesBadRecords();
    void frameExtraDataIsCopied();
    void motorAngleCountsRealPairs();

    void groupBytesFollowTheLayout();
    void groupReadSkipsEmptyFramesAndToleratesMissingTag();
    void groupRefusesBadRecords_data();
    void groupRefusesBadRecords();
    void groupFrameIdsAreFreshAndNeverReused();
    void groupInsertsAroundIds();
    void groupTimes();
    void groupReadRenumbersDuplicateFrameIds();

    void layerBytesRoundTrip();
    void everyWrittenFormIsTheSame();
    void layerReadIsAllOrNothing();
    void layerGroupsStayInStartOrder();
    void layerGroupIdsAreFreshAndNeverReused();
    void lookupAtTime_data();
    void lookupAtTime();
    void lookupHelpers();
    void selectionMarks();
    void defaultGroupAndNames();
    void cloneIsDeep();
};

void TestActionDataModel::frameBytesFollowTheLayout()
{
    std::unique_ptr<CActionBlockData> frame(makeFrame(7, 20, 50));
    const QByteArray expected = actionbytes::frame(7, 20, 50, QStringLiteral("Action"), pose({{1, 90}, {2, 45}}));
    QCOMPARE(frame->ToBytes(), expected);
    // The header is 80 bytes: length, id, run, all (4 bytes each), a 60-byte name and a 4-byte
    // extra length. The leading length counts itself, so it equals the whole record size.
    QCOMPARE(expected.size(), 80 + 20);

    char *data = nullptr;
    int length = 0;
    // GetData hands out a buffer made with new[]. The caller must free it with delete[], as the
    // next lines do.
    QVERIFY(frame->GetData(&data, length));
    QCOMPARE(QByteArray(data, length), expected);
    delete[] data;

    // Reading the bytes back must restore every field and write the identical bytes again.
    CActionBlockData back;
    QVERIFY(back.SetData(expected.constData(), expected.size()));
    QCOMPARE(back.GetID(), 7);
    QCOMPARE(back.GetRunTime(), 20.0f);
    QCOMPARE(back.GetAllTime(), 50.0f);
    QCOMPARE(back.GetDescriptionText(), QStringLiteral("Action"));
    QCOMPARE(back.ToBytes(), expected);
}

void TestActionDataModel::frameDescriptionHoldsThirtyUnits()
{
    // 26 ASCII letters, three Latin-1 letters and one CJK character. All are in the Basic
    // Multilingual Plane, so each is one UTF-16 unit, 30 in total.
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz\u00e4\u00f6\u00fc\u4e2d");
    QCOMPARE(thirty.size(), 30);
    CActionBlockData frame;
    frame.SetDescription(thirty);
    QCOMPARE(frame.GetDescriptionText(), thirty);
    // The name buffer has room for 31 units, so a full 30-unit name still ends in a zero.
    QCOMPARE(frame.GetDescription()[30], char16_t(0)); // always terminated in memory
    const QByteArray bytes = frame.ToBytes();
    // The name field starts at byte 16, after the length, id, run and all fields.
    QCOMPARE(bytes.mid(16, 60), [&] {
        QByteArray f;
        name60(f, thirty);
        return f;
    }());

    CActionBlockData back;
    QVERIFY(back.SetData(bytes.constData(), bytes.size()));
    QCOMPARE(back.GetDescriptionText(), thirty);

    // Text past 30 units is cut off. An empty QString clears the name completely.
    frame.SetDescription(thirty + QStringLiteral("XYZ"));
    QCOMPARE(frame.GetDescriptionText(), thirty);
    frame.SetDescription(QString());
    QCOMPARE(frame.GetDescriptionText(), QString());
}

void TestActionDataModel::frameRefusesBadRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The good record has a pose of one pair, 12 bytes of extra data, so it is 92 bytes long. Each
    // row below breaks exactly one rule of it.
    const QByteArray good = actionbytes::frame(3, 10, 20, QStringLiteral("x"), pose({{1, 10}}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    QTest::newRow("empty") << QByteArray();
    // One byte short of the 80-byte header.
    QTest::newRow("shorter than header") << good.left(79);
    QByteArray wrongLength = good;
    // The length field must match the byte count exactly: one more and one less are both refused.
    patch(wrongLength, 0, good.size() + 1);
    QTest::newRow("length field too big") << wrongLength;
    patch(wrongLength, 0, good.size() - 1);
    QTest::newRow("length field too small") << wrongLength;
    QByteArray extTooLong = good;
    // Byte 76 is the extra-data length, which follows 16 bytes of fields and the 60-byte name. 13
    // claims one byte more than the 12 bytes present.
    patch(extTooLong, 76, 13);
    QTest::newRow("extra data past the end") << extTooLong;
    QByteArray extNegative = good;
    patch(extNegative, 76, -1);
    QTest::newRow("negative extra length") << extNegative;
    // Times must be finite, not negative and not above the reader's bound, even when the name and
    // extra data are empty.
    QTest::newRow("NaN run time") << actionbytes::frame(3, nan, 20, {}, {});
    QTest::newRow("infinite all time") << actionbytes::frame(3, 10, inf, {}, {});
    QTest::newRow("negative run time") << actionbytes::frame(3, -1, 20, {}, {});
    QTest::newRow("negative all time") << actionbytes::frame(3, 10, -0.5f, {}, {});
    QTest::newRow("time beyond bound") << actionbytes::frame(3, 10, 1e30f, {}, {});
}

void TestActionDataModel::frameRefusesBadRecords()
{
    QFETCH(QByteArray, bytes);
    // The frame starts with known content. A refused read must leave its bytes untouched and fill
    // the error text.
    std::unique_ptr<CActionBlockData> frame(makeFrame(9, 1, 2));
    const QByteArray before = frame->ToBytes();
    QString error;
    QVERIFY(!frame->SetData(bytes.constData(), bytes.size(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(frame->ToBytes(), before);
}

void TestActionDataModel::frameExtraDataIsCopied()
{
    CActionBlockData frame;
    // Deliberately non-null and non-zero, to show that a frame without extra data resets the
    // pointer to nullptr and the length to 0.
    char *data = reinterpret_cast<char *>(0x1);
    int length = 99;
    QVERIFY(!frame.GetExtBlockData(&data, length));
    QVERIFY(data == nullptr);
    QCOMPARE(length, 0);

    char source[] = {1, 2, 3};
    frame.SetExtBlockData(3, source);
    source[0] = 9; // the frame keeps its own copy
    QVERIFY(frame.GetExtBlockData(&data, length));
    QCOMPARE(QByteArray(data, length), QByteArray("\x01\x02\x03", 3));
    data[1] = 7; // and hands out a copy
    QCOMPARE(frame.ExtBlockData(), QByteArray("\x01\x02\x03", 3));
    delete[] data;

    // A zero length clears the extra data even when the source pointer is valid.
    frame.SetExtBlockData(0, source);
    QCOMPARE(frame.GetExtBlockDataLength(), 0);
    QVERIFY(frame.GetExtBlockDataPtr() == nullptr);
}

void TestActionDataModel::motorAngleCountsRealPairs()
{
    CActionBlockData frame;
    QByteArray p = pose({{1, 90}, {2, 45}});
    // Pairs are counted from the bytes actually present, not from the leading field. 20 + 3 = 23
    // bytes leave (23 - 4) / 8 = 2 whole pairs, and the 3 trailing bytes are ignored.
    patch(p, 0, 1000);           // the leading field claims far more pairs
    p.append("\x05\x00\x00", 3); // and a partial pair trails
    frame.SetExtBlockData(p.size(), p.constData());
    QCOMPARE(frame.GetMotorAngle(1), 90);
    QCOMPARE(frame.GetMotorAngle(2), 45);
    // A motor that is absent reads as -1. Setting an absent motor returns false and adds nothing.
    QCOMPARE(frame.GetMotorAngle(3), -1);
    QVERIFY(frame.SetMotorAngle(2, 60));
    QCOMPARE(frame.GetMotorAngle(2), 60);
    QVERIFY(!frame.SetMotorAngle(5, 1));

    // Only the 4-byte count field remains, so no pair exists and every lookup gives -1.
    frame.SetExtBlockData(4, p.constData()); // the length field alone: no pairs
    QCOMPARE(frame.GetMotorAngle(1), -1);
}

void TestActionDataModel::groupBytesFollowTheLayout()
{
    // The frames get ids 1 and 2. The end time is 10 + 20 + 30 = 60.
    std::unique_ptr<CActionBlockGroupManager> group(makeGroup(5, 10, {20, 30}));
    const QByteArray p = pose({{1, 90}, {2, 45}});
    // Group layout: length, id, start, end, 60-byte name, frame count at byte 76, then each frame
    // record behind its size, then the tag length and the tag. The leading length counts itself.
    const QByteArray expected = actionbytes::group(5, 10, 60, QStringLiteral("G5"),
                                                   {actionbytes::frame(1, 20, 20, QStringLiteral("Action"), p),
                                                    actionbytes::frame(2, 30, 30, QStringLiteral("Action"), p)},
                                                   "motion");
    QCOMPARE(group->ToBytes(), expected);

    char *data = nullptr;
    int length = 0;
    QVERIFY(group->GetData(&data, length));
    QCOMPARE(QByteArray(data, length), expected);
    delete[] data;

    CActionBlockGroupManager back;
    QVERIFY(back.SetData(expected.constData(), expected.size()));
    QCOMPARE(back.GetID(), 5);
    QCOMPARE(back.GetActionCount(), 2);
    QCOMPARE(back.ExtBlockData(), QByteArray("motion"));
    QCOMPARE(back.ToBytes(), expected);
}

void TestActionDataModel::groupReadSkipsEmptyFramesAndToleratesMissingTag()
{
    // Frame records of length 0 stand for empty frames.
    QByteArray body;
    // The fields are, in order: id 4, start 0, end 10, name "g" and a count of 3 records. The
    // first and third records have length 0. Nothing follows the frames, so the tag length field
    // is absent altogether.
    i32(body, 4);
    f32(body, 0);
    f32(body, 10);
    name60(body, QStringLiteral("g"));
    i32(body, 3);
    i32(body, 0);
    const QByteArray f = actionbytes::frame(8, 10, 10, {}, {});
    i32(body, f.size());
    body.append(f);
    i32(body, 0);
    QByteArray withoutTag;
    i32(withoutTag, 4 + body.size());
    withoutTag.append(body);

    CActionBlockGroupManager group;
    QVERIFY(group.SetData(withoutTag.constData(), withoutTag.size()));
    // Of the three records only the real frame survives, with its own id 8. The absent tag reads
    // as empty.
    QCOMPARE(group.GetActionCount(), 1);
    QCOMPARE(group.GetAt(0)->GetID(), 8);
    QVERIFY(group.ExtBlockData().isEmpty());
}

void TestActionDataModel::groupRefusesBadRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The frame is 92 bytes. In the group, byte 76 is the frame count, byte 80 the first record's
    // size and byte 84 the frame's own length field.
    const QByteArray f = actionbytes::frame(1, 10, 10, {}, pose({{1, 1}}));
    const QByteArray good = actionbytes::group(4, 0, 10, QStringLiteral("g"), {f}, "motion");

    // One byte short of the 80-byte group header, which is 76 bytes plus the frame count.
    QTest::newRow("short") << good.left(79);
    QByteArray wrong = good;
    patch(wrong, 0, good.size() + 4);
    QTest::newRow("length field differs") << wrong;
    QByteArray moreFrames = good;
    patch(moreFrames, 76, 2);
    QTest::newRow("frame count beyond records") << moreFrames;
    QByteArray hugeCount = good;
    patch(hugeCount, 76, 0x7fffffff);
    QTest::newRow("huge frame count") << hugeCount;
    QByteArray negativeCount = good;
    patch(negativeCount, 76, -1);
    QTest::newRow("negative frame count") << negativeCount;
    QByteArray frameRecordTooLong = good;
    // Written through patchU as an unsigned value, so the record size cannot fit in the remaining
    // bytes.
    patchU(frameRecordTooLong, 80, 0xfffffff0u);
    QTest::newRow("frame record past the end") << frameRecordTooLong;
    QByteArray frameInnerLength = good;
    // The record size still says 92 while the frame inside claims 88, so the two no longer agree.
    patch(frameInnerLength, 84, f.size() - 4);
    QTest::newRow("frame length differs from its record") << frameInnerLength;
    QByteArray tagTooLong = good;
    // The tag length sits 10 bytes from the end, in front of the 6 bytes of "motion". 7 claims one
    // byte more than is there.
    patchU(tagTooLong, tagTooLong.size() - 10, 7);
    QTest::newRow("tag past the end") << tagTooLong;
    QTest::newRow("tag length cut") << [&] {
        // With an empty tag the record ends in a 4-byte zero tag length. Chopping 2 bytes cuts
        // that field in half, and the leading length is patched so that only the cut field is
        // wrong.
        QByteArray g = actionbytes::group(4, 0, 10, {}, {f}, {});
        g.chop(2);
        patch(g, 0, g.size());
        return g;
    }();
    // Group times follow the same rules as frame times: a NaN start and a negative end are
    // refused.
    QTest::newRow("NaN start") << actionbytes::group(4, std::numeric_limits<float>::quiet_NaN(), 10, {}, {f}, {});
    QTest::newRow("negative end") << actionbytes::group(4, 0, -10, {}, {f}, {});
}

void TestActionDataModel::groupRefusesBadRecords()
{
    QFETCH(QByteArray, bytes);
    // A refused read must leave the group's bytes exactly as they were and report an error.
    std::unique_ptr<CActionBlockGroupManager> group(makeGroup(2, 5, {10, 20}));
    const QByteArray before = group->ToBytes();
    QString error;
    QVERIFY(!group->SetData(bytes.constData(), bytes.size(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(group->ToBytes(), before);
}

void TestActionDataModel::groupFrameIdsAreFreshAndNeverReused()
{
    CActionBlockGroupManager group;
    // GetUnUserID is the next id the group would hand out. An empty group starts at 1.
    QCOMPARE(group.GetUnUserID(), 1);
    QVERIFY(group.AddLayerBlock(makeFrame(-1, 1, 1)));
    QVERIFY(group.AddLayerBlock(makeFrame(-1, 1, 1)));
    // Id 1 is already held, so this frame is renumbered to the next fresh id, 3.
    QVERIFY(group.AddLayerBlock(makeFrame(1, 1, 1))); // used: gets a fresh id
    QCOMPARE(group.GetAt(0)->GetID(), 1);
    QCOMPARE(group.GetAt(1)->GetID(), 2);
    QCOMPARE(group.GetAt(2)->GetID(), 3);

    QVERIFY(group.DeleteLayerBlock(3));
    QVERIFY(!group.DeleteLayerBlock(3));
    // Deleting does not lower the counter, so the freed id 3 is never handed out again.
    QCOMPARE(group.GetUnUserID(), 4); // 3 is not handed out again
    // Id 0 is also treated as needing a fresh id, so it becomes 4.
    QVERIFY(group.AddLayerBlock(makeFrame(0, 1, 1)));
    QCOMPARE(group.GetAt(2)->GetID(), 4);
    group.ClearBlockDataList();
    // Clearing the frames keeps the counter at 5.
    QCOMPARE(group.GetUnUserID(), 5);

    // An unused explicit id is kept, and the counter moves past it to 101.
    QVERIFY(group.AddLayerBlock(makeFrame(100, 1, 1))); // an unused id is kept
    QCOMPARE(group.GetAt(0)->GetID(), 100);
    QCOMPARE(group.GetUnUserID(), 101);

    QVERIFY(!group.AddLayerBlock(nullptr));
    // Adding nullptr or a frame the group already holds returns false and leaves the count at 1.
    QVERIFY(!group.AddLayerBlock(group.GetAt(0))); // already held
    QCOMPARE(group.GetActionCount(), 1);
}

void TestActionDataModel::groupInsertsAroundIds()
{
    CActionBlockGroupManager group;
    group.AddLayerBlock(makeFrame(-1, 1, 1));               // 1
    group.AddLayerBlock(makeFrame(-1, 1, 1));               // 2
    // The order grows as 1, 2; then 1, 3, 2; then 4, 1, 3, 2. An unknown id appends after the last
    // frame and prepends before the first, which gives 6, 4, 1, 3, 2, 5.
    QVERIFY(group.InsertAfterId(1, makeFrame(-1, 1, 1)));   // 3 after 1
    QVERIFY(group.InsertBeforeId(1, makeFrame(2, 1, 1)));   // used id -> 4, before 1
    QVERIFY(group.InsertAfterId(99, makeFrame(-1, 1, 1)));  // unknown: at the end -> 5
    QVERIFY(group.InsertBeforeId(99, makeFrame(-1, 1, 1))); // unknown: at the front -> 6
    QVERIFY(!group.InsertAfterId(1, nullptr));
    QList<int> ids;
    for (const CActionBlockData *f : group.GetAllBlockData())
        ids << f->GetID();
    QCOMPARE(ids, (QList<int>{6, 4, 1, 3, 2, 5}));
    QCOMPARE(group.GetIndexByID(3), 3);
    QCOMPARE(group.GetIndexByID(42), -1);
    QVERIFY(group.FindBlockData(42) == nullptr);
    // Six frames means indexes 0 to 5 are valid. Index 6 and negative indexes give nullptr.
    QVERIFY(group.GetAt(6) == nullptr);
    QVERIFY(group.GetAt(-1) == nullptr);
}

void TestActionDataModel::groupTimes()
{
    std::unique_ptr<CActionBlockGroupManager> group(makeGroup(1, 100, {30, 30, 40}));
    // 30 + 30 + 40 = 100 ticks, so a group starting at 100 ends at 200.
    QCOMPARE(group->GetActionAllTimeSum(), 100.0f);
    QCOMPARE(group->GetEndTime(), 200.0f);
    QCOMPARE(group->GetActionStartTimeByIndex(0), 100.0f);
    // A frame starts at the group start plus the all times before it: 100 + 30 + 30 = 160. Index
    // 3, one past the last frame, gives the end. Out-of-range indexes clamp to the end or to the
    // start.
    QCOMPARE(group->GetActionStartTimeByIndex(2), 160.0f);
    QCOMPARE(group->GetActionStartTimeByIndex(3), 200.0f);
    QCOMPARE(group->GetActionStartTimeByIndex(99), 200.0f);
    QCOMPARE(group->GetActionStartTimeByIndex(-5), 100.0f);
    // Moving the start alone is not enough. After RecalculateTime the end is 0 + 100.
    group->SetStartTime(0);
    group->RecalculateTime();
    QCOMPARE(group->GetEndTime(), 100.0f);
}

void TestActionDataModel::groupReadRenumbersDuplicateFrameIds()
{
    // The record ids are 5, 5 and -1. The reader keeps the first 5 and gives the duplicate and the
    // invalid id the next fresh ids, 6 and 7.
    const QByteArray bytes =
        actionbytes::group(1, 0, 30, {},
                           {actionbytes::frame(5, 10, 10, {}, {}), actionbytes::frame(5, 10, 10, {}, {}),
                            actionbytes::frame(-1, 10, 10, {}, {})},
                           "motion");
    CActionBlockGroupManager group;
    QVERIFY(group.SetData(bytes.constData(), bytes.size()));
    QCOMPARE(group.GetAt(0)->GetID(), 5);
    QCOMPARE(group.GetAt(1)->GetID(), 6);
    QCOMPARE(group.GetAt(2)->GetID(), 7);
    QCOMPARE(group.GetUnUserID(), 8);
}

void TestActionDataModel::layerBytesRoundTrip()
{
    auto manager = twoGroups();
    const QByteArray bytes = manager->ToBytes();
    // Layer layout: length, group count, then each group record behind its size.
    QCOMPARE(bytes, layer({manager->GetAt(0)->ToBytes(), manager->GetAt(1)->ToBytes()}));

    CActionBlockDataManager back;
    QVERIFY(back.SetData(bytes.constData(), bytes.size()));
    QCOMPARE(back.GetCount(), 2);
    QCOMPARE(back.ToBytes(), bytes);

    CActionBlockDataManager empty;
    // An empty layer is just the length field 8, covering itself and the count, followed by a
    // count of 0.
    QCOMPARE(empty.ToBytes(), QByteArray::fromHex("0800000000000000"));
    // Null data with length 0 is accepted and empties the layer.
    QVERIFY(back.SetData(nullptr, 0));
    QCOMPARE(back.GetCount(), 0);
}

void TestActionDataModel::everyWrittenFormIsTheSame()
{
    // Frames and groups with and without extra data: the byte array, the
    // new[] buffer, the bytes appended behind others and the size agree.
    auto manager = twoGroups();
    // The group gets an id from the layer when added. Its single default frame gets id 1, zero
    // times, an empty name and no extra data.
    auto *bare = new CActionBlockGroupManager;
    bare->SetStartTime(300);
    // 30 units fill the name field exactly, with no padding left.
    bare->SetDescription(QString(30, QLatin1Char('n')));
    bare->AddLayerBlock(new CActionBlockData);
    manager->AddLayerBlock(bare);
    const QByteArray bytes = manager->ToBytes();
    QCOMPARE(bytes, layer({manager->GetAt(0)->ToBytes(), manager->GetAt(1)->ToBytes(), bare->ToBytes()}));
    // Layers and groups report their size as qint64, while frames report int.
    QCOMPARE(manager->DataLength(), qint64(bytes.size()));
    char *data = nullptr;
    int length = 0;
    QVERIFY(manager->GetData(&data, length));
    QCOMPARE(QByteArray(data, length), bytes);
    delete[] data;

    const QByteArray prefix("abc");
    for (const CActionBlockGroupManager *group : manager->GetAllGroups()) {
        const QByteArray alone = group->ToBytes();
        QCOMPARE(group->DataLength(), qint64(alone.size()));
        QByteArray behind = prefix;
        // AppendData writes behind the bytes already in the array instead of replacing them.
        group->AppendData(behind);
        QCOMPARE(behind, prefix + alone);
        for (const CActionBlockData *frame : group->GetAllBlockData()) {
            const QByteArray frameAlone = frame->ToBytes();
            QCOMPARE(frame->DataLength(), frameAlone.size());
            QByteArray frameBehind = prefix;
            frame->AppendData(frameBehind);
            QCOMPARE(frameBehind, prefix + frameAlone);
        }
    }
    QCOMPARE(bare->ToBytes(), actionbytes::group(bare->GetID(), 300, bare->GetEndTime(), QString(30, QLatin1Char('n')),
                                                 {actionbytes::frame(1, 0, 0, QString(), QByteArray())}, QByteArray()));
}

void TestActionDataModel::layerReadIsAllOrNothing()
{
    auto manager = twoGroups();
    // The selection mark is set so the check below can confirm that a failed read keeps it as
    // well.
    manager->setGroupIDSelected(2);
    const QByteArray before = manager->ToBytes();

    // The second group is damaged: nothing of the first may be taken either.
    const QByteArray g1 = bytesOf(makeGroup(7, 0, {10}));
    // A group with an infinite end and no frames is refused, so the whole layer read fails even
    // though g1 is valid.
    QByteArray g2 = actionbytes::group(8, 10, std::numeric_limits<float>::infinity(), {}, {}, {});
    const QByteArray bad = layer({g1, g2});
    QString error;
    QVERIFY(!manager->SetData(bad.constData(), bad.size(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(manager->ToBytes(), before);
    QCOMPARE(manager->getGroupIDSelectedFirst(), 2);

    QByteArray wrongLength = before;
    patch(wrongLength, 0, before.size() + 1);
    QVERIFY(!manager->SetData(wrongLength.constData(), wrongLength.size()));
    // 7 bytes do not even hold the 8-byte length and count.
    QVERIFY(!manager->SetData(before.constData(), 7));
    // The length is right but the group count is -1.
    QByteArray negative = QByteArray::fromHex("08000000ffffffff");
    QVERIFY(!manager->SetData(negative.constData(), negative.size()));
    QCOMPARE(manager->ToBytes(), before);

    // Zero-length group records are empty groups and are skipped.
    QByteArray withEmpty;
    // A placeholder length, patched once the layer is complete. The count of 2 covers a
    // zero-length record, which is skipped, and g1.
    i32(withEmpty, 0);
    i32(withEmpty, 2);
    i32(withEmpty, 0);
    i32(withEmpty, g1.size());
    withEmpty.append(g1);
    patch(withEmpty, 0, withEmpty.size());
    QVERIFY(manager->SetData(withEmpty.constData(), withEmpty.size()));
    QCOMPARE(manager->GetCount(), 1);
    // A successful read drops every selection mark.
    QVERIFY(manager->getGroupIDSelected().empty());
}

void TestActionDataModel::layerGroupsStayInStartOrder()
{
    CActionBlockDataManager manager;
    // Groups are kept sorted by start time. Group 3 has the same start as group 1 and goes after
    // it, so ties keep their order of addition.
    manager.AddLayerBlock(makeGroup(1, 100, {50}));
    manager.AddLayerBlock(makeGroup(2, 0, {100}));
    manager.AddLayerBlock(makeGroup(3, 100, {10})); // same start: after the earlier one
    manager.AddLayerBlock(makeGroup(4, 300, {10}));
    QList<int> ids;
    for (int i = 0; i < manager.GetCount(); ++i)
        ids << manager.GetAt(i)->GetID();
    QCOMPARE(ids, (QList<int>{2, 1, 3, 4}));

    // A file with groups out of order is read in start order.
    const QByteArray bytes = layer({bytesOf(makeGroup(9, 50, {10})), bytesOf(makeGroup(8, 0, {10}))});
    QVERIFY(manager.SetData(bytes.constData(), bytes.size()));
    QCOMPARE(manager.GetAt(0)->GetID(), 8);
    QCOMPARE(manager.GetAt(1)->GetID(), 9);
}

void TestActionDataModel::layerGroupIdsAreFreshAndNeverReused()
{
    CActionBlockDataManager manager;
    QCOMPARE(manager.GetUnUserID(), 1);
    // Id -1 and the already used id 1 become 1 and 2. The invalid id -7 also gets a fresh id, 3.
    manager.AddLayerBlock(makeGroup(-1, 0, {10}));
    manager.AddLayerBlock(makeGroup(1, 10, {10}));  // used
    manager.AddLayerBlock(makeGroup(-7, 20, {10})); // invalid
    QCOMPARE(manager.GetAt(0)->GetID(), 1);
    QCOMPARE(manager.GetAt(1)->GetID(), 2);
    QCOMPARE(manager.GetAt(2)->GetID(), 3);
    QVERIFY(manager.DeleteLayerBlock(3));
    QCOMPARE(manager.GetUnUserID(), 4);

    // Reading data keeps counting: ids that were handed out are not reused.
    const QByteArray bytes = layer({bytesOf(makeGroup(1, 0, {10})), bytesOf(makeGroup(1, 10, {10}))});
    QVERIFY(manager.SetData(bytes.constData(), bytes.size()));
    QCOMPARE(manager.GetAt(0)->GetID(), 1);
    QCOMPARE(manager.GetAt(1)->GetID(), 4); // duplicate in the file
    QCOMPARE(manager.GetUnUserID(), 5);
    manager.ClearBlockDataList();
    // Clearing the groups keeps the counter at 5.
    QCOMPARE(manager.GetUnUserID(), 5);
}

void TestActionDataModel::lookupAtTime_data()
{
    QTest::addColumn<float>("time");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("offset");
    QTest::newRow("start") << 0.0f << 0 << 0 << 0;
    // The offset is whole ticks into the frame, cut down: 29.5 gives 29. 99.9 lies in A's third
    // frame, which starts at 60, so 39.9 gives 39.
    QTest::newRow("inside first frame") << 29.5f << 0 << 0 << 29;
    QTest::newRow("frame boundary") << 30.0f << 0 << 1 << 0;
    QTest::newRow("last frame of A") << 99.9f << 0 << 2 << 39;
    QTest::newRow("group end starts the next group") << 100.0f << 1 << 0 << 0;
    // B's second frame starts at 150, so 249 gives offset 99. Time 250 is B's end and lies in no
    // group.
    QTest::newRow("last tick") << 249.0f << 1 << 1 << 99;
    QTest::newRow("after the end") << 250.0f << -1 << -1 << 0;
    QTest::newRow("before 0") << -1.0f << -1 << -1 << 0;
}

void TestActionDataModel::lookupAtTime()
{
    QFETCH(float, time);
    QFETCH(int, group);
    QFETCH(int, frame);
    QFETCH(int, offset);
    auto manager = twoGroups();
    // Starts at 7 so the rows show that a miss sets -1, -1 and 0. The return value is true only
    // when a frame is found.
    int g = 7, f = 7, o = 7;
    QCOMPARE(manager->getSelectGroupFrameArrayIndex(time, g, f, o), frame >= 0);
    QCOMPARE(g, group);
    QCOMPARE(f, frame);
    QCOMPARE(o, offset);

    int gp = 7, fp = 7, op = 7;
    // The pointer overload must fill the same three values as the reference overload.
    manager->getSelectGroupFrameArrayIndex(time, &gp, &fp, &op);
    QCOMPARE(gp, group);
    QCOMPARE(fp, frame);
    QCOMPARE(op, offset);

    int groupId = 7, frameId = 7, third = 7;
    // Gives the ids of the group and frame that the index lookup finds, or -1 on a miss. The third
    // output is not checked.
    manager->getSelectGroupFrameID(time, groupId, frameId, third);
    QCOMPARE(groupId, group < 0 ? -1 : manager->GetAt(group)->GetID());
    QCOMPARE(frameId, frame < 0 ? -1 : manager->GetAt(group)->GetAt(frame)->GetID());
}

void TestActionDataModel::lookupHelpers()
{
    auto manager = twoGroups();
    CActionBlockGroupManager *a = manager->GetAt(0);
    CActionBlockGroupManager *b = manager->GetAt(1);

    // Traced on A [0, 100) and B [100, 250): times 0 and 99 give 0, 100 gives 1, and 250 gives 2,
    // the group count, which EndIndex also returns.
    QCOMPARE(manager->FirstGroupIndex(0), 0);
    QCOMPARE(manager->FirstGroupIndex(99), 0);
    QCOMPARE(manager->FirstGroupIndex(100), 1);
    QCOMPARE(manager->FirstGroupIndex(250), 2);
    QCOMPARE(manager->EndIndex(), 2);

    // Found by group id 2 and the frame's id. B starts at 100 and its first frame lasts 50, so the
    // result is 150. An unknown group or frame gives -1 or less.
    QCOMPARE(manager->getActionFrameStartTime(2, b->GetAt(1)->GetID()), 150.0f);
    QVERIFY(manager->getActionFrameStartTime(2, 99) <= -1.0f);
    QVERIFY(manager->getActionFrameStartTime(99, 1) <= -1.0f);

    QCOMPARE(manager->GetIndexByID(2), 1);
    QCOMPARE(manager->GetIndexByID(3), -1);
    QCOMPARE(manager->getIndex(b), 1);
    QCOMPARE(manager->getIndex(nullptr), -1);
    QVERIFY(manager->FindBlockData(1) == a);
    QVERIFY(manager->FindBlockData(5) == nullptr);
    QVERIFY(manager->GetFinalBlockData() == b);
    QVERIFY(manager->getNextActionBlockGroupManager(a) == b);
    QVERIFY(manager->getNextActionBlockGroupManager(b) == nullptr);
    QVERIFY(manager->GetAt(2) == nullptr);

    // Moves the group and every group after it by the same amount: A to 10, and B to 110 with its
    // end at 260.
    QVERIFY(manager->MoveGroup(a, 10));
    QCOMPARE(a->GetStartTime(), 10.0f);
    QCOMPARE(b->GetStartTime(), 110.0f);
    QCOMPARE(b->GetEndTime(), 260.0f);
    // Moving B by -10 leaves A, which comes before B, where it is. A group the layer does not hold
    // is refused.
    QVERIFY(manager->MoveGroup(b, -10));
    QCOMPARE(a->GetStartTime(), 10.0f);
    QCOMPARE(b->GetStartTime(), 100.0f);
    CActionBlockGroupManager stranger;
    QVERIFY(!manager->MoveGroup(&stranger, 1));
}

void TestActionDataModel::selectionMarks()
{
    auto manager = twoGroups();
    // With no marks the first mark reads as -1. Marks keep the order they were set in, and setting
    // one twice stores it once.
    QCOMPARE(manager->getGroupIDSelectedFirst(), -1);
    manager->setGroupIDSelected(2, true);
    manager->setGroupIDSelected(1, true);
    manager->setGroupIDSelected(2, true); // kept once
    QCOMPARE(manager->getGroupIDSelected(), (std::vector<int>{2, 1}));
    QCOMPARE(manager->getGroupIDSelectedFirst(), 2);
    manager->setGroupIDSelected(2, false);
    QCOMPARE(manager->getGroupIDSelected(), (std::vector<int>{1}));
    // Without the flag the call sets the mark. Deleting group 1 removes its mark along with the
    // group.
    manager->setGroupIDSelected(2);
    QVERIFY(manager->DeleteLayerBlock(1)); // deleting a group drops its mark
    QCOMPARE(manager->getGroupIDSelected(), (std::vector<int>{2}));
    manager->clearAllGroupIDSelect();
    QVERIFY(manager->getGroupIDSelected().empty());
}

void TestActionDataModel::defaultGroupAndNames()
{
    auto manager = twoGroups();
    // The groups are named G1 and G2, so the first unused default name is Group1.
    QCOMPARE(manager->GetUnUseDescription(), QStringLiteral("Group1"));
    // The new group already has the next fresh id, 3, and the "motion" tag, but it is not in the
    // layer. The caller owns it until it is added.
    std::unique_ptr<CActionBlockGroupManager> g(manager->createDefaultGroupMgr());
    QCOMPARE(g->GetID(), 3);
    QCOMPARE(g->GetDescriptionText(), QStringLiteral("Group1"));
    QCOMPARE(g->ExtBlockData(), QByteArray("motion"));
    QCOMPARE(manager->GetCount(), 2); // not added
    QVERIFY(manager->AddLayerBlock(g.release()));
    QCOMPARE(manager->GetUnUseDescription(), QStringLiteral("Group2"));
}

void TestActionDataModel::cloneIsDeep()
{
    auto manager = twoGroups();
    manager->setGroupIDSelected(1);
    // The copy also takes over the selection marks and the id counter.
    std::unique_ptr<CActionBlockDataManager> copy(manager->cloneData());
    QCOMPARE(copy->ToBytes(), manager->ToBytes());
    QCOMPARE(copy->getGroupIDSelected(), manager->getGroupIDSelected());
    QVERIFY(copy->GetAt(0) != manager->GetAt(0));
    QVERIFY(copy->GetAt(0)->GetAt(0) != manager->GetAt(0)->GetAt(0));
    // The copy's frames are separate objects, so changing one leaves the original frame at 30.
    copy->GetAt(0)->GetAt(0)->SetAllTime(99);
    QCOMPARE(manager->GetAt(0)->GetAt(0)->GetAllTime(), 30.0f);
    QCOMPARE(copy->GetUnUserID(), manager->GetUnUserID());
}

// Runs the tests without a GUI application. The moc include is required because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestActionDataModel)
#include "tst_actiondatamodel.moc"
