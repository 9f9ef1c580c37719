/*
 * Decodes TGA image files into 24-bit pixels. readTgaImage reads the 18-byte header and checks it,
 * then copies the image id, the colour map and the raw or run-length pixels. Each copy is checked
 * against the bytes left in the file first. decodeTgaImage then mirrors the pixels by the
 * descriptor's origin bits and converts mapped, grey, 16-bit or 32-bit pixels to 3 bytes each.
 * Failures return false and, when error is non-null, set a reason.
 */
#include "TgaImage.h"

#include <algorithm>
#include <cctype>

namespace {

// Always false, so callers can return it directly.
bool fail(std::string *error, const char *why)
{
    if (error)
        *error = why;
    return false;
}

uint16_t le16(const uint8_t *p)
{
    // Little-endian: bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Types 1 and 9 are colour-mapped (9 run-length); 9, 10 and 11 are the run-length types.
bool isMappedType(uint8_t t)
{
    return t == 1 || t == 9;
}
bool isRleType(uint8_t t)
{
    return t == 9 || t == 10 || t == 11;
}

// Writes one 24-bit BGR pixel from a 16-bit 5-5-5 value.
void from555(uint16_t v, uint8_t *out)
{
    // Each 5-bit field is shifted left by 3 into 0..248; the top bit is ignored, so 0x7FFF gives
    // 248 in all three bytes.
    out[0] = static_cast<uint8_t>((v & 0x1F) << 3);
    out[1] = static_cast<uint8_t>(((v >> 5) & 0x1F) << 3);
    out[2] = static_cast<uint8_t>(((v >> 10) & 0x1F) << 3);
}

} // namespace

bool hasTgaExtension(const std::string &path)
{
    if (path.size() < 3)
        return false;
    // Only the last three characters are compared, ignoring case: "a.tga" matches.
    std::string tail = path.substr(path.size() - 3);
    for (char &c : tail)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail == "TGA";
}

namespace {

void readHeaderFields(const uint8_t *data, TgaImage &img)
{
    // The caller has checked that data holds the 18 header bytes.
    img.idLength = data[0];
    img.colourMapType = data[1];
    img.imageType = data[2];
    img.mapFirstIndex = le16(data + 3);
    img.mapLength = le16(data + 5);
    img.mapEntrySize = data[7];
    img.originX = le16(data + 8);
    img.originY = le16(data + 10);
    img.width = le16(data + 12);
    img.height = le16(data + 14);
    img.pixelDepth = data[16];
    img.descriptor = data[17];
}

// Why the header describes no image we read, or nullptr when it does.
const char *headerFault(const TgaImage &img)
{
    if (img.colourMapType > 1)
        return "unknown colour-map type";
    switch (img.imageType) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
        break;
    default:
        return "unsupported image type";
    }
    if (img.width == 0 || img.height == 0)
        return "the image has no pixels";
    // Mapped images need a map with 16-, 24- or 32-bit entries and 8-bit indices; other types may
    // not carry a map.
    if (isMappedType(img.imageType)) {
        if (img.colourMapType != 1 || img.mapLength == 0)
            return "a colour-mapped image without a colour map";
        if (img.mapEntrySize != 16 && img.mapEntrySize != 24 && img.mapEntrySize != 32)
            return "unsupported colour-map entry size";
        if (img.pixelDepth != 8)
            return "unsupported depth for a colour-mapped image";
    } else if (img.colourMapType == 1) {
        return "a colour map with a true-colour or grey image";
    }
    if (img.pixelDepth != 8 && img.pixelDepth != 16 && img.pixelDepth != 24 && img.pixelDepth != 32)
        return "unsupported pixel depth";
    return nullptr;
}

// Unpacks run-length packets from data[pos, total) into pixelBytes bytes.
bool readRlePixels(const uint8_t *data, uint64_t pos, uint64_t total, uint64_t bpp, uint64_t pixelBytes, TgaImage &img,
                   std::string *error)
{
    // A packet of two bytes or more yields at most 128 pixels: a file that
    // cannot hold the image is refused before anything is allocated.
    if ((pixelBytes / bpp + 127) / 128 * (1 + bpp) > total - pos)
        return fail(error, "the file ends before the last pixel");
    // Each packet is one head byte and one pixel (run) or count pixels (raw).
    img.pixels.resize(pixelBytes);
    uint64_t out = 0;
    while (out < pixelBytes) {
        if (pos >= total)
            return fail(error, "the file ends before the last pixel");
        const uint8_t head = data[pos++];
        // The low seven bits plus one give 1 to 128 pixels: head 0x85 repeats one pixel 6 times,
        // and 0x05 is followed by 6 literal pixels.
        const uint64_t count = (head & 0x7F) + 1u;
        // A packet may not write past the image.
        if (out + count * bpp > pixelBytes)
            return fail(error, "a run-length packet passes the end of the image");
        if (head & 0x80) {
            if (total - pos < bpp)
                return fail(error, "the file ends before the last pixel");
            for (uint64_t i = 0; i < count; ++i)
                std::copy(data + pos, data + pos + bpp, img.pixels.begin() + out + i * bpp);
            pos += bpp;
        } else {
            if (total - pos < count * bpp)
                return fail(error, "the file ends before the last pixel");
            std::copy(data + pos, data + pos + count * bpp, img.pixels.begin() + out);
            pos += count * bpp;
        }
        out += count * bpp;
    }
    return true;
}

} // namespace

