/*
 * Holds one layer's groups as owned pointers in a vector kept in start-time order, together with
 * the ids of selected groups and a counter for fresh group ids. Time look-ups begin at
 * FirstGroupIndex and stop at the first group that starts after the time asked for. WriteData lays
 * out the layer as a length-prefixed record, with each group record carrying its own length.
 * SetData and RestoreState build the new group list on the side and reuse existing groups whose
 * stored record matches the incoming one. They then hand over to AdoptGroups, so a read that fails
 * part way leaves the layer exactly as it was.
 */
#include "CActionBlockDataManager.h"

#include "ActionDataCodec.h"
#include "ActionDataIds.h"
#include "CActionLayerState.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>

using namespace ActionDataCodec;
using namespace ActionDataIds;

CActionBlockDataManager::CActionBlockDataManager() = default;

// The groups are owned by the layer, so destruction deletes them through ClearBlockDataList.
CActionBlockDataManager::~CActionBlockDataManager()
{
    ClearBlockDataList();
}

CActionBlockGroupManager *CActionBlockDataManager::GetAt(int index) const
{
    return itemAt(m_groups, index);
}

CActionBlockGroupManager *CActionBlockDataManager::FindBlockData(int id) const
{
    return itemAt(m_groups, GetIndexByID(id));
}

int CActionBlockDataManager::GetIndexByID(int id) const
{
    return indexOfId(m_groups, id);
}

// Matches by pointer identity rather than by id, with a linear scan, so a copy of a held group is
// not found.
int CActionBlockDataManager::getIndex(const CActionBlockGroupManager *group) const
{
    if (!group)
        return -1;
    const auto it = std::find(m_groups.begin(), m_groups.end(), group);
    return it == m_groups.end() ? -1 : int(it - m_groups.begin());
}

CActionBlockGroupManager *CActionBlockDataManager::GetFinalBlockData() const
{
    return m_groups.empty() ? nullptr : m_groups.back();
}

CActionBlockGroupManager *
CActionBlockDataManager::getNextActionBlockGroupManager(const CActionBlockGroupManager *group) const
{
    // An unknown group gives -1 here and is answered with null, rather than GetAt(0) handing back
    // the first group; for the last group GetAt(count) is out of range and gives null.
    const int index = getIndex(group);
    return index < 0 ? nullptr : GetAt(index + 1);
}

int CActionBlockDataManager::GetUnUserID() const
{
    return freeId(m_groups, m_nNextGroupId);
}

// Collects every current name, then tries Group1, Group2 and so on. With n groups at most n names
// are taken, so one of the first n+1 candidates is free and the loop ends; names {Group1, Group3}
// give Group2.
QString CActionBlockDataManager::GetUnUseDescription() const
{
    QSet<QString> names;
    for (const CActionBlockGroupManager *group : m_groups)
        names.insert(group->GetDescriptionText());
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Group%1").arg(n);
        if (!names.contains(name))
            return name;
    }
}

// The method is const, so the id is not reserved: two default groups made before either is added
// receive the same id until AddLayerBlock settles it.
CActionBlockGroupManager *CActionBlockDataManager::createDefaultGroupMgr() const
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(GetUnUserID());
    group->SetDescription(GetUnUseDescription());
    // The length 6 covers the letters of "motion" without a terminating zero.
    group->SetExtBlockData(6, "motion");
    return group;
}

// Linear scan for the first group whose end lies strictly above ticks; with groups [0,10) and
// [10,20), ticks 10 gives index 1.
int CActionBlockDataManager::FirstGroupIndex(float ticks) const
{
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i]->GetEndTime() > ticks)
            return int(i);
    }
    return GetCount();
}

