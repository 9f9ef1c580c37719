/*
 * A group owns its frames, along with an id, start and end ticks, a fixed-width description and an
 * extra tag. Two stamps track change: m_revision for the content and m_timesRevision for the two
 * times, and RecordRevision combines the content stamp with the frames' stamps. KeptRecord caches
 * a packed serialised form keyed by RecordRevision, so moving a group keeps the cache, and Record
 * rebuilds the full record by writing the current times into it. The layer uses RecordEquals and
 * KeptRecordIs to reuse a group whose record matches, and SetData parses everything into
 * temporaries before it changes the group.
 */
#include "CActionBlockGroupManager.h"

#include "ActionDataCodec.h"
#include "ActionDataIds.h"
#include "ActionDataRevision.h"
#include "PackedRecord.h"

#include <QObject>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>

using namespace ActionDataCodec;
using namespace ActionDataIds;

// Each group starts with a stamp of its own from ActionDataRevision::next.
CActionBlockGroupManager::CActionBlockGroupManager() : m_revision(ActionDataRevision::next()) {}

CActionBlockGroupManager::~CActionBlockGroupManager()
{
    ClearBlockDataList();
}

void CActionBlockGroupManager::touch()
{
    // A new content stamp makes the cached kept record out of date at its next use.
    m_revision = ActionDataRevision::next();
}

void CActionBlockGroupManager::SetID(int id)
{
    // An id change goes through the content stamp, unlike the times, so it invalidates the kept
    // record.
    ActionDataRevision::assignAndTouch(m_nID, id, m_revision);
}

// The times have a stamp of their own: a group that only moves keeps its
// record (see KeptRecord).
void CActionBlockGroupManager::SetStartTime(float ticks)
{
    ActionDataRevision::assignAndTouch(m_fStartTime, ticks, m_timesRevision);
}

void CActionBlockGroupManager::SetEndTime(float ticks)
{
    ActionDataRevision::assignAndTouch(m_fEndTime, ticks, m_timesRevision);
}

namespace {
// Byte offsets in a group record, after the 4-byte length and the 4-byte id in WriteData's order;
// 16 bytes is the smallest record that holds both times.
constexpr int kStartTimeAt = 8;
constexpr int kEndTimeAt = 12;
constexpr int kTimesEnd = 16;

float timeAt(const char *data, int at)
{
    return getFloat(data + at);
}

} // namespace

void CActionBlockGroupManager::WriteTimes(char *data, qint64 length, float start, float end)
{
    // A buffer too short to hold the times is left as it is.
    if (length < kTimesEnd)
        return;
    putFloat(data + kStartTimeAt, start);
    putFloat(data + kEndTimeAt, end);
}

QByteArray CActionBlockGroupManager::RecordFromKept(const QByteArray &kept, float start, float end)
{
    // The kept form was written with whatever times the group had at the time, so the current ones
    // are written over them.
    QByteArray record = PackedRecord::Unpack(kept);
    WriteTimes(record.data(), record.size(), start, end);
    return record;
}

quint64 CActionBlockGroupManager::RecordRevision() const
{
    // The largest of the group's stamp and its frames' stamps, so a change in any frame makes the
    // cached record stale.
    quint64 revision = m_revision;
    for (const CActionBlockData *frame : m_frames)
        revision = std::max(revision, frame->Revision());
    return revision;
}

quint64 CActionBlockGroupManager::ContentRevision() const
{
    return std::max(RecordRevision(), m_timesRevision);
}

const QByteArray &CActionBlockGroupManager::KeptRecord() const
{
    // The returned reference is to the mutable cache and stays valid until the next rebuild,
    // KeptRecordIs or SetRecord.
    const quint64 revision = RecordRevision();
    if (m_record.isEmpty() || m_recordRevision != revision) {
        // Written where the last record was, then packed: only the packed
        // form takes new memory.
        thread_local std::vector<char> bytes;
        bytes.resize(size_t(DataLength()));
        WriteData(bytes.data());
        m_record = PackedRecord::Pack(bytes.data(), qint64(bytes.size()));
        m_recordRevision = revision;
    }
    return m_record;
}

