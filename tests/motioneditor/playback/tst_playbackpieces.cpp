// Pieces a played frame is cut into, their poses, the motor data buffer they
// carry, and the counter that moves the cursor.
#include "CNumAutoChange.h"
#include "FakePlayClock.h"
#include "FakeRobot3DView.h"
#include "MotorDataBuffer.h"
#include "PlaybackPieces.h"

#include <QMutex>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace playback;
using mirvo::test::FakeRobot3DView;

// Registers std::vector<qint64> with the meta-type system, so splitLengths_data can use it as a
// QTest column and splitLengths can QFETCH it. QCOMPARE then compares the vectors element by
// element.
Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

// Reads one servo's angle from an encoded pose. The angle starts at -1 and FindAngle's bool result
// is not checked, so callers simply compare the returned angle with the one they expect.
int AngleOf(const QByteArray &pose, int id)
{
    int angle = -1;
    MotorDataBuffer::FindAngle(pose.constData(), pose.size(), id, &angle);
    return angle;
}

// Builds a frame whose times are in ticks, not ms. runTime is the movement and allTime is the
// movement plus the pause after it, so the pause is their difference: 1500 - 1200 = 300 ticks in
// longFramePiecesAreInterpolated.
PlayFrameData Frame(float runTicks, float allTicks, const QByteArray &pose)
{
    PlayFrameData frame;
    frame.runTime = runTicks;
    frame.allTime = allTicks;
    frame.pose = pose;
    return frame;
}

} // namespace

// Each private slot is a QtTest case, run in declaration order. A slot ending in _data supplies
// the rows for the slot of the same name without that suffix.
class TestPlaybackPieces : public QObject
{
    Q_OBJECT
private slots:
    void bufferPairCountComesFromRealLength_data();
    void bufferPairCountComesFromRealLength();
    void bufferRoundTrip();
    void splitLengths_data();
    void splitLengths();
    void splitIsBounded();
    void ceilMs_data();
    void ceilMs();
    void interpolation_data();
    void interpolation();
    void interpolationMatchesServoIds();
    void interpolationWithoutMotorCountMovesEveryServo();
    void longFramePiecesAreInterpolated();
    void longFrameFromAnOffset();
    void shortFrameIsOnePiece();
    void frameWithoutPoseGivesNothing();
    void singleFramePiecesUseWholeTicks();
    void clockCountsToTheMaximumOnce();
    void clockRefusesBadRanges();
    void clockStopEndsReports();
    void clockKeepsToItsPlayClock();
};

// Every row fits a 4-byte length field followed by 8 bytes per pair, with the count taken from the
// real length alone. 132 bytes give (132 - 4) / 8 = 16 pairs whatever the field says, 15 bytes
// give 1 pair with 3 bytes left over, and a field of 100000 over 12 bytes still gives only 1.
void TestPlaybackPieces::bufferPairCountComesFromRealLength_data()
{
    QTest::addColumn<int>("declared");
    QTest::addColumn<int>("realLength");
    QTest::addColumn<int>("pairs");
    QTest::newRow("consistent") << 132 << 132 << 16;
    QTest::newRow("field claims more") << 100000 << 12 << 1;
    QTest::newRow("field claims less") << 12 << 132 << 16;
    QTest::newRow("negative field") << -8 << 20 << 2;
    QTest::newRow("trailing bytes ignored") << 15 << 15 << 1;
    QTest::newRow("length field only") << 4 << 4 << 0;
    QTest::newRow("shorter than the field") << 4 << 3 << 0;
}

