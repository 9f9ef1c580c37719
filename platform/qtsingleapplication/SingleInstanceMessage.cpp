/*
 * Builds and parses the length-prefixed frames of the single-instance channel and turns received
 * text into a printable log line. encodeMessage puts the UTF-8 byte count in front of the bytes.
 * takeMessage takes whole frames off a receive buffer that may hold part of a frame or several
 * frames, so a reader calls it in a loop until it reports Incomplete.
 */
#include "SingleInstanceMessage.h"

#include <QtEndian>

namespace singleinstance {

QByteArray encodeMessage(const QString &message)
{
    const QByteArray payload = message.toUtf8();
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    return frame + payload;
}

Frame takeMessage(QByteArray &buffer, QString *message)
{
    if (buffer.size() < 4)
        return Frame::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > kMaxMessageBytes)
        return Frame::Invalid;
    // The sum is taken in 64 bits. For example, 7 buffered bytes that announce a length of 5 need
    // 9 bytes, so the buffer is left for more to arrive.
    if (quint64(buffer.size()) < 4 + quint64(length))
        return Frame::Incomplete;
    if (message)
        *message = QString::fromUtf8(buffer.constData() + 4, int(length));
    buffer.remove(0, 4 + int(length));
    return Frame::Message;
}

QString messageForLog(const QString &message)
{
    QString line;
    const int shown = qMin(message.size(), kMaxLoggedChars);
    line.reserve(shown + 32);
    for (int i = 0; i < shown; ++i) {
        const QChar c = message.at(i);
        // Bytes below 0x20 and 0x7f become escapes, so a newline shows as \x0a and the entry stays
        // on one log line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += c;
    }
    if (message.size() > shown)
        line += QStringLiteral("... (%1 characters)").arg(message.size());
    return line;
}

} // namespace singleinstance
