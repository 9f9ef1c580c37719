// Fuzzes the base library's reading of the servo maximum angles from the
// motor file (through the shared motor file reader).
#include "KVXBase.h"
#include "MotorFileReader.h"

#include "FuzzInputFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteFuzzInput(QStringLiteral("Mirvok7.xml"), data, size);
    if (path.isEmpty())
        return 0;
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
