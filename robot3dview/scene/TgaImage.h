#pragma once
// Truevision TGA files: reading, mirroring and conversion to one layout
// (24-bit BGR, rows bottom to top, pixels left to right). No OpenGL here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TgaImage
{
    // Header (18 bytes, little-endian).
    uint8_t idLength = 0;
    uint8_t colourMapType = 0;
    uint8_t imageType = 0;
    uint16_t mapFirstIndex = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntrySize = 0;
    uint16_t originX = 0;
    uint16_t originY = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelDepth = 0;
    uint8_t descriptor = 0; // bit 4: right to left, bit 5: top to bottom

    std::vector<uint8_t> id;
    std::vector<uint8_t> colourMap; // (first index + length) entries
    std::vector<uint8_t> pixels;    // width * height * depth / 8 bytes

    bool rightToLeft() const { return (descriptor & 0x10) != 0; }
    bool topToBottom() const { return (descriptor & 0x20) != 0; }
};

// Largest decoded image accepted (bytes of pixel data); larger files are
// refused rather than allocated.
constexpr uint64_t kTgaMaxPixelBytes = 64ull * 1024 * 1024;

// Reads a TGA file image. False with a reason when the header is refused,
// the file is short or the run-length data pass the image's end.
bool readTgaImage(const uint8_t *data, std::size_t size, TgaImage &image, std::string *error = nullptr);

// Swap pixels end for end in each row (toggles bit 4) / rows top for bottom
// (toggles bit 5). False for depths other than 8, 16, 24 and 32.
bool mirrorTgaHorizontally(TgaImage &image);
bool mirrorTgaVertically(TgaImage &image);

// Brings the pixels to 24-bit BGR: map lookup for indexed images, 5-5-5 for
// 16 bits, grey to B, G and R, the fourth byte of 32 bits dropped.
bool convertTgaTo24(TgaImage &image, std::string *error = nullptr);

// Reading, mirroring to bottom-to-top left-to-right, and conversion to 24 bits.
bool decodeTgaImage(const uint8_t *data, std::size_t size, TgaImage &image, std::string *error = nullptr);

// True when the last three characters of the path, upper-cased, are "TGA".
bool hasTgaExtension(const std::string &path);
