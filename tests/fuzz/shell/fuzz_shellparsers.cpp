// Fuzzes the readers of outside files in the shell's helpers: the motor file
// and the version record.
#include "SharedHelpers.h"
#include "VersionBlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("input");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    std::vector<__stMotorInfo *> motors;
    ReadMotorXml(path, motors);
    FreeMotorList(motors);

    QString fields[8];
    ReadFileVersionInfo(path, fields);

    Utf16BytesToQString(data, unsigned(size));
    WideBytesToQString(reinterpret_cast<const char *>(data), unsigned(size));
    return 0;
}
