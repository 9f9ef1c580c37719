// Reading files from outside: only regular files, size limits checked before
// reading, and the one motor file reader with its depth and size bounds.
#include "InputFile.h"
#include "KVXBase.h"
#include "MotorFileReader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each level adds "<a>" and "</a>", 7 bytes per level, plus headroom in the reserve. nested(2) is
// "<a><a></a></a>", and nested(150000) is 1,050,000 bytes.
QByteArray nested(int depth)
{
    QByteArray xml;
    xml.reserve(depth * 7 + 16);
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    return xml;
}

// Wraps the records in an XML declaration and a Motors root; the prefix up to and including
// "<Motors>" is 30 bytes.
QByteArray motorFile(const QByteArray &motors)
{
    return "<?xml version=\"1.0\"?>\n<Motors>" + motors + "</Motors>\n";
}

} // namespace

class TestInputFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Returns the path, or an empty string if opening or writing all bytes fails.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private slots:
    // A FIFO, a socket, a device, a folder and a missing path must each be refused by open,
    // without blocking and without leaving the file open. The reason names the kind, and read
    // refuses them too.
    void specialFilesRefusedWithoutBlocking()
    {
        const QString fifo = m_dir.filePath("x.mvox");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString socketPath = m_dir.filePath("s.mvox");
        const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(sock >= 0);
        sockaddr_un address{};
        // The address is zero-initialised and the path is shorter than sun_path, so the copied
        // bytes stay null-terminated.
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(socketPath);
        QVERIFY(size_t(native.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        // Binding creates the socket file at the path.
        QCOMPARE(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

        struct Case
        {
            QString path;
            const char *words;
        } cases[] = {{fifo, "FIFO"},
                     {socketPath, "socket"},
                     {QStringLiteral("/dev/zero"), "device"},
                     {m_dir.path(), "folder"},
                     {m_dir.filePath("missing"), "No such file"}};
        for (const Case &c : cases) {
            QFile file;
            QString reason;
            // A FIFO without a writer would block here if it were opened plainly.
            QVERIFY2(!inputfile::open(file, c.path, inputfile::kAnySize, &reason), qPrintable(c.path));
            QVERIFY(!file.isOpen());
            QVERIFY2(reason.contains(QLatin1String(c.words)), qPrintable(reason));
            QByteArray bytes;
            QVERIFY(!inputfile::read(c.path, inputfile::kAnySize, &bytes));
        }
        ::close(sock);
    }

    // The limit is inclusive: 100 bytes read under a limit of 100 but are refused under 99 with
    // "too large". check reports the size without reading.
    void sizeLimitCheckedBeforeReading()
    {
        const QString path = write("data.bin", QByteArray(100, 'x'));
        QByteArray bytes;
        QString reason;
        QVERIFY(inputfile::read(path, 100, &bytes, &reason));
        QCOMPARE(bytes.size(), 100);
        QVERIFY(!inputfile::read(path, 99, &bytes, &reason));
        QVERIFY(bytes.isEmpty() || bytes.size() == 100); // nothing new read
        QVERIFY2(reason.contains(QLatin1String("too large")), qPrintable(reason));
        qint64 size = 0;
        QVERIFY(inputfile::check(path, inputfile::kAnySize, &reason, &size));
        QCOMPARE(size, qint64(100));

        // A link to a regular file is read like the file.
        const QString link = m_dir.filePath("link.bin");
        QVERIFY(QFile::link(path, link));
        // A symbolic link is followed to the regular file and read under the same limit.
        QVERIFY(inputfile::read(link, 100, &bytes));
        QCOMPARE(bytes.size(), 100);
    }

    void motorWalk()
    {
        // Records start at each Motor element; fields fill the record started
        // last, also from later siblings; other elements are skipped whole.
        std::vector<MotorFileEntry> motors;
        // The leading ID comes before any Motor, so it sets nothing. The sibling InitAngle fills
        // record 1. The Motor inside Other is skipped with Other, which leaves three records.
        QVERIFY(parseMotorFile(motorFile("<ID>99</ID>"
                                         "<Motor><ID> 1 </ID><Name>hand</Name><InitAngle>90.5</InitAngle>"
                                         "<Offset>-3</Offset><Axis>0,1,0</Axis><MaxAngle>170</MaxAngle></Motor>"
                                         "<Motor><Name>no id</Name><ID><b/>5</ID><ID><![CDATA[7]]></ID></Motor>"
                                         "<InitAngle>12</InitAngle>"
                                         "<Other><Motor><ID>8</ID></Motor></Other>"
                                         "<Motor><Name></Name><ID>1<!-- c -->2</ID></Motor>"),
                               motors));
        QCOMPARE(int(motors.size()), 3);
        // Field text is kept as written, surrounding spaces included.
        QCOMPARE(*motors[0].id, QStringLiteral(" 1 "));
        QCOMPARE(*motors[0].name, QStringLiteral("hand"));
        QCOMPARE(*motors[0].initAngle, QStringLiteral("90.5"));
        QCOMPARE(*motors[0].offset, QStringLiteral("-3"));
        QCOMPARE(*motors[0].axis, QStringLiteral("0,1,0"));
        QCOMPARE(*motors[0].maxAngle, QStringLiteral("170"));
        QCOMPARE(*motors[1].id, QStringLiteral("7")); // an ID whose first child is an element sets nothing
        QCOMPARE(*motors[1].initAngle, QStringLiteral("12"));
        QVERIFY(!motors[1].offset);
        QVERIFY(!motors[2].name); // an empty element has no text
        // Text stops at the comment, so "1<!-- c -->2" yields "1".
        QCOMPARE(*motors[2].id, QStringLiteral("1"));
    }

    // The "unclosed" row keeps only the first 30 bytes, the declaration and "<Motors>", so no
    // Motor text is left. The empty row's words "" match any reason.
    void motorFileRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("words");
        QTest::newRow("not xml") << QByteArray("motor") << "not valid XML";
        QTest::newRow("unclosed") << motorFile("<Motor><ID>1</ID>").left(30) << "not valid XML";
        QTest::newRow("empty") << QByteArray() << "";
        // 150000 levels make over a megabyte and are refused for size; 30000 levels make 210000
        // bytes and are refused for depth.
        QTest::newRow("150000 levels") << nested(150000) << "too large";
        QTest::newRow("30000 levels") << nested(30000) << "nested";
        QTest::newRow("deep motors") << motorFile(nested(200).replace("<a>", "<Motor>").replace("</a>", "</Motor>"))
                                     << "nested";
        // kMotorFileMaxBytes spaces plus the wrapper exceed the byte limit by the wrapper's
        // length.
        QTest::newRow("too large") << motorFile(QByteArray(int(kMotorFileMaxBytes), ' ')) << "too large";
    }

    void motorFileRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, words);
        std::vector<MotorFileEntry> motors;
        QString error;
        QVERIFY(!parseMotorFile(bytes, motors, &error));
        QVERIFY(motors.empty());
        QVERIFY2(error.contains(words), qPrintable(error));

        // Every caller sees "no motor records".
        const QString path = write(QStringLiteral("bad.xml"), bytes);
        QVERIFY(!readMotorFile(path, motors, &error));
        QVERIFY(motors.empty());
        std::vector<__stMotorInfo> maxima;
        QVERIFY(!KVXBase::readMotorDefaultMaxAngle(path, maxima));
        QVERIFY(maxima.empty());
    }

    void depthAndCountBounds()
    {
        // Nesting up to the limit is read; the records stop at their limit.
        std::vector<MotorFileEntry> motors;
        // Inside Motors, kMotorFileMaxDepth − 1 levels make exactly kMotorFileMaxDepth levels,
        // which is still read; the Motor before them is kept.
        QByteArray deep = nested(kMotorFileMaxDepth - 1);
        QVERIFY(parseMotorFile("<Motors><Motor><ID>4</ID></Motor>" + deep + "</Motors>", motors));
        QCOMPARE(int(motors.size()), 1);

        QByteArray many;
        for (int i = 0; i < kMotorFileMaxMotors + 10; ++i)
            many += "<Motor><ID>" + QByteArray::number(i) + "</ID></Motor>";
        // Ten records past the limit still parse. Only the first kMotorFileMaxMotors are kept, so
        // the last ID is kMotorFileMaxMotors − 1 because the IDs start at 0.
        QVERIFY(parseMotorFile(motorFile(many), motors));
        QCOMPARE(int(motors.size()), kMotorFileMaxMotors);
        QCOMPARE(*motors.back().id, QString::number(kMotorFileMaxMotors - 1));
    }

    void maximumAngles()
    {
        const QString path = write("max.xml", motorFile("<Motor><ID>1</ID><MaxAngle>170</MaxAngle></Motor>"
                                                        "<Motor><ID>2</ID></Motor>"
                                                        "<Motor><ID>3</ID><MaxAngle>-5</MaxAngle></Motor>"
                                                        "<Motor><ID>4</ID><MaxAngle>wide</MaxAngle></Motor>"));
        std::vector<__stMotorInfo> list;
        QVERIFY(KVXBase::readMotorDefaultMaxAngle(path, list));
        QCOMPARE(int(list.size()), 4);
        // A missing, negative or non-numeric MaxAngle falls back to kDefaultMaxAngle, and the
        // records keep file order with IDs 1 to 4.
        const int expected[4] = {170, KVXBase::kDefaultMaxAngle, KVXBase::kDefaultMaxAngle, KVXBase::kDefaultMaxAngle};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(list[size_t(i)].id, i + 1);
            QCOMPARE(list[size_t(i)].angle, expected[i]);
        }
        const QString fifo = m_dir.filePath("Mirvok7.xml");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        list.clear();
        // A FIFO is refused instead of blocking the read.
        QVERIFY(!KVXBase::readMotorDefaultMaxAngle(fifo, list));
    }
};

// No GUI is needed, so the test runs with a core application object.
QTEST_GUILESS_MAIN(TestInputFiles)
#include "tst_inputfiles.moc"