QByteArray CActionBlockGroupManager::Record() const
{
    return RecordFromKept(KeptRecord(), m_fStartTime, m_fEndTime);
}

bool CActionBlockGroupManager::RecordEquals(const char *data, qint64 length) const
{
    // Answers true only when the cache is current, and never rebuilds it; the times are compared
    // apart from the rest through sameBits.
    if (m_record.isEmpty() || m_recordRevision != RecordRevision() || length < kTimesEnd ||
        !PackedRecord::SameApartFromTimes(m_record, data, length))
        return false;
    return ActionDataRevision::sameBits(timeAt(data, kStartTimeAt), m_fStartTime) &&
           ActionDataRevision::sameBits(timeAt(data, kEndTimeAt), m_fEndTime);
}

bool CActionBlockGroupManager::KeptRecordIs(const QByteArray &record) const
{
    if (m_record.isEmpty() || m_recordRevision != RecordRevision() ||
        !PackedRecord::SameKeptApartFromTimes(m_record, record))
        return false;
    // After a match the cache takes the incoming bytes, so its stored times are the snapshot's;
    // Record writes the current times over them anyway.
    m_record = record;
    return true;
}

bool CActionBlockGroupManager::SetRecord(const QByteArray &record, QString *errorText)
{
    // SetData stamps the group anew, so the KeptRecord call below rebuilds the cache from the
    // parsed data.
    const QByteArray bytes = PackedRecord::Unpack(record);
    if (!SetData(bytes.constData(), bytes.size(), errorText))
        return false;
    // When the rebuilt cache equals the input, the input's bytes are kept as the cache.
    if (KeptRecord() == record)
        m_record = record;
    return true;
}

QString CActionBlockGroupManager::GetDescriptionText() const
{
    return unitsToText(m_szDescription, CActionBlockData::kMaxDescriptionSize);
}

void CActionBlockGroupManager::SetDescription(const char16_t *units, int count)
{
    // The description is part of the record, so it is stamped.
    setUnits(m_szDescription, CActionBlockData::kMaxDescriptionSize, units, count);
    touch();
}

void CActionBlockGroupManager::SetDescription(const QString &text)
{
    setUnits(m_szDescription, CActionBlockData::kMaxDescriptionSize, text);
    touch();
}

void CActionBlockGroupManager::SetExtBlockData(int length, const char *data)
{
    setExtData(m_extData, length, data);
    touch();
}

bool CActionBlockGroupManager::GetExtBlockData(char **data, int &length) const
{
    return copyOutExtData(m_extData, data, length);
}

CActionBlockData *CActionBlockGroupManager::GetAt(int index) const
{
    return itemAt(m_frames, index);
}

CActionBlockData *CActionBlockGroupManager::FindBlockData(int id) const
{
    return itemAt(m_frames, GetIndexByID(id));
}

int CActionBlockGroupManager::GetIndexByID(int id) const
{
    return indexOfId(m_frames, id);
}

int CActionBlockGroupManager::GetUnUserID() const
{
    return freeId(m_frames, m_nNextFrameId);
}

float CActionBlockGroupManager::GetActionAllTimeSum() const
{
    double sum = 0.0;
    for (const CActionBlockData *frame : m_frames)
        sum += frame->GetAllTime();
    return float(sum);
}

float CActionBlockGroupManager::GetActionStartTimeByIndex(int index) const
{
    // The index is clamped to 0..count: with start 100 and frames of 30 and 50, index 1 gives 130,
    // index 5 gives 180 and -1 gives 100.
    const int end = std::clamp(index, 0, GetActionCount());
    double start = m_fStartTime;
    for (int i = 0; i < end; ++i)
        start += m_frames[size_t(i)]->GetAllTime();
    return float(start);
}

void CActionBlockGroupManager::TakeFrameId(CActionBlockData *frame)
{
    takeId(m_frames, frame, m_nNextFrameId);
}

