#pragma once
// The font texture file "FBX_ASCII_TEXTURE": 95 glyph records of 36 bytes,
// then a 256 x 256 texture of luminance and opacity bytes. Kept loaded; the
// scene draws no text with it.
#include <QByteArray>
#include <QString>

class FontTexture
{
public:
    static constexpr int kGlyphCount = 95;
    static constexpr int kGlyphBytes = 36;
    static constexpr int kTextureSide = 256;
    static constexpr int kTextureBytes = kTextureSide * kTextureSide * 2;

    // Reads the file; false (and a warning on the standard output) when it
    // cannot be opened or is short. With makeTexture the GL texture is made.
    bool load(const QString &path, bool makeTexture);
    unsigned int texture() const { return m_texture; }
    const QByteArray &glyphs() const { return m_glyphs; }
    bool valid() const { return m_glyphs.size() == kGlyphCount * kGlyphBytes && m_pixels.size() == kTextureBytes; }

private:
    QByteArray m_glyphs;
    QByteArray m_pixels;
    unsigned int m_texture = 0; // GL texture name
};
