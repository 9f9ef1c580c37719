// Fuzzes the project container reader (version 1 upgrade included) and the
// ".hts" export built on it.
#include "ActionFileParser.h"
#include "HtsExport.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    const int length = int(size);
    // An exact-size heap copy, so any read past the end is caught.
    std::unique_ptr<char[]> bytes(new char[size ? size : 1]);
    if (size)
        std::memcpy(bytes.get(), data, size);

    CActionFileParser::GetVersion(bytes.get(), length);
    CActionFileParser parser;
    GroupInfoList groups;
    parser.Parse(bytes.get(), length, groups);

    char *hts = nullptr;
    int htsLength = 0;
    if (ExportHtsData(reinterpret_cast<const char *>(data), length, &hts, &htsLength))
        delete[] hts;
    return 0;
}
