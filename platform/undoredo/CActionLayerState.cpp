/*
 * Builds, shares and serialises layer snapshots. Capture reads each group's kept record and its
 * start and end time in runs of kRunLength, and matches each run against the neighbour's run at
 * the same index. It takes the neighbour's run, or the whole neighbour, when nothing differs;
 * ShareWith does the same for a snapshot already made. Times go through ShareTimes, which reuses
 * the other snapshot's TimesRef as it is, or its base with one shift. WriteTo unpacks every kept
 * record and writes the kept times over its time fields, giving the LayerData that ToBytes,
 * GetData and the lazily built DataManager all use.
 */
#include "CActionLayerState.h"

#include "ActionDataRevision.h"
#include "CActionBlockDataManager.h"
#include "PackedRecord.h"

#include <QtEndian>
#include <algorithm>
#include <optional>

CActionLayerState::CActionLayerState(std::vector<std::shared_ptr<const Run>> runs, std::vector<TimesRef> times,
                                     int count)
    : m_runs(std::move(runs)), m_times(std::move(times)), m_nCount(count)
{
}

CActionLayerState::~CActionLayerState() = default;

namespace {
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Pointer equality is checked first: records copied from one another share their data, so the
    // usual case needs no byte comparison.
    return a.constData() == b.constData() || a == b;
}
} // namespace

