// The project container "kvx-mirvo" version 2: golden images, round trips,
// the time layer rules and a table of damaged files, each refused as a whole.
#include "ActionBytes.h"
#include "ActionFileContainer.h"
#include "CActionBlockDataManager.h"

#include <QtTest>
#include <limits>
#include <memory>

using namespace actionbytes;

namespace {

// Three motor and angle pairs shared by every frame in this file; motor 3 at 120 is the value
// twoGroupsOfThreeFrames reads back from the last frame of the second group.
const QByteArray kPose = pose({{1, 90}, {2, 45}, {3, 120}});

// Two groups of three frames, built through the data model.
std::unique_ptr<CActionBlockDataManager> twoGroupsOfThree()
{
    auto manager = std::make_unique<CActionBlockDataManager>();
    float start = 0;
    for (int g = 0; g < 2; ++g) {
        auto *group = new CActionBlockGroupManager;
        // The golden bytes carry group IDs 1 and 2, and frame IDs 1 to 3 that are never set here,
        // so the byte comparison requires the model to number groups and frames itself.
        group->SetID(-1);
        group->SetStartTime(start);
        group->SetDescription(g == 0 ? QStringLiteral("Walk") : QStringLiteral("Wave"));
        // Six bytes with no terminating zero, matching the "motion" extra data that
        // twoGroupsOfThreeBytes passes to group().
        group->SetExtBlockData(6, "motion");
        for (int f = 0; f < 3; ++f) {
            auto *frame = new CActionBlockData;
            frame->SetRunTime(20.0f + f);
            frame->SetAllTime(50.0f);
            frame->SetDescription(QStringLiteral("Action"));
            frame->SetExtBlockData(kPose.size(), kPose.constData());
            group->AddLayerBlock(frame);
        }
        // Three frames with an all time of 50 each must give a group span of 150, since the golden
        // image has the groups at 0 to 150 and 150 to 300.
        group->RecalculateTime();
        // Chaining the start times places the second group right after the first, at 150.
        start = group->GetEndTime();
        manager->AddLayerBlock(group);
    }
    return manager;
}

// The same project written field by field.
QByteArray twoGroupsOfThreeBytes()
{
    std::vector<QByteArray> groups;
    const char *names[] = {"Walk", "Wave"};
    for (int g = 0; g < 2; ++g) {
        std::vector<QByteArray> frames;
        for (int f = 0; f < 3; ++f)
            frames.push_back(frame(f + 1, 20.0f + f, 50.0f, QStringLiteral("Action"), kPose));
        groups.push_back(group(g + 1, 150.0f * g, 150.0f * (g + 1), QString::fromLatin1(names[g]), frames, "motion"));
    }
    // The motion layer's data: its length field and group count, then each group behind its own
    // 4-byte record length.
    const QByteArray motion = layer(groups);
    QByteArray out;
    // The total length, left as 0 here and patched once the whole image is built.
    i32(out, 0);
    out.append("kvx-mirvo", 9);
    // After the 4-byte length and the 9-byte magic, the version sits at offset 13 and the layer
    // count (3) at offset 17, so the records begin at 21.
    i32(out, 2);
    // Time record: type 0, length 8, then a time scale of 10 and a cell count of 12.
    i32(out, 3);
    i32(out, 0);
    i32(out, 8);
    i32(out, 10);
    i32(out, 12);
    // Music record: type 4, length 8, and an empty layer (its own length field 8, group count 0),
    // the same 8 bytes as EmptyLayerData.
    i32(out, 4);
    i32(out, 8);
    i32(out, 8);
    i32(out, 0);
    // The motion record begins at offset 21 + 16 + 16 = 53, which the damage and walk tables use
    // as motionRecord.
    i32(out, 1);
    i32(out, motion.size());
    out.append(motion);
    // The length field counts itself, so it equals the whole image size.
    patch(out, 0, out.size());
    return out;
}

QByteArray container(const std::vector<ActionFileLayer> &layers)
{
    QByteArray out;
    // Write's result is ignored; the tests only compare or parse the bytes it leaves.
    ActionFileContainer::Write(layers, &out);
    return out;
}

} // namespace

