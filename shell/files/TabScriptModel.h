#pragma once
// The parsed form of a ".tab" action script: functions made of MOVE lines
// (data tokens) and calls (function tokens).
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

struct TabFunction;

struct Token
{
    virtual ~Token() = default;
};

// A call of another function; the function table owns the target.
struct FunToken : Token
{
    explicit FunToken(TabFunction *called) : target(called) {}
    TabFunction *target = nullptr;
};

// One MOVE line: 20 servo angles, then the run time and the all time in
// milliseconds. Values after the 22nd are never used and are not kept;
// valueCount still tells how many the line had.
struct DataToken : Token
{
    static constexpr int kUsedValues = 22;
    std::vector<qint32> values;
    int valueCount = 0;
    int line = 0; // 1-based line of the script, for messages
};

struct TabFunction
{
    QString name;
    std::vector<std::unique_ptr<Token>> tokens; // in script order
};
