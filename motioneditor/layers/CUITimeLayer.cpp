/*
 * Stores the project's time scale and cell count as a fixed 8-byte little-endian record for the
 * container, and reads that record back into the layer manager. The tag pair and the start-cell
 * offset are only kept in members. Without a layer manager, GetData writes 10 for both values, and
 * SetData accepts the bytes but applies nothing.
 */
#include "CUITimeLayer.h"

#include "IUILayerManager.h"

#include <QCoreApplication>
#include <QtEndian>
#include <cstring>

namespace {
constexpr int kTimeCellWidth = 99;
constexpr int kTimeCellSpace = 1;
} // namespace

bool CUITimeLayer::Connect(QWidget *parent)
{
    m_pTimeParent = parent;
    return true;
}

bool CUITimeLayer::Disconnect()
{
    return true;
}

bool CUITimeLayer::GetData(char **data, int *len)
{
    if (!data)
        return false;
    char *out = new char[8];
    // Little-endian, so the record reads the same on any host; the buffer comes from new[] and is
    // handed to the caller.
    qToLittleEndian<qint32>(m_pLayerManager ? m_pLayerManager->GetTimeScale() : 10, out);
    qToLittleEndian<qint32>(m_pLayerManager ? m_pLayerManager->GetCellCount() : 10, out + 4);
    *data = out;
    if (len)
        *len = 8;
    return true;
}

bool CUITimeLayer::SetData(char *data, int len)
{
    if (!data || (len != 4 && len < 8))
        return false;
    int timeScale = 0;
    int cellCount = 0;
    if (len == 4) {
        timeScale = 20;
        // In the 4-byte form, a stored value of 1000 gives time scale 20 and 1000 / 20 = 50 cells.
        cellCount = qFromLittleEndian<qint32>(data) / 20;
    } else {
        timeScale = qFromLittleEndian<qint32>(data);
        cellCount = qFromLittleEndian<qint32>(data + 4);
    }
    if (!m_pLayerManager)
        return true;
    if (timeScale >= 1)
        m_pLayerManager->SetTimeScale(timeScale);
    if (cellCount >= 0)
        m_pLayerManager->SetCellCount(cellCount);
    return true;
}

QString CUITimeLayer::GetLayerName()
{
    return QCoreApplication::translate("CUITimeLayer", "");
}

void CUITimeLayer::SetLayerTag(int first, int second)
{
    m_nTagA = first;
    m_nTagB = second;
}

void CUITimeLayer::GetLayerTag(int *first, int *second)
{
    if (first)
        *first = m_nTagA;
    if (second)
        *second = m_nTagB;
}

int CUITimeLayer::SetStartCell(int cell)
{
    // Pixel offset of the first shown cell: each cell is 99 wide plus 1 space, so cell 3 starts at
    // 3 * 100 = 300.
    m_nStartCellX = cell * (kTimeCellWidth + kTimeCellSpace);
    return m_nStartCellX;
}