void TestPlaybackPieces::bufferPairCountComesFromRealLength()
{
    QFETCH(int, declared);
    QFETCH(int, realLength);
    QFETCH(int, pairs);
    // The buffer is zero-filled and the length field is written only when there is room for it. So
    // the 3-byte row has no field at all and must still count as 0 pairs.
    QByteArray bytes(realLength, '\0');
    if (realLength >= 4)
        qToLittleEndian<qint32>(declared, bytes.data());
    QCOMPARE(MotorDataBuffer::PairCount(bytes.constData(), bytes.size()), pairs);
    QCOMPARE(int(MotorDataBuffer::Decode(bytes.constData(), bytes.size()).size()), pairs);
    // Index pairs is one past the last pair, so both the read and the write must refuse it. For
    // the rows with 0 pairs that index is 0.
    QVERIFY(!MotorDataBuffer::ReadPair(bytes.constData(), bytes.size(), pairs, nullptr));
    QVERIFY(!MotorDataBuffer::WriteAngleAt(bytes.data(), bytes.size(), pairs, 1));
    // A null buffer counts as empty, even with a length that would otherwise mean 16 pairs.
    QCOMPARE(MotorDataBuffer::PairCount(nullptr, 132), 0);
}

void TestPlaybackPieces::bufferRoundTrip()
{
    // MakePose calls the lambda for each servo id, so ids 1..16 get angles 101..116. 16 pairs of 8
    // bytes plus the 4-byte field make the 132 bytes checked next.
    const QByteArray pose = FakeRobot3DView::MakePose([](int id) { return 100 + id; });
    QCOMPARE(pose.size(), 132);
    // The declared length counts the whole buffer, including the field's own 4 bytes.
    QCOMPARE(MotorDataBuffer::DeclaredLength(pose.constData(), pose.size()), 132);
    const auto pairs = MotorDataBuffer::Decode(pose.constData(), pose.size());
    QCOMPARE(int(pairs.size()), 16);
    QCOMPARE(pairs.front().id, 1);
    QCOMPARE(pairs.back().angle, 116);
    // Encoding the decoded pairs must reproduce the input byte for byte, length field included.
    QCOMPARE(MotorDataBuffer::Encode(pairs), pose);

    int length = 0;
    // EncodeNew hands back a new[] buffer and reports its size through length; the test frees it
    // with delete[].
    char *copy = MotorDataBuffer::EncodeNew(pairs, &length);
    QCOMPARE(QByteArray(copy, length), pose);
    delete[] copy;

    int angle = 0;
    QVERIFY(MotorDataBuffer::FindAngle(pose.constData(), pose.size(), 7, &angle));
    QCOMPARE(angle, 107);
    // Servo 17 is outside the pose's ids 1..16, so FindAngle reports failure and IndexOf gives -1.
    QVERIFY(!MotorDataBuffer::FindAngle(pose.constData(), pose.size(), 17, &angle));
    QCOMPARE(MotorDataBuffer::IndexOf(pose.constData(), pose.size(), 17), -1);
}

// The expected lengths follow one rule. While more than 10000 ms remain, a 5000 ms piece is cut
// off; a remainder above 5000 ms is halved, with the odd millisecond on the second half; a
// remainder of at most 5000 ms is one piece. So 16001 gives 5000 and 5000, then 6001 halved into
// 3000 and 3001. Zero and negative totals give no pieces.
void TestPlaybackPieces::splitLengths_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<std::vector<qint64>>("lengths");
    QTest::newRow("12000") << qint64(12000) << std::vector<qint64>{5000, 3500, 3500};
    QTest::newRow("10000") << qint64(10000) << std::vector<qint64>{5000, 5000};
    QTest::newRow("7000") << qint64(7000) << std::vector<qint64>{3500, 3500};
    QTest::newRow("5000") << qint64(5000) << std::vector<qint64>{5000};
    QTest::newRow("5001") << qint64(5001) << std::vector<qint64>{2500, 2501};
    QTest::newRow("16001") << qint64(16001) << std::vector<qint64>{5000, 5000, 3000, 3001};
    QTest::newRow("1") << qint64(1) << std::vector<qint64>{1};
    QTest::newRow("0") << qint64(0) << std::vector<qint64>{};
    QTest::newRow("negative") << qint64(-5) << std::vector<qint64>{};
}

