/*
 * Reports a failed guard as one line naming the condition, function, file and line, sends it to
 * the program log as an error, then asserts in a debug build.
 */
#include "MirvoCheck.h"

#include "MirvoRobotLog.h"

#include <QString>

void mirvoCheckFailed(const char *condition, const char *function, const char *file, int line)
{
    const QString text = QStringLiteral("Check failed: %1 in %2 (%3:%4)")
                             .arg(QString::fromUtf8(condition), QString::fromUtf8(function), QString::fromUtf8(file))
                             .arg(line);
    MirvoRobotLog::getInstance()->printError(text);
    Q_ASSERT_X(false, function, condition);
}