bool CActionBlockGroupManager::InsertAfterId(int id, CActionBlockData *frame)
{
    if (!frame || std::find(m_frames.begin(), m_frames.end(), frame) != m_frames.end())
        return false;
    // An unknown id gives -1, and the frame is appended at the end.
    const int index = GetIndexByID(id);
    TakeFrameId(frame);
    if (index < 0)
        m_frames.push_back(frame);
    else
        m_frames.insert(m_frames.begin() + index + 1, frame);
    touch();
    return true;
}

bool CActionBlockGroupManager::InsertBeforeId(int id, CActionBlockData *frame)
{
    if (!frame || std::find(m_frames.begin(), m_frames.end(), frame) != m_frames.end())
        return false;
    // An unknown id gives -1, which std::max turns into the front.
    const int index = GetIndexByID(id);
    TakeFrameId(frame);
    m_frames.insert(m_frames.begin() + std::max(index, 0), frame);
    touch();
    return true;
}

void CActionBlockGroupManager::RecalculateTime()
{
    // Only the times stamp changes, since SetEndTime is used.
    SetEndTime(m_fStartTime + GetActionAllTimeSum());
}

bool CActionBlockGroupManager::Connect()
{
    return true;
}

void CActionBlockGroupManager::ReleaseConnection()
{
    ClearBlockDataList();
}

bool CActionBlockGroupManager::DeleteLayerBlock(int id)
{
    const int index = GetIndexByID(id);
    if (index < 0)
        return false;
    delete m_frames[size_t(index)];
    m_frames.erase(m_frames.begin() + index);
    touch();
    return true;
}

bool CActionBlockGroupManager::AddLayerBlock(CActionBlockData *frame)
{
    if (!frame || std::find(m_frames.begin(), m_frames.end(), frame) != m_frames.end())
        return false;
    TakeFrameId(frame);
    m_frames.push_back(frame);
    touch();
    return true;
}

void CActionBlockGroupManager::ClearBlockDataList()
{
    // Stamps even an empty list, since touch runs unconditionally.
    for (CActionBlockData *frame : m_frames)
        delete frame;
    m_frames.clear();
    touch();
}

CActionBlockGroupManager *CActionBlockGroupManager::cloneData() const
{
    // Fields are copied directly, so the copy keeps the fresh stamp from its constructor and an
    // empty cache; frames use CActionBlockData's copy constructor.
    auto *copy = new CActionBlockGroupManager;
    copy->m_nID = m_nID;
    copy->m_fStartTime = m_fStartTime;
    copy->m_fEndTime = m_fEndTime;
    std::memcpy(copy->m_szDescription, m_szDescription, sizeof(m_szDescription));
    copy->m_extData = m_extData;
    copy->m_nNextFrameId = m_nNextFrameId;
    copy->m_frames.reserve(m_frames.size());
    for (const CActionBlockData *frame : m_frames)
        copy->m_frames.push_back(new CActionBlockData(*frame));
    return copy;
}

char *CActionBlockGroupManager::WriteData(char *out) const
{
    char *const start = out;
    out += 4; // the length, written last
    // The layout is: length, id, start, end, the fixed-width description, the frame count, each
    // frame as length plus bytes, then the tag length and bytes.
    out = putI32(out, m_nID);
    out = putFloat(out, m_fStartTime);
    out = putFloat(out, m_fEndTime);
    out = putUnits(out, m_szDescription, CActionBlockData::kMaxDescriptionSize);
    out = putI32(out, GetActionCount());
    for (const CActionBlockData *frame : m_frames) {
        out = putI32(out, frame->DataLength());
        out = frame->WriteData(out);
    }
    out = putI32(out, m_extData.size());
    out = putBytes(out, m_extData);
    putI32(start, qint32(out - start));
    return out;
}

void CActionBlockGroupManager::AppendData(QByteArray &out) const
{
    const qint64 length = DataLength();
    // When the result would not fit an int-sized QByteArray, out is left unchanged.
    if (out.size() + length > 0x7fffffff)
        return;
    const int at = out.size();
    out.resize(at + int(length));
    WriteData(out.data() + at);
}

