/*
 * Removes every entry equal to any path in files, keeping the order of the rest.
 */
#include "CStringListContainer.h"

void CStringListContainer::removeFiles(const QStringList &files)
{
    for (const QString &file : files)
        m_files.removeAll(file);
}
