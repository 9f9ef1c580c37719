#pragma once

#include <initializer_list>

class QTableWidget;

// Height of a robot panel table's header.
constexpr int kRobotPanelTableHeaderHeight = 34;

// Gives a table of the robot panel its common look: one column per width,
// a centred header of the panel's height and no vertical header, read-only
// rows without selection, grid, frame, focus or horizontal scroll bar, and
// mouse tracking for the hover effects.
void setUpRobotPanelTable(QTableWidget *table, std::initializer_list<int> columnWidths);
