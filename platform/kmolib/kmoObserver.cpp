/*
 * Keeps observer subscriptions in registries and delivers notifications synchronously on the
 * calling thread. There is one process-wide bus that filters by message id, plus one registry per
 * subject that takes every id. Each observer owns one ObserverEntry, and every registry listing it
 * holds it by shared_ptr. A registry copies its matching entries under the process-wide mutex,
 * then rechecks each one just before calling it and records the delivering thread in the entry's
 * inFlight list. Unsubscribing or destroying an observer unlinks its entry and waits on the
 * condition variable until inFlight holds no other thread, so a handler that removes itself does
 * not deadlock.
 */
#include "kmoObserver.h"

#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace kmo {

// All observer state is guarded by one process-wide mutex. Deliveries never
// run under it: the mutex is held only to pick the receivers and to mark an
// observer busy on the delivering thread.
namespace {
// Function-local statics, so the mutex and condition variable exist on first use from any library
// or static initializer.
std::mutex &stateMutex()
{
    static std::mutex m;
    return m;
}
std::condition_variable &stateChanged()
{
    static std::condition_variable cv;
    return cv;
}
} // namespace

// Only the observer's own constructor sets one of the two pointers, and its destructor clears it.
// A delivery snapshot that still holds the entry afterwards then calls nothing.
struct ObserverEntry
{
    kmoObserverBaseEx *busObserver = nullptr;
    kmoObserverBase *subjectObserver = nullptr;
    QSet<int> ids;        // bus observers only
    bool enabled = false; // bus: EnableRecvNotify; subject observers: always true
    // The registries that currently list this entry. The recheck before each call tests membership
    // here, so an entry removed after the snapshot is skipped.
    std::set<ObserverRegistry *> registries;
    // One element per delivery in progress. A thread that delivers re-entrantly appears once per
    // nesting level, e.g. [t1, t1] during a nested broadcast.
    std::vector<std::thread::id> inFlight;

    // Dispatches to whichever observer kind owns the entry. After the owner's destructor has
    // cleared its pointer, this does nothing.
    void call(int id, DWORD ctx, WPARAM w, LPARAM l)
    {
        if (busObserver)
            busObserver->OnNotify(id, ctx, w, l);
        else if (subjectObserver)
            subjectObserver->OnNotify(id, ctx, w, l);
    }
};

class ObserverRegistry
{
public:
    explicit ObserverRegistry(bool filterByMessageId) : m_filterById(filterByMessageId) {}

