/*
 * Polls the table's row count on a timer and emits the new count only when it has changed. Static
 * helpers place, find, bulk-read and bulk-set check boxes held as cell widgets.
 */
#include "CTableWidget.h"

#include <QCheckBox>
#include <QTimer>

CTableWidget::CTableWidget(QWidget *parent) : QTableWidget(parent) {}

CTableWidget::~CTableWidget() = default;

void CTableWidget::startRowChangeTimer(int ms)
{
    // The timer is created once; later calls just restart it with the new interval.
    if (!m_rowTimer) {
        m_rowTimer = new QTimer(this);
        connect(m_rowTimer, &QTimer::timeout, this, &CTableWidget::checkRowCount);
    }
    m_rowTimer->start(ms);
}

void CTableWidget::checkRowCount()
{
    // The last count starts at 0, so an empty table stays silent. Rows added and then removed
    // between ticks go unreported.
    if (rowCount() == m_lastRowCount)
        return;
    m_lastRowCount = rowCount();
    emit sigRowCountChanged(m_lastRowCount);
}

QCheckBox *CTableWidget::setCheckBox(QTableWidget *table, int row, int column)
{
    auto *box = new QCheckBox(table);
    box->setFocusPolicy(Qt::NoFocus);
    table->setCellWidget(row, column, box);
    return box;
}

QCheckBox *CTableWidget::checkBoxAt(const QTableWidget *table, int row, int column)
{
    return qobject_cast<QCheckBox *>(table->cellWidget(row, column));
}

Qt::CheckState CTableWidget::getAllCheckBoxCheckedState(const QTableWidget *table, int column)
{
    int boxes = 0;
    int checked = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QCheckBox *box = checkBoxAt(table, row, column);
        if (!box || !box->isEnabled())
            continue;
        ++boxes;
        if (box->isChecked())
            ++checked;
    }
    if (checked == 0)
        return Qt::Unchecked;
    // Disabled and missing boxes are skipped. Three enabled boxes with two checked give
    // PartiallyChecked; a column with no enabled boxes gives Unchecked.
    return checked == boxes ? Qt::Checked : Qt::PartiallyChecked;
}

void CTableWidget::setAllCheckBoxs(QTableWidget *table, int column, Qt::CheckState state)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        QCheckBox *box = checkBoxAt(table, row, column);
        if (box && box->isEnabled())
            box->setCheckState(state);
    }
}