// Spans are half-open. Example: group start 100, frames with all times 30 and 50, time 140: the
// first frame covers [100,130) and the second [130,180), so this gives frameIndex 1 and offset 10,
// truncated toward zero.
bool CActionBlockDataManager::getSelectGroupFrameArrayIndex(float time, int &groupIndex, int &frameIndex,
                                                            int &offset) const
{
    groupIndex = -1;
    frameIndex = -1;
    offset = 0;
    for (int g = FirstGroupIndex(time); g < EndIndex(); ++g) {
        const CActionBlockGroupManager *group = m_groups[size_t(g)];
        // Starts are sorted, so every later group also starts after time.
        if (group->GetStartTime() > time)
            break; // groups are in start order
        // A group that ends at or before time may still come after FirstGroupIndex, because ends
        // are not sorted.
        if (!(time < group->GetEndTime()))
            continue;
        groupIndex = g;
        double frameStart = group->GetStartTime();
        const auto &frames = group->GetAllBlockData();
        for (size_t f = 0; f < frames.size(); ++f) {
            const double frameEnd = frameStart + frames[f]->GetAllTime();
            if (frameStart <= time && time < frameEnd) {
                frameIndex = int(f);
                offset = int(double(time) - frameStart);
                return true;
            }
            frameStart = frameEnd;
        }
        // The group holds time but its frames end earlier, so groupIndex stays set and frameIndex
        // stays -1.
        return false;
    }
    return false;
}

// A null pointer argument just leaves that result unreported.
bool CActionBlockDataManager::getSelectGroupFrameArrayIndex(float time, int *groupIndex, int *frameIndex,
                                                            int *offset) const
{
    int g = -1, f = -1, o = 0;
    const bool found = getSelectGroupFrameArrayIndex(time, g, f, o);
    if (groupIndex)
        *groupIndex = g;
    if (frameIndex)
        *frameIndex = f;
    if (offset)
        *offset = o;
    return found;
}

bool CActionBlockDataManager::getSelectGroupFrameID(float time, int &groupId, int &frameId, int &offset) const
{
    int g = -1, f = -1;
    const bool found = getSelectGroupFrameArrayIndex(time, g, f, offset);
    // When no group was found g is -1, GetAt gives null and both ids fall back to -1; offset is
    // filled by the index look-up directly.
    const CActionBlockGroupManager *group = GetAt(g);
    groupId = group ? group->GetID() : -1;
    const CActionBlockData *frame = group ? group->GetAt(f) : nullptr;
    frameId = frame ? frame->GetID() : -1;
    return found;
}

float CActionBlockDataManager::getActionFrameStartTime(int groupId, int frameId) const
{
    const CActionBlockGroupManager *group = FindBlockData(groupId);
    if (!group)
        return -1.0f;
    const int index = group->GetIndexByID(frameId);
    if (index < 0)
        return -1.0f;
    return group->GetActionStartTimeByIndex(index);
}

// Shifts the group and every group after it by the same delta, so the gaps between them keep their
// size; the list is not re-sorted afterwards.
bool CActionBlockDataManager::MoveGroup(CActionBlockGroupManager *group, float delta)
{
    const int index = getIndex(group);
    if (index < 0)
        return false;
    for (size_t i = size_t(index); i < m_groups.size(); ++i) {
        m_groups[i]->SetStartTime(m_groups[i]->GetStartTime() + delta);
        m_groups[i]->SetEndTime(m_groups[i]->GetEndTime() + delta);
    }
    return true;
}

int CActionBlockDataManager::getGroupIDSelectedFirst() const
{
    return m_selected.empty() ? -1 : m_selected.front();
}

bool CActionBlockDataManager::isGroupIDSelected(int id) const
{
    return std::find(m_selected.begin(), m_selected.end(), id) != m_selected.end();
}

void CActionBlockDataManager::setGroupIDSelected(int id, bool selected)
{
    // Marking keeps at most one entry per id, appended in marking order; the id is not checked
    // against the groups.
    const auto it = std::find(m_selected.begin(), m_selected.end(), id);
    if (selected && it == m_selected.end())
        m_selected.push_back(id);
    else if (!selected && it != m_selected.end())
        m_selected.erase(it);
}

void CActionBlockDataManager::clearAllGroupIDSelect()
{
    m_selected.clear();
}

bool CActionBlockDataManager::Connect()
{
    return true;
}

void CActionBlockDataManager::ReleaseConnection()
{
    ClearBlockDataList();
}

