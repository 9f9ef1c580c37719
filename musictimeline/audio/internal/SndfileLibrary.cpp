#include "SndfileLibrary.h"

#include "RuntimeLibrary.h"

namespace sndfilelib {

namespace {

struct Loaded
{
    RuntimeLibrary library{QStringLiteral(MIRVO_SNDFILE_SONAME)};
    Api functions;
    bool complete = false;

    Loaded()
    {
        Api &f = functions;
        complete = library.Resolve(f.openVirtual, "sf_open_virtual") && library.Resolve(f.close, "sf_close") &&
                   library.Resolve(f.strerror, "sf_strerror") && library.Resolve(f.writeFloat, "sf_write_float") &&
                   library.Resolve(f.writeShort, "sf_write_short");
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

} // namespace sndfilelib
