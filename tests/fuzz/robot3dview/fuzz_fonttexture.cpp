// Fuzz target: the font texture file (glyph records and texture bytes).
#include "FontTexture.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("FBX_ASCII_TEXTURE"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    FontTexture font;
    const bool loaded = font.load(path, false);
    // Loaded exactly when the file holds all glyphs and the whole texture.
    const qint64 needed = qint64(FontTexture::kGlyphCount) * FontTexture::kGlyphBytes + FontTexture::kTextureBytes;
    if (loaded != (qint64(size) >= needed) || loaded != font.valid())
        __builtin_trap();
    return 0;
}
