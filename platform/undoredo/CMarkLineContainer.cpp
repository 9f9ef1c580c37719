/*
 * Owns its lines: addLine skips null and lines already held, deleteLine deletes only what it
 * removed, and the destructor deletes the rest through clear().
 */
#include "CMarkLineContainer.h"

CMarkLineContainer::CMarkLineContainer() = default;

CMarkLineContainer::~CMarkLineContainer()
{
    clear();
}

void CMarkLineContainer::addLine(CMarkLine *line)
{
    if (line && !m_lines.contains(line))
        m_lines.append(line);
}

bool CMarkLineContainer::deleteLine(CMarkLine *line)
{
    if (!line || !m_lines.removeOne(line))
        return false;
    delete line;
    return true;
}

void CMarkLineContainer::cloneLines(const CMarkLineContainer *source)
{
    // A null source, or this container itself, adds nothing.
    if (!source || source == this)
        return;
    for (const CMarkLine *line : source->m_lines) {
        if (line)
            m_lines.append(new CMarkLine(*line));
    }
}

void CMarkLineContainer::clear()
{
    // The list is emptied before any delete, so it never holds deleted lines.
    const QList<CMarkLine *> lines = m_lines;
    m_lines.clear();
    qDeleteAll(lines);
}
