/*
 * Checks and formats the frame table's cell texts: angle and time parsing, range tests and how
 * times are shown. EditedTimeTexts uses ParseTime to repair an edited time cell and keep the run
 * and total time coupled.
 */
#include "FrameCellRules.h"

namespace FrameCellRules {

bool ParseAngle(const QString &text, int maxAngle, int *value)
{
    // At most nine digits keeps toInt below the int limit.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // A leading zero is refused, so "07" fails while "0" passes.
    if (text.size() > 1 && text.at(0) == QLatin1Char('0'))
        return false;
    bool ok = false;
    const int angle = text.toInt(&ok, 10);
    if (!ok || angle < 0 || angle > maxAngle)
        return false;
    if (value)
        *value = angle;
    return true;
}

bool ParseTime(const QString &text, float *value)
{
    bool ok = false;
    const float ms = text.toFloat(&ok);
    // Written so that NaN fails too.
    if (!ok || !(ms >= float(kMinFrameMs) && ms <= float(kMaxFrameMs)))
        return false;
    if (value)
        *value = ms;
    return true;
}

bool IsAngleOutOfRange(int angle, int maxAngle)
{
    return angle < 0 || angle > maxAngle;
}

QString StoredTimeText(float ticks, float msPerTick)
{
    // Adding 0.5 and truncating rounds half up for positive values: 200.5 ms becomes 201.
    const double ms = double(ticks) * double(msPerTick) + 0.5;
    // Out-of-range stored values still give a number, never undefined behaviour.
    if (!(ms > -2147483648.0 && ms < 2147483647.0))
        return QStringLiteral("0");
    return QString::number(int(ms));
}

QString TimeText(double ms)
{
    // Six significant digits keep 600000 as "600000".
    return QString::number(ms, 'g', 6);
}

TimeTexts EditedTimeTexts(TimeTexts shown, bool runEdited, const TimeTexts &stored)
{
    QString &edited = runEdited ? shown.run : shown.all;
    const QString &storedText = runEdited ? stored.run : stored.all;
    if (edited.isEmpty())
        edited = QString::number(kMinFrameMs);
    if (!ParseTime(edited, nullptr))
        edited = storedText;
    // Run time and total time stay coupled: the total is never below the run time.
    const float run = shown.run.toFloat();
    const float all = shown.all.toFloat();
    // With run edited to "500" and total "300", the total is lower, 500 is within range, so the
    // total cell becomes "500" too.
    if (all < run) {
        if ((runEdited ? run : all) <= float(kMaxFrameMs))
            (runEdited ? shown.all : shown.run) = edited;
        else
            edited = storedText;
    }
    return shown;
}

} // namespace FrameCellRules
