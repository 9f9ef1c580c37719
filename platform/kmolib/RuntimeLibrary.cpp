#include "RuntimeLibrary.h"

#include <QLibrary>

RuntimeLibrary::RuntimeLibrary(const QString &fileName) : m_library(std::make_unique<QLibrary>(fileName))
{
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
    if (!address && m_error.isEmpty())
        m_error = m_library->errorString();
    return address;
}
