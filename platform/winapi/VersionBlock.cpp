#include "VersionBlock.h"

#include <QFile>

namespace winapi {

QByteArray versionBlockMarker()
{
    // Split so that this translation unit's constant data never holds the
    // whole marker; only real version blocks do.
    QByteArray marker("MIRVO-VERSION");
    marker.append("-BLOCK-1");
    return marker;
}

QByteArray encodeVersionBlock(const QMap<QString, QString> &strings)
{
    QByteArray out = versionBlockMarker();
    out.append('\0');
    for (auto it = strings.cbegin(); it != strings.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        out.append(it.key().toUtf8());
        out.append('\0');
        out.append(it.value().toUtf8());
        out.append('\0');
    }
    out.append('\0');
    return out;
}

namespace {

// The file is read in pieces of this size, front to back, until a block is found.
constexpr qint64 kChunkBytes = 64 * 1024;
// A block longer than this (after its marker) is not taken for one.
constexpr int kMaxPairBytes = 64 * 1024;

// Parses the pairs that follow the marker; false when they run off the end.
bool parsePairs(const QByteArray &data, int pos, QMap<QString, QString> *out)
{
    QMap<QString, QString> result;
    while (pos < data.size()) {
        const int keyEnd = data.indexOf('\0', pos);
        if (keyEnd < 0)
            return false;
        if (keyEnd == pos) { // empty key ends the block
            *out = result;
            return true;
        }
        const int valueEnd = data.indexOf('\0', keyEnd + 1);
        if (valueEnd < 0)
            return false;
        result.insert(QString::fromUtf8(data.constData() + pos, keyEnd - pos),
                      QString::fromUtf8(data.constData() + keyEnd + 1, valueEnd - keyEnd - 1));
        pos = valueEnd + 1;
    }
    return false;
}

} // namespace

bool readVersionBlock(const QString &path, QMap<QString, QString> *strings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray marker = versionBlockMarker();
    marker.append('\0');

    // The build puts the block among the program's constant data, near the
    // front of the file: read piece by piece and stop at the first block,
    // rather than reading the whole file (most of which is debug data).
    QByteArray window; // the bytes not yet ruled out, in file order
    int from = 0;      // where the next marker search starts in window
    bool atEnd = false;
    while (!atEnd) {
        const QByteArray chunk = file.read(kChunkBytes);
        atEnd = chunk.size() < kChunkBytes;
        window.append(chunk);
        bool waiting = false; // a block at `from` waits for the next piece
        while (true) {
            const int at = window.indexOf(marker, from);
            if (at < 0)
                break;
            if (parsePairs(window, at + marker.size(), strings))
                return true;
            // A block cut by the end of what was read yet may go on in the next piece.
            if (!atEnd && window.size() - at - marker.size() < kMaxPairBytes) {
                from = at;
                waiting = true;
                break;
            }
            from = at + 1;
        }
        // Drop what is ruled out; keep the last bytes, where a marker may
        // begin that ends in the next piece.
        const int drop = waiting ? from : qBound(0, qMax(from, window.size() - (marker.size() - 1)), window.size());
        window.remove(0, drop);
        from = qMax(0, from - drop);
    }
    return false;
}

} // namespace winapi

bool ReadFileVersionInfo(const QString &filePath, QString fields[8])
{
    QMap<QString, QString> strings;
    if (!winapi::readVersionBlock(filePath, &strings))
        return false;
    for (int i = 0; i < 8; ++i) {
        const auto it = strings.constFind(QString::fromLatin1(winapi::kVersionFieldNames[i]));
        if (it != strings.cend())
            fields[i] = it.value();
    }
    return true;
}
