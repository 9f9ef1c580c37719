/*
 * Loads a shared library by name when constructed and resolves symbols from it, keeping the first
 * failure reason in m_error.
 */
#include "RuntimeLibrary.h"

#include <QLibrary>

RuntimeLibrary::RuntimeLibrary(const QString &fileName) : m_library(std::make_unique<QLibrary>(fileName))
{
    // PreventUnloadHint keeps the library mapped after the QLibrary is gone, so resolved pointers
    // stay callable.
    m_library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!m_library->load())
        m_error = m_library->errorString();
}

RuntimeLibrary::~RuntimeLibrary() = default;

QFunctionPointer RuntimeLibrary::Address(const char *name)
{
    if (!m_library->isLoaded())
        return nullptr;
    const QFunctionPointer address = m_library->resolve(name);
    // QLibrary leaves no reason for a missing symbol: the loader's own words.
    if (!address && m_error.isEmpty())
        m_error =
            QStringLiteral("Cannot resolve symbol \"%1\" in %2").arg(QString::fromLatin1(name), m_library->fileName());
    return address;
}
