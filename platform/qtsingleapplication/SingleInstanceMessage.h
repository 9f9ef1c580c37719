#pragma once
// The frames on the single-instance channel: a 32-bit big-endian length, then
// that many bytes of UTF-8 text. The owner answers each frame with "ack".
#include <QByteArray>
#include <QString>

namespace singleinstance {

// Longest message taken; a longer announced length drops the connection.
constexpr quint32 kMaxMessageBytes = 1 << 20;
// Most characters of a message written to the log.
constexpr int kMaxLoggedChars = 200;

QByteArray encodeMessage(const QString &message);

enum class Frame { Incomplete, Message, Invalid };

// Takes the first frame off the front of buffer: Message (message set, the
// frame removed), Incomplete (more bytes needed, buffer unchanged) or Invalid
// (a length beyond the limit; the connection should be dropped).
Frame takeMessage(QByteArray &buffer, QString *message);

// The message as one log line: control characters shown as escapes and at
// most kMaxLoggedChars characters, with the full length noted when cut.
QString messageForLog(const QString &message);

} // namespace singleinstance