class TestActionFileContainer : public QObject
{
    Q_OBJECT

private slots:
    void emptyProjectIs69Bytes();
    void twoGroupsOfThreeFrames();
    void writerHandsOutNewBuffer();
    void readHandsOutTheCheckedModels();
    void timeLayerForms_data();
    void timeLayerForms();
    void recordsThatCarryNothing();
    void truncatedAtEveryByteIsRefused();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void recordWalk_data();
    void recordWalk();
};

void TestActionFileContainer::emptyProjectIs69Bytes()
{
    // The 21-byte header with total 0x45, then three 16-byte records: time (scale 10, 10 cells),
    // music and motion, each holding an empty 8-byte layer, giving 21 + 3 × 16 = 69.
    const QByteArray expected = QByteArray::fromHex("45000000"
                                                    "6b76782d6d6972766f"
                                                    "02000000"
                                                    "03000000"
                                                    "00000000"
                                                    "08000000"
                                                    "0a000000"
                                                    "0a000000"
                                                    "04000000"
                                                    "08000000"
                                                    "08000000"
                                                    "00000000"
                                                    "01000000"
                                                    "08000000"
                                                    "08000000"
                                                    "00000000");
    QCOMPARE(expected.size(), 69);
    QCOMPARE(ActionFileContainer::EmptyProject(), expected);

    std::vector<ActionFileLayer> layers;
    QVERIFY(ActionFileContainer::Read(expected.constData(), expected.size(), &layers));
    // Reading keeps the empty music and motion layers, which have data, and returns the layers in
    // file order.
    QCOMPARE(int(layers.size()), 3);
    QCOMPARE(layers[0].nType, 0u);
    TimeLayerValues time;
    QVERIFY(ActionFileContainer::DecodeTimeLayer(layers[0].data.constData(), layers[0].data.size(), &time));
    QCOMPARE(time.nTimeScale, 10);
    QCOMPARE(time.nCellCount, 10);
    QCOMPARE(layers[1].nType, 4u);
    QCOMPARE(layers[2].nType, 1u);
    QCOMPARE(layers[2].data, ActionFileContainer::EmptyLayerData());
    // Writing the layers that were just read reproduces the image byte for byte.
    QCOMPARE(container(layers), expected);
}

void TestActionFileContainer::twoGroupsOfThreeFrames()
{
    auto manager = twoGroupsOfThree();
    // The model's own bytes go in as the motion layer, so this checks that the data model and the
    // hand-built image agree.
    const QByteArray written = container({{0, ActionFileContainer::EncodeTimeLayer(10, 12)},
                                          {4, ActionFileContainer::EmptyLayerData()},
                                          {1, manager->ToBytes()}});
    const QByteArray expected = twoGroupsOfThreeBytes();
    // Hex strings are compared so that a failure shows where the bytes part.
    QCOMPARE(written.toHex(), expected.toHex());

    std::vector<ActionFileLayer> layers;
    QString error;
    QVERIFY2(ActionFileContainer::Read(written.constData(), written.size(), &layers, &error), qPrintable(error));
    QCOMPARE(int(layers.size()), 3);
    CActionBlockDataManager back;
    // The motion layer's bytes are parsed again by a fresh model, not through the model Read hands
    // out.
    QVERIFY(back.SetData(layers[2].data.constData(), layers[2].data.size()));
    QCOMPARE(back.GetCount(), 2);
    QCOMPARE(back.GetAt(1)->GetDescriptionText(), QStringLiteral("Wave"));
    QCOMPARE(back.GetAt(1)->GetActionCount(), 3);
    QCOMPARE(back.GetAt(1)->GetAt(2)->GetMotorAngle(3), 120);
    // A read followed by a write is lossless for a filled project too.
    QCOMPARE(container(layers), written);
}