// The group object is deleted, so pointers to it held elsewhere no longer point at a live group;
// its selection mark goes too.
bool CActionBlockDataManager::DeleteLayerBlock(int id)
{
    const int index = GetIndexByID(id);
    if (index < 0)
        return false;
    delete m_groups[size_t(index)];
    m_groups.erase(m_groups.begin() + index);
    setGroupIDSelected(id, false);
    return true;
}

void CActionBlockDataManager::TakeGroupId(CActionBlockGroupManager *group)
{
    takeId(m_groups, group, m_nNextGroupId);
}

bool CActionBlockDataManager::AddLayerBlock(CActionBlockGroupManager *group)
{
    // Only pointer identity is checked here; a clash of ids is left to TakeGroupId.
    if (!group || getIndex(group) >= 0)
        return false;
    // The id is settled before insertion, so it is compared only against the groups already held.
    TakeGroupId(group);
    const float start = group->GetStartTime();
    // Inserts before the first group with a strictly larger start, which places it after equal
    // starts: starts 0,10,10,20 plus a new 10 put it at index 3.
    const auto at = std::find_if(m_groups.begin(), m_groups.end(),
                                 [start](const CActionBlockGroupManager *g) { return g->GetStartTime() > start; });
    m_groups.insert(at, group);
    return true;
}

void CActionBlockDataManager::ClearBlockDataList()
{
    // The id counter is left alone, so ids handed out later still stay above earlier ones.
    for (CActionBlockGroupManager *group : m_groups)
        delete group;
    m_groups.clear();
    m_selected.clear();
}

// Each group is deep-copied through its own cloneData; selection marks and the id counter are
// copied as they are.
CActionBlockDataManager *CActionBlockDataManager::cloneData() const
{
    auto *copy = new CActionBlockDataManager;
    copy->m_groups.reserve(m_groups.size());
    for (const CActionBlockGroupManager *group : m_groups)
        copy->m_groups.push_back(group->cloneData());
    copy->m_selected = m_selected;
    copy->m_nNextGroupId = m_nNextGroupId;
    return copy;
}

void CActionBlockDataManager::TakeGroupsFrom(CActionBlockDataManager &other)
{
    // Without this guard ClearBlockDataList would delete the very groups about to be taken.
    if (&other == this)
        return;
    ClearBlockDataList();
    // Our list has just been cleared, so after the swap other holds an empty list and its groups
    // are ours.
    m_groups.swap(other.m_groups);
    other.m_selected.clear();
    // Keeping the larger counter means fresh ids stay above those of both layers.
    m_nNextGroupId = std::max(m_nNextGroupId, other.m_nNextGroupId);
}

qint64 CActionBlockDataManager::DataLength() const
{
    // An 8-byte header of length and count, plus a 4-byte length prefix and the record for each
    // group: groups of 100 and 60 bytes give 8+104+64 = 176.
    qint64 length = 8;
    for (const CActionBlockGroupManager *group : m_groups)
        length += 4 + group->DataLength();
    return length;
}

char *CActionBlockDataManager::WriteData(char *out) const
{
    char *const start = out;
    // Each length field is reserved first and back-filled once the bytes after it are written, so
    // the buffer must hold DataLength() bytes.
    out += 4; // the length, written last
    out = putI32(out, GetCount());
    for (const CActionBlockGroupManager *group : m_groups) {
        char *const record = out;
        out = group->WriteData(out + 4);
        putI32(record, qint32(out - record - 4));
    }
    putI32(start, qint32(out - start));
    return out;
}

QByteArray CActionBlockDataManager::ToBytes() const
{
    const qint64 length = DataLength();
    // QByteArray sizes are int, so a larger layer yields an empty array rather than a truncated
    // one.
    if (length > 0x7fffffff)
        return QByteArray();
    QByteArray out(int(length), Qt::Uninitialized);
    WriteData(out.data());
    return out;
}

bool CActionBlockDataManager::GetData(char **data, int &length) const
{
    return writeOut(*this, data, length);
}