bool readTgaImage(const uint8_t *data, std::size_t size, TgaImage &img, std::string *error)
{
    // Cleared first, so a failed read leaves no fields of a previous image.
    img = TgaImage();
    if (!data || size < 18)
        return fail(error, "the file is shorter than a TGA header");
    readHeaderFields(data, img);
    if (const char *why = headerFault(img))
        return fail(error, why);

    uint64_t pos = 18;
    const uint64_t total = size;
    // pos never exceeds total here, so total - pos cannot wrap.
    if (total - pos < img.idLength)
        return fail(error, "the file ends inside the image id");
    img.id.assign(data + pos, data + pos + img.idLength);
    pos += img.idLength;

    if (img.colourMapType == 1) {
        const uint64_t entryBytes = img.mapEntrySize / 8;
        const uint64_t mapBytes = uint64_t(img.mapLength) * entryBytes;
        if (entryBytes == 0 && img.mapLength)
            return fail(error, "unsupported colour-map entry size");
        if (total - pos < mapBytes)
            return fail(error, "the file ends inside the colour map");
        if (isMappedType(img.imageType)) {
            // The map is stored with mapFirstIndex empty entries ahead, so a pixel value indexes
            // it directly. First index 16, length 240 and 3-byte entries give 768 bytes, with the
            // file's entries starting at byte 48.
            img.colourMap.assign((uint64_t(img.mapFirstIndex) + img.mapLength) * entryBytes, 0);
            std::copy(data + pos, data + pos + mapBytes, img.colourMap.begin() + img.mapFirstIndex * entryBytes);
        }
        pos += mapBytes;
    }

    const uint64_t bpp = img.pixelDepth / 8;
    // At most 65535 · 65535 · 4 bytes, which fits in 64 bits before the size cap.
    const uint64_t pixelBytes = uint64_t(img.width) * img.height * bpp;
    if (pixelBytes > kTgaMaxPixelBytes)
        return fail(error, "the image is too large");
    if (isRleType(img.imageType))
        return readRlePixels(data, pos, total, bpp, pixelBytes, img, error);
    if (total - pos < pixelBytes)
        return fail(error, "the file ends before the last pixel");
    // Bytes after the last pixel are ignored.
    img.pixels.assign(data + pos, data + pos + pixelBytes);
    return true;
}

