// Fuzz target: the font texture file (glyph records and texture bytes).
#include "FontTexture.h"

#include "FuzzInputFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteFuzzInput(QStringLiteral("FBX_ASCII_TEXTURE"), data, size);
    if (path.isEmpty())
        return 0;
    FontTexture font;
    const bool loaded = font.load(path, false);
    // Loaded exactly when the file holds all glyphs and the whole texture.
    const qint64 needed = qint64(FontTexture::kGlyphCount) * FontTexture::kGlyphBytes + FontTexture::kTextureBytes;
    if (loaded != (qint64(size) >= needed) || loaded != font.valid())
        __builtin_trap();
    return 0;
}
