#pragma once
// Observers that record what the robot controller notifies. Each posts the
// notification to itself and records it on the GUI thread, as the program's
// widgets do; allocated texts are copied and freed there.
#include "kmoObserver.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <atomic>

struct RecordedMessage
{
    int id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0; // zeroed once an allocated text has been freed
    bool hasText = false;
    QByteArray text;
};

// Does the message carry a new[] text in lParam that its receiver frees?
bool carriesText(int msgId);

// Each subscriber that takes texts gets (and frees) a copy of its own; an
// observer made with ownsTexts false declines them and records no text.
class RecordingObserver : public QObject, public kmoObserverBase
{
public:
    explicit RecordingObserver(bool ownsTexts = true) : m_ownsTexts(ownsTexts) {}
    ~RecordingObserver() override;

    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;
    bool TakesNotifyText(int) const override { return m_ownsTexts; }

    QList<RecordedMessage> messages;
    QList<RecordedMessage> of(int msgId) const;
    int count(int msgId) const { return of(msgId).size(); }
    std::atomic<int> notified{0}; // on the notifying thread

protected:
    void customEvent(QEvent *event) override;

private:
    bool m_ownsTexts;
};

// A listener on the process-wide bus.
class BusRecorder : public QObject, public kmoObserverBaseEx
{
public:
    explicit BusRecorder(const QList<int> &ids);
    ~BusRecorder() override;
    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;

    QList<RecordedMessage> messages;

protected:
    void customEvent(QEvent *event) override;
};

// Counts on the notifying thread; optionally unsubscribes itself from inside
// OnNotify after a number of messages.
class CountingObserver : public kmoObserverBase
{
public:
    explicit CountingObserver(kmoObserverSubjectBase *subject, int leaveAfter = -1);
    ~CountingObserver() override;
    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;
    bool TakesNotifyText(int) const override { return false; } // counts only

    std::atomic<int> received{0};
    std::atomic<bool> inside{false};

private:
    kmoObserverSubjectBase *m_subject;
    int m_leaveAfter;
};
