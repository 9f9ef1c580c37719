/*
 * Test observers that turn each notification into a posted kmoEvent and record it when the event
 * is handled on the receiver's thread. post fills a kmoEvent by hand and queues it. record copies
 * the id and parameters out of the handled event. For the result messages that carry a text,
 * record copies the text, frees it with delete[] and clears lParam. RecordingObserver frees texts
 * only when m_ownsTexts is set, while BusRecorder always does. CountingObserver counts deliveries
 * from one subject and can leave it from inside OnNotify.
 */
#include "RecordingObserver.h"

#include "kmoEvent.h"
#include "kmoMessageIds.h"

#include <QCoreApplication>
#include <thread>

// Only these three result ids are treated as carrying a heap text in lParam.
bool carriesText(int msgId)
{
    return msgId == WM_MSG_GET_ROBOT_ACTION_LIST_RST || msgId == WM_MSG_GET_ROBOT_WIFI_LIST_RST ||
           msgId == WM_MSG_DELETE_ROBOT_ACTION_RST;
}

namespace {
void post(QObject *receiver, int msgId, WPARAM wParam, LPARAM lParam)
{
    auto *e = new kmoEvent(msgId);
    e->pReceiver = receiver;
    e->nMsgID = msgId;
    e->wParam = wParam;
    e->lParam = lParam;
    QCoreApplication::postEvent(receiver, e);
}

RecordedMessage record(QEvent *event, bool ownsTexts)
{
    auto *e = static_cast<kmoEvent *>(event);
    RecordedMessage m;
    m.id = e->nMsgID;
    m.wParam = e->wParam;
    m.lParam = e->lParam;
    // A zero lParam is recorded as is, with hasText false and nothing freed.
    if (ownsTexts && carriesText(m.id) && m.lParam) {
        char *text = reinterpret_cast<char *>(m.lParam);
        m.hasText = true;
        m.text = QByteArray(text);
        delete[] text;
        m.lParam = 0;
    }
    return m;
}
} // namespace

// The observer base is destroyed before the QObject base, so it unsubscribes
// (and waits for deliveries in progress) while posting is still safe.
// Leaves the controller while OnNotify and TakesNotifyText still exist.
RecordingObserver::~RecordingObserver()
{
    RemoveAllSubscribes();
}

void RecordingObserver::OnNotify(int nMsgID, DWORD, WPARAM wParam, LPARAM lParam)
{
    ++notified;
    post(this, nMsgID, wParam, lParam);
}

QList<RecordedMessage> RecordingObserver::of(int msgId) const
{
    QList<RecordedMessage> list;
    for (const RecordedMessage &m : messages)
        if (m.id == msgId)
            list << m;
    return list;
}

void RecordingObserver::customEvent(QEvent *event)
{
    // Only user-range events are recorded, so the static_cast to kmoEvent in record is applied
    // only to those.
    if (event->type() >= QEvent::User)
        messages << record(event, m_ownsTexts);
}

BusRecorder::BusRecorder(const QList<int> &ids)
{
    AddSubscribe(ids);
    EnableRecvNotify(1);
}

BusRecorder::~BusRecorder()
{
    EnableRecvNotify(0);
}

void BusRecorder::OnNotify(int nMsgID, DWORD, WPARAM wParam, LPARAM lParam)
{
    post(this, nMsgID, wParam, lParam);
}

void BusRecorder::customEvent(QEvent *event)
{
    if (event->type() >= QEvent::User)
        messages << record(event, true);
}

CountingObserver::CountingObserver(kmoObserverSubjectBase *subject, int leaveAfter)
    : m_subject(subject), m_leaveAfter(leaveAfter)
{
    AddSubscribe(subject, 0, 1);
}

CountingObserver::~CountingObserver()
{
    RemoveAllSubscribes();
}

void CountingObserver::OnNotify(int, DWORD, WPARAM, LPARAM)
{
    inside = true;
    // The count is captured once, so the comparison below uses this delivery's number.
    const int n = ++received;
    // Stay a little while so that unsubscribing from another thread meets a delivery in progress.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Leaves the subject from inside the delivery whose number equals leaveAfter; a value of zero
    // or less never matches, so the observer stays subscribed.
    if (n == m_leaveAfter)
        RemoveSubscribe(m_subject);
    inside = false;
}