void TestPlaybackPieces::splitLengths()
{
    QFETCH(qint64, total);
    QFETCH(std::vector<qint64>, lengths);
    QCOMPARE(playback::splitLengths(total), lengths);
}

void TestPlaybackPieces::splitIsBounded()
{
    // kMaxFrameMs is split into exactly kMaxPiecesPerFrame positive pieces that add back up to it,
    // so the piece limit loses no time.
    const qint64 total = qint64(kMaxFrameMs);
    const std::vector<qint64> lengths = playback::splitLengths(total);
    QCOMPARE(int(lengths.size()), kMaxPiecesPerFrame);
    qint64 sum = 0;
    for (qint64 length : lengths) {
        QVERIFY(length > 0);
        sum += length;
    }
    QCOMPARE(sum, total);
    // Right at the bound the 5000 ms rule still holds.
    QCOMPARE(int(playback::splitLengths(kPieceMs * kMaxPiecesPerFrame).size()), kMaxPiecesPerFrame);
    QCOMPARE(playback::splitLengths(kPieceMs * kMaxPiecesPerFrame).front(), kPieceMs);

    // A frame of absurd length from the data is cut off, not overflowed.
    PlayFrameData huge =
        Frame(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), FakeRobot3DView::UniformPose(10));
    const auto pieces = buildFramePieces(Frame(0, 0, FakeRobot3DView::UniformPose(0)), huge, 0, 600000, 16);
    QCOMPARE(int(pieces.size()), kMaxPiecesPerFrame);
    QCOMPARE(AngleOf(pieces.back().pose, 1), 10);
}

// ceilMs rounds up to whole ms but absorbs float noise. double(0.1f) is slightly above 0.1, so
// times 10 gives a little more than 1.0, which a plain ceil would turn into 2; the expected 1
// shows the noise is dropped. Negative, NaN and infinite inputs give 0, and huge ones are clamped
// to kMaxFrameMs.
void TestPlaybackPieces::ceilMs_data()
{
    QTest::addColumn<double>("ms");
    QTest::addColumn<double>("expected");
    QTest::newRow("whole") << 3500.0 << 3500.0;
    QTest::newRow("fraction") << 20.5 << 21.0;
    QTest::newRow("float noise of 0.1 tick x 10") << double(0.1f) * 10.0 << 1.0;
    QTest::newRow("negative") << -5.0 << 0.0;
    QTest::newRow("nan") << std::nan("") << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("too long") << 1e15 << kMaxFrameMs;
}

void TestPlaybackPieces::ceilMs()
{
    QFETCH(double, ms);
    QFETCH(double, expected);
    QCOMPARE(playback::ceilMs(ms), expected);
}

// Every row fits from + (to - from) × fraction, rounded half up after clamping fraction to 0..1.
// So 90.33 gives 90, 90.67 gives 91, 100 - 10 × 0.25 = 97.5 gives 98, and 1.7 is held at 1 so the
// result stops at 120.
void TestPlaybackPieces::interpolation_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("expected");
    QTest::newRow("halfway 90..100") << 90 << 100 << 0.5 << 95;
    QTest::newRow("a third 90..91") << 90 << 91 << 1.0 / 3.0 << 90;
    QTest::newRow("two thirds 90..91") << 90 << 91 << 2.0 / 3.0 << 91;
    QTest::newRow("downwards") << 100 << 90 << 0.25 << 98; // 97.5 + 0.5
    QTest::newRow("start") << 0 << 120 << 0.0 << 0;
    QTest::newRow("end") << 0 << 120 << 1.0 << 120;
    QTest::newRow("beyond the end") << 0 << 120 << 1.7 << 120;
    QTest::newRow("before the start") << 0 << 120 << -0.5 << 0;
}

void TestPlaybackPieces::interpolation()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, fraction);
    QFETCH(int, expected);
    const QByteArray pose =
        interpolatePose(FakeRobot3DView::UniformPose(from), FakeRobot3DView::UniformPose(to), fraction, 16);
    // Interpolating two uniform 16-servo poses yields a full 132-byte pose with every servo at the
    // same angle.
    QCOMPARE(pose.size(), 132);
    for (int id = 1; id <= 16; ++id)
        QCOMPARE(AngleOf(pose, id), expected);
}

