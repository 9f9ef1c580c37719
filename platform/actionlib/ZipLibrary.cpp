#include "ZipLibrary.h"

#include "RuntimeLibrary.h"

namespace ziplib {

namespace {

struct Loaded
{
    RuntimeLibrary library{QStringLiteral(MIRVO_LIBZIP_SONAME)};
    Api functions;
    bool complete = false;

    Loaded()
    {
        Api &f = functions;
        complete = library.Resolve(f.open, "zip_open") && library.Resolve(f.discard, "zip_discard") &&
                   library.Resolve(f.sourceBuffer, "zip_source_buffer") &&
                   library.Resolve(f.sourceFree, "zip_source_free") && library.Resolve(f.fileAdd, "zip_file_add") &&
                   library.Resolve(f.close, "zip_close");
    }
};

} // namespace

const Api *api(QString *reason)
{
    static Loaded loaded; // opened once, also when threads race
    if (!loaded.complete) {
        if (reason)
            *reason = loaded.library.Error();
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace ziplib