bool CActionBlockDataManager::SetData(const char *data, int length, QString *errorText)
{
    // A null buffer or a zero length means an empty layer and succeeds.
    if (!data || length == 0) {
        ClearBlockDataList();
        return true;
    }
    if (length < 8)
        return fail(errorText, QObject::tr("layer data shorter than 8 bytes"));
    Reader in(data, length);
    qint32 declared = 0, groupCount = 0;
    in.readI32(&declared);
    // The declared length must equal the buffer length exactly; a mismatch rejects the whole layer
    // before anything changes.
    if (declared != length)
        return fail(errorText,
                    QObject::tr("layer length field %1 differs from its record length %2").arg(declared).arg(length));
    in.readI32(&groupCount);
    if (groupCount < 0)
        return fail(errorText, QObject::tr("negative group count"));

    // A group whose kept record equals the incoming one is taken over as it is
    // instead of being read again: restoring a snapshot then costs only what
    // differs from the layer now.
    QHash<int, int> indexOfId;
    indexOfId.reserve(int(m_groups.size()));
    for (size_t g = 0; g < m_groups.size(); ++g)
        indexOfId.insert(m_groups[g]->GetID(), int(g));
    // A kept flag per existing group stops two incoming records that share one id from both
    // reusing the same group.
    std::vector<char> kept(m_groups.size(), 0);
    // New groups sit in unique_ptrs until AdoptGroups, so every early return frees them and the
    // layer is untouched.
    std::vector<std::unique_ptr<CActionBlockGroupManager>> created;
    std::vector<CActionBlockGroupManager *> groups;
    // A 64-bit counter keeps the comparison with groupCount free of overflow.
    for (qint64 i = 0; i < groupCount; ++i) {
        quint32 recordLength = 0;
        if (!in.readU32(&recordLength))
            return fail(errorText, QObject::tr("group record %1 of %2 is missing").arg(i).arg(groupCount));
        if (qint64(recordLength) > in.remaining())
            return fail(errorText, QObject::tr("group record %1 runs past the end").arg(i));
        // A zero-length record stands for an empty group and adds nothing.
        if (recordLength == 0)
            continue;
        if (recordLength >= 8) {
            // Bytes 4 to 7 of a group record hold its id, after its own length field.
            const int at = indexOfId.value(qFromLittleEndian<qint32>(in.current() + 4), -1);
            if (at >= 0 && !kept[size_t(at)] && m_groups[size_t(at)]->RecordEquals(in.current(), recordLength)) {
                kept[size_t(at)] = 1;
                groups.push_back(m_groups[size_t(at)]);
                in.skip(recordLength);
                continue;
            }
        }
        auto group = std::make_unique<CActionBlockGroupManager>();
        QString groupError;
        if (!group->SetData(in.current(), int(recordLength), &groupError))
            return fail(errorText, groupError);
        in.skip(recordLength);
        groups.push_back(group.get());
        created.push_back(std::move(group));
    }

    // Reached only when every record was read, so the swap happens all at once.
    AdoptGroups(std::move(groups), std::move(created), kept);
    return true;
}

