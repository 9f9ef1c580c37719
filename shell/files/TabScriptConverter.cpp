/*
 * Converts a text action script into a project container in three steps that Convert runs in
 * order. LoadScript parses each line into functions held in m_functions, and flatten then expands
 * the calls from the function named Main into an ordered list of functions. BuildGroups turns each
 * listed function into a group of frames with 20 servo angles and two times. WriteContainer builds
 * the motion layer in CActionBlockDataManager and writes it through ActionFileContainer, together
 * with a time layer and an empty music layer. m_functions owns every parsed function and is
 * cleared by BuildGroups and again by Convert, so pointers from LoadScript stay valid only until
 * then.
 */
#include "TabScriptConverter.h"

#include "CActionBlockDataManager.h"
#include "ContainerBytes.h"
#include "InputFile.h"
#include <shell/helpers/SharedHelpers.h>

#include <QCoreApplication>
#include <QFile>
#include <climits>
#include <cmath>
#include <unordered_set>

using namespace containerbytes;

namespace {

// This file's texts, in the translation context "CTabScriptConverter".
class CTabScriptConverterText
{
    Q_DECLARE_TR_FUNCTIONS(CTabScriptConverter)
};

// QIODevice::readLine stores at most 1023 bytes plus a terminator, so a longer line arrives in
// several pieces, each parsed and numbered as its own line; (65535 + 1) × 1024 = 67108864 bytes is
// the largest script accepted.
constexpr int kLineBufferSize = 1024;
// A script never needs more lines than the token limit allows.
constexpr qint64 kMaxScriptBytes = qint64(CTabScriptConverter::kMaxTokens + 1) * kLineBufferSize;
// Every frame carries exactly this many motor pairs until WriteContainer pads or cuts them to the
// robot's motor count.
constexpr int kServoValues = 20;
constexpr int kNeutralAngle = 90; // for servos a MOVE line leaves out
constexpr int kWrittenTimeScale = 10;
constexpr int kExtraCells = 5;
constexpr int kMaxNameUnits = 29; // the 30th unit stays the terminator
const char kGroupTag[] = "motion";
// The tag's length without its terminator, so the group data holds the six letters only.
const int kGroupTagSize = 6;

// The name as a 30-unit description field stores it: 29 units at most (the
// last unit stays the terminator), never half a surrogate pair.
QString storedName(const QString &text)
{
    // A name of 30 units whose units 29 and 30 form one character keeps 29 units here, then drops
    // the lone high half and ends at 28.
    QString stored = text.left(kMaxNameUnits);
    if (!stored.isEmpty() && QChar(stored.back()).isHighSurrogate())
        stored.chop(1);
    return stored;
}

// Four little-endian bytes of v, appended.
void appendU32(QByteArray &out, quint32 v)
{
    out.append(LE32(v).bytes, 4);
}

// Adds up, in qint64, the header, three layer records, and per group its header and tag plus one
// record per frame with motorCount id and angle pairs of 8 bytes each, so an oversized script is
// refused before anything is built.
qint64 expectedSize(const GroupInfoList &groups, int motorCount)
{
    const qint64 frameRecord = 4 + kBlockHeaderSize + 4 + qint64(motorCount) * 8;
    qint64 size = kHeaderSize + 2 * (kLayerRecordHeaderSize + 8) + kLayerRecordHeaderSize + 8;
    for (const GroupInfo &g : groups)
        size += 4 + kGroupHeaderSize + 4 + kGroupTagSize + qint64(g.frames.size()) * frameRecord;
    return size;
}

} // namespace

CTabScriptConverter::~CTabScriptConverter() = default;

// Stores the message and returns false, so each step can end with return fail(...).
bool CTabScriptConverter::fail(const QString &text)
{
    m_error = text;
    return false;
}

void CTabScriptConverter::freeFunctions()
{
    // Calls do not own their targets, so cycles need no care here.
    m_functions.clear();
}

// A call may name a function before its FUNCTION line or one never defined; it gets an empty
// function here, which a later FUNCTION line fills and which otherwise expands to nothing. A
// second FUNCTION line with the same name continues the same function.
TabFunction *CTabScriptConverter::function(const QString &name)
{
    auto it = m_functions.find(name);
    if (it != m_functions.end())
        return it->second.get();
    auto created = std::make_unique<TabFunction>();
    created->name = name;
    TabFunction *raw = created.get();
    m_functions.emplace(name, std::move(created));
    return raw;
}

