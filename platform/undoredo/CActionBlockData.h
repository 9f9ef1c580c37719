#pragma once
// One frame of an action group: a pose reached in the run time and held until
// the all time has passed.
//
// Serialised form (BlockData, all fields little-endian):
//   0   int32   BL, the length of this record, this field included
//   4   int32   frame id
//   8   float   run time (ticks)
//   12  float   all time (ticks)
//   16  60      description, 30 UTF-16LE units, zero padded
//   76  int32   E, length of the extra data
//   80  E       extra data (a motor data buffer for a motion frame, a UTF-8
//               music path for a music frame)
//
// The class is not thread-safe; a frame is read and written on one thread at
// a time.
#include <QByteArray>
#include <QString>
#include <vector>

class CActionBlockData
{
public:
    // Number of UTF-16 units of the description field.
    static constexpr int kMaxDescriptionSize = 30;
    // Size of the fixed part of a BlockData record (up to the extra data).
    static constexpr int kHeaderBytes = 80;
    // Largest time (ticks) the readers accept.
    static constexpr float kMaxTicks = 100000000.0f;

    CActionBlockData();
    CActionBlockData(const CActionBlockData &other);
    CActionBlockData &operator=(const CActionBlockData &other);
    virtual ~CActionBlockData();

    int GetID() const { return m_nID; }
    void SetID(int id);

    float GetRunTime() const { return m_fRunTime; }
    void SetRunTime(float ticks);
    float GetAllTime() const { return m_fAllTime; }
    void SetAllTime(float ticks);

    // The description as 30 UTF-16 units; the returned array always has a
    // 31st unit 0, so it can be read as a terminated string.
    const char16_t *GetDescription() const { return m_szDescription; }
    QString GetDescriptionText() const;
    // Copies at most 30 units (stopping at a 0 unit); the rest is zero filled.
    void SetDescription(const char16_t *units, int count = kMaxDescriptionSize);
    // Text form; longer texts are cut to 30 UTF-16 units.
    void SetDescription(const QString &text);

    // Extra data. SetExtBlockData copies length bytes (nothing stored for a
    // null pointer or a length <= 0).
    void SetExtBlockData(int length, const char *data);
    // A copy of the extra data allocated with new[] (the caller frees it with
    // delete[]); *data = null and length = 0 when there is none (returns false).
    bool GetExtBlockData(char **data, int &length) const;
    // Read access without a copy.
    const char *GetExtBlockDataPtr() const { return m_extData.isEmpty() ? nullptr : m_extData.constData(); }
    int GetExtBlockDataLength() const { return m_extData.size(); }
    const QByteArray &ExtBlockData() const { return m_extData; }

    // Angle of servo id in the pose held as extra data, -1 when the pose has
    // no such servo. The pair count comes from the real length of the bytes.
    int GetMotorAngle(int servoId) const;
    // Replaces the angle of servo id in the pose; false when it has no such servo.
    bool SetMotorAngle(int servoId, int angle);

    // Serialised form as a new[] buffer the caller frees; always true.
    virtual bool GetData(char **data, int &length) const;
    // Reads a BlockData record of exactly length bytes (its BL field must equal
    // length). On any error the frame is left unchanged and false is returned;
    // errorText, when given, names the fault.
    virtual bool SetData(const char *data, int length, QString *errorText = nullptr);

    // Serialised form appended to out / as a new byte array.
    void AppendData(QByteArray &out) const;
    QByteArray ToBytes() const;
    // Size of the serialised form.
    int DataLength() const { return kHeaderBytes + m_extData.size(); }
    // Writes the serialised form (DataLength() bytes) at out, which must have
    // room for it; returns the place after it.
    char *WriteData(char *out) const;

    // Stamp of the last change (see ActionDataRevision.h): a new frame or copy
    // has a fresh one, and every setter that changes a value gives it a new one.
    quint64 Revision() const { return m_revision; }

private:
    void touch();

    int m_nID = -1;
    float m_fRunTime = 0.0f;
    float m_fAllTime = 0.0f;
    char16_t m_szDescription[kMaxDescriptionSize + 1] = {};
    QByteArray m_extData;
    quint64 m_revision;
};
