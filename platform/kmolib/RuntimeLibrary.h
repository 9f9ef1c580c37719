#pragma once
// A shared library the program opens when it first needs it instead of
// linking it: start-up then loads neither the library nor the libraries it
// brings in. Once open it stays open for the rest of the process.
#include "kmolib_global.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class QLibrary;

class KMOLIB_EXPORT RuntimeLibrary
{
public:
    // fileName: a shared-object name ("libzip.so.4"), searched for as the
    // system searches for linked libraries, or a path.
    explicit RuntimeLibrary(const QString &fileName);
    ~RuntimeLibrary();
    RuntimeLibrary(const RuntimeLibrary &) = delete;
    RuntimeLibrary &operator=(const RuntimeLibrary &) = delete;

    // Sets function to the library's symbol name (null when the library is
    // not open or lacks it; Error() then says why).
    template <typename Function> bool Resolve(Function &function, const char *name)
    {
        function = reinterpret_cast<Function>(Address(name));
        return function != nullptr;
    }

    // Why the library or a symbol could not be had; empty while all went well.
    QString Error() const { return m_error; }

private:
    QFunctionPointer Address(const char *name);

    std::unique_ptr<QLibrary> m_library;
    QString m_error;
};

// The table of functions (Api, a struct of function pointers) of one runtime
// library, filled by fill(library, table) when made; fill returns false when
// a function is missing. Made once, as a function's static.
template <typename Api> class RuntimeApi
{
public:
    template <typename Fill> RuntimeApi(const QString &fileName, Fill fill) : m_library(fileName)
    {
        m_complete = fill(m_library, m_functions);
    }

    // The table, or null with the reason in *reason.
    const Api *Get(QString *reason) const
    {
        if (m_complete)
            return &m_functions;
        if (reason)
            *reason = m_library.Error();
        return nullptr;
    }

private:
    RuntimeLibrary m_library;
    Api m_functions;
    bool m_complete = false;
};