bool CTabScriptConverter::Convert(const QString &path, char **data, int *length)
{
    m_error.clear();
    if (!data || !length)
        return fail(CTabScriptConverterText::tr("No place for the converted action."));
    *data = nullptr;
    *length = 0;
    // The count is the number of records in the robot's motor file; with none, no angle can be
    // placed, so conversion stops before the script is read.
    const int motorCount = GetRobotMotorCount();
    if (motorCount <= 0)
        return fail(CTabScriptConverterText::tr(
            "The robot's motor file is missing or unreadable, so the script's servo angles cannot be "
            "assigned."));

    std::vector<TabFunction *> functions;
    GroupInfoList groups;
    // && stops at the first failing step, leaving that step's message in m_error.
    const bool ok = LoadScript(path, functions) && BuildGroups(functions, groups) &&
                    WriteContainer(groups, motorCount, data, length);
    // Runs in every outcome, since a failure in flatten leaves the parsed functions in place.
    freeFunctions();
    return ok;
}

void CTabScriptConverter::parseLine(const QString &line, int lineNumber, TabFunction *&current)
{
    // Keywords match anywhere in the line, without regard to case, in the order FUNCTION, MOVE,
    // END, call; the first match decides how the whole line is read.
    const QString upper = line.toUpper();
    if (upper.contains(QLatin1String("FUNCTION"))) {
        // The name starts at offset 8, just past the eight keyword letters: "FUNCTION Walk()" has
        // its parenthesis at 13, giving " Walk" and then "Walk"; a parenthesis at or before offset
        // 8 leaves the name empty.
        const int paren = line.indexOf(QLatin1Char('('));
        QString name;
        if (paren < 0)
            name = line.mid(8);
        else if (paren > 8)
            name = line.mid(8, paren - 8);
        current = function(name.trimmed());
        return;
    }
    if (upper.contains(QLatin1String("MOVE"))) {
        if (!current)
            return;
        // Skips the four keyword letters and drops the first and last characters as the
        // parentheses: "MOVE(90, 45, 500)" leaves "90, 45, 500".
        QString args = line.mid(4).trimmed();
        args = args.size() >= 2 ? args.mid(1, args.size() - 2).trimmed() : QString();
        auto token = std::make_unique<DataToken>();
        token->line = lineNumber;
        // Splitting always yields at least one piece, so "MOVE()" makes a token with one value of
        // 0.
        const QStringList pieces = args.split(QLatin1Char(','));
        token->valueCount = pieces.size();
        for (const QString &piece : pieces) {
            // Only the first 22 pieces are kept; a piece that is not a decimal integer is stored
            // as 0, so it counts as an angle or time of 0 rather than as missing.
            if (int(token->values.size()) == DataToken::kUsedValues)
                break;
            bool isNumber = false;
            const qint32 v = piece.trimmed().toInt(&isNumber, 10);
            token->values.push_back(isNumber ? v : 0);
        }
        current->tokens.push_back(std::move(token));
        return;
    }
    // END closes nothing: current stays set, so later MOVE lines still join the last function
    // until the next FUNCTION line.
    if (upper.contains(QLatin1String("END")))
        return;
    // Any other line with both parentheses calls the name before its first "("; such lines outside
    // a function are ignored.
    if (line.contains(QLatin1Char('(')) && line.contains(QLatin1Char(')'))) {
        if (!current)
            return;
        const QString called = line.left(line.indexOf(QLatin1Char('('))).trimmed();
        current->tokens.push_back(std::make_unique<FunToken>(function(called)));
    }
}

bool CTabScriptConverter::LoadScript(const QString &path, std::vector<TabFunction *> &out)
{
    // Starts from an empty table so a second LoadScript does not mix in the previous script's
    // functions.
    freeFunctions();
    m_error.clear();
    QFile file;
    QString reason;
    if (!inputfile::open(file, path, kMaxScriptBytes, &reason))
        return fail(appendReason(CTabScriptConverterText::tr("The script file cannot be opened."), reason));
    file.setTextModeEnabled(true);

    TabFunction *current = nullptr;
    char buffer[kLineBufferSize];
    int lineNumber = 0;
    while (true) {
        const qint64 n = file.readLine(buffer, kLineBufferSize);
        if (n <= 0)
            break;
        ++lineNumber;
        // Lines are decoded as UTF-8 and trimmed, so the fixed offsets in parseLine count from the
        // first non-blank character.
        parseLine(QString::fromUtf8(buffer, int(n)).trimmed(), lineNumber, current);
    }
    file.close();

    // The entry must be named exactly "Main"; without it the load still succeeds with an empty
    // list, which yields a container with no groups.
    const auto entry = m_functions.find(QStringLiteral("Main"));
    if (entry == m_functions.end())
        return true;
    return flatten(entry->second.get(), out);
}