void TestPlaybackPieces::interpolationMatchesServoIds()
{
    // The start pose lists its servos in another order and lacks servo 3;
    // the target lacks servo 5. Each servo moves by its own id.
    std::vector<__stMotorInfo> startPairs;
    for (int id : {2, 1, 4, 5, 6})
        startPairs.push_back({id, 10 * id});
    std::vector<__stMotorInfo> targetPairs;
    for (int id : {1, 2, 3, 4, 6})
        targetPairs.push_back({id, 10 * id + 100});
    const QByteArray pose =
        interpolatePose(MotorDataBuffer::Encode(startPairs), MotorDataBuffer::Encode(targetPairs), 0.5, 6);
    const auto pairs = MotorDataBuffer::Decode(pose.constData(), pose.size());
    // The result keeps the start pose's servos in the start pose's order. Servo 3, present only in
    // the target, is not added, so five pairs come back with servo 2 first.
    QCOMPARE(int(pairs.size()), 5);
    QCOMPARE(pairs[0].id, 2);
    QCOMPARE(pairs[0].angle, 70);  // 20 -> 120
    QCOMPARE(pairs[1].angle, 60);  // 10 -> 110
    QCOMPARE(pairs[2].angle, 90);  // 40 -> 140
    QCOMPARE(pairs[3].angle, 50);  // no target: stays
    QCOMPARE(pairs[4].angle, 110); // 60 -> 160
}

void TestPlaybackPieces::interpolationWithoutMotorCountMovesEveryServo()
{
    // No motor file (servo count 0): the pieces still reach the frame's pose.
    const QByteArray pose = interpolatePose(FakeRobot3DView::UniformPose(0), FakeRobot3DView::UniformPose(100), 1.0, 0);
    for (int id = 1; id <= 16; ++id)
        QCOMPARE(AngleOf(pose, id), 100);
    // A servo count smaller than the pose leaves the others where they were.
    const QByteArray partial =
        interpolatePose(FakeRobot3DView::UniformPose(0), FakeRobot3DView::UniformPose(100), 1.0, 8);
    // Servo 8 is the last one within the count of 8 and moves all the way; servo 9 keeps its start
    // angle 0.
    QCOMPARE(AngleOf(partial, 8), 100);
    QCOMPARE(AngleOf(partial, 9), 0);
}

void TestPlaybackPieces::longFramePiecesAreInterpolated()
{
    // 1200 ticks x 10 ms = 12000 ms, 300 ticks of pause after the movement.
    const PlayFrameData prev = Frame(0, 0, FakeRobot3DView::UniformPose(0));
    const PlayFrameData frame = Frame(1200, 1500, FakeRobot3DView::UniformPose(120));
    const auto pieces = buildFramePieces(prev, frame, 0, 10, 16);
    QCOMPARE(int(pieces.size()), 3);
    const double runs[] = {5000, 3500, 3500};
    // The pause of 300 ticks × 10 ms = 3000 ms is added only to the last piece's allMs; the
    // earlier pieces have allMs equal to runMs.
    const double alls[] = {5000, 3500, 3500 + 3000};
    const int angles[] = {50, 85, 120}; // 120 x 5000/12000, 120 x 8500/12000, 120
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pieces[size_t(i)].runMs, runs[i]);
        QCOMPARE(pieces[size_t(i)].allMs, alls[i]);
        QCOMPARE(AngleOf(pieces[size_t(i)].pose, 1), angles[i]);
        QCOMPARE(AngleOf(pieces[size_t(i)].pose, 16), angles[i]);
    }
}

