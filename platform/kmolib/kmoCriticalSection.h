#pragma once
#include "kmolib_global.h"
#include <mutex>

// A recursive lock with the Lock/Unlock calls the robot code uses.
class KMOLIB_EXPORT kmoCriticalSection
{
public:
    kmoCriticalSection() = default;
    kmoCriticalSection(const kmoCriticalSection &) = delete;
    kmoCriticalSection &operator=(const kmoCriticalSection &) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    bool TryLock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a kmoCriticalSection for one scope.
class kmoAutoLock
{
public:
    explicit kmoAutoLock(kmoCriticalSection &cs) : m_cs(cs) { m_cs.Lock(); }
    ~kmoAutoLock() { m_cs.Unlock(); }
    kmoAutoLock(const kmoAutoLock &) = delete;
    kmoAutoLock &operator=(const kmoAutoLock &) = delete;

private:
    kmoCriticalSection &m_cs;
};
