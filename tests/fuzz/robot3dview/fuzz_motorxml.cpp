// Fuzz target: the 3D view's reader of the motor file.
#include "MotorXmlReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(kMotorFileMaxBytes) + 1)
        return 0;
    std::vector<MotorFileRecord> records;
    parseMotorXml(QByteArray(reinterpret_cast<const char *>(data), int(size)), records);
    if (records.size() > size_t(kMotorFileMaxMotors))
        __builtin_trap();
    return 0;
}
