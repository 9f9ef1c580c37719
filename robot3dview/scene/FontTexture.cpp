/*
 * Reads the font texture file into glyph bytes and pixel bytes and, when makeTexture is set,
 * uploads the pixels as a GL texture. valid() needs both reads at full length, so a short file
 * returns false and no texture is made.
 */
#include "FontTexture.h"

#include "InputFile.h"
#include "SceneGl.h"

#include <QFile>

#include <cstdio>

bool FontTexture::load(const QString &path, bool makeTexture)
{
    QFile file;
    if (!inputfile::open(file, path, inputfile::kAnySize)) {
        std::printf("Warning: Failed to open %s and no text will be displayed.\n", "FBX_ASCII_TEXTURE");
        return false;
    }
    m_glyphs = file.read(kGlyphCount * kGlyphBytes);
    m_pixels = file.read(kTextureBytes);
    if (!valid())
        return false;
    if (makeTexture) {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Two bytes per texel, luminance then opacity, so 256 x 256 x 2 = 131072 bytes, which is
        // kTextureBytes.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, kTextureSide, kTextureSide, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, m_pixels.constData());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return true;
}
