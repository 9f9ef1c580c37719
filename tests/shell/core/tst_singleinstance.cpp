#include "QtSingleApplication.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <memory>

// The program as real processes: one instance per working directory.
class TestSingleInstance : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    QTemporaryDir m_dirA;
    QTemporaryDir m_dirB;

    QString program() const { return QCoreApplication::applicationDirPath() + "/../bin/MirvoRobot"; }

    std::unique_ptr<QProcess> start(const QString &workDir)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRVO_HOME", m_home.path());
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(workDir);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program(), QStringList());
        return p;
    }

    static bool listening(const QString &workDir)
    {
        QLocalSocket s;
        s.connectToServer(QtSingleApplication::channelName(QDir(workDir).canonicalPath()));
        const bool ok = s.waitForConnected(200);
        s.abort();
        return ok;
    }

    QByteArray log() const
    {
        QFile f(m_home.path() + "/log/MirvoRobot.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void stop(QProcess &p)
    {
        p.terminate();
        if (!p.waitForFinished(5000))
            p.kill();
        p.waitForFinished(5000);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs a display (run under Xvfb)");
        QVERIFY(QFileInfo::exists(program()));
    }

    void secondStartHandsOverAndExits()
    {
        auto first = start(m_dirA.path());
        QVERIFY(first->waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(listening(m_dirA.path()), 20000);

        auto second = start(m_dirA.path());
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(log().contains("raise_window_noop"), 5000);
        QCOMPARE(first->state(), QProcess::Running);

        // Another working directory is another application: it keeps running.
        auto other = start(m_dirB.path());
        QVERIFY(other->waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(listening(m_dirB.path()), 20000);
        QVERIFY(!other->waitForFinished(500));
        QCOMPARE(first->state(), QProcess::Running);

        stop(*other);
        stop(*first);
    }

    // A start while the running instance is closing: the owner takes the
    // message but ends before it answers. The new start must go on as the
    // running instance instead of ending without a window.
    void startWhileTheOwnerClosesBecomesTheOwner()
    {
        const QString id = QDir(m_dirA.path()).canonicalPath();
        // This test plays the closing owner: it holds the id's lock and its
        // channel takes connections that its ended event loop never answers.
        auto ownerLock = std::make_unique<QLockFile>(QtSingleApplication::lockFilePath(id));
        QVERIFY(ownerLock->tryLock(0));
        QLocalServer::removeServer(QtSingleApplication::channelName(id));
        auto owner = std::make_unique<QLocalServer>();
        QVERIFY(owner->listen(QtSingleApplication::channelName(id)));

        auto second = start(m_dirA.path());
        QVERIFY(second->waitForStarted(5000));
        QVERIFY(owner->waitForNewConnection(20000));
        QLocalSocket *handOver = owner->nextPendingConnection();
        QVERIFY(handOver);
        QTRY_VERIFY_WITH_TIMEOUT(handOver->bytesAvailable() > 0 || handOver->waitForReadyRead(100), 5000);

        // The owner ends without answering.
        handOver->abort();
        owner.reset();
        ownerLock.reset();

        QVERIFY2(!second->waitForFinished(3000), "the start ended without a window");
        QTRY_VERIFY_WITH_TIMEOUT(listening(m_dirA.path()), 20000);
        QCOMPARE(second->state(), QProcess::Running);
        stop(*second);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    }

    void longMessageIsLoggedShort()
    {
        auto first = start(m_dirA.path());
        QVERIFY(first->waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(listening(m_dirA.path()), 20000);
        const int before = log().size();

        // The largest message the channel takes: the log gets a short line.
        QLocalSocket socket;
        socket.connectToServer(QtSingleApplication::channelName(QDir(m_dirA.path()).canonicalPath()));
        QVERIFY(socket.waitForConnected(5000));
        const QByteArray payload((1 << 20) - 1, 'x');
        QByteArray frame(4, '\0');
        qToBigEndian<quint32>(quint32(payload.size() + 1), frame.data());
        socket.write(frame + payload + "\n");
        QVERIFY(socket.waitForBytesWritten(5000));
        QTRY_VERIFY_WITH_TIMEOUT(log().contains("(1048576 characters)"), 10000);
        QVERIFY(log().size() - before < 2048);
        socket.abort();
        stop(*first);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
