#pragma once
// For fuzz targets whose reader takes a path: the input as a file of the
// given name in a folder that lives as long as the process.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// The path of the written file; empty when it could not be written.
inline QString WriteFuzzInput(const QString &name, const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}
