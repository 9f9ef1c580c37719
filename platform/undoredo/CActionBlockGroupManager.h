#pragma once
// One action group ("block" of the timeline): a named span of time holding
// frames in play order.
//
// Serialised form (GroupData, little-endian):
//   0   int32   GL, the length of this record, this field included
//   4   int32   group id
//   8   float   start time (ticks)
//   12  float   end time (ticks)
//   16  60      name, 30 UTF-16LE units, zero padded
//   76  int32   frame count f
//   80  ...     f frame records: uint32 length BL, then BL bytes of BlockData
//               (a record of length 0 is an empty frame and is skipped)
//   ..  4 + E   uint32 E, then E bytes of extra data: the group's type tag
//               ("motion", "analysis", "analysisRecoup", "music", ...)
//
// Frame ids are unique within the group and never reused: AddLayerBlock,
// InsertAfterId and InsertBeforeId give a frame a fresh id when its id is
// outside 1..0x3fffffff or already used, and a fresh id is always above every id the group
// has held. Not thread-safe.
#include "CActionBlockData.h"

#include <QByteArray>
#include <QString>
#include <vector>

class CActionBlockGroupManager
{
public:
    static constexpr int kHeaderBytes = 80;

    CActionBlockGroupManager();
    virtual ~CActionBlockGroupManager();
    CActionBlockGroupManager(const CActionBlockGroupManager &) = delete;
    CActionBlockGroupManager &operator=(const CActionBlockGroupManager &) = delete;

    int GetID() const { return m_nID; }
    void SetID(int id);
    float GetStartTime() const { return m_fStartTime; }
    void SetStartTime(float ticks);
    float GetEndTime() const { return m_fEndTime; }
    void SetEndTime(float ticks);

    // Name: 30 UTF-16 units (see CActionBlockData).
    const char16_t *GetDescription() const { return m_szDescription; }
    QString GetDescriptionText() const;
    void SetDescription(const char16_t *units, int count = CActionBlockData::kMaxDescriptionSize);
    void SetDescription(const QString &text);

    // Type tag (extra data of the group), see CActionBlockData for the
    // ownership rules of the copy.
    void SetExtBlockData(int length, const char *data);
    bool GetExtBlockData(char **data, int &length) const;
    const QByteArray &ExtBlockData() const { return m_extData; }

    // Frames.
    int GetActionCount() const { return int(m_frames.size()); }
    // Frame at index, null when out of range.
    CActionBlockData *GetAt(int index) const;
    // Frame with id, null when none.
    CActionBlockData *FindBlockData(int id) const;
    // Index of the frame with id, -1 when none.
    int GetIndexByID(int id) const;
    const std::vector<CActionBlockData *> &GetAllBlockData() const { return m_frames; }
    // A frame id not used now and never used before in this group (>= 1).
    int GetUnUserID() const;
    // Sum of the frames' all times (ticks).
    float GetActionAllTimeSum() const;
    // Absolute start (ticks) of the frame at index: the group start plus the
    // all times of the frames before it (index clamped to 0 .. frame count).
    float GetActionStartTimeByIndex(int index) const;
    // Inserts frame (ownership taken) after the frame with id; at the end when
    // no frame has that id. False (frame not taken) for a null frame.
    bool InsertAfterId(int id, CActionBlockData *frame);
    // Inserts frame (ownership taken) before the frame with id; at the front
    // when no frame has that id.
    bool InsertBeforeId(int id, CActionBlockData *frame);
    // End := start + sum of the frames' all times.
    void RecalculateTime();

    virtual bool Connect();
    virtual void ReleaseConnection();
    // Serialised form as a new[] buffer the caller frees; always true.
    virtual bool GetData(char **data, int &length) const;
    // Reads a GroupData record of exactly length bytes. All or nothing: on
    // any error the group is unchanged and false is returned. Zero-length frame
    // records are skipped; duplicate or invalid frame ids get fresh ids.
    virtual bool SetData(const char *data, int length, QString *errorText = nullptr);
    // Deletes the frame with id; false when none.
    virtual bool DeleteLayerBlock(int id);
    // Appends frame (ownership taken); false (not taken) for null.
    virtual bool AddLayerBlock(CActionBlockData *frame);
    // Deletes every frame (the id counter keeps counting).
    virtual void ClearBlockDataList();
    // A deep copy (same id, times, name, tag and frames).
    virtual CActionBlockGroupManager *cloneData() const;

    void AppendData(QByteArray &out) const;
    QByteArray ToBytes() const;
    // Size of the serialised form.
    qint64 DataLength() const;
    // Writes the serialised form (DataLength() bytes) at out, which must have
    // room for it; returns the place after it.
    char *WriteData(char *out) const;

    // Stamp of the last change of the group or of any of its frames (see
    // ActionDataRevision.h).
    quint64 ContentRevision() const;
    // The serialised form, exactly as ToBytes() gives it.
    QByteArray Record() const;
    // The serialised form as the group keeps it, packed (see PackedRecord.h):
    // rebuilt only when something other than the start or end time changes,
    // so until then every call hands out the same shared bytes and snapshots
    // of groups that only moved in time cost no copy. Its time fields may be
    // older than GetStartTime() and GetEndTime(); RecordFromKept() gives the
    // exact serialised form.
    const QByteArray &KeptRecord() const;
    // Whether the group's serialised form is exactly these bytes.
    bool RecordEquals(const char *data, qint64 length) const;
    // Whether the kept record is this one (packed) apart from the start and
    // end time. The same bytes are known equal without comparing them, and equal
    // bytes elsewhere become the kept record, so the next comparison with them
    // is as quick.
    bool KeptRecordIs(const QByteArray &record) const;
    // Reads a kept record (packed GroupData) as SetData reads the record it
    // holds; when the group's kept record is then exactly record, record
    // itself is kept, shared.
    bool SetRecord(const QByteArray &record, QString *errorText = nullptr);

    // The serialised form a kept record holds, with the start and end time
    // given.
    static QByteArray RecordFromKept(const QByteArray &kept, float start, float end);
    // Writes the start and end time into the GroupData record at data.
    static void WriteTimes(char *data, qint64 length, float start, float end);

private:
    void TakeFrameId(CActionBlockData *frame);
    void touch();
    // Stamp of the last change of anything the kept record holds but the
    // start and end time.
    quint64 RecordRevision() const;

    int m_nID = -1;
    float m_fStartTime = 0.0f;
    float m_fEndTime = 0.0f;
    char16_t m_szDescription[CActionBlockData::kMaxDescriptionSize + 1] = {};
    QByteArray m_extData;
    std::vector<CActionBlockData *> m_frames;
    int m_nNextFrameId = 1;
    quint64 m_revision;
    quint64 m_timesRevision = 0; // of the start and end time
    mutable QByteArray m_record;
    mutable quint64 m_recordRevision = 0;
};