void TestPlaybackPieces::longFrameFromAnOffset()
{
    // Starting 2000 ms into a 12000 ms frame leaves 10000 ms: two pieces,
    // posed at 7000/12000 and 12000/12000 of the way.
    const PlayFrameData prev = Frame(0, 0, FakeRobot3DView::UniformPose(0));
    const PlayFrameData frame = Frame(1200, 1200, FakeRobot3DView::UniformPose(120));
    const auto pieces = buildFramePieces(prev, frame, 2000, 10, 16);
    // The remaining 10000 ms split exactly as a 10000 ms frame would, into two 5000 ms pieces. The
    // poses are still measured against the whole 12000 ms, starting from prev's angle 0.
    QCOMPARE(int(pieces.size()), 2);
    QCOMPARE(pieces[0].runMs, 5000.0);
    QCOMPARE(pieces[1].runMs, 5000.0);
    QCOMPARE(AngleOf(pieces[0].pose, 1), 70);
    QCOMPARE(AngleOf(pieces[1].pose, 1), 120);
}

void TestPlaybackPieces::shortFrameIsOnePiece()
{
    const PlayFrameData prev = Frame(0, 0, FakeRobot3DView::UniformPose(0));
    const QByteArray target = FakeRobot3DView::MakePose([](int id) { return id * 3; });
    // 500 ticks x 10 = 5000 ms: not above the limit, so the frame goes whole.
    auto pieces = buildFramePieces(prev, Frame(500, 600, target), 0, 10, 16);
    QCOMPARE(int(pieces.size()), 1);
    // With a single piece, the target pose is passed through byte for byte rather than
    // interpolated, and allMs is 600 ticks × 10 ms = 6000.
    QCOMPARE(pieces[0].pose, target);
    QCOMPARE(pieces[0].runMs, 5000.0);
    QCOMPARE(pieces[0].allMs, 6000.0);
    // An offset shortens both times; they do not go below 0.
    pieces = buildFramePieces(prev, Frame(50, 60, target), 120, 10, 16);
    // An offset of 120 ms is taken from both times: 500 - 120 = 380 ms and 600 - 120 = 480 ms.
    QCOMPARE(pieces[0].runMs, 380.0);
    QCOMPARE(pieces[0].allMs, 480.0);
    pieces = buildFramePieces(prev, Frame(50, 60, target), 900, 10, 16);
    // 900 ms is past both 500 and 600 ms, so both times clamp at 0 and a piece is still returned.
    QCOMPARE(pieces[0].runMs, 0.0);
    QCOMPARE(pieces[0].allMs, 0.0);
    // Non-finite and negative times from damaged data give an empty piece.
    pieces = buildFramePieces(prev, Frame(std::nanf(""), -3, target), 0, 10, 16);
    // The NaN run time and the negative all time each become 0, yet one piece is still produced.
    QCOMPARE(int(pieces.size()), 1);
    QCOMPARE(pieces[0].runMs, 0.0);
    QCOMPARE(pieces[0].allMs, 0.0);
}

void TestPlaybackPieces::frameWithoutPoseGivesNothing()
{
    const PlayFrameData prev = Frame(0, 0, FakeRobot3DView::UniformPose(0));
    // A pose holding only the 4-byte length field has no servos and counts as no pose, even for a
    // 5000-tick frame that would otherwise be split.
    QVERIFY(buildFramePieces(prev, Frame(50, 50, QByteArray()), 0, 10, 16).empty());
    QVERIFY(buildFramePieces(prev, Frame(5000, 5000, QByteArray(4, '\0')), 0, 10, 16).empty());
    QVERIFY(buildSingleFramePieces(prev, Frame(50, 50, QByteArray()), 10, 16).empty());
}