void TestActionFileContainer::readHandsOutTheCheckedModels()
{
    // Motion and music records come with the data model they were checked
    // with, holding exactly their data; the time record has none.
    auto motion = twoGroupsOfThree();
    CActionBlockDataManager music;
    // One default group makes the music layer non-empty, so it gets a model.
    music.AddLayerBlock(new CActionBlockGroupManager);
    const QByteArray written =
        container({{0, ActionFileContainer::EncodeTimeLayer(10, 12)}, {4, music.ToBytes()}, {1, motion->ToBytes()}});
    std::vector<ActionFileLayer> layers;
    QVERIFY(ActionFileContainer::Read(written.constData(), written.size(), &layers));
    QCOMPARE(int(layers.size()), 3);
    QVERIFY(!layers[0].model);
    for (int i : {1, 2}) {
        QVERIFY(layers[size_t(i)].model);
        // Each model re-serializes to exactly the bytes stored beside it.
        QCOMPARE(layers[size_t(i)].model->ToBytes(), layers[size_t(i)].data);
    }
    QCOMPARE(layers[2].model->GetCount(), 2);

    // A layer taking the model over holds the same groups as one reading the data.
    CActionBlockDataManager taken, read;
    // Taking the groups moves them out, so the source model is left with no groups.
    taken.TakeGroupsFrom(*layers[2].model);
    QVERIFY(read.SetData(layers[2].data.constData(), layers[2].data.size()));
    QCOMPARE(taken.ToBytes(), read.ToBytes());
    QCOMPARE(layers[2].model->GetCount(), 0);
    // Both default groups must get the same ID, so taking the groups over carries the same ID
    // numbering state as parsing the data; the caller owns each returned group.
    std::unique_ptr<CActionBlockGroupManager> fresh(taken.createDefaultGroupMgr());
    std::unique_ptr<CActionBlockGroupManager> freshRead(read.createDefaultGroupMgr());
    QCOMPARE(fresh->GetID(), freshRead->GetID());

    // A reader that only takes the models over gets the same models and no
    // copy of the layers' bytes; the time record keeps its bytes.
    std::vector<ActionFileLayer> modelsOnly;
    // ModelOnly leaves the data empty for layers that have a model; the time record, which has
    // none, still gets its bytes.
    QVERIFY(ActionFileContainer::Read(written.constData(), written.size(), &modelsOnly, nullptr,
                                      ActionFileContainer::LayerBytes::ModelOnly));
    QCOMPARE(int(modelsOnly.size()), 3);
    QCOMPARE(modelsOnly[0].data, ActionFileContainer::EncodeTimeLayer(10, 12));
    QCOMPARE(modelsOnly[1].model->ToBytes(), music.ToBytes());
    QCOMPARE(modelsOnly[2].model->ToBytes(), motion->ToBytes());
    QVERIFY(modelsOnly[1].data.isEmpty() && modelsOnly[2].data.isEmpty());
}

void TestActionFileContainer::writerHandsOutNewBuffer()
{
    char *data = nullptr;
    int length = 0;
    // This Write overload allocates the buffer and hands its ownership to the caller, who frees it
    // with delete[].
    QVERIFY(ActionFileContainer::Write({{0, ActionFileContainer::EncodeTimeLayer(10, 10)}, {1, QByteArray()}}, &data,
                                       &length));
    // A 21-byte header, the 16-byte time record and the 8-byte type and length of the empty motion
    // record.
    QCOMPARE(length, 21 + 16 + 8);
    const QByteArray bytes(data, length);
    delete[] data;
    QCOMPARE(bytes.right(8), QByteArray::fromHex("0100000000000000")); // empty layer: length 0
}

