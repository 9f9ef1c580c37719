/*
 * Checks the process-wide kmoLib notification bus and the per-subject observer lists through small
 * recording observers. BusRecorder stores each delivery with the thread that ran it, and can run a
 * hook from inside the handler. The tests use that hook to broadcast again, to destroy another
 * observer, or to unsubscribe during a delivery. PostingObserver turns each notification into a
 * posted kmoEvent, so a broadcast from a worker thread is handled on the thread that runs the
 * event loop. SubjectRecorder counts deliveries from a kmoObserverSubjectBase and can sleep inside
 * OnNotify, so destroying it can overlap a delivery in progress. On the bus, AddSubscribe alone
 * delivers nothing; EnableRecvNotify(1) must also be called.
 */
#include "kmoEvent.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Test-only ids offset from kmo::kMessageBase; kMsgB lets a test tell a second message apart from
// the first.
constexpr int kMsgA = kmo::kMessageBase + 900;
constexpr int kMsgB = kmo::kMessageBase + 901;

// One delivery as seen by OnNotify, plus the id of the thread that ran it, so the cross-thread
// tests can check where handling happened.
struct Received
{
    int id;
    DWORD context;
    WPARAM w;
    LPARAM l;
    Qt::HANDLE thread;
};

class BusRecorder : public kmoObserverBaseEx
{
public:
    // Turns receiving off while got and onReceive still exist, since members are destroyed only
    // after this body runs.
    ~BusRecorder() override { EnableRecvNotify(0); }
    QList<Received> got;
    // Optional hook run after the delivery is recorded; tests use it to re-enter the bus or to
    // tear observers down during delivery.
    std::function<void(int)> onReceive;
    void OnNotify(int id, DWORD ctx, WPARAM w, LPARAM l) override
    {
        got << Received{id, ctx, w, l, QThread::currentThreadId()};
        if (onReceive)
            onReceive(id);
    }
};

// Posts each notification to itself as a kmoEvent, the way widgets do.
class PostingObserver : public QObject, public kmoObserverBaseEx
{
public:
    QList<int> handled;
    Qt::HANDLE handledOn = nullptr;
    // Does no work on the notifying thread: the posted event is handled later by customEvent, on
    // the thread this QObject lives in.
    void OnNotify(int id, DWORD ctx, WPARAM w, LPARAM l) override { kmoEvent::post(this, id, ctx, w, l); }

protected:
    void customEvent(QEvent *event) override
    {
        auto *ev = static_cast<kmoEvent *>(event);
        // The test expects kmoEvent::post to set nFlag to 1; any other value fails the running
        // test.
        QCOMPARE(ev->nFlag, 1);
        handled << ev->nMsgID;
        handledOn = QThread::currentThreadId();
    }
};

// Observes a kmoObserverSubjectBase rather than the bus; the flags are atomic because OnNotify
// runs on a worker while the test thread polls them.
class SubjectRecorder : public kmoObserverBase
{
public:
    std::atomic<int> count{0};
    std::atomic<bool> inside{false};
    // When non-zero, keeps OnNotify busy for this many milliseconds so that destruction can
    // overlap a delivery.
    int sleepMs = 0;
    void OnNotify(int, DWORD, WPARAM, LPARAM) override
    {
        inside = true;
        if (sleepMs)
            QThread::msleep(sleepMs);
        ++count;
        inside = false;
    }
};

} // namespace

class TestObserverBus : public QObject
{
    Q_OBJECT
private slots:
    // Subscribing without enabling delivers nothing. Once enabled, only the subscribed kMsgA
    // arrives, with its three arguments unchanged. Disabling stops delivery again.
    void deliversOnlySubscribedIdsAfterEnable()
    {
        BusRecorder r;
        r.AddSubscribe({kMsgA});
        kmoLib::NotifyObservers(kMsgA, 1, 2, 3);
        QVERIFY(r.got.isEmpty()); // not enabled yet
        r.EnableRecvNotify(1);
        // A negative lParam checks that the signed value passes through unchanged.
        kmoLib::NotifyObservers(kMsgA, 7, 8, -9);
        // kMsgB is not subscribed, so the count must stay at one.
        kmoLib::NotifyObservers(kMsgB, 0, 0, 0);
        QCOMPARE(r.got.size(), 1);
        QCOMPARE(r.got[0].context, DWORD(7));
        QCOMPARE(r.got[0].w, WPARAM(8));
        QCOMPARE(r.got[0].l, LPARAM(-9));
        r.EnableRecvNotify(0);
        kmoLib::NotifyObservers(kMsgA, 0, 0, 0);
        QCOMPARE(r.got.size(), 1);
    }

