// The packed form groups and snapshots keep their records in: it gives back
// every record exactly, is the same for the same record, compares with
// records without unpacking them, and keeps a typical group in less than half
// its bytes.
#include "CActionBlockGroupManager.h"
#include "PackedRecord.h"

#include <QtTest>

namespace {

// Builds a byte array from a list of ints, each cut to one char, so values of 0x80 and over can be
// written as plain numbers.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Sixteen fixed bytes used as the start of most test records; the row named "only the plain part"
// passes it alone as a record.
QByteArray header()
{
    return QByteArray("\x40\x00\x00\x00\x07\x00\x00\x00\x00\x00\x48\x43\x00\x00\x96\x43", 16);
}

// Builds a group of five frames whose poses are mostly small int32 values, so the record has many
// zero bytes. The caller owns the returned group.
CActionBlockGroupManager *typicalGroup()
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(3);
    group->SetDescription(QStringLiteral("wave"));
    for (int f = 0; f < 5; ++f) {
        auto *frame = new CActionBlockData;
        frame->SetRunTime(200);
        frame->SetAllTime(200);
        QByteArray pose;
        // Appends v in native byte order. Each value written here is under 256, so three of its
        // four bytes are zero.
        auto put = [&pose](qint32 v) { pose.append(reinterpret_cast<const char *>(&v), 4); };
        // The first int is the pose's own byte count: 4 + 16 servos × 8 bytes = 132.
        put(4 + 8 * 16);
        for (int servo = 1; servo <= 16; ++servo) {
            put(servo);
            // Frames differ only by f; servo 16 in frame 4 gives 30 + 112 + 4 = 146.
            put(30 + 7 * servo + f);
        }
        frame->SetExtBlockData(pose.size(), pose.constData());
        group->AddLayerBlock(frame);
    }
    group->RecalculateTime();
    return group;
}

} // namespace

