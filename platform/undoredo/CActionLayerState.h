#pragma once
// A snapshot of one layer's action data, as the undo list keeps it: the
// kept record of each group (its GroupData packed, see PackedRecord.h), in
// layer order. Immutable once made; records of groups that did not change
// between two snapshots are the same shared bytes, and the records are kept in
// runs of kRunLength that two snapshots share as a whole when every record in
// them is the same, so a snapshot costs only what changed since the one before
// plus one pointer per run.
//
// Each group's start and end time are kept beside its record, in runs of
// their own shared the same way: a group that only moved in time keeps its
// record (whose time fields may then be older). A run of times that all moved
// by one amount shares the times of the snapshot before it plus that amount,
// whenever the sums give exactly the new times, so an edit that moves every
// later group costs a few bytes per run.
#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

class CActionBlockDataManager;

class CActionLayerState
{
public:
    CActionLayerState() = default;
    ~CActionLayerState();
    CActionLayerState(const CActionLayerState &) = delete;
    CActionLayerState &operator=(const CActionLayerState &) = delete;

    // The groups of the layer now (an empty layer for null). The same as
    // ShareWith(Capture(layer), neighbour), made without the interim copy: a
    // run of records that all are neighbour's at the same place is
    // neighbour's run, and when every one is, neighbour itself is returned.
    static std::shared_ptr<const CActionLayerState>
    Capture(const CActionBlockDataManager *layer, const std::shared_ptr<const CActionLayerState> &neighbour = nullptr);
    // state, or other when both hold the same bytes; records equal to other's
    // at the same place are taken from other, so the two share them.
    static std::shared_ptr<const CActionLayerState> ShareWith(std::shared_ptr<const CActionLayerState> state,
                                                              const std::shared_ptr<const CActionLayerState> &other);

    int GroupCount() const { return m_nCount; }
    // The group's serialised form, exactly as the layer held it.
    QByteArray GroupRecord(int index) const;
    // The group's kept record (packed), shared with the layer and other
    // snapshots; its time fields may be older than StartTime() and EndTime().
    const QByteArray &KeptRecord(int index) const
    {
        return (*m_runs[size_t(index) / kRunLength])[size_t(index) % kRunLength];
    }
    float StartTime(int index) const { return TimesAt(index).start; }
    float EndTime(int index) const { return TimesAt(index).end; }

    // Size of the snapshot as LayerData.
    qint64 DataLength() const;
    // The snapshot as LayerData (see CActionBlockDataManager).
    QByteArray ToBytes() const;
    // The same as a new[] buffer the caller frees; always true.
    bool GetData(char **data, int &length) const;
    // The snapshot read into a data model of its own, made on first use and
    // kept with the snapshot (for readers that need the objects).
    const CActionBlockDataManager *DataManager() const;

private:
    static constexpr size_t kRunLength = 64;
    using Run = std::vector<QByteArray>;
    struct Times
    {
        float start;
        float end;
    };
    using TimesRun = std::vector<Times>;
    // A run of times: base's, each moved by shift.
    struct TimesRef
    {
        std::shared_ptr<const TimesRun> base;
        float shift = 0.0f;

        Times at(size_t i) const
        {
            const Times &t = (*base)[i];
            return shift == 0.0f ? t : Times{t.start + shift, t.end + shift};
        }
        size_t size() const { return base->size(); }
    };

    CActionLayerState(std::vector<std::shared_ptr<const Run>> runs, std::vector<TimesRef> times, int count);
    Times TimesAt(int index) const { return m_times[size_t(index) / kRunLength].at(size_t(index) % kRunLength); }
    // times as a run: theirs itself when it holds them, theirs' base moved
    // by one amount when that gives them exactly, or a run of its own.
    static TimesRef ShareTimes(const TimesRun &times, const TimesRef *theirs);
    static TimesRef ShareTimes(const TimesRef &mine, const TimesRef *theirs);
    static bool Holds(const TimesRef &ref, const TimesRun &times);
    static std::optional<TimesRef> TheirsFor(const TimesRun &times, const TimesRef *theirs);
    static bool SameRef(const TimesRef &a, const TimesRef &b);
    // Replaces each record equal to theirs at the same place with theirs, so
    // the two share it; true when the runs are equal throughout.
    static bool AdoptEqualRecords(Run &records, const Run &theirs);
    void WriteTo(char *out) const; // DataLength() bytes

    std::vector<std::shared_ptr<const Run>> m_runs; // all full but the last
    std::vector<TimesRef> m_times;                  // one for each run
    int m_nCount = 0;
    mutable std::unique_ptr<CActionBlockDataManager> m_manager;
};
