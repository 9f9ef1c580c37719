#pragma once
// The observer bus.
//
// Two kinds of observers:
//  - kmoObserverBaseEx listens to the process-wide bus: it subscribes to a set
//    of message ids and receives what kmoLib::NotifyObservers broadcasts.
//  - kmoObserverBase listens to one subject (a kmoObserverSubjectBase, such as
//    the robot controller) and receives everything that subject notifies.
//
// Delivery is synchronous: OnNotify runs on the broadcasting thread before the
// broadcast returns. A handler may broadcast again (re-entrant delivery) and
// may unsubscribe itself or others. Subscribing and unsubscribing are safe
// while a notification runs on another thread: an observer that unsubscribes
// (or is destroyed) waits until deliveries to it on other threads have
// finished, so OnNotify never runs on a half-destroyed object. Deliveries on
// the unsubscribing thread itself are not waited for (that would deadlock a
// handler that removes itself).
//
// Derived classes whose OnNotify touches their own members should call
// EnableRecvNotify(0) / RemoveSubscribe in their own destructor, before those
// members go away.
#include "WinTypes.h"
#include "kmolib_global.h"
#include <QByteArray>
#include <QList>
#include <initializer_list>
#include <memory>

class kmoObserverSubjectBase;

namespace kmo {
class ObserverRegistry;
struct ObserverEntry;
} // namespace kmo

class KMOLIB_EXPORT kmoObserverBaseEx
{
public:
    kmoObserverBaseEx();
    virtual ~kmoObserverBaseEx();
    kmoObserverBaseEx(const kmoObserverBaseEx &) = delete;
    kmoObserverBaseEx &operator=(const kmoObserverBaseEx &) = delete;

    // Adds message ids to this observer's set (delivery starts with EnableRecvNotify(1)).
    void AddSubscribe(const QList<int> &msgIds);
    void AddSubscribe(std::initializer_list<int> msgIds) { AddSubscribe(QList<int>(msgIds)); }
    void RemoveSubscribe(int msgId);
    // 1 starts delivery, 0 stops it (waiting for deliveries on other threads).
    void EnableRecvNotify(int enable);

    virtual void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) = 0;

private:
    std::shared_ptr<kmo::ObserverEntry> m_entry;
};

class KMOLIB_EXPORT kmoObserverBase
{
public:
    kmoObserverBase();
    virtual ~kmoObserverBase();
    kmoObserverBase(const kmoObserverBase &) = delete;
    kmoObserverBase &operator=(const kmoObserverBase &) = delete;

    // Subscribes to everything subject notifies. context is handed back as the
    // context value when the subject does not give its own; enable 0 subscribes
    // without delivery.
    void AddSubscribe(kmoObserverSubjectBase *subject, DWORD context = 0, int enable = 1);
    void RemoveSubscribe(kmoObserverSubjectBase *subject);
    // Leaves every subject, waiting for deliveries on other threads. A derived
    // observer that can be notified from another thread calls this (or
    // RemoveSubscribe) in its own destructor, while its overrides still exist.
    void RemoveAllSubscribes();

    virtual void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) = 0;

    // Whether this observer takes (and frees with delete[]) the text that a
    // text-carrying notification hands it. An observer that ignores such a
    // notification answers false and gets 0 in its place, so nothing leaks.
    virtual bool TakesNotifyText(int nMsgID) const
    {
        Q_UNUSED(nMsgID);
        return true;
    }

private:
    friend class kmoObserverSubjectBase;
    std::shared_ptr<kmo::ObserverEntry> m_entry;
    QList<kmoObserverSubjectBase *> m_subjects;
};

class KMOLIB_EXPORT kmoObserverSubjectBase
{
public:
    kmoObserverSubjectBase();
    virtual ~kmoObserverSubjectBase();
    kmoObserverSubjectBase(const kmoObserverSubjectBase &) = delete;
    kmoObserverSubjectBase &operator=(const kmoObserverSubjectBase &) = delete;

    // Delivers to every observer subscribed to this subject, on the calling thread.
    void NotifyObservers(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam);
    // Delivers a text: each observer that takes texts gets its own new[] copy
    // (zero-terminated) as the last parameter and frees it.
    void NotifyObserversText(int nMsgID, DWORD dwContext, WPARAM wParam, const QByteArray &text);
    int ObserverCount() const;

private:
    friend class kmoObserverBase;
    std::unique_ptr<kmo::ObserverRegistry> m_registry;
};

namespace kmoLib {
// Broadcasts on the process-wide bus to every observer subscribed to nMsgID,
// the sender included, before returning.
KMOLIB_EXPORT void NotifyObservers(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam);
} // namespace kmoLib