void TestActionFileContainer::timeLayerForms_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("cells");
    // Builds a raw time record from little-endian 32-bit values.
    auto rec = [](std::initializer_list<qint32> values) {
        QByteArray out;
        for (qint32 v : values)
            i32(out, v);
        return out;
    };
    // A 4-byte record holds one value; it is read with scale 20 and a cell count of that value
    // divided by 20 rounded down: 1000 gives 50, and 19 gives 0.
    QTest::newRow("4 bytes: 1000") << rec({1000}) << true << 20 << 50;
    QTest::newRow("4 bytes: 19") << rec({19}) << true << 20 << 0;
    QTest::newRow("8 bytes") << rec({10, 12}) << true << 10 << 12;
    QTest::newRow("12 bytes: the first two values") << rec({10, 12, 99}) << true << 10 << 12;
    // Scales from 1 to 600000 and cell counts from 0 to kMaxCellCount are accepted; each row below
    // steps one bound past its end.
    QTest::newRow("smallest scale") << rec({1, 0}) << true << 1 << 0;
    QTest::newRow("largest scale") << rec({600000, 5}) << true << 600000 << 5;
    QTest::newRow("scale 0") << rec({0, 10}) << false << 0 << 0;
    QTest::newRow("scale negative") << rec({-10, 10}) << false << 0 << 0;
    QTest::newRow("scale too big") << rec({600001, 10}) << false << 0 << 0;
    QTest::newRow("negative cells") << rec({10, -1}) << false << 0 << 0;
    QTest::newRow("too many cells") << rec({10, ActionFileContainer::kMaxCellCount + 1}) << false << 0 << 0;
    QTest::newRow("4 bytes negative") << rec({-20}) << false << 0 << 0;
}

void TestActionFileContainer::timeLayerForms()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, ok);
    QFETCH(int, scale);
    QFETCH(int, cells);
    // An empty motion layer sits beside the time record, so the time record alone decides whether
    // the file is accepted.
    const QByteArray file = container({{0, record}, {1, ActionFileContainer::EmptyLayerData()}});
    // The sentinel layer shows that a refused read leaves the output as it was.
    std::vector<ActionFileLayer> layers{{9, "sentinel"}};
    QString error;
    QCOMPARE(ActionFileContainer::Read(file.constData(), file.size(), &layers, &error), ok);
    if (!ok) {
        QVERIFY(!error.isEmpty());
        // Refusal is all or nothing: no layer is added and the sentinel is kept.
        QCOMPARE(int(layers.size()), 1);
        QCOMPARE(layers[0].nType, 9u);
        return;
    }
    TimeLayerValues values;
    QVERIFY(ActionFileContainer::DecodeTimeLayer(layers[0].data.constData(), layers[0].data.size(), &values));
    QCOMPARE(values.nTimeScale, scale);
    QCOMPARE(values.nCellCount, cells);
}

void TestActionFileContainer::recordsThatCarryNothing()
{
    // Layer count 0: accepted, nothing to load.
    std::vector<ActionFileLayer> layers{{9, "sentinel"}};
    const QByteArray none = container({});
    // A header alone: 4 length bytes, 9 magic bytes, the version and a layer count of 0.
    QCOMPARE(none.size(), 21);
    QVERIFY(ActionFileContainer::Read(none.constData(), none.size(), &layers));
    // A successful read replaces what the vector held, so the sentinel is gone.
    QVERIFY(layers.empty());

    // Empty records, unknown types and time records of 5 to 7 bytes are left
    // out (a longer one is read by its first two values: timeLayerForms).
    const QByteArray file = container({{1, QByteArray()},
                                       {4, QByteArray()},
                                       {7, QByteArray("whatever")},
                                       {0, QByteArray(6, '\x01')},
                                       {0, QByteArray(5, '\x01')},
                                       {0, QByteArray()},
                                       {1, ActionFileContainer::EmptyLayerData()}});
    QString error;
    QVERIFY2(ActionFileContainer::Read(file.constData(), file.size(), &layers, &error), qPrintable(error));
    QCOMPARE(int(layers.size()), 1);
    // The surviving layer is the motion one, type 1.
    QCOMPARE(layers[0].nType, 1u);
}

void TestActionFileContainer::truncatedAtEveryByteIsRefused()
{
    // Every prefix, with the total length field made to agree with it, so the
    // record checks (not only the total length) are what refuses it.
    const QByteArray full = twoGroupsOfThreeBytes();
    for (int n = 0; n < full.size(); ++n) {
        QByteArray cut = full.left(n);
        // Shorter prefixes lack a whole length field, so there is nothing to patch.
        if (n >= 4)
            patch(cut, 0, n);
        std::vector<ActionFileLayer> layers{{9, "sentinel"}};
        QString error;
        QVERIFY2(!ActionFileContainer::Read(cut.constData(), cut.size(), &layers, &error),
                 qPrintable(QStringLiteral("prefix of %1 bytes accepted").arg(n)));
        QVERIFY(!error.isEmpty());
        // No prefix loads even part of a layer.
        QCOMPARE(int(layers.size()), 1);
    }
    // Without the fix-up the length field alone refuses it.
    QVERIFY(!ActionFileContainer::Read(full.constData(), full.size() - 1, nullptr));
}