namespace {
// Bytes per pixel and per row of an image whose pixels can be mirrored;
// false for a depth that is not whole bytes or too few pixel bytes.
bool mirrorableRows(const TgaImage &img, int *bpp, size_t *rowBytes)
{
    if (img.pixelDepth != 8 && img.pixelDepth != 16 && img.pixelDepth != 24 && img.pixelDepth != 32)
        return false;
    *bpp = img.pixelDepth / 8;
    *rowBytes = size_t(img.width) * size_t(*bpp);
    // Extra pixel bytes are allowed; only the first height rows are touched.
    return img.pixels.size() >= *rowBytes * img.height;
}
} // namespace

bool mirrorTgaHorizontally(TgaImage &img)
{
    int bpp = 0;
    size_t rowBytes = 0;
    if (!mirrorableRows(img, &bpp, &rowBytes))
        return false;
    for (size_t y = 0; y < img.height; ++y) {
        uint8_t *row = img.pixels.data() + y * rowBytes;
        // Pixels swap pairwise from both ends inward; one pixel wide, nothing moves.
        for (size_t a = 0, b = img.width - 1u; a < b; ++a, --b)
            std::swap_ranges(row + a * bpp, row + (a + 1) * bpp, row + b * bpp);
    }
    // Toggling the bit means a second mirror restores both pixels and descriptor.
    img.descriptor ^= 0x10;
    return true;
}

bool mirrorTgaVertically(TgaImage &img)
{
    int bpp = 0;
    size_t rowBytes = 0;
    if (!mirrorableRows(img, &bpp, &rowBytes))
        return false;
    // Whole rows swap from the outside in.
    for (size_t a = 0, b = img.height - 1u; a < b; ++a, --b)
        std::swap_ranges(img.pixels.begin() + a * rowBytes, img.pixels.begin() + (a + 1) * rowBytes,
                         img.pixels.begin() + b * rowBytes);
    img.descriptor ^= 0x20;
    return true;
}

bool convertTgaTo24(TgaImage &img, std::string *error)
{
    // Nothing to convert; a mapped image has depth 8, so it never ends here.
    if (img.pixelDepth == 24)
        return true;
    const uint64_t count = uint64_t(img.width) * img.height;
    const uint64_t bpp = img.pixelDepth / 8;
    if (bpp == 0 || img.pixels.size() < count * bpp)
        return fail(error, "the pixel data do not match the header");
    std::vector<uint8_t> out(count * 3);
    const bool mapped = isMappedType(img.imageType);
    const uint64_t entryBytes = img.mapEntrySize / 8;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t *src = img.pixels.data() + i * bpp;
        uint8_t *dst = out.data() + i * 3;
        if (mapped) {
            const uint64_t index = src[0];
            // Index 255 in a 256-entry, 3-byte map needs (255 + 1) · 3 = 768 bytes, exactly the
            // map's size.
            if (entryBytes == 0 || (index + 1) * entryBytes > img.colourMap.size())
                return fail(error, "a colour index outside the colour map");
            const uint8_t *e = img.colourMap.data() + index * entryBytes;
            // 2-byte entries are 5-5-5; 3- and 4-byte entries keep their first three bytes,
            // dropping alpha.
            if (entryBytes == 2) {
                from555(le16(e), dst);
            } else {
                dst[0] = e[0];
                dst[1] = e[1];
                dst[2] = e[2];
            }
        } else if (bpp == 1) {
            // Grey: the one byte fills all three channels.
            dst[0] = dst[1] = dst[2] = src[0];
        } else if (bpp == 2) {
            from555(le16(src), dst);
        } else {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
    // imageType and the colour map are left as read; only pixels and depth change.
    img.pixels.swap(out);
    img.pixelDepth = 24;
    return true;
}

bool decodeTgaImage(const uint8_t *data, std::size_t size, TgaImage &img, std::string *error)
{
    if (!readTgaImage(data, size, img, error))
        return false;
    // Mirroring runs before conversion, at the file's own pixel depth.
    if (img.rightToLeft() && !mirrorTgaHorizontally(img))
        return fail(error, "the image cannot be mirrored");
    if (img.topToBottom() && !mirrorTgaVertically(img))
        return fail(error, "the image cannot be mirrored");
    return convertTgaTo24(img, error);
}