    // Unlinks every entry, so observers that outlive this registry no longer list it and never
    // call back into it when they unsubscribe.
    ~ObserverRegistry()
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        for (auto &e : m_entries)
            e->registries.erase(this);
        m_entries.clear();
    }

    // Caller holds stateMutex.
    void addLocked(const std::shared_ptr<ObserverEntry> &entry)
    {
        // Inserting into the entry's set first makes repeated subscriptions add the entry only
        // once.
        if (entry->registries.insert(this).second)
            m_entries.push_back(entry);
    }

    // Caller holds stateMutex.
    void removeLocked(ObserverEntry *entry)
    {
        entry->registries.erase(this);
        m_entries.erase(
            std::remove_if(m_entries.begin(), m_entries.end(), [entry](const auto &e) { return e.get() == entry; }),
            m_entries.end());
    }

    int countLocked() const { return int(m_entries.size()); }

    void deliver(int id, DWORD ctx, WPARAM w, LPARAM l)
    {
        deliverWith(id, ctx, w, [l](const ObserverEntry &) { return l; });
    }

    // As deliver, with the last parameter made for each receiver in turn.
    void deliverWith(int id, DWORD ctx, WPARAM w, const std::function<LPARAM(const ObserverEntry &)> &param)
    {
        // The snapshot is taken under the lock, but the calls run outside it. A handler may
        // therefore subscribe, unsubscribe or broadcast again without deadlocking on the
        // non-recursive mutex.
        std::vector<std::shared_ptr<ObserverEntry>> receivers;
        {
            std::lock_guard<std::mutex> lock(stateMutex());
            receivers.reserve(m_entries.size());
            for (const auto &e : m_entries)
                if (wants(*e, id))
                    receivers.push_back(e);
        }
        const auto self = std::this_thread::get_id();
        for (const auto &e : receivers) {
            {
                std::lock_guard<std::mutex> lock(stateMutex());
                // It may have unsubscribed since the list was taken.
                if (!e->registries.count(this) || !wants(*e, id))
                    continue;
                // The entry is marked busy before the lock is dropped, so an unsubscribe on
                // another thread waits for this call to finish.
                e->inFlight.push_back(self);
            }
            // Clears the busy mark even when OnNotify throws, then wakes the waiters. It removes
            // only one occurrence, so each nested delivery on the same thread unmarks only its
            // own.
            struct Done
            {
                ObserverEntry &entry;
                std::thread::id thread;
                ~Done()
                {
                    std::lock_guard<std::mutex> lock(stateMutex());
                    auto it = std::find(entry.inFlight.begin(), entry.inFlight.end(), thread);
                    if (it != entry.inFlight.end())
                        entry.inFlight.erase(it);
                    stateChanged().notify_all();
                }
            } done{*e, self};
            // param runs only after the recheck and outside the lock. A text copy is therefore
            // made only for an observer that is actually called.
            e->call(id, ctx, w, param(*e));
        }
    }

private:
    // The bus needs both the enabled flag and the id in the observer's set. A subject registry
    // needs only the enabled flag.
    bool wants(const ObserverEntry &e, int id) const { return e.enabled && (!m_filterById || e.ids.contains(id)); }

    bool m_filterById;
    std::vector<std::shared_ptr<ObserverEntry>> m_entries;
};

namespace {

ObserverRegistry &bus()
{
    static ObserverRegistry registry(true);
    return registry;
}

// Waits until no thread other than this one is delivering to the entry.
void waitForOtherThreads(ObserverEntry &entry, std::unique_lock<std::mutex> &lock)
{
    const auto self = std::this_thread::get_id();
    // The wait ends when inFlight is empty or holds only this thread: [self, self] passes, but
    // [self, other] waits. The predicate is re-evaluated on each notify_all from Done.
    stateChanged().wait(lock, [&] {
        return std::all_of(entry.inFlight.begin(), entry.inFlight.end(),
                           [self](std::thread::id t) { return t == self; });
    });
}

} // namespace
} // namespace kmo

// ---- bus observer ----

kmoObserverBaseEx::kmoObserverBaseEx() : m_entry(std::make_shared<kmo::ObserverEntry>())
{
    // The entry starts disabled, so AddSubscribe alone delivers nothing until EnableRecvNotify(1).
    m_entry->busObserver = this;
}

kmoObserverBaseEx::~kmoObserverBaseEx()
{
    // Stops delivery and waits for other threads before the entry leaves the bus.
    EnableRecvNotify(0);
    std::lock_guard<std::mutex> lock(kmo::stateMutex());
    kmo::bus().removeLocked(m_entry.get());
    m_entry->busObserver = nullptr;
}

void kmoObserverBaseEx::AddSubscribe(const QList<int> &msgIds)
{
    std::lock_guard<std::mutex> lock(kmo::stateMutex());
    for (int id : msgIds)
        m_entry->ids.insert(id);
    // Registers the entry once, however many batches of ids are added.
    kmo::bus().addLocked(m_entry);
}

void kmoObserverBaseEx::RemoveSubscribe(int msgId)
{
    std::unique_lock<std::mutex> lock(kmo::stateMutex());
    // Removes only the id; the entry stays on the bus.
    m_entry->ids.remove(msgId);
}