void TestPlaybackPieces::singleFramePiecesUseWholeTicks()
{
    const PlayFrameData start = Frame(0, 0, FakeRobot3DView::UniformPose(0));
    // 4000 ticks x 3 ms = 12000 ms -> 5000/3500/3500 ms = 1666/1166/1166 whole ticks.
    const auto pieces = buildSingleFramePieces(start, Frame(4000, 4010, FakeRobot3DView::UniformPose(120)), 3, 16);
    QCOMPARE(int(pieces.size()), 3);
    QCOMPARE(pieces[0].lengthMs, 5000.0);
    QCOMPARE(pieces[0].runMs, 4998.0);
    QCOMPARE(pieces[1].runMs, 3498.0);
    QCOMPARE(pieces[2].runMs, 3498.0);
    QCOMPARE(pieces[2].lengthMs, 3500.0);
    QCOMPARE(pieces[2].allMs, 3498.0 + 30.0);
    QCOMPARE(AngleOf(pieces[0].pose, 1), 50);
    QCOMPARE(AngleOf(pieces[2].pose, 1), 120);
    // A short frame is one piece ending on the frame's pose; run time 0 plays nothing.
    const auto one = buildSingleFramePieces(start, Frame(5, 5, FakeRobot3DView::UniformPose(33)), 10, 16);
    QCOMPARE(int(one.size()), 1);
    // 5 ticks × 10 ms = 50 ms makes one piece. A run time of 0 gives no piece at all, even though
    // allTime is 10.
    QCOMPARE(one[0].runMs, 50.0);
    QCOMPARE(AngleOf(one[0].pose, 16), 33);
    QVERIFY(buildSingleFramePieces(start, Frame(0, 10, FakeRobot3DView::UniformPose(33)), 10, 16).empty());
}

void TestPlaybackPieces::clockCountsToTheMaximumOnce()
{
    // SetRange takes the maximum, the start and whether to derive the step. Going by
    // clockRefusesBadRanges, the derived step is (maximum - start + 1) / 50, kept between 1 and
    // 50, so 101 / 50 = 2 here.
    CNumAutoChange counter;
    QMutex mutex;
    QVector<QPair<int, int>> values;
    // The slot is a direct connection, so it runs on the counter's counting thread. The mutex
    // guards values between that thread and the test.
    connect(
        &counter, &CNumAutoChange::sigNumChange, this,
        [&](int previous, int current) {
            QMutexLocker lock(&mutex);
            values << qMakePair(previous, current);
        },
        Qt::DirectConnection);
    counter.SetLoops(1);
    counter.SetRange(100, 0, true);
    QCOMPARE(counter.GetStep(), 2);
    counter.SetPeriod(1);
    counter.Start();
    // With one loop, the count ends on its own once the maximum is reported; QTRY polls for up to
    // 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!counter.IsCounting(), 5000);
    QMutexLocker lock(&mutex);
    // 0, 2, ..., 100 is 51 values. The first report pairs the start with itself, (0, 0), and each
    // later one carries the value before it.
    QCOMPARE(values.size(), 51);
    for (int i = 0; i < values.size(); ++i) {
        QCOMPARE(values[i].second, 2 * i);
        QCOMPARE(values[i].first, i == 0 ? 0 : 2 * (i - 1));
    }
    // Released so the counter's slot can take the mutex when the next count reports.
    lock.unlock();

    // The next count starts afresh from its own start value.
    counter.SetRange(260, 200, true);
    QCOMPARE(counter.GetStep(), 1);
    lock.relock();
    values.clear();
    lock.unlock();
    counter.Start();
    QTRY_VERIFY_WITH_TIMEOUT(!counter.IsCounting(), 5000);
    lock.relock();
    // 200..260 in steps of 1 is 61 reports. The first pairs 200 with 200, not with 100, the last
    // value of the earlier count.
    QCOMPARE(values.size(), 61);
    QCOMPARE(values.front(), qMakePair(200, 200));
    QCOMPARE(values.back().second, 260);
}

void TestPlaybackPieces::clockRefusesBadRanges()
{
    CNumAutoChange counter;
    counter.SetRange(5000, 0, true);
    QCOMPARE(counter.GetStep(), 50); // 5001 / 50 = 100, kept at 50
    counter.SetRange(0, 0, true);    // maximum not above 0
    counter.SetRange(10, 10, true);  // start not below the maximum
    counter.SetRange(10, -1, true);  // negative start
    // Each rejected range leaves the earlier step of 50 in place.
    QCOMPARE(counter.GetStep(), 50);
    counter.SetRange(40, 0, true);
    // 41 / 50 is 0, which is raised to the lowest step, 1.
    QCOMPARE(counter.GetStep(), 1);
    counter.SetRange(1000, 0, false); // without auto step the step stays
    QCOMPARE(counter.GetStep(), 1);
}

