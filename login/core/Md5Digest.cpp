/*
 * Hashes bytes with MD5 through QCryptographicHash and returns the digest raw or as upper-case hex
 * text.
 */
#include "Md5Digest.h"

#include <QCryptographicHash>

QByteArray Md5Digest(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

QByteArray md5HexUpper(const QByteArray &data)
{
    return Md5Digest(data).toHex().toUpper();
}