void kmoObserverBaseEx::EnableRecvNotify(int enable)
{
    std::unique_lock<std::mutex> lock(kmo::stateMutex());
    // Enabling returns at once. Disabling waits, but not for deliveries running on this thread.
    m_entry->enabled = enable != 0;
    if (!m_entry->enabled)
        kmo::waitForOtherThreads(*m_entry, lock);
}

void kmoLib::NotifyObservers(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    // Every matching OnNotify runs on the calling thread before this returns.
    kmo::bus().deliver(nMsgID, dwContext, wParam, lParam);
}

// ---- subject observer ----

kmoObserverBase::kmoObserverBase() : m_entry(std::make_shared<kmo::ObserverEntry>())
{
    m_entry->subjectObserver = this;
    // Subject observers start enabled; the enable argument of AddSubscribe can change this.
    m_entry->enabled = true;
}

kmoObserverBase::~kmoObserverBase()
{
    std::unique_lock<std::mutex> lock(kmo::stateMutex());
    // Iterates over a copy, because removeLocked erases from this same set.
    const auto registries = m_entry->registries;
    for (auto *r : registries)
        r->removeLocked(m_entry.get());
    m_entry->enabled = false;
    // After the unlink no new delivery can start, so this waits only for calls already marked on
    // other threads.
    kmo::waitForOtherThreads(*m_entry, lock);
    m_entry->subjectObserver = nullptr;
}

void kmoObserverBase::RemoveAllSubscribes()
{
    std::unique_lock<std::mutex> lock(kmo::stateMutex());
    const auto registries = m_entry->registries;
    for (auto *r : registries)
        r->removeLocked(m_entry.get());
    kmo::waitForOtherThreads(*m_entry, lock);
}

void kmoObserverBase::AddSubscribe(kmoObserverSubjectBase *subject, DWORD, int enable)
{
    if (!subject)
        return;
    std::lock_guard<std::mutex> lock(kmo::stateMutex());
    subject->m_registry->addLocked(m_entry);
    // The flag belongs to the observer, not to one subject, so the last AddSubscribe decides
    // delivery from every subject.
    m_entry->enabled = enable != 0;
}

void kmoObserverBase::RemoveSubscribe(kmoObserverSubjectBase *subject)
{
    if (!subject)
        return;
    std::unique_lock<std::mutex> lock(kmo::stateMutex());
    subject->m_registry->removeLocked(m_entry.get());
    // Waits for all deliveries to this entry on other threads, including those from other
    // subjects.
    kmo::waitForOtherThreads(*m_entry, lock);
}

// ---- subject ----

kmoObserverSubjectBase::kmoObserverSubjectBase() : m_registry(std::make_unique<kmo::ObserverRegistry>(false)) {}

kmoObserverSubjectBase::~kmoObserverSubjectBase() = default;

void kmoObserverSubjectBase::NotifyObservers(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    m_registry->deliver(nMsgID, dwContext, wParam, lParam);
}

void kmoObserverSubjectBase::NotifyObserversText(int nMsgID, DWORD dwContext, WPARAM wParam, const QByteArray &text)
{
    // Each receiver gets its own zero-terminated copy and frees it with delete[], e.g. a text of
    // size 2 becomes 3 bytes. An observer that declines gets 0 and causes no allocation.
    m_registry->deliverWith(nMsgID, dwContext, wParam, [nMsgID, &text](const kmo::ObserverEntry &e) -> LPARAM {
        if (!e.subjectObserver || !e.subjectObserver->TakesNotifyText(nMsgID))
            return 0;
        char *copy = new char[size_t(text.size()) + 1];
        std::memcpy(copy, text.constData(), size_t(text.size()));
        copy[text.size()] = '\0';
        return reinterpret_cast<LPARAM>(copy);
    });
}

int kmoObserverSubjectBase::ObserverCount() const
{
    // Taken under the mutex because other threads may subscribe at the same time.
    std::lock_guard<std::mutex> lock(kmo::stateMutex());
    return m_registry->countLocked();
}
