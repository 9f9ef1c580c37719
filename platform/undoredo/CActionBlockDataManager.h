#pragma once
// The action groups of one layer, ordered by start time, with the data
// model's own group selection marks.
//
// Serialised form (LayerData, little-endian):
//   0   int32   L, the length of this record, this field included
//   4   int32   group count g
//   8   ...     g group records: uint32 length GL, then GL bytes of GroupData
//               (a record of length 0 is an empty group and is skipped)
// An empty layer is the 8 bytes {8, 0}.
//
// Group ids are unique within the layer and never reused: AddLayerBlock gives
// a group a fresh id when its id is outside
// 1..0x3fffffff or already used, and fresh ids are
// above every id the layer has held (also across SetData).
//
// Times are float ticks. Look-ups at a time t find the group with
// start <= t < end and, within it, the frame whose span
// [GetActionStartTimeByIndex(i), + all time) holds t. Not thread-safe: the
// owner (GUI thread) reads and writes it; other threads work on a copy.
#include "CActionBlockGroupManager.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class CActionLayerState;

class CActionBlockDataManager
{
public:
    CActionBlockDataManager();
    virtual ~CActionBlockDataManager();
    CActionBlockDataManager(const CActionBlockDataManager &) = delete;
    CActionBlockDataManager &operator=(const CActionBlockDataManager &) = delete;

    int GetCount() const { return int(m_groups.size()); }
    // Group at index, null when out of range.
    CActionBlockGroupManager *GetAt(int index) const;
    // Group with id, null when none.
    CActionBlockGroupManager *FindBlockData(int id) const;
    // Index of the group with id, -1 when none.
    int GetIndexByID(int id) const;
    // Index of group, -1 when it is not in this manager.
    int getIndex(const CActionBlockGroupManager *group) const;
    // Last group, null for an empty layer.
    CActionBlockGroupManager *GetFinalBlockData() const;
    // Group after group, null when it is the last one or not found.
    CActionBlockGroupManager *getNextActionBlockGroupManager(const CActionBlockGroupManager *group) const;
    const std::vector<CActionBlockGroupManager *> &GetAllGroups() const { return m_groups; }

    // A group id not used now and never used before in this layer (>= 1).
    int GetUnUserID() const;
    // A group name that no group has ("Group1", "Group2", ...).
    QString GetUnUseDescription() const;
    // A new group (not added; the caller owns it until it adds it) with id
    // GetUnUserID(), name GetUnUseDescription() and the tag "motion".
    CActionBlockGroupManager *createDefaultGroupMgr() const;

    // Walk in time order: the groups from FirstGroupIndex(t) to EndIndex() - 1
    // are those that end after t (FirstGroupIndex is the first group whose end
    // is above t; GetCount() when there is none). EndIndex() is GetCount().
    int FirstGroupIndex(float ticks) const;
    int EndIndex() const { return GetCount(); }

    // Group index, frame index and offset (whole ticks from the frame's start)
    // at time. groupIndex -1 when no group holds time; frameIndex -1 when the
    // group has no frame there. Returns whether a frame was found.
    bool getSelectGroupFrameArrayIndex(float time, int &groupIndex, int &frameIndex, int &offset) const;
    bool getSelectGroupFrameArrayIndex(float time, int *groupIndex, int *frameIndex, int *offset) const;
    // The same look-up answered with ids: groupId -1 when no group holds time,
    // frameId -1 when the group has no frame there.
    bool getSelectGroupFrameID(float time, int &groupId, int &frameId, int &offset) const;
    // Absolute start (ticks) of the frame frameId of group groupId; -1 when
    // either is missing.
    float getActionFrameStartTime(int groupId, int frameId) const;

    // Moves group and every later group by delta ticks; false for a group
    // that is not in this manager.
    bool MoveGroup(CActionBlockGroupManager *group, float delta);

    // Selection marks: ids in the order they were marked.
    const std::vector<int> &getGroupIDSelected() const { return m_selected; }
    // First marked id, -1 when none.
    int getGroupIDSelectedFirst() const;
    bool isGroupIDSelected(int id) const;
    void setGroupIDSelected(int id, bool selected = true);
    void clearAllGroupIDSelect();

    virtual bool Connect();
    virtual void ReleaseConnection();
    // LayerData as a new[] buffer the caller frees; always true.
    virtual bool GetData(char **data, int &length) const;
    // Reads LayerData of exactly length bytes; null/0 empties the layer.
    // All or nothing: on any error the layer is unchanged and false is
    // returned. The selection marks are cleared on success. A group of the
    // layer whose serialised form (CActionBlockGroupManager::Record) equals an
    // incoming group record is kept as it is rather than read again.
    virtual bool SetData(const char *data, int length, QString *errorText = nullptr);
    // The same as SetData with the snapshot's LayerData (state.ToBytes()),
    // read straight from its group records: a group whose kept record is the
    // incoming one stays as it is, and only the others are read.
    bool RestoreState(const CActionLayerState &state, QString *errorText = nullptr);
    // Deletes the group with id (and its selection mark); false when none.
    virtual bool DeleteLayerBlock(int id);
    // Adds group (ownership taken) in start-time order, after groups with the
    // same start; false (not taken) for null or a group already held.
    virtual bool AddLayerBlock(CActionBlockGroupManager *group);
    // Deletes every group and selection mark (the id counter keeps counting).
    virtual void ClearBlockDataList();
    // A deep copy (groups, ids and selection marks).
    virtual CActionBlockDataManager *cloneData() const;
    // Takes over the groups of other, which is left empty: for a new layer
    // the same as reading the LayerData of other, without reading it again.
    // The selection marks are cleared; fresh ids stay above every id either
    // layer has held.
    void TakeGroupsFrom(CActionBlockDataManager &other);

    QByteArray ToBytes() const;
    // Size of the serialised form (LayerData).
    qint64 DataLength() const;
    // Writes the serialised form (DataLength() bytes) at out, which must have
    // room for it; returns the place after it.
    char *WriteData(char *out) const;
    // Largest time (ticks) found in the layer: group starts and ends, and each
    // group's start plus its frames' all times.
    float GetMaxTime() const;

private:
    void TakeGroupId(CActionBlockGroupManager *group);
    // Makes groups the layer's groups, in start-time order with their ids
    // made unique: the groups at kept[i] != 0 of the layer are among them and
    // stay, the others of the layer are deleted; created (also among groups)
    // is owned by the layer from here. The selection marks are cleared.
    void AdoptGroups(std::vector<CActionBlockGroupManager *> groups,
                     std::vector<std::unique_ptr<CActionBlockGroupManager>> created, const std::vector<char> &kept);

    std::vector<CActionBlockGroupManager *> m_groups;
    std::vector<int> m_selected;
    int m_nNextGroupId = 1;
};
