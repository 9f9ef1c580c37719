// Fuzz target: TGA decoding (header checks, colour map, run-length data,
// mirroring and conversion).
#include "TgaImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TgaImage image;
    std::string error;
    if (decodeTgaImage(data, size, image, &error)) {
        // A decoded image always holds exactly its 24-bit pixels.
        if (image.pixels.size() != size_t(image.width) * image.height * 3)
            __builtin_trap();
    }
    return 0;
}
