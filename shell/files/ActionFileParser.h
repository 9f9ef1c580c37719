#pragma once
// Reader of the project container (version 1 or 2) into action groups with
// frame times in milliseconds. Reading a version-1 buffer rewrites it in
// place as version 2, so the caller can store the same bytes as a project.
#include "ActionFileTypes.h"

#include <QString>

class CActionFileParser
{
public:
    CActionFileParser() = default;

    // The version field of a container; 0 when data is null or shorter than
    // the container header.
    static quint32 GetVersion(const char *data, qint64 length);

    // Checks the container header (the first headerLength bytes of a file of
    // fileSize bytes) before the rest is read: the magic, and a length field
    // equal to the file's size. False with a reason for the user otherwise.
    static bool CheckHeader(const char *header, qint64 headerLength, qint64 fileSize, QString *reason);

    // Fills groups from the container; a version-1 buffer is upgraded in
    // place. On failure ErrorString() tells why; the buffer may already
    // carry version 2 then and must not be stored.
    bool Parse(char *data, int length, GroupInfoList &groups);

    // Parse into a scratch list: true when data is a valid container that
    // now carries version 2 (run times of version-1 frames set to their all
    // times, nothing else changed).
    bool UpgradeToCurrentVersion(char *data, int length);

    const QString &ErrorString() const { return m_error; }

private:
    bool fail(const QString &text);
    void readTimeLayer(const char *layer, quint32 length);
    bool readMotionLayer(char *layer, quint32 length, GroupInfoList &groups);
    bool readGroup(char *group, quint32 length, GroupInfo &out);
    bool readFrame(char *frame, quint32 length, FrameInfo &out);
    bool ticksToMs(float ticks, float &ms);

    bool m_upgrading = false;
    qint32 m_timeScale = 1; // milliseconds per tick of the container's times
    QString m_error;
};