// Calls before a function's first MOVE line are expanded in place; the
// function itself then follows as one group. Walks an explicit stack so deep
// call chains cannot exhaust the thread's stack; a function that reaches
// itself before its first MOVE line is refused.
bool CTabScriptConverter::flatten(TabFunction *entry, std::vector<TabFunction *> &out)
{
    struct Visit
    {
        TabFunction *function;
        size_t next;
    };
    std::vector<Visit> stack;
    // Functions on the current call path; each is removed when its frame finishes, so a function
    // called twice in a row is not taken for recursion.
    std::unordered_set<const TabFunction *> expanding;
    qint64 tokens = 0;
    qint64 calls = 0;

    stack.push_back({entry, 0});
    expanding.insert(entry);
    while (!stack.empty()) {
        const size_t top = stack.size() - 1;
        TabFunction *fn = stack[top].function;
        if (stack[top].next >= fn->tokens.size()) {
            expanding.erase(fn);
            stack.pop_back();
            continue;
        }
        // Example: Main holds a call of A, a MOVE and a call of B, and A holds one MOVE; the walk
        // lists A, then Main, and B is never expanded because it follows Main's first MOVE.
        Token *token = fn->tokens[stack[top].next++].get();
        if (dynamic_cast<DataToken *>(token)) {
            out.push_back(fn);
            // All of the function's tokens count, calls included, since BuildGroups reads each
            // listed function whole.
            tokens += qint64(fn->tokens.size());
            if (tokens > kMaxTokens)
                return fail(
                    CTabScriptConverterText::tr("The script holds more than 65535 steps once its calls are expanded."));
            expanding.erase(fn);
            stack.pop_back();
            continue;
        }
        TabFunction *target = static_cast<FunToken *>(token)->target;
        if (!target)
            continue;
        if (++calls > kMaxCallExpansions)
            return fail(CTabScriptConverterText::tr("The script makes too many calls once they are expanded."));
        if (expanding.count(target))
            return fail(CTabScriptConverterText::tr("The function \"%1\" calls itself before its first MOVE line.")
                            .arg(target->name));
        expanding.insert(target);
        stack.push_back({target, 0});
    }
    return true;
}

bool CTabScriptConverter::BuildGroups(const std::vector<TabFunction *> &functions, GroupInfoList &groups)
{
    // Counted again because BuildGroups is public and may receive a list that flatten did not
    // check.
    qint64 tokens = 0;
    for (const TabFunction *fn : functions)
        tokens += qint64(fn->tokens.size());
    if (tokens > kMaxTokens) {
        // Freed on every return, so the pointers in functions must not be used after this call.
        freeFunctions();
        return fail(CTabScriptConverterText::tr("The script holds more than 65535 steps once its calls are expanded."));
    }

    bool ok = true;
    for (const TabFunction *fn : functions) {
        GroupInfo group;
        group.name = fn->name;
        for (const auto &token : fn->tokens) {
            const auto *move = dynamic_cast<const DataToken *>(token.get());
            if (!move)
                continue;
            const auto &v = move->values;
            const int count = int(v.size());
            FrameInfo frame;
            // Angle k comes from value k, and missing values give kNeutralAngle: "MOVE(10, 20)"
            // sets motors 1 and 2 to 10 and 20 and motors 3 to 20 to 90.
            for (int k = 1; k <= kServoValues; ++k)
                frame.motors.push_back({k, k <= count ? v[size_t(k - 1)] : kNeutralAngle});
            // A line with 21 values uses its run time for both times; one with 20 or fewer has
            // both times 0.
            const qint32 run = count >= 21 ? v[20] : 0;
            const qint32 all = count >= 22 ? v[21] : run;
            if (run < 0 || all < 0) {
                // ok carries the failure out of both loops; groups keeps only the groups finished
                // before this one.
                ok = fail(CTabScriptConverterText::tr("Line %1 of the script has a negative time.").arg(move->line));
                break;
            }
            frame.runTime = float(run);
            frame.allTime = float(all);
            group.frames.push_back(std::move(frame));
        }
        if (!ok)
            break;
        groups.push_back(std::move(group));
    }
    freeFunctions();
    return ok;
}

