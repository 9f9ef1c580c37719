#pragma once
// Makes the cells of frame table rows: one centred item per angle of the
// pose, the run and the total time in ms, and the frame id on the first
// cell. Each cell is a copy of a ready-made item of the same text, alignment
// and text colour, and the copies share that item's data (only the first
// cell of a row, which takes the frame id, has its own), so that a group of
// thousands of frames fills quickly.
//
// With limits given, the first angle columns are coloured as the red marks
// colour them (white, red when outside 0..the servo's maximum) while the
// cells are made, so the table needs no second walk over its cells.
#include <QColor>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

class FrameRowCells
{
public:
    struct Colours
    {
        std::vector<int> maxAngles; // limits of the first columns, each coloured white or red
        QColor normal;
        QColor invalid;
        bool otherAnglesNormal = false; // the angle columns after those also turn white
    };

    // Plain cells: no text colour is set.
    FrameRowCells(int servoCount, int frameIdRole);
    FrameRowCells(int servoCount, int frameIdRole, const Colours &colours);
    ~FrameRowCells();
    FrameRowCells(const FrameRowCells &) = delete;
    FrameRowCells &operator=(const FrameRowCells &) = delete;

    // Sets the cells of an existing row; times shown as ticks x scale.
    void Fill(QTableWidget *table, int row, const char *pose, int length, float runTicks, float allTicks, int frameId,
              float scale);

private:
    enum Tint { kPlain, kNormal, kInvalid, kTints };
    // A ready-made cell of that text and tint; its copies share its data.
    const QTableWidgetItem &Prototype(const QString &text, Tint tint);
    const QTableWidgetItem &AnglePrototype(int angle, Tint tint);

    int m_nServoCount;
    int m_nFrameIdRole;
    std::vector<int> m_maxAngles;
    QColor m_normal;
    QColor m_invalid;
    Tint m_otherAngles; // tint of the angle columns after the limited ones
    // Ready-made cells: of the angles 0 .. kRememberedAngles - 1 by tint, and of other texts.
    std::vector<std::unique_ptr<QTableWidgetItem>> m_angleCells;
    QHash<QString, std::shared_ptr<QTableWidgetItem>> m_textCells[kTints];
};