void TestActionFileContainer::damagedFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = twoGroupsOfThreeBytes();
    // Offsets in the golden image.
    const int motionRecord = 21 + 16 + 16;   // type of the motion record
    // The record's 4-byte type and 4-byte length come before its data.
    const int motionData = motionRecord + 8; // LayerData
    // Skips the layer's length field and group count (8 bytes) and the first group's 4-byte record
    // length.
    const int group1 = motionData + 8 + 4;   // first GroupData
    // The group's fixed 80 bytes, then the first frame's 4-byte record length; "huge frame count"
    // shows the frame count at offset 76 of those 80.
    const int frame1 = group1 + 80 + 4;      // first BlockData
    auto at = [&](int offset, qint32 value) {
        // Each row copies the golden image and overwrites one 32-bit value, so it breaks exactly
        // one rule.
        QByteArray b = good;
        patch(b, offset, value);
        return b;
    };
    auto atFloat = [&](int offset, float value) {
        QByteArray b = good;
        QByteArray f;
        f32(f, value);
        // Floats are written in place of the 4 bytes, so the layout stays the same.
        b.replace(offset, 4, f);
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();

    QTest::newRow("length field one more") << at(0, good.size() + 1);
    QTest::newRow("length field one less") << at(0, good.size() - 1);
    QTest::newRow("wrong magic") << [&] {
        QByteArray b = good;
        // Offset 8 lies inside the magic, which runs from offset 4 to 12.
        b[8] = 'X';
        return b;
    }();
    QTest::newRow("version 1") << at(13, 1);
    QTest::newRow("version 3") << at(13, 3);
    QTest::newRow("huge layer count") << at(17, -1);
    // The count says 4, but the third record already ends at the end of the file.
    QTest::newRow("one layer too many") << at(17, 4);
    QTest::newRow("layer length past the end") << at(motionRecord + 4, good.size());
    QTest::newRow("layer length 0xffffffff") << at(motionRecord + 4, -1);
    // The motion record is the last one, so good.size() - motionData is its exact length; one less
    // leaves a byte outside any record.
    QTest::newRow("layer length one short") << at(motionRecord + 4, good.size() - motionData - 1);
    // The layer's own length field must equal the record length around it; here it is 4 less.
    QTest::newRow("layer data length field differs") << at(motionData, good.size() - motionData - 4);
    QTest::newRow("huge group count") << at(motionData + 4, 0x7fffffff);
    QTest::newRow("negative group count") << at(motionData + 4, -2);
    // The 4-byte record length in front of the first group, set far past the end.
    QTest::newRow("group record past the end") << at(group1 - 4, 0x7ffffff0);
    QTest::newRow("group length field differs") << at(group1, 100);
    QTest::newRow("NaN group start") << atFloat(group1 + 8, nan);
    QTest::newRow("negative group end") << atFloat(group1 + 12, -150.0f);
    QTest::newRow("huge frame count") << at(group1 + 76, 0x7fffffff);
    // The 4-byte record length in front of the first frame.
    QTest::newRow("frame record past the end") << at(frame1 - 4, 0x10000);
    QTest::newRow("frame length field differs") << at(frame1, 80);
    QTest::newRow("NaN run time") << atFloat(frame1 + 8, nan);
    QTest::newRow("negative all time") << atFloat(frame1 + 12, -50.0f);
    QTest::newRow("infinite all time") << atFloat(frame1 + 12, std::numeric_limits<float>::infinity());
    QTest::newRow("extra data past the frame") << at(frame1 + 76, 1000);
    // Offset 21 + 8 is the first value of the time record, the scale, and 21 + 12 is the cell
    // count.
    QTest::newRow("time scale 0") << at(21 + 8, 0);
    QTest::newRow("negative cell count") << at(21 + 12, -5);
    // 10^8 ticks at 100 ms per tick do not fit an int of milliseconds.
    QTest::newRow("action too long for its scale") << [&] {
        // The group end becomes 10^8, and the time scale is raised to 100, so the span becomes
        // 10^10 ms.
        QByteArray b = atFloat(group1 + 12, 1e8f);
        patch(b, 21 + 8, 100);
        return b;
    }();
}