qint64 CActionBlockGroupManager::DataLength() const
{
    // kHeaderBytes plus the 4-byte tag length and the tag itself, plus a 4-byte prefix and the
    // record for each frame.
    qint64 length = kHeaderBytes + 4 + m_extData.size();
    for (const CActionBlockData *frame : m_frames)
        length += 4 + frame->DataLength();
    return length;
}

QByteArray CActionBlockGroupManager::ToBytes() const
{
    QByteArray out;
    AppendData(out);
    return out;
}

bool CActionBlockGroupManager::GetData(char **data, int &length) const
{
    return writeOut(*this, data, length);
}

bool CActionBlockGroupManager::SetData(const char *data, int length, QString *errorText)
{
    if (!data || length < kHeaderBytes)
        return fail(errorText, QObject::tr("group record shorter than %1 bytes").arg(kHeaderBytes));
    Reader in(data, length);
    qint32 declared = 0, id = 0, frameCount = 0;
    float start = 0, end = 0;
    in.readI32(&declared);
    // The length field must match the buffer exactly, just as at the layer level.
    if (declared != length)
        return fail(errorText,
                    QObject::tr("group length field %1 differs from its record length %2").arg(declared).arg(length));
    in.readI32(&id);
    in.readFloat(&start);
    in.readFloat(&end);
    if (!validTicks(start, CActionBlockData::kMaxTicks) || !validTicks(end, CActionBlockData::kMaxTicks))
        return fail(errorText, QObject::tr("group %1 has an invalid start or end time").arg(id));
    // The description is only noted here and copied once everything else has been read.
    const char *name = in.current();
    in.skip(2 * CActionBlockData::kMaxDescriptionSize);
    in.readI32(&frameCount);
    if (frameCount < 0)
        return fail(errorText, QObject::tr("group %1 has a negative frame count").arg(id));

    // Frames are read into a list of their own first; the group changes only
    // once everything has been read.
    std::vector<std::unique_ptr<CActionBlockData>> frames;
    for (qint64 i = 0; i < frameCount; ++i) {
        quint32 recordLength = 0;
        if (!in.readU32(&recordLength))
            return fail(errorText,
                        QObject::tr("group %1: frame record %2 of %3 is missing").arg(id).arg(i).arg(frameCount));
        if (qint64(recordLength) > in.remaining())
            return fail(errorText, QObject::tr("group %1: frame record %2 runs past the end").arg(id).arg(i));
        // Zero-length frame records are skipped, as empty groups are in the layer.
        if (recordLength == 0)
            continue;
        auto frame = std::make_unique<CActionBlockData>();
        QString frameError;
        if (!frame->SetData(in.current(), int(recordLength), &frameError))
            return fail(errorText, QObject::tr("group %1: %2").arg(id).arg(frameError));
        in.skip(recordLength);
        frames.push_back(std::move(frame));
    }
    QByteArray tag;
    // The tag is optional: no bytes left after the frames means no tag, and a partial length fails
    // the read.
    if (in.remaining() > 0) {
        quint32 tagLength = 0;
        if (!in.readU32(&tagLength) || qint64(tagLength) > in.remaining())
            return fail(errorText, QObject::tr("group %1: type tag runs past the end").arg(id));
        tag = QByteArray(in.current(), int(tagLength));
    }

    // Fresh ids for frames whose id is invalid or already taken.
    const int next = renumberIds(frames, m_nNextFrameId);

    // Commit point: nothing before it changed the group, so every earlier failure leaves it
    // intact.
    ClearBlockDataList();
    m_nID = id;
    m_fStartTime = start;
    m_fEndTime = end;
    readUnits(name, m_szDescription, CActionBlockData::kMaxDescriptionSize);
    // The array holds kMaxDescriptionSize+1 units, and the last is forced to zero.
    m_szDescription[CActionBlockData::kMaxDescriptionSize] = 0;
    m_extData = tag;
    m_frames.reserve(frames.size());
    for (auto &frame : frames)
        m_frames.push_back(frame.release());
    m_nNextFrameId = next;
    // The fields above bypass the setters, so the group is stamped once here.
    touch();
    return true;
}
