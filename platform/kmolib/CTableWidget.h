#pragma once
// The program's table: a QTableWidget that reports changes of its row count
// (checked by a timer, so bulk edits report once) and helpers for a column of
// check boxes placed as cell widgets.
#include "kmolib_global.h"
#include <QTableWidget>

class QCheckBox;
class QTimer;

class KMOLIB_EXPORT CTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit CTableWidget(QWidget *parent = nullptr);
    ~CTableWidget() override;

    // Checks the row count every ms and emits sigRowCountChanged when it differs
    // from the last count seen.
    void startRowChangeTimer(int ms);

    // Puts a check box into (row, column) and returns it.
    static QCheckBox *setCheckBox(QTableWidget *table, int row, int column);
    static QCheckBox *checkBoxAt(const QTableWidget *table, int row, int column);
    // Checked when every enabled check box of the column is checked,
    // PartiallyChecked when some are, Unchecked when none (or none exist).
    static Qt::CheckState getAllCheckBoxCheckedState(const QTableWidget *table, int column);
    // Sets every enabled check box of the column.
    static void setAllCheckBoxs(QTableWidget *table, int column, Qt::CheckState state);

signals:
    void sigRowCountChanged(int nRowCount);

private:
    void checkRowCount();

    QTimer *m_rowTimer = nullptr;
    int m_lastRowCount = 0;
};