class TestPackedRecord : public QObject
{
    Q_OBJECT

private slots:
    void givesBackTheRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        // The rows cover empty and short input, runs of 15 and 16 on either side of sixteen bytes,
        // lone zeros, both endings, high bytes and a real group record.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("shorter than its plain part") << bytes({1, 0, 0, 2, 0});
        QTest::newRow("only the plain part") << header();
        QTest::newRow("zeros after it") << header() + QByteArray(100, '\0');
        QTest::newRow("no zero after it") << header() + QByteArray(100, '\x5a');
        QTest::newRow("runs of exactly 15")
            << header() + QByteArray(15, '\x01') + QByteArray(15, '\0') + QByteArray(15, '\x02');
        QTest::newRow("runs of 16") << header() + QByteArray(16, '\x01') + QByteArray(16, '\0') +
                                           QByteArray(16, '\x02');
        QTest::newRow("lone zeros") << header() + bytes({1, 0, 2, 0, 3, 0, 0, 4, 0});
        QTest::newRow("ending in a zero") << header() + bytes({9, 0});
        QTest::newRow("ending in a byte") << header() + bytes({0, 0, 0, 9});
        QTest::newRow("bytes of 0x80 and more") << header() + bytes({0xff, 0x80, 0, 0xf0, 0x0f});
        QByteArray all;
        // Every seventh byte is zero and the rest are (i × 31) mod 256, e.g. i = 9 gives 23. i =
        // 256 also gives a zero that is not on the seventh-byte pattern.
        for (int i = 0; i < 3000; ++i)
            all.append(char(i % 7 ? (i * 31) % 256 : 0));
        QTest::newRow("mixed, long") << header() + all;
        const std::unique_ptr<CActionBlockGroupManager> group(typicalGroup());
        QTest::newRow("a group") << group->ToBytes();
    }
    void givesBackTheRecord()
    {
        QFETCH(QByteArray, record);
        const QByteArray packed = PackedRecord::Pack(record.constData(), record.size());
        QCOMPARE(PackedRecord::RecordLength(packed), qint64(record.size()));
        QCOMPARE(PackedRecord::Unpack(packed), record);
        // Eight guard bytes of 0x77 past the record show whether UnpackTo writes even one byte
        // beyond the length it reports.
        QByteArray out(record.size() + 8, '\x77');
        char *end = PackedRecord::UnpackTo(packed, out.data());
        QCOMPARE(end - out.data(), qint64(record.size()));
        QCOMPARE(out.left(record.size()), record);
        QCOMPARE(out.mid(record.size()), QByteArray(8, '\x77'));
        // The same record packs to the same bytes; the plain part reads as
        // the record's own.
        const QByteArray copy(record.constData(), record.size());
        // The copy sits at a different address with the same bytes, so an equal result shows
        // packing depends only on the contents.
        QCOMPARE(PackedRecord::Pack(copy.constData(), copy.size()), packed);
        if (record.size() >= PackedRecord::kPlainBytes)
            QCOMPARE(packed.left(PackedRecord::kPlainBytes), record.left(PackedRecord::kPlainBytes));
        // A record compared with its own packed form must match.
        QVERIFY(PackedRecord::SameApartFromTimes(packed, record.constData(), record.size()));
    }

    void comparesApartFromTheTimes_data()
    {
        QTest::addColumn<int>("at"); // the byte changed
        QTest::addColumn<bool>("same");
        QTest::newRow("length field") << 0 << false;
        QTest::newRow("id") << 5 << false;
        QTest::newRow("start time") << 8 << true;
        QTest::newRow("end time") << 15 << true;
        QTest::newRow("first byte after the times") << 16 << false;
        QTest::newRow("inside a run of zeros") << 40 << false;
        QTest::newRow("last byte") << -1 << false;
    }
    void comparesApartFromTheTimes()
    {
        QFETCH(int, at);
        QFETCH(bool, same);
        const std::unique_ptr<CActionBlockGroupManager> group(typicalGroup());
        const QByteArray record = group->ToBytes();
        // Guards the "inside a run of zeros" row: byte 40 must be zero for that change to land
        // inside a run.
        QVERIFY(record.mid(40, 1) == QByteArray(1, '\0'));
        const QByteArray packed = PackedRecord::Pack(record.constData(), record.size());
        QByteArray changed = record;
        // An at of -1 stands for the last byte.
        const int place = at < 0 ? changed.size() - 1 : at;
        // XOR with 0x21 always changes the byte, whatever its value.
        changed[place] = char(changed[place] ^ 0x21);
        QCOMPARE(PackedRecord::SameApartFromTimes(packed, changed.constData(), changed.size()), same);
        // Packed forms compare the same way, byte for byte outside the times.
        const QByteArray other = PackedRecord::Pack(changed.constData(), changed.size());
        // Bytes 8 to 15 are excluded here, so a packed form keeps the times at the same offsets as
        // the record.
        QCOMPARE(other.left(8) == packed.left(8) && other.mid(16) == packed.mid(16), same);
        // A longer or shorter record is never the same.
        QVERIFY(!PackedRecord::SameApartFromTimes(packed, record.constData(), record.size() - 1));
        const QByteArray longer = record + QByteArray(1, '\0');
        QVERIFY(!PackedRecord::SameApartFromTimes(packed, longer.constData(), longer.size()));
    }

    void aTypicalGroupKeepsLessThanHalf()
    {
        const std::unique_ptr<CActionBlockGroupManager> group(typicalGroup());
        const QByteArray record = group->ToBytes();
        // KeptRecord is the packed form the group holds, and Record must still give back the full
        // record.
        QVERIFY2(group->KeptRecord().size() * 2 < record.size(),
                 qPrintable(QStringLiteral("%1 of %2 bytes").arg(group->KeptRecord().size()).arg(record.size())));
        QCOMPARE(group->Record(), record);
    }

    void aDamagedFormNeverWritesPastItsLength()
    {
        // 56 bytes: the sixteen-byte header followed by forty bytes of 0x11.
        const QByteArray record = header() + QByteArray(40, '\x11');
        QByteArray packed = PackedRecord::Pack(record.constData(), record.size());
        // A token claiming more literal bytes than follow, and a length
        // field shorter than the tokens.
        QByteArray cut = packed.left(packed.size() - 3);
        // Even with its tail cut off, Unpack yields as many bytes as the length field gives.
        QCOMPARE(PackedRecord::Unpack(cut).size(), record.size());
        QByteArray shortened = packed;
        // Byte 16 of the packed form is set to 20. The buffer below is only 40 bytes, while the
        // full record is 56, so UnpackTo must stop at 20.
        shortened[16] = char(20);
        QByteArray out(40, '\x77');
        QCOMPARE(PackedRecord::UnpackTo(shortened, out.data()) - out.data(), qint64(20));
        QCOMPARE(out.mid(20), QByteArray(20, '\x77'));
        // A truncated packed form never matches the full record.
        QVERIFY(!PackedRecord::SameApartFromTimes(cut, record.constData(), record.size()));
    }
};

QTEST_GUILESS_MAIN(TestPackedRecord)
#include "tst_packedrecord.moc"