void TestActionFileContainer::damagedFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    std::vector<ActionFileLayer> layers{{9, "sentinel"}};
    QString error;
    QVERIFY(!ActionFileContainer::Read(bytes.constData(), bytes.size(), &layers, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(int(layers.size()), 1);
    // The layer data is still the sentinel, so nothing of the damaged file got into the output.
    QCOMPARE(layers[0].data, QByteArray("sentinel"));
}

// Builds a main without a GUI that runs every private slot; the recordWalk slots defined below
// still run, because main only needs the class declaration.
QTEST_GUILESS_MAIN(TestActionFileContainer)
// The record walk the readers of old containers share: which records it
// visits, in which order, where it stops and why.
void TestActionFileContainer::recordWalk_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The value compared with the record index, not with its type.
    QTest::addColumn<int>("stopAt"); // the visitor refuses this record (-1: none)
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("visited"); // types in visiting order
    // In each row the reported index is that of the last record reached: 2 after a full walk, 3
    // for the fourth header that is absent.
    QTest::addColumn<int>("failed");
    using R = ActionFileContainer::WalkResult;
    const QByteArray good = twoGroupsOfThreeBytes();
    const int motionRecord = 21 + 16 + 16;
    auto at = [&](int offset, qint32 value) {
        QByteArray b = good;
        patch(b, offset, value);
        return b;
    };
    // The walk visits records in file order, time (0), music (4), motion (1).
    QTest::newRow("every record") << good << -1 << int(R::Done) << QList<int>{0, 4, 1} << 2;
    // Index 1 is the music record; the visitor returns false there and the motion record is never
    // visited.
    QTest::newRow("visitor stops at the second") << good << 1 << int(R::Stopped) << QList<int>{0, 4} << 1;
    // Three records are visited, then the walk finds no room for a fourth header.
    QTest::newRow("one record header too many") << at(17, 4) << -1 << int(R::RecordCutOff) << QList<int>{0, 4, 1} << 3;
    // The motion record's length runs past the image, so it is not handed to the visitor; only the
    // two records before it are seen.
    QTest::newRow("body past the end") << at(motionRecord + 4, good.size()) << -1 << int(R::RecordPastEnd)
                                       << QList<int>{0, 4} << 2;
    // A length of 0xffffffff is caught the same way, with no wrap-around letting the record
    // through.
    QTest::newRow("length 0xffffffff") << at(motionRecord + 4, -1) << -1 << int(R::RecordPastEnd) << QList<int>{0, 4}
                                       << 2;
    // A layer count of 0 finishes at once, with nothing visited and the index left at 0.
    QTest::newRow("no records") << at(17, 0) << -1 << int(R::Done) << QList<int>{} << 0;
}

void TestActionFileContainer::recordWalk()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, stopAt);
    QFETCH(int, result);
    QFETCH(QList<int>, visited);
    QFETCH(int, failed);
    QList<int> types;
    // The walk writes the index through this pointer.
    quint32 failedIndex = 0;
    const auto walk = ActionFileContainer::WalkRecords(
        bytes.constData(), bytes.size(),
        [&](const ActionFileContainer::LayerRecord &record) {
            types << int(record.type);
            // The body is where the offset says, inside the image.
            if (record.body != bytes.constData() + record.offset || record.offset + record.length > bytes.size())
                return false;
            // Returning false asks the walk to stop with Stopped.
            return int(record.index) != stopAt;
        },
        &failedIndex);
    QCOMPARE(int(walk), result);
    QCOMPARE(types, visited);
    QCOMPARE(int(failedIndex), failed);
}

#include "tst_actionfilecontainer.moc"
