#pragma once
// Guards that mean a wiring error: a part used before it was connected, a
// slot called from a thread it does not belong to. A failed guard goes to the
// program log, stops a debug build on the spot and, in a release build, makes
// the function return what it returns on failure, so the program goes on.
//
//   MIRVO_CHECK_OR_RETURN(m_pLayerManager, false);
//   MIRVO_CHECK_THREAD_OR_RETURN(this);          // in a void function
#include "kmolib_global.h"

#include <QThread>
#include <QtGlobal>

// Logs the failed guard and, in a debug build, asserts.
KMOLIB_EXPORT void mirvoCheckFailed(const char *condition, const char *function, const char *file, int line);

#define MIRVO_CHECK_OR_RETURN(condition, ...)                                                                          \
    do {                                                                                                               \
        if (Q_UNLIKELY(!(condition))) {                                                                                \
            mirvoCheckFailed(#condition, Q_FUNC_INFO, __FILE__, __LINE__);                                             \
            return __VA_ARGS__;                                                                                        \
        }                                                                                                              \
    } while (false)

// The calling thread must be the one the QObject lives in (for widgets and
// objects created there: the GUI thread).
#define MIRVO_CHECK_THREAD_OR_RETURN(object, ...)                                                                      \
    MIRVO_CHECK_OR_RETURN(QThread::currentThread() == (object)->thread(), __VA_ARGS__)
