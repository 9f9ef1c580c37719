#include "CActionLayerState.h"

#include "CActionBlockDataManager.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <iterator>

CActionLayerState::CActionLayerState(std::vector<QByteArray> groups) : m_nCount(int(groups.size()))
{
    m_runs.reserve((groups.size() + kRunLength - 1) / kRunLength);
    m_times.reserve(m_runs.capacity());
    for (size_t first = 0; first < groups.size(); first += kRunLength) {
        const size_t last = std::min(groups.size(), first + kRunLength);
        TimesRun times;
        times.reserve(last - first);
        for (size_t g = first; g < last; ++g) {
            times.push_back({CActionBlockGroupManager::RecordStartTime(groups[g]),
                             CActionBlockGroupManager::RecordEndTime(groups[g])});
        }
        m_times.push_back(std::make_shared<const TimesRun>(std::move(times)));
        m_runs.push_back(std::make_shared<const Run>(std::make_move_iterator(groups.begin() + std::ptrdiff_t(first)),
                                                     std::make_move_iterator(groups.begin() + std::ptrdiff_t(last))));
    }
}

CActionLayerState::CActionLayerState(std::vector<std::shared_ptr<const Run>> runs,
                                     std::vector<std::shared_ptr<const TimesRun>> times, int count)
    : m_runs(std::move(runs)), m_times(std::move(times)), m_nCount(count)
{
}

CActionLayerState::~CActionLayerState() = default;

namespace {
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return a.constData() == b.constData() || a == b;
}
} // namespace

bool CActionLayerState::AdoptEqualRecords(Run &records, const Run &theirs)
{
    const size_t common = std::min(records.size(), theirs.size());
    bool all = records.size() == theirs.size();
    for (size_t i = 0; i < common; ++i) {
        if (sameBytes(records[i], theirs[i]))
            records[i] = theirs[i];
        else
            all = false;
    }
    return all;
}

bool CActionLayerState::SameTimes(const TimesRun &a, const TimesRun &b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Times)) == 0);
}

QByteArray CActionLayerState::GroupRecord(int index) const
{
    const Times &times = TimesAt(index);
    return CActionBlockGroupManager::WithTimes(KeptRecord(index), times.start, times.end);
}

std::shared_ptr<const CActionLayerState>
CActionLayerState::Capture(const CActionBlockDataManager *layer,
                           const std::shared_ptr<const CActionLayerState> &neighbour)
{
    static const std::vector<CActionBlockGroupManager *> none;
    const std::vector<CActionBlockGroupManager *> &groups = layer ? layer->GetAllGroups() : none;
    const size_t count = groups.size();
    const size_t theirCount = neighbour ? size_t(neighbour->m_nCount) : 0;
    bool allShared = neighbour && theirCount == count;
    std::vector<std::shared_ptr<const Run>> runs;
    std::vector<std::shared_ptr<const TimesRun>> timeRuns;
    runs.reserve((count + kRunLength - 1) / kRunLength);
    timeRuns.reserve(runs.capacity());
    Run records; // the run being read, reused for every run
    TimesRun times;
    records.reserve(std::min(count, kRunLength));
    times.reserve(std::min(count, kRunLength));
    for (size_t first = 0; first < count; first += kRunLength) {
        const size_t last = std::min(count, first + kRunLength);
        const size_t r = first / kRunLength;
        const bool theyHaveIt = first < theirCount;
        const std::shared_ptr<const Run> *theirs = theyHaveIt ? &neighbour->m_runs[r] : nullptr;
        records.clear();
        times.clear();
        for (size_t g = first; g < last; ++g) {
            records.push_back(groups[g]->KeptRecord());
            times.push_back({groups[g]->GetStartTime(), groups[g]->GetEndTime()});
        }
        // Records equal to the neighbour's at the same place are taken from
        // it; a run whose records all are is the neighbour's run itself. The
        // times are shared as a whole run or not at all.
        if (theyHaveIt && SameTimes(times, *neighbour->m_times[r])) {
            timeRuns.push_back(neighbour->m_times[r]);
        } else {
            allShared = false;
            timeRuns.push_back(std::make_shared<const TimesRun>(times));
        }
        if (theirs && AdoptEqualRecords(records, **theirs)) {
            runs.push_back(*theirs);
            continue;
        }
        allShared = false;
        runs.push_back(std::make_shared<const Run>(records));
    }
    if (allShared)
        return neighbour;
    return std::shared_ptr<const CActionLayerState>(
        new CActionLayerState(std::move(runs), std::move(timeRuns), int(count)));
}

