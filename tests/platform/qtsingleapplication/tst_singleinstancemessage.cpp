// Frames of the single-instance channel and what of a message reaches the log.
#include "SingleInstanceMessage.h"

#include <QtTest>

using namespace singleinstance;

class TestSingleInstanceMessage : public QObject
{
    Q_OBJECT
private slots:
    // Two frames, one with a non-ASCII message and one with an empty string, are fed one byte at a
    // time; takeMessage consumes a frame from the buffer only once it is complete.
    void framesArriveInPieces()
    {
        const QByteArray stream = encodeMessage(QStringLiteral("first ü")) + encodeMessage(QString());
        QByteArray buffer;
        QStringList got;
        // One byte at a time: no frame is taken before it is complete.
        for (const char c : stream) {
            buffer.append(c);
            QString message;
            // The loop drains every complete frame in the buffer before the next byte is added.
            while (takeMessage(buffer, &message) == Frame::Message)
                got << message;
        }
        QCOMPARE(got, (QStringList{QStringLiteral("first ü"), QString()}));
        QVERIFY(buffer.isEmpty());
    }

    // A four-byte header announces the body length. A short header or body is Incomplete, a length
    // up to the limit waits for more bytes, and any length above it is Invalid at once, before the
    // body arrives.
    void announcedLength_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("frame");
        QTest::newRow("header cut") << QByteArray("\0\0\0", 3) << int(Frame::Incomplete);
        QTest::newRow("body cut") << QByteArray("\0\0\0\5abc", 7) << int(Frame::Incomplete);
        QTest::newRow("at the limit, not yet there") << QByteArray("\0\x10\0\0", 4) << int(Frame::Incomplete);
        QTest::newRow("one beyond the limit") << QByteArray("\0\x10\0\1", 4) << int(Frame::Invalid);
        QTest::newRow("all ones") << QByteArray("\xff\xff\xff\xff", 4) << int(Frame::Invalid);
    }

    void announcedLength()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, frame);
        QByteArray buffer = bytes;
        QCOMPARE(int(takeMessage(buffer, nullptr)), frame);
        // In every case takeMessage leaves the buffer untouched; nullptr is accepted when no
        // message is wanted.
        QCOMPARE(buffer, bytes); // nothing taken
    }

    // A message of kMaxMessageBytes characters is cut to fewer than kMaxLoggedChars plus a short
    // suffix that states its full length.
    void logLineIsShortAndSingle()
    {
        const QString huge(int(kMaxMessageBytes), QLatin1Char('m'));
        const QString line = messageForLog(huge);
        QVERIFY(line.size() < kMaxLoggedChars + 40);
        QVERIFY(line.endsWith(QStringLiteral("(%1 characters)").arg(huge.size())));
        QCOMPARE(messageForLog(QStringLiteral("raise_window_noop")), QStringLiteral("raise_window_noop"));
        // A message cannot start a forged log line.
        QCOMPARE(messageForLog(QStringLiteral("a\n[ERROR] b\r")), QStringLiteral("a\\x0a[ERROR] b\\x0d"));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstanceMessage)
#include "tst_singleinstancemessage.moc"
