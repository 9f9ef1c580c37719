// Fuzzes the base library's reading of the servo maximum angles from the
// motor file (through the shared motor file reader).
#include "KVXBase.h"
#include "MotorFileReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("Mirvok7.xml"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    std::vector<__stMotorInfo> list;
    if (KVXBase::readMotorDefaultMaxAngle(path, list)) {
        if (list.size() > size_t(kMotorFileMaxMotors))
            __builtin_trap();
        for (const __stMotorInfo &info : list)
            if (info.angle <= 0)
                __builtin_trap(); // a maximum is always positive
    }
    return 0;
}
