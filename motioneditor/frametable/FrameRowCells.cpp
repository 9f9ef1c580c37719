/*
 * Fills one frame-table row from a pose buffer: an angle cell for each stored servo pair, then run
 * and total time cells, with the frame id on the first cell. Each cell is cloned from a cached
 * prototype with its text, centring and tint already set. Angles 0 to 1023 use an indexed cache,
 * and other texts a map keyed by tint and text. Angle columns with a known maximum are tinted
 * normal or invalid; later ones take the configured other-angle tint.
 */
#include "FrameRowCells.h"

#include "FrameCellRules.h"
#include "MotorDataBuffer.h"

#include <QTableWidget>

namespace {

constexpr int kRememberedAngles = 1024;

} // namespace

// Without maximums every angle cell gets the plain tint.
FrameRowCells::FrameRowCells(int servoCount, int frameIdRole)
    : m_nServoCount(servoCount), m_nFrameIdRole(frameIdRole), m_otherAngles(kPlain)
{
}

FrameRowCells::FrameRowCells(int servoCount, int frameIdRole, const Colours &colours)
    : m_nServoCount(servoCount), m_nFrameIdRole(frameIdRole), m_maxAngles(colours.maxAngles), m_normal(colours.normal),
      m_invalid(colours.invalid), m_otherAngles(colours.otherAnglesNormal ? kNormal : kPlain)
{
}

FrameRowCells::~FrameRowCells() = default;

const QTableWidgetItem &FrameRowCells::Prototype(const QString &text, Tint tint)
{
    // A missing entry is created on first use and kept for later rows.
    std::shared_ptr<QTableWidgetItem> &cell = m_textCells[tint][text];
    if (!cell) {
        cell = std::make_shared<QTableWidgetItem>();
        if (!text.isEmpty())
            cell->setText(text);
        cell->setTextAlignment(Qt::AlignCenter);
        if (tint != kPlain)
            cell->setForeground(tint == kInvalid ? m_invalid : m_normal);
    }
    return *cell;
}

const QTableWidgetItem &FrameRowCells::AnglePrototype(int angle, Tint tint)
{
    // Angles outside 0..1023 fall back to the text-keyed cache.
    if (angle < 0 || angle >= kRememberedAngles)
        return Prototype(QString::number(angle), tint);
    // The table is allocated on first use with kTints slots per angle; angle 5 with tint 2 sits at
    // slot 5 * kTints + 2.
    if (m_angleCells.empty())
        m_angleCells.resize(size_t(kRememberedAngles) * kTints);
    std::unique_ptr<QTableWidgetItem> &cell = m_angleCells[size_t(angle) * kTints + size_t(tint)];
    if (!cell) {
        cell = std::make_unique<QTableWidgetItem>(QString::number(angle));
        cell->setTextAlignment(Qt::AlignCenter);
        if (tint != kPlain)
            cell->setForeground(tint == kInvalid ? m_invalid : m_normal);
    }
    return *cell;
}

void FrameRowCells::Fill(QTableWidget *table, int row, const char *pose, int length, float runTicks, float allTicks,
                         int frameId, float scale)
{
    // Only the pairs the buffer really holds are shown, never more than the table's angle columns.
    const int pairs = qMin(MotorDataBuffer::PairCount(pose, length), m_nServoCount);
    const int limited = int(m_maxAngles.size());
    QTableWidgetItem *first = nullptr;
    for (int c = 0; c < pairs; ++c) {
        const int angle = MotorDataBuffer::PairAt(pose, c).angle;
        Tint tint = m_otherAngles;
        // Columns beyond the maximums list keep m_otherAngles.
        if (c < limited)
            tint = FrameCellRules::IsAngleOutOfRange(angle, m_maxAngles[size_t(c)]) ? kInvalid : kNormal;
        QTableWidgetItem *item = AnglePrototype(angle, tint).clone();
        if (c == 0) {
            item->setData(m_nFrameIdRole, frameId);
            first = item;
        }
        table->setItem(row, c, item);
    }
    // The time cells always sit right after the servo columns, whatever number of pairs was shown,
    // and hold scale times the stored ticks.
    const int n = m_nServoCount;
    table->setItem(row, n, Prototype(FrameCellRules::TimeText(double(scale) * double(runTicks)), kPlain).clone());
    table->setItem(row, n + 1, Prototype(FrameCellRules::TimeText(double(scale) * double(allTicks)), kPlain).clone());
    // With no pairs, the frame id goes on an existing first cell, or on a new empty one.
    if (!first) {
        // A row without angles still carries its frame id in the first cell.
        first = table->item(row, 0);
        if (!first) {
            first = Prototype(QString(), limited > 0 ? kNormal : m_otherAngles).clone();
            first->setData(m_nFrameIdRole, frameId);
            table->setItem(row, 0, first);
        } else {
            first->setData(m_nFrameIdRole, frameId);
        }
    }
}
