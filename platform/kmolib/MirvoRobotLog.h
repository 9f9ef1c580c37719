#pragma once
// The program log: one line per entry, with time and level, in the log folder
// of CConfigs and on Qt's debug output. Safe to call from any thread.
#include "kmolib_global.h"
#include <QString>
#include <memory>

class KMOLIB_EXPORT MirvoRobotLog
{
public:
    static MirvoRobotLog *getInstance();

    void printDebug(const QString &line);
    void printInfo(const QString &line);
    void printError(const QString &line);

    void setEnabled(bool enabled);
    bool isEnabled() const;
    QString logFilePath() const;

private:
    MirvoRobotLog();
    ~MirvoRobotLog();
    void write(const char *level, const QString &line);

    struct Private;
    std::unique_ptr<Private> d;
};
