/*
 * Applies the robot panel's shared header, column and interaction settings to one QTableWidget.
 */
#include "RobotPanelTable.h"

#include <QHeaderView>
#include <QTableWidget>

void setUpRobotPanelTable(QTableWidget *table, std::initializer_list<int> columnWidths)
{
    // The column count follows the list: {120, 200, 80} gives three columns, and the last width
    // gives way to the stretch of the last section once the table is wider.
    table->setColumnCount(int(columnWidths.size()));
    int column = 0;
    for (const int width : columnWidths)
        table->setColumnWidth(column++, width);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->horizontalHeader()->setFixedHeight(kRobotPanelTableHeaderHeight);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setFrameShape(QFrame::NoFrame);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setMouseTracking(true);
}