    // Collects every fixed message id and checks that an id handed out by
    // QEvent::registerEventType lies above all of them, so message ids used as event types cannot
    // collide.
    void messageIdsAreDistinctFromRegisteredTypes()
    {
        QSet<int> ids;
        for (int id = NOTIFY_MSG_PLAY_MOTION; id <= NOTIFY_MSG_STOP_PLAY; ++id)
            ids << id;
        ids << WM_MSG_EXECUTE_UNDO << WM_MSG_EXECUTE_REDO;
        // This range excludes kmoLastFixedMessageId itself, while the range above includes
        // NOTIFY_MSG_STOP_PLAY.
        for (int id = WM_MSG_ROBOT_CONNECT; id < kmoLastFixedMessageId; ++id)
            ids << id;
        const int registered = QEvent::registerEventType();
        QVERIFY(!ids.contains(registered));
        QVERIFY(kmoLastFixedMessageId < registered);
    }

    // a's handler broadcasts kMsgB while kMsgA is still being delivered. b, subscribed to both,
    // gets kMsgA and the nested kMsgB; a gets only kMsgA.
    void reentrantBroadcast()
    {
        BusRecorder a, b;
        a.AddSubscribe({kMsgA});
        b.AddSubscribe({kMsgA, kMsgB});
        a.EnableRecvNotify(1);
        b.EnableRecvNotify(1);
        a.onReceive = [](int id) {
            if (id == kMsgA)
                kmoLib::NotifyObservers(kMsgB, 0, 0, 0); // handler broadcasts again
        };
        kmoLib::NotifyObservers(kMsgA, 0, 0, 0);
        QCOMPARE(a.got.size(), 1);
        QCOMPARE(b.got.size(), 2);
    }

    void unsubscribeDuringDelivery()
    {
        // The first receiver removes the second; the second must not be called.
        BusRecorder first;
        // Kept in a unique_ptr so first's handler can destroy it in the middle of the same
        // broadcast.
        auto second = std::make_unique<BusRecorder>();
        first.AddSubscribe({kMsgA});
        second->AddSubscribe({kMsgA});
        first.EnableRecvNotify(1);
        second->EnableRecvNotify(1);
        bool secondCalled = false;
        second->onReceive = [&](int) { secondCalled = true; };
        first.onReceive = [&](int) { second.reset(); };
        kmoLib::NotifyObservers(kMsgA, 0, 0, 0);
        QVERIFY(!secondCalled);

        // An observer may also unsubscribe itself from inside its handler.
        BusRecorder self;
        self.AddSubscribe({kMsgB});
        self.EnableRecvNotify(1);
        // The first broadcast is recorded before this hook disables receiving, so the second
        // broadcast finds no receiver and got holds one entry.
        self.onReceive = [&](int) { self.EnableRecvNotify(0); };
        kmoLib::NotifyObservers(kMsgB, 0, 0, 0);
        kmoLib::NotifyObservers(kMsgB, 0, 0, 0);
        QCOMPARE(self.got.size(), 1);
    }

    void workerBroadcastReachesGuiThroughPostedEvent()
    {
        PostingObserver observer;
        observer.AddSubscribe({kMsgA});
        observer.EnableRecvNotify(1);
        std::thread worker([] { kmoLib::NotifyObservers(kMsgA, 0, 0, 42); });
        worker.join();
        // join has returned, yet handled is still empty because customEvent has not run on this
        // thread.
        QVERIFY(observer.handled.isEmpty()); // not handled on the worker
        // QTRY_COMPARE processes events while it waits, which lets the posted kmoEvent reach
        // customEvent here.
        QTRY_COMPARE(observer.handled, QList<int>({kMsgA}));
        QCOMPARE(observer.handledOn, QThread::currentThreadId());
    }

    // An observer is destroyed while another thread is inside its OnNotify. The reset must block
    // until the 150 ms sleep ends, and afterwards the subject lists no observers.
    void destroyWaitsForDeliveryOnOtherThread()
    {
        kmoObserverSubjectBase subject;
        auto observer = std::make_unique<SubjectRecorder>();
        observer->sleepMs = 150;
        observer->AddSubscribe(&subject, 0, 1);
        QCOMPARE(subject.ObserverCount(), 1);
        std::thread worker([&] { subject.NotifyObservers(kMsgA, 0, 0, 0); });
        // Waits until the worker is really inside OnNotify, so the reset below overlaps that
        // delivery.
        QTRY_VERIFY(observer->inside.load());
        observer.reset(); // must wait until the worker's OnNotify returned
        worker.join();
        QCOMPARE(subject.ObserverCount(), 0);
    }

