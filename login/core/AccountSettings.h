#pragma once
// Settings of the account client, read through CIniConfig.
#include <QString>
#include <QtGlobal>

namespace AccountSettings {

// Key that signs every request: 16 printable ASCII characters shared with the
// account service ("Account/RequestSigningKey").
QString requestSigningKey();
void setRequestSigningKey(const QString &key);
bool isValidSigningKey(const QString &key);

// 64-bit key of the scrambled password form of older versions
// ("Account/RememberedPasswordKey", 16 hex digits).
quint64 rememberedPasswordKey();
void setRememberedPasswordKey(quint64 key);

// Time-out of one account request in milliseconds ("Network/RequestTimeout",
// in seconds, default 20).
int requestTimeoutMs();
void setRequestTimeoutSeconds(double seconds);

// Whether plain http may go to hosts other than loopback
// ("Network/AllowPlainHttp", default false).
bool allowPlainHttp();
void setAllowPlainHttp(bool allow);

} // namespace AccountSettings
