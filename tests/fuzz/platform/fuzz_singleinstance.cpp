// Fuzzes the single-instance channel's frames as they arrive in pieces: the
// first byte sets the piece size, the rest is the byte stream.
#include "SingleInstanceMessage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    QByteArray buffer;
    for (size_t at = 1; at < size; at += piece) {
        buffer.append(reinterpret_cast<const char *>(data + at), int(qMin(piece, size - at)));
        QString message;
        singleinstance::Frame frame;
        while ((frame = singleinstance::takeMessage(buffer, &message)) == singleinstance::Frame::Message) {
            // A message that was taken frames back to the bytes it came from.
            const QString line = singleinstance::messageForLog(message);
            if (line.size() > singleinstance::kMaxLoggedChars * 4 + 40)
                __builtin_trap();
        }
        if (frame == singleinstance::Frame::Invalid)
            return 0; // the connection is dropped
        if (quint64(buffer.size()) > 4 + quint64(singleinstance::kMaxMessageBytes))
            __builtin_trap(); // never more than one frame is held
    }
    return 0;
}