void TestPlaybackPieces::clockStopEndsReports()
{
    CNumAutoChange counter;
    QAtomicInt reports;
    connect(
        &counter, &CNumAutoChange::sigNumChange, this, [&](int, int) { reports.fetchAndAddOrdered(1); },
        Qt::DirectConnection);
    counter.SetLoops(-1); // no limit
    counter.SetRange(1000000, 0, false);
    counter.SetPeriod(1);
    counter.Start();
    // Waiting for more than three reports makes sure the counting thread is running before Stop is
    // called.
    QTRY_VERIFY(reports.loadAcquire() > 3);
    counter.Stop();
    const int atStop = reports.loadAcquire();
    QTest::qWait(30);
    // Stop must end reports at once: none may arrive in the 30 ms after it returns.
    QCOMPARE(reports.loadAcquire(), atStop);
    QVERIFY(!counter.IsCounting());
    // Destroying a counting clock joins its thread.
    counter.Start();
    // The restarted clock is still counting when counter goes out of scope.
    QTRY_VERIFY(reports.loadAcquire() > atStop);
}

void TestPlaybackPieces::clockKeepsToItsPlayClock()
{
    // The fake clock replaces real time. waitsAhead(&counter) is polled until the counter waits
    // for a time the clock has not reached, so each advanceToMs happens while the counter is known
    // to be blocked on it.
    auto clock = std::make_shared<mirvo::test::FakePlayClock>();
    CNumAutoChange counter(clock);
    QMutex mutex;
    QVector<int> values;
    connect(
        &counter, &CNumAutoChange::sigNumChange, this,
        [&](int, int current) {
            QMutexLocker lock(&mutex);
            values << current;
        },
        Qt::DirectConnection);
    const auto reported = [&] {
        QMutexLocker lock(&mutex);
        return values;
    };
    counter.SetLoops(1);
    counter.SetRange(100, 0, true); // step 2
    counter.SetPeriod(40);
    counter.Start();
    // The start value at once, then nothing until the clock has gone a period on.
    QTRY_VERIFY_WITH_TIMEOUT(clock->waitsAhead(&counter), 20000);
    QCOMPARE(reported(), QVector<int>{0});
    // 39 ms is one short of the 40 ms period, so no new value is reported.
    clock->advanceToMs(39);
    QTRY_VERIFY_WITH_TIMEOUT(clock->waitsAhead(&counter), 20000);
    QCOMPARE(reported(), QVector<int>{0});
    clock->advanceToMs(40);
    QTRY_COMPARE_WITH_TIMEOUT(reported().size(), 2, 20000);
    QCOMPARE(reported().last(), 2);
    // Each period is counted from the value before it.
    QTRY_VERIFY_WITH_TIMEOUT(clock->waitsAhead(&counter), 20000);
    // The next value is due at 80 ms, 40 after the previous one, so 79 ms still reports nothing.
    clock->advanceToMs(79);
    QTRY_VERIFY_WITH_TIMEOUT(clock->waitsAhead(&counter), 20000);
    QCOMPARE(reported().size(), 2);
    clock->advanceToMs(80);
    QTRY_COMPARE_WITH_TIMEOUT(reported().size(), 3, 20000);
    // A stop ends the count without the clock moving.
    counter.Stop();
    QVERIFY(!counter.IsCounting());
    // No value is reported after 80 ms.
    QCOMPARE(reported(), QVector<int>({0, 2, 4}));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, as these tests need no widgets. The .moc include
// supplies the meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestPlaybackPieces)
#include "tst_playbackpieces.moc"
