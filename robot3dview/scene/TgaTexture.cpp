/*
 * Reads a TGA file whole through QFile, decodes it with decodeTgaImage to 24-bit BGR with rows
 * bottom to top, and uploads it as a linearly filtered, edge-clamped 2D texture in the current GL
 * context. The texture name is written to the caller only after the upload.
 */
#include "TgaTexture.h"

#include "TgaImage.h"

#include <QFile>

bool LoadTgaTexture(const std::string &path, GLuint *texture)
{
    if (!texture || !hasTgaExtension(path))
        return false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Bounded by the largest image accepted plus its header and colour map.
    const qint64 limit = static_cast<qint64>(kTgaMaxPixelBytes) + 18 + 255 + 65536 * 4 * 2;
    // The size is checked before readAll, so an oversized file is refused without being read into
    // memory.
    if (file.size() > limit)
        return false;
    const QByteArray bytes = file.readAll();
    TgaImage image;
    if (!decodeTgaImage(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()), image))
        return false;
    GLuint name = 0;
    glGenTextures(1, &name);
    // Zero is never a valid texture name, so it marks that none was generated.
    if (name == 0)
        return false;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Textured faces are lit like the others (the texel times the lit colour).
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Decoded rows are packed without padding; with the default alignment of 4, a width of 3
    // (9-byte rows) would be read as 12-byte rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL_BGR matches the decoded byte order, and the bottom-to-top rows match GL, whose first row
    // is the bottom of the texture.
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_BGR, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    *texture = name;
    return true;
}
