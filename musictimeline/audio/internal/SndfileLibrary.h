#pragma once
// libsndfile, opened when the first WAV copy is written rather than linked.
#include <sndfile.h>

class QString;

namespace sndfilelib {

// The functions the WAV copy uses.
struct Api
{
    decltype(&::sf_open_virtual) openVirtual = nullptr;
    decltype(&::sf_close) close = nullptr;
    decltype(&::sf_strerror) strerror = nullptr;
    decltype(&::sf_write_float) writeFloat = nullptr;
    decltype(&::sf_write_short) writeShort = nullptr;
};

// The library, opened on the first call; null when it cannot be opened,
// with the reason in *reason.
const Api *api(QString *reason = nullptr);

} // namespace sndfilelib
