/*
 * Opens libsndfile at run time on the first call and resolves the five functions the WAV copy
 * writes through. A function-local static keeps the result for later calls.
 */
#include "SndfileLibrary.h"

#include "RuntimeLibrary.h"

namespace sndfilelib {

const Api *api(QString *reason)
{
    static const RuntimeApi<Api> loaded(QStringLiteral(MIRVO_SNDFILE_SONAME), [](RuntimeLibrary &l, Api &f) {
        return l.Resolve(f.openVirtual, "sf_open_virtual") && l.Resolve(f.close, "sf_close") &&
               l.Resolve(f.strerror, "sf_strerror") && l.Resolve(f.writeFloat, "sf_write_float") &&
               l.Resolve(f.writeShort, "sf_write_short");
    });
    return loaded.Get(reason);
}

} // namespace sndfilelib
