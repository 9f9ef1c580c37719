#pragma once
// libmpg123, opened when the first song is decoded rather than linked.
#include <mpg123.h>

class QString;

namespace mpg123lib {

// The functions the decoder uses (the header's names, which may be
// large-file variants).
struct Api
{
    decltype(&::mpg123_new) newHandle = nullptr;
    decltype(&::mpg123_delete) deleteHandle = nullptr;
    decltype(&::mpg123_param) param = nullptr;
    decltype(&::mpg123_getparam) getparam = nullptr;
    decltype(&::mpg123_format_none) formatNone = nullptr;
    decltype(&::mpg123_format) format = nullptr;
    decltype(&::mpg123_rates) rates = nullptr;
    decltype(&::mpg123_open) open = nullptr;
    decltype(&::mpg123_close) close = nullptr;
    decltype(&::mpg123_getformat) getformat = nullptr;
    decltype(&::mpg123_read) read = nullptr;
    decltype(&::mpg123_framebyframe_next) framebyframeNext = nullptr;
    decltype(&::mpg123_framepos) framepos = nullptr;
    decltype(&::mpg123_info) info = nullptr;
    decltype(&::mpg123_strerror) strerror = nullptr;
    decltype(&::mpg123_plain_strerror) plainStrerror = nullptr;
};

// The library, opened and initialised on the first call; null when it
// cannot be opened, with the reason in *reason.
const Api *api(QString *reason = nullptr);

} // namespace mpg123lib
