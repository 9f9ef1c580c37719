#pragma once
// The mark lines of the music timeline in insertion order. The container owns
// its lines. Readers skip null entries of the list.
#include "CMarkLine.h"

#include <QList>

class CMarkLineContainer
{
public:
    CMarkLineContainer();
    ~CMarkLineContainer(); // deletes the lines
    CMarkLineContainer(const CMarkLineContainer &) = delete;
    CMarkLineContainer &operator=(const CMarkLineContainer &) = delete;

    // Appends line (ownership taken); nothing for null.
    void addLine(CMarkLine *line);
    // Removes and deletes line; false when it is not in the container.
    bool deleteLine(CMarkLine *line);
    // Appends copies of source's lines (data only, no pixmaps).
    void cloneLines(const CMarkLineContainer *source);
    void clear();

    const QList<CMarkLine *> &getLines() const { return m_lines; }
    int count() const { return m_lines.size(); }

private:
    QList<CMarkLine *> m_lines;
};
