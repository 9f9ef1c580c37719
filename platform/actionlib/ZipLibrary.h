#pragma once
// libzip, opened when the first archive is written rather than linked: the
// program starts without it and without the libraries it brings in.
#include <zip.h>

class QString;

namespace ziplib {

// The functions the action library uses.
struct Api
{
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_source_buffer) sourceBuffer = nullptr;
    decltype(&::zip_source_free) sourceFree = nullptr;
    decltype(&::zip_file_add) fileAdd = nullptr;
    decltype(&::zip_close) close = nullptr;
};

// The library's functions, opened on the first call; null when it cannot be
// opened, with the loader's reason in *reason.
const Api *api(QString *reason = nullptr);

} // namespace ziplib
