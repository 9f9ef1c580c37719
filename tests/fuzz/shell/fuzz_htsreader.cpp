// Fuzzes the ".hts" image checks, the record decoder and the XML export.
#include "HtsFormat.h"
#include "HtsXmlExport.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <memory>

// Every input goes through the same chain: the total-time reader, a frame-by-frame scan, and the
// XML export, which runs only for images that pass the validity check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The folder and the output path are made once and reused by every run of the process.
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("frames.xml"));
    // Inputs over 4 MiB are skipped.
    if (size > (1u << 22))
        return 0;
    // An exact-size heap copy, so any read past its end is caught; an empty input still gets a
    // one-byte buffer.
    std::unique_ptr<char[]> bytes(new char[size ? size : 1]);
    if (size)
        std::memcpy(bytes.get(), data, size);
    const char *image = bytes.get();
    const qint64 length = qint64(size);

    int total = 0;
    GetHtsTotalTime(image, length, &total);
    const char *found = nullptr;
    qint64 offset = 0;
    while (offset < length && FindHtsFrame(image + offset, length - offset, &found)) {
        HtsFrameInfo frame;
        // Each found frame is decoded as 33 bytes from where it was found.
        ParseHtsFrame(found, 33, &frame);
        // The search resumes right after those 33 bytes.
        offset = (found - image) + 33;
    }
    if (IsHtsDataValid(image, length))
        ExportHtsToXml(image, int(length), path);
    return 0;
}
