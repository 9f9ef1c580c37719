#pragma once
#include <QByteArray>

// MD5 digest (RFC 1321) of data: 16 bytes.
QByteArray Md5Digest(const QByteArray &data);
// The digest as 32 upper-case hexadecimal characters.
QByteArray md5HexUpper(const QByteArray &data);
