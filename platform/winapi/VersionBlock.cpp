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
    const QByteArray data = file.readAll();
    QByteArray marker = versionBlockMarker();
    marker.append('\0');
    int from = 0;
    while (true) {
        const int at = data.indexOf(marker, from);
        if (at < 0)
            return false;
        if (parsePairs(data, at + marker.size(), strings))
            return true;
        from = at + 1;
    }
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