std::shared_ptr<const CActionLayerState>
CActionLayerState::ShareWith(std::shared_ptr<const CActionLayerState> state,
                             const std::shared_ptr<const CActionLayerState> &other)
{
    if (!state || !other || state == other)
        return state;
    bool allShared = state->m_nCount == other->m_nCount;
    std::vector<std::shared_ptr<const Run>> runs;
    std::vector<std::shared_ptr<const TimesRun>> timeRuns;
    runs.reserve(state->m_runs.size());
    timeRuns.reserve(state->m_runs.size());
    for (size_t r = 0; r < state->m_runs.size(); ++r) {
        const bool theyHaveIt = r < other->m_runs.size();
        if (theyHaveIt && SameTimes(*state->m_times[r], *other->m_times[r])) {
            timeRuns.push_back(other->m_times[r]);
        } else {
            allShared = false;
            timeRuns.push_back(state->m_times[r]);
        }
        const std::shared_ptr<const Run> &mine = state->m_runs[r];
        const Run *theirs = theyHaveIt ? other->m_runs[r].get() : nullptr;
        if (!theirs || theirs == mine.get()) {
            allShared = allShared && theirs;
            runs.push_back(mine);
            continue;
        }
        // Records equal to other's at the same place are taken from other; a
        // run whose records all are is other's run itself.
        Run records = *mine;
        if (AdoptEqualRecords(records, *theirs)) {
            runs.push_back(other->m_runs[r]);
            continue;
        }
        allShared = false;
        runs.push_back(std::make_shared<const Run>(std::move(records)));
    }
    if (allShared)
        return other;
    return std::shared_ptr<const CActionLayerState>(
        new CActionLayerState(std::move(runs), std::move(timeRuns), state->m_nCount));
}

qint64 CActionLayerState::DataLength() const
{
    qint64 length = 8;
    for (const std::shared_ptr<const Run> &run : m_runs) {
        for (const QByteArray &group : *run)
            length += 4 + group.size();
    }
    return length;
}

void CActionLayerState::WriteTo(char *out) const
{
    qToLittleEndian<qint32>(qint32(DataLength()), out);
    qToLittleEndian<qint32>(GroupCount(), out + 4);
    char *at = out + 8;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        const Run &run = *m_runs[r];
        const TimesRun &times = *m_times[r];
        for (size_t i = 0; i < run.size(); ++i) {
            const QByteArray &group = run[i];
            qToLittleEndian<qint32>(group.size(), at);
            std::memcpy(at + 4, group.constData(), size_t(group.size()));
            // The kept record's times may be older than the group's.
            CActionBlockGroupManager::WriteTimes(at + 4, group.size(), times[i].start, times[i].end);
            at += 4 + group.size();
        }
    }
}

QByteArray CActionLayerState::ToBytes() const
{
    QByteArray out(int(std::min<qint64>(DataLength(), 0x7fffffff)), Qt::Uninitialized);
    WriteTo(out.data());
    return out;
}

bool CActionLayerState::GetData(char **data, int &length) const
{
    if (!data)
        return false;
    // Written straight into the buffer handed out: one copy of the layer.
    length = int(std::min<qint64>(DataLength(), 0x7fffffff));
    *data = new char[size_t(length)];
    WriteTo(*data);
    return true;
}

const CActionBlockDataManager *CActionLayerState::DataManager() const
{
    if (!m_manager) {
        m_manager = std::make_unique<CActionBlockDataManager>();
        const QByteArray bytes = ToBytes();
        m_manager->SetData(bytes.constData(), bytes.size());
    }
    return m_manager.get();
}