bool CActionLayerState::AdoptEqualRecords(Run &records, const Run &theirs)
{
    // Only the common prefix is compared and adopted; a size difference, such as the neighbour's
    // shorter last run, still adopts the matching records but makes the result false.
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

bool CActionLayerState::Holds(const TimesRef &ref, const TimesRun &times)
{
    if (ref.size() != times.size())
        return false;
    for (size_t i = 0; i < times.size(); ++i) {
        const Times t = ref.at(i);
        // Each time is checked with sameBits against ref's value after its shift; a difference in
        // any one group rejects the whole ref.
        if (!ActionDataRevision::sameBits(t.start, times[i].start) ||
            !ActionDataRevision::sameBits(t.end, times[i].end))
            return false;
    }
    return true;
}

std::optional<CActionLayerState::TimesRef> CActionLayerState::TheirsFor(const TimesRun &times, const TimesRef *theirs)
{
    // Empty runs are refused here, so front() below always has an element; runs of different sizes
    // never share.
    if (!theirs || times.empty() || theirs->size() != times.size())
        return std::nullopt;
    if (Holds(*theirs, times))
        return *theirs;
    // Every group moved by the same amount: their base moved by it, when the
    // sums give exactly these times.
    const TimesRef moved{theirs->base, times.front().start - theirs->base->front().start};
    // The shift is measured from the base itself, not from theirs' shift: a base starting at 100,
    // theirs shifted by 10 and times now starting at 160 give a shift of 60; the check fails if
    // any sum rounds differently.
    if (Holds(moved, times))
        return moved;
    return std::nullopt;
}

CActionLayerState::TimesRef CActionLayerState::ShareTimes(const TimesRun &times, const TimesRef *theirs)
{
    if (std::optional<TimesRef> shared = TheirsFor(times, theirs))
        return *shared;
    // With no match the run gets a fresh base of its own, unshifted.
    return {std::make_shared<const TimesRun>(times), 0.0f};
}

CActionLayerState::TimesRef CActionLayerState::ShareTimes(const TimesRef &mine, const TimesRef *theirs)
{
    // With the same base and shift already there is nothing to do; otherwise mine is spelled out
    // to try against theirs, and mine is kept as it is when theirs cannot hold it.
    if (!theirs || SameRef(mine, *theirs))
        return mine;
    TimesRun times;
    times.reserve(mine.size());
    for (size_t i = 0; i < mine.size(); ++i)
        times.push_back(mine.at(i));
    return TheirsFor(times, theirs).value_or(mine);
}

bool CActionLayerState::SameRef(const TimesRef &a, const TimesRef &b)
{
    // This is identity, not content: equal times under different bases count as different here.
    return a.base == b.base && ActionDataRevision::sameBits(a.shift, b.shift);
}

QByteArray CActionLayerState::GroupRecord(int index) const
{
    const Times times = TimesAt(index);
    // The kept record's possibly older time fields are replaced with the snapshot's own times.
    return CActionBlockGroupManager::RecordFromKept(KeptRecord(index), times.start, times.end);
}

std::shared_ptr<const CActionLayerState>
CActionLayerState::Capture(const CActionBlockDataManager *layer,
                           const std::shared_ptr<const CActionLayerState> &neighbour)
{
    static const std::vector<CActionBlockGroupManager *> none;
    // A null layer reads as no groups through the static empty list.
    const std::vector<CActionBlockGroupManager *> &groups = layer ? layer->GetAllGroups() : none;
    const size_t count = groups.size();
    const size_t theirCount = neighbour ? size_t(neighbour->m_nCount) : 0;
    // The neighbour can only be returned when its group count matches; each run below can clear
    // this flag.
    bool allShared = neighbour && theirCount == count;
    std::vector<std::shared_ptr<const Run>> runs;
    std::vector<TimesRef> timeRuns;
    // The run count is rounded up: 130 groups with kRunLength 64 give 3 runs, the last holding 2.
    runs.reserve((count + kRunLength - 1) / kRunLength);
    timeRuns.reserve(runs.capacity());
    Run records; // the run being read, reused for every run
    TimesRun times;
    records.reserve(std::min(count, kRunLength));
    times.reserve(std::min(count, kRunLength));
    for (size_t first = 0; first < count; first += kRunLength) {
        const size_t last = std::min(count, first + kRunLength);
        const size_t r = first / kRunLength;
        // Runs are full except the last, so the neighbour has run r whenever it has the group at
        // first.
        const bool theyHaveIt = first < theirCount;
        records.clear();
        times.clear();
        for (size_t g = first; g < last; ++g) {
            // Copying a QByteArray shares its bytes, so a record costs no copy here.
            records.push_back(groups[g]->KeptRecord());
            times.push_back({groups[g]->GetStartTime(), groups[g]->GetEndTime()});
        }
        // Records equal to the neighbour's at the same place are taken from
        // it; a run whose records all are is the neighbour's run itself.
        timeRuns.push_back(ShareTimes(times, theyHaveIt ? &neighbour->m_times[r] : nullptr));
        if (!theyHaveIt || !SameRef(timeRuns.back(), neighbour->m_times[r]))
            allShared = false;
        // When every record matches, the neighbour's run pointer is pushed and the adopted copies
        // are dropped.
        if (theyHaveIt && AdoptEqualRecords(records, *neighbour->m_runs[r])) {
            runs.push_back(neighbour->m_runs[r]);
            continue;
        }
        allShared = false;
        // records is reused for the next run, so it is copied here; records adopted from the
        // neighbour still share its bytes.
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
    // With nothing to share with, or with the same snapshot twice, state is returned as it is.
    if (!state || !other || state == other)
        return state;
    // Equal group counts give equal run counts, so other then has every run that state has.
    bool allShared = state->m_nCount == other->m_nCount;
    std::vector<std::shared_ptr<const Run>> runs;
    std::vector<TimesRef> timeRuns;
    runs.reserve(state->m_runs.size());
    timeRuns.reserve(state->m_runs.size());
    for (size_t r = 0; r < state->m_runs.size(); ++r) {
        const bool theyHaveIt = r < other->m_runs.size();
        const TimesRef *theirTimes = theyHaveIt ? &other->m_times[r] : nullptr;
        timeRuns.push_back(ShareTimes(state->m_times[r], theirTimes));
        if (!theirTimes || !SameRef(timeRuns.back(), *theirTimes))
            allShared = false;
        const std::shared_ptr<const Run> &mine = state->m_runs[r];
        const Run *theirs = theyHaveIt ? other->m_runs[r].get() : nullptr;
        // A run other lacks keeps mine and rules out returning other; a run already shared leaves
        // allShared as it is.
        if (!theirs || theirs == mine.get()) {
            allShared = allShared && theirs;
            runs.push_back(mine);
            continue;
        }
        // Records equal to other's at the same place are taken from other; a
        // run whose records all are is other's run itself.
        Run records = *mine;
        // Runs are immutable, so mine is copied; adopting into the copy makes its equal records
        // share other's bytes.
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
    // The 8 header bytes hold the total length and group count; then each group adds a 4-byte
    // length and its unpacked record: groups of 200 and 300 bytes give 8 + 204 + 304 = 516.
    qint64 length = 8;
    for (const std::shared_ptr<const Run> &run : m_runs) {
        for (const QByteArray &group : *run)
            length += 4 + PackedRecord::RecordLength(group);
    }
    return length;
}

void CActionLayerState::WriteTo(char *out) const
{
    // The LayerData header is the total length, then the group count, both as little-endian int32.
    qToLittleEndian<qint32>(qint32(DataLength()), out);
    qToLittleEndian<qint32>(GroupCount(), out + 4);
    char *at = out + 8;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        const Run &run = *m_runs[r];
        for (size_t i = 0; i < run.size(); ++i) {
            const qint64 length = PackedRecord::RecordLength(run[i]);
            qToLittleEndian<qint32>(qint32(length), at);
            PackedRecord::UnpackTo(run[i], at + 4);
            // The kept record's times may be older than the group's.
            const Times times = m_times[r].at(i);
            // This must follow UnpackTo, which writes the record's own, possibly older, time
            // fields.
            CActionBlockGroupManager::WriteTimes(at + 4, length, times.start, times.end);
            at += 4 + length;
        }
    }
}

QByteArray CActionLayerState::ToBytes() const
{
    // Uninitialized is enough, since WriteTo writes every byte.
    QByteArray out(int(std::min<qint64>(DataLength(), 0x7fffffff)), Qt::Uninitialized);
    WriteTo(out.data());
    return out;
}

bool CActionLayerState::GetData(char **data, int &length) const
{
    // False only for a null data pointer; the buffer is made with new[] and the caller frees it
    // with delete[].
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
    // Built at most once, from the snapshot's own bytes; the snapshot never changes, so the model
    // stays current, and the mutable member lets this const call fill it.
    if (!m_manager) {
        m_manager = std::make_unique<CActionBlockDataManager>();
        const QByteArray bytes = ToBytes();
        m_manager->SetData(bytes.constData(), bytes.size());
    }
    return m_manager.get();
}
