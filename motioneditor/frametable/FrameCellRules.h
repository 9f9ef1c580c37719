#pragma once
// What the frame table accepts in its cells, as plain functions.
//
// Angle cells take a servo angle in degrees: only the digits 0 to 9, no
// leading zero (except "0" itself), between 0 and the servo's maximum.
// Time cells take milliseconds between 200 and 600000.
#include <QString>

namespace FrameCellRules {

constexpr int kMinFrameMs = 200;
constexpr int kMaxFrameMs = 600000;

// True and *value set when text is a valid angle for a servo whose largest
// angle is maxAngle.
bool ParseAngle(const QString &text, int maxAngle, int *value);
// True and *value set when text is a number of milliseconds in range.
bool ParseTime(const QString &text, float *value);
// Whether an angle shown in a cell lies outside 0..maxAngle.
bool IsAngleOutOfRange(int angle, int maxAngle);
// Stored ticks shown as whole milliseconds (rounded half up).
QString StoredTimeText(float ticks, float msPerTick);
// Milliseconds as the table shows them ("600000", not "6e+05").
QString TimeText(double ms);

// The texts of a row's run and total time cells.
struct TimeTexts
{
    QString run;
    QString all;
};
// The time cells after an edit of the run (runEdited) or the total time
// cell; stored holds the frame's times as the table shows them. An empty
// edited cell becomes "200" and one that is not a time in range gets its
// stored text back. When the total then lies below the run time, the other
// cell takes the edited one's text, or, when that lies above 600000, the
// edited cell gets its stored text back.
TimeTexts EditedTimeTexts(TimeTexts shown, bool runEdited, const TimeTexts &stored);

} // namespace FrameCellRules