bool CTabScriptConverter::WriteContainer(const GroupInfoList &groups, int motorCount, char **data, int *length)
{
    if (!data || !length || motorCount <= 0)
        return fail(CTabScriptConverterText::tr(
            "The robot's motor file is missing or unreadable, so the script's servo angles cannot be "
            "assigned."));
    *data = nullptr;
    *length = 0;
    if (expectedSize(groups, motorCount) > INT_MAX)
        return fail(CTabScriptConverterText::tr("The converted action would be too large."));

    double totalMs = 0; // checked sum of the frames' all times
    float total = 0.0f;
    for (const GroupInfo &g : groups)
        for (const FrameInfo &f : g.frames) {
            // NaN, infinities and negatives are refused before any time is summed or rounded to an
            // integer.
            if (!std::isfinite(f.runTime) || !std::isfinite(f.allTime) || f.runTime < 0 || f.allTime < 0)
                return fail(CTabScriptConverterText::tr("A frame has an invalid time."));
            totalMs += std::ceil(double(f.allTime));
            total += f.allTime;
        }
    // elapsed below adds these same ceilings in a qint32, so this bound keeps it from overflowing.
    if (totalMs > double(INT_MAX))
        return fail(CTabScriptConverterText::tr("The script's total time is too long."));

    // The motion layer is built in the data model and the project written by
    // the container's own writer.
    CActionBlockDataManager motion;
    // One counter numbers groups and frames together: the first group gets 1, its two frames 2 and
    // 3, and the next group 4.
    int id = 1;
    qint32 elapsed = 0;
    for (const GroupInfo &g : groups) {
        auto group = std::make_unique<CActionBlockGroupManager>();
        group->SetID(id++);
        // elapsed is in milliseconds and stored times are divided by 10, so a group starting after
        // 1500 ms is written as 150.
        group->SetStartTime(float(elapsed) / 10.0f);
        group->SetDescription(storedName(g.name));
        for (const FrameInfo &f : g.frames) {
            auto frame = std::make_unique<CActionBlockData>();
            frame->SetID(id++);
            frame->SetRunTime(f.runTime / 10.0f);
            frame->SetAllTime(f.allTime / 10.0f);
            frame->SetDescription(QStringLiteral("Action"));
            QByteArray motors;
            // The length prefix counts itself: for 16 motors, 16 × 8 + 4 = 132, the block's whole
            // size.
            appendU32(motors, quint32(motorCount) * 8 + 4);
            for (int j = 0; j < motorCount; ++j) {
                // A robot with more than 20 motors gets ids 21 and up at kNeutralAngle; one with
                // fewer keeps only the first motorCount pairs.
                const __stMotorInfo m =
                    size_t(j) < f.motors.size() ? f.motors[size_t(j)] : __stMotorInfo{j + 1, kNeutralAngle};
                appendU32(motors, quint32(m.id));
                appendU32(motors, quint32(m.angle));
            }
            frame->SetExtBlockData(motors.size(), motors.constData());
            group->AddLayerBlock(frame.release());
            // Rounded up per frame, so three frames of 333.3 ms advance elapsed by 1002, not 1000.
            elapsed += qint32(std::ceil(f.allTime));
        }
        group->SetEndTime(float(elapsed) / 10.0f);
        group->SetExtBlockData(kGroupTagSize, kGroupTag);
        motion.AddLayerBlock(group.release());
    }
    char *motionBytes = nullptr;
    int motionLength = 0;
    if (!motion.GetData(&motionBytes, motionLength))
        return fail(CTabScriptConverterText::tr("The converted action would be too large."));
    const QByteArray motionLayer(motionBytes, motionLength);
    delete[] motionBytes;
    // The time layer's length is the summed all time in whole seconds, rounded up, plus
    // kExtraCells: 2300 ms gives 3 + 5 = 8.
    const std::vector<ActionFileLayer> layers = {
        {ActionFileContainer::kLayerTime,
         ActionFileContainer::EncodeTimeLayer(kWrittenTimeScale, int(std::ceil(total / 1000.0f)) + kExtraCells)},
        {ActionFileContainer::kLayerMusic, ActionFileContainer::EmptyLayerData()},
        {ActionFileContainer::kLayerMotion, motionLayer}};
    if (!ActionFileContainer::Write(layers, data, length))
        return fail(CTabScriptConverterText::tr("The converted action would be too large."));
    return true;
}
