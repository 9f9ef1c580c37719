/*
 * Keeps the timeline's mark lines in a container it owns. Each addition and deletion creates an
 * undo operation and passes it the container's address before and after the change. Mouse handling
 * works through line states: pressed and selected lines move together, and HitTest and SelectLines
 * work on times in ms. RestoreLines swaps in a freshly copied container.
 */
#include "CMarkLineAdm.h"

#include "CMarkLine.h"
#include "CMarkLineContainer.h"
#include "Constants.h"
#include "KVXUndoRedoManager.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

CMarkLineAdm::CMarkLineAdm(QObject *parent) : QObject(parent), m_pContainer(std::make_unique<CMarkLineContainer>()) {}

CMarkLineAdm::~CMarkLineAdm() = default;

bool CMarkLineAdm::AddMarkLine(int type, double timeMs, QObject *parent)
{
    if (!m_pContainer)
        return false;
    // If no operation can be created, nothing is added and false is returned.
    IOperation *operation = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateMarkLines);
    if (!operation)
        return false;
    SnapshotBefore(operation);
    // The line takes the width and height set at this moment; later setter calls do not change
    // lines already made.
    auto *line = new CMarkLine(type, timeMs, m_nLineWidth, m_nLineHeight, parent);
    line->init();
    m_pContainer->addLine(line);
    SnapshotAfter(operation);
    return true;
}

void CMarkLineAdm::DeleteSelectedLines()
{
    if (!m_pContainer)
        return;
    IOperation *operation = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateMarkLines);
    if (!operation)
        return;
    SnapshotBefore(operation);
    const QList<CMarkLine *> lines = m_pContainer->getLines(); // a copy: deleting changes the list
    for (CMarkLine *line : lines) {
        if (line && line->m_nState == CMarkLine::eStateSelected)
            m_pContainer->deleteLine(line);
    }
    SnapshotAfter(operation);
}

bool CMarkLineAdm::HasPressedLine() const
{
    if (!m_pContainer)
        return false;
    for (const CMarkLine *line : m_pContainer->getLines()) {
        if (line && line->m_nState == CMarkLine::eStatePressed)
            return true;
    }
    return false;
}

void CMarkLineAdm::ClearLineStates()
{
    if (!m_pContainer)
        return;
    for (CMarkLine *line : m_pContainer->getLines()) {
        if (line)
            line->m_nState = CMarkLine::eStateNormal;
    }
}

void CMarkLineAdm::SelectLines(double fromMs, double toMs)
{
    if (!m_pContainer)
        return;
    for (CMarkLine *line : m_pContainer->getLines()) {
        // Lines are only added to the selection here; use ClearLineStates first for a fresh
        // selection.
        if (line && line->isInSelectedArea(fromMs, toMs))
            line->m_nState = CMarkLine::eStateSelected;
    }
}

CMarkLine *CMarkLineAdm::HitTest(double timeMs, double pixelsPerMs) const
{
    if (!m_pContainer)
        return nullptr;
    // Lines are checked in container order, so where lines overlap the earliest one wins.
    for (CMarkLine *line : m_pContainer->getLines()) {
        if (line && line->isCursorHoverOn(timeMs, pixelsPerMs))
            return line;
    }
    return nullptr;
}

void CMarkLineAdm::MoveLines(double offsetMs)
{
    // The threshold uses the absolute value: an offset of 0.6 ms moves nothing, while -1.5 ms
    // moves each pressed and selected line.
    if (!m_pContainer || std::fabs(offsetMs) < 1.0)
        return;
    for (CMarkLine *line : m_pContainer->getLines()) {
        if (line && (line->m_nState == CMarkLine::eStatePressed || line->m_nState == CMarkLine::eStateSelected))
            line->move(offsetMs);
    }
}

void CMarkLineAdm::DrawLines(double startMs, double endMs, QPixmap *pixmap) const
{
    if (!m_pContainer || !pixmap || pixmap->isNull())
        return;
    QPainter painter(pixmap);
    for (CMarkLine *line : m_pContainer->getLines()) {
        if (!line)
            continue;
        const double pos = line->getPos();
        if (pos < startMs || pos > endMs)
            continue;
        // The line's pixmap is refreshed before it is drawn.
        line->redraw();
        // The +1.0 keeps the divisor positive when startMs equals endMs; with a width of 1000,
        // start 0 and end 999, a line at 500 ms maps to 1000 * 500 / 1000 = 500 px.
        const double x = pixmap->width() * (pos - startMs) / (endMs - startMs + 1.0);
        // The line is centred with this object's current width, using integer halving (a width of
        // 1 gives no shift), while the drawn size comes from the line itself.
        const int left = int(x - (m_nLineWidth / 2));
        if (const QPixmap *look = line->getPixmap())
            painter.drawPixmap(QRect(left, 0, line->getWidth(), line->getHeight()), *look);
    }
    painter.end();
}

void CMarkLineAdm::RestoreLines(const CMarkLineContainer *source)
{
    if (!source)
        return;
    auto fresh = std::make_unique<CMarkLineContainer>();
    fresh->cloneLines(source);
    // The old container is destroyed here, so any line pointer obtained before, for example from
    // HitTest, must not be reused.
    m_pContainer = std::move(fresh);
    // A snapshot may have been taken while a line was held by the mouse; the
    // lines it brings back are not held by anything.
    ReleasePressedLines();
}

void CMarkLineAdm::ReleasePressedLines()
{
    if (!m_pContainer)
        return;
    for (CMarkLine *line : m_pContainer->getLines()) {
        if (line && line->m_nState == CMarkLine::eStatePressed)
            line->m_nState = CMarkLine::eStateNormal;
    }
}

void CMarkLineAdm::SnapshotBefore(IOperation *operation) const
{
    if (operation)
        operation->SetBeforeData(static_cast<const void *>(m_pContainer.get()), 0);
}

void CMarkLineAdm::SnapshotAfter(IOperation *operation) const
{
    if (operation)
        operation->SetAfterData(static_cast<const void *>(m_pContainer.get()), 0);
}
