/*
 * Resolves the libzip functions the action library uses from a library opened at run time, once
 * for the whole process.
 */
#include "ZipLibrary.h"

#include "RuntimeLibrary.h"

namespace ziplib {

const Api *api(QString *reason)
{
    static const RuntimeApi<Api> loaded(QStringLiteral(MIRVO_LIBZIP_SONAME), [](RuntimeLibrary &l, Api &f) {
        // The && chain stops at the first name that fails to resolve.
        return l.Resolve(f.open, "zip_open") && l.Resolve(f.discard, "zip_discard") &&
               l.Resolve(f.sourceBuffer, "zip_source_buffer") && l.Resolve(f.sourceFree, "zip_source_free") &&
               l.Resolve(f.fileAdd, "zip_file_add") && l.Resolve(f.close, "zip_close");
    });
    return loaded.Get(reason);
}

} // namespace ziplib