    // Of three broadcasts, only the one from subject one reaches r. After RemoveSubscribe, that
    // subject no longer reaches it either.
    void subjectDeliversToItsObserversOnly()
    {
        kmoObserverSubjectBase one, two;
        SubjectRecorder r;
        r.AddSubscribe(&one, 0, 1);
        one.NotifyObservers(kMsgA, 0, 0, 0);
        two.NotifyObservers(kMsgA, 0, 0, 0);
        kmoLib::NotifyObservers(kMsgA, 0, 0, 0); // the bus is separate from subjects
        QCOMPARE(r.count.load(), 1);
        r.RemoveSubscribe(&one);
        one.NotifyObservers(kMsgA, 0, 0, 0);
        QCOMPARE(r.count.load(), 1);
    }

    // A text goes to each observer that takes texts as a copy of its own (so
    // each can free it); an observer that does not take texts gets none.
    void textsAreCopiedPerTakingObserver()
    {
        // TakesNotifyText decides, per observer, whether it gets its own copy of a text; an
        // observer that declines receives lParam 0.
        struct TextTaker : kmoObserverBase
        {
            explicit TextTaker(bool takes) : takes(takes) {}
            void OnNotify(int, DWORD, WPARAM, LPARAM l) override { received = l; }
            bool TakesNotifyText(int) const override { return takes; }
            bool takes;
            LPARAM received = -1;
        };
        kmoObserverSubjectBase subject;
        TextTaker a(true), b(true), ignoring(false);
        for (TextTaker *t : {&a, &b, &ignoring})
            t->AddSubscribe(&subject, 0, 1);
        subject.NotifyObserversText(kMsgA, 0, 1, QByteArrayLiteral("walk"));
        QVERIFY(a.received != 0 && b.received != 0);
        // Different pointers show that each taker got a separate copy rather than a shared one.
        QVERIFY(a.received != b.received);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(a.received)), QByteArrayLiteral("walk"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.received)), QByteArrayLiteral("walk"));
        QCOMPARE(ignoring.received, LPARAM(0));
        // Each taker owns its copy and frees it with delete[].
        delete[] reinterpret_cast<char *>(a.received);
        delete[] reinterpret_cast<char *>(b.received);
    }

    // A text posted with a notification belongs to the event until the
    // receiver takes it: it is taken once, and it goes with an event that is
    // never delivered because its receiver went first (the sanitizer run
    // reports the text as lost otherwise).
    void postedTextIsTakenOnceOrFreedWithTheEvent()
    {
        // Takes the text into a unique_ptr that frees it with delete[], then calls takeText again;
        // the test expects that second call to yield 0.
        class Taker : public QObject
        {
        public:
            QByteArray text;
            LPARAM second = 1;

        protected:
            void customEvent(QEvent *event) override
            {
                auto *e = static_cast<kmoEvent *>(event);
                const std::unique_ptr<char[]> taken(reinterpret_cast<char *>(e->takeText()));
                text = taken.get();
                second = e->takeText();
            }
        };
        // Heap copy made with new[], matching the delete[] used by the receivers, handed over as
        // an LPARAM.
        const auto newText = [](const char *text) {
            char *copy = new char[std::strlen(text) + 1];
            std::strcpy(copy, text);
            return reinterpret_cast<LPARAM>(copy);
        };

        Taker taker;
        kmoEvent::postText(&taker, kMsgA, 0, 0, newText("hello"));
        // Delivers the queued event to taker at once, so the checks below can run without an event
        // loop.
        QCoreApplication::sendPostedEvents(&taker);
        QCOMPARE(taker.text, QByteArray("hello"));
        QCOMPARE(taker.second, LPARAM(0));

        auto gone = std::make_unique<Taker>();
        kmoEvent::postText(gone.get(), kMsgA, 0, 0, newText("never delivered"));
        // The receiver is destroyed while its event is still queued, so the event is discarded
        // instead of delivered.
        gone.reset();
        QCoreApplication::sendPostedEvents();
    }

    // A stress check with no assertions. Subscribing, enabling and the destructor's disable race
    // against a sender that broadcasts in a loop; the test passes if nothing crashes or hangs.
    void concurrentSubscribeAndNotify()
    {
        // Observers come and go while another thread keeps broadcasting.
        std::atomic<bool> stop{false};
        std::thread sender([&] {
            while (!stop)
                kmoLib::NotifyObservers(kMsgA, 0, 0, 0);
        });
        // Each of the 300 iterations creates, enables and destroys one recorder, so subscriptions
        // come and go between broadcasts.
        for (int i = 0; i < 300; ++i) {
            BusRecorder r;
            r.AddSubscribe({kMsgA});
            r.EnableRecvNotify(1);
        }
        stop = true;
        sender.join();
    }
};

// QTEST_GUILESS_MAIN provides a QCoreApplication, which the posted-event tests need.
QTEST_GUILESS_MAIN(TestObserverBus)
#include "tst_observerbus.moc"