bool CActionBlockDataManager::RestoreState(const CActionLayerState &state, QString *errorText)
{
    // Groups are looked for at the same place first; the index by id is made
    // only when a group has moved. A group whose kept record is the
    // snapshot's apart from the times is kept and only given the snapshot's
    // times, once everything has been read.
    struct Retime
    {
        CActionBlockGroupManager *group;
        float start;
        float end;
    };
    // The old groups are matched against the snapshot first, and the list changes only at the end,
    // so an error part way leaves the layer as it was.
    std::vector<char> kept(m_groups.size(), 0);
    QHash<int, int> indexOfId;
    bool indexed = false;
    std::vector<std::unique_ptr<CActionBlockGroupManager>> created;
    std::vector<CActionBlockGroupManager *> groups;
    std::vector<Retime> retimed;
    groups.reserve(size_t(state.GroupCount()));
    for (int i = 0; i < state.GroupCount(); ++i) {
        const QByteArray &record = state.KeptRecord(i);
        if (record.isEmpty())
            continue;
        const float start = state.StartTime(i);
        const float end = state.EndTime(i);
        if (record.size() >= 8) {
            const int id = qFromLittleEndian<qint32>(record.constData() + 4);
            int at = -1;
            // Same position and same id means no hash is needed; only when the order differs is
            // the id index built, and then once.
            if (size_t(i) < m_groups.size() && m_groups[size_t(i)]->GetID() == id) {
                at = i;
            } else {
                if (!indexed) {
                    indexOfId.reserve(int(m_groups.size()));
                    for (size_t g = 0; g < m_groups.size(); ++g)
                        indexOfId.insert(m_groups[g]->GetID(), int(g));
                    indexed = true;
                }
                at = indexOfId.value(id, -1);
            }
            // The kept record is compared apart from the times, so a group that only moved is
            // reused; its new times are collected for later.
            if (at >= 0 && !kept[size_t(at)] && m_groups[size_t(at)]->KeptRecordIs(record)) {
                kept[size_t(at)] = 1;
                groups.push_back(m_groups[size_t(at)]);
                retimed.push_back({m_groups[size_t(at)], start, end});
                continue;
            }
        }
        auto group = std::make_unique<CActionBlockGroupManager>();
        QString groupError;
        if (!group->SetRecord(record, &groupError))
            return fail(errorText, groupError);
        // Times come from the snapshot, not from the record, so they are validated here against
        // the same limit that SetData uses.
        if (!validTicks(start, CActionBlockData::kMaxTicks) || !validTicks(end, CActionBlockData::kMaxTicks))
            return fail(errorText, QObject::tr("group %1 has an invalid start or end time").arg(group->GetID()));
        group->SetStartTime(start);
        group->SetEndTime(end);
        groups.push_back(group.get());
        created.push_back(std::move(group));
    }

    // The times are applied only after every record succeeded, so a failure earlier never leaves a
    // reused group moved.
    for (const Retime &r : retimed) {
        r.group->SetStartTime(r.start);
        r.group->SetEndTime(r.end);
    }
    AdoptGroups(std::move(groups), std::move(created), kept);
    return true;
}

void CActionBlockDataManager::AdoptGroups(std::vector<CActionBlockGroupManager *> groups,
                                          std::vector<std::unique_ptr<CActionBlockGroupManager>> created,
                                          const std::vector<char> &kept)
{
    // A stable sort leaves groups already in order as they are, so it is
    // skipped for them.
    const auto earlier = [](const CActionBlockGroupManager *a, const CActionBlockGroupManager *b) {
        return a->GetStartTime() < b->GetStartTime();
    };
    // An already-ordered list skips the sort; the stable sort keeps the incoming order between
    // equal starts.
    if (!std::is_sorted(groups.begin(), groups.end(), earlier))
        std::stable_sort(groups.begin(), groups.end(), earlier);
    // Gives fresh ids to duplicates or invalid ids and returns the counter to store.
    const int next = renumberIds(groups, m_nNextGroupId);

    for (size_t g = 0; g < m_groups.size(); ++g) {
        // Old groups not reused are deleted; the reused ones live on in groups.
        if (!kept[g])
            delete m_groups[g];
    }
    // Ownership of the new groups passes to m_groups without deleting them.
    for (auto &group : created)
        group.release(); // owned by m_groups from here
    m_groups = std::move(groups);
    m_selected.clear();
    m_nNextGroupId = next;
}

float CActionBlockDataManager::GetMaxTime() const
{
    double maxTime = 0.0;
    // Frames are laid end to end by their all times, but a frame's run time may reach further.
    // Example: start 0, end 50, frames with all time 20 and run time 30, then all time 20: the
    // frames reach 30 and 40, so the result is 50.
    for (const CActionBlockGroupManager *group : m_groups) {
        maxTime = std::max({maxTime, double(group->GetStartTime()), double(group->GetEndTime())});
        double frameStart = group->GetStartTime();
        for (const CActionBlockData *frame : group->GetAllBlockData()) {
            maxTime = std::max(maxTime, frameStart + std::max(frame->GetRunTime(), frame->GetAllTime()));
            frameStart += frame->GetAllTime();
        }
    }
    return float(maxTime);
}
