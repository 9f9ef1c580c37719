// Fuzzes the ".tab" script importer.
#include "CConfigs.h"
#include "TabScriptConverter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

// A private data root with the robot's motor file, set up once.
QString prepare()
{
    // Static, so the folder and its motor file stay for the whole process.
    static QTemporaryDir home;
    // Set before getLocalRobotPath is called below.
    qputenv("MIRVO_HOME", home.path().toLocal8Bit());
    QByteArray xml = "<Motors>";
    // Sixteen motors with IDs 1 to 16, each with InitAngle 90.
    for (int i = 1; i <= 16; ++i)
        xml += "<Motor><ID>" + QByteArray::number(i) + "</ID><InitAngle>90</InitAngle></Motor>";
    xml += "</Motors>";
    QFile motors(CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml")));
    // When the file cannot be opened the input is still fuzzed, only without this motor file.
    if (motors.open(QIODevice::WriteOnly))
        motors.write(xml);
    return home.filePath(QStringLiteral("input.tab"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // prepare() runs only on the first call.
    static const QString path = prepare();
    {
        QFile f(path);
        // Truncate, so a shorter input leaves no bytes of the one before.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    CTabScriptConverter converter;
    char *out = nullptr;
    int length = 0;
    // The output buffer is freed only when Convert reports success.
    if (converter.Convert(path, &out, &length))
        delete[] out;
    return 0;
}
