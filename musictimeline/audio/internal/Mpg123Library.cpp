/*
 * Loads libmpg123 at run time from its soname and resolves each function the decoder calls into
 * one Api table. Once every symbol is found, it calls mpg123_init a single time. The table lives
 * in a function-local static, which is built on the first call to api only, even when threads
 * race. Later calls read that same object through Get.
 */
#include "Mpg123Library.h"

#include "RuntimeLibrary.h"

// The symbol a name of the header stands for (it may be a macro).
#define MIRVO_SYMBOL_NAME(name) MIRVO_SYMBOL_TEXT(name)
// The two-step macro lets a name the header defines as a macro expand before it is turned into
// text, so the symbol looked up is the one the header maps it to.
#define MIRVO_SYMBOL_TEXT(name) #name

namespace mpg123lib {

const Api *api(QString *reason)
{
    // Opened and initialised once, also when threads race.
    static const RuntimeApi<Api> loaded(QStringLiteral(MIRVO_MPG123_SONAME), [](RuntimeLibrary &l, Api &f) {
        // mpg123_init is needed only once, so it is kept in a local rather than in the Api.
        decltype(&::mpg123_init) init = nullptr;
        // The && chain stops at the first symbol that cannot be resolved, which leaves the later
        // fields null and reports the load as failed.
        const bool complete =
            l.Resolve(init, MIRVO_SYMBOL_NAME(mpg123_init)) && l.Resolve(f.newHandle, MIRVO_SYMBOL_NAME(mpg123_new)) &&
            l.Resolve(f.deleteHandle, MIRVO_SYMBOL_NAME(mpg123_delete)) &&
            l.Resolve(f.param, MIRVO_SYMBOL_NAME(mpg123_param)) &&
            l.Resolve(f.getparam, MIRVO_SYMBOL_NAME(mpg123_getparam)) &&
            l.Resolve(f.formatNone, MIRVO_SYMBOL_NAME(mpg123_format_none)) &&
            l.Resolve(f.format, MIRVO_SYMBOL_NAME(mpg123_format)) &&
            l.Resolve(f.rates, MIRVO_SYMBOL_NAME(mpg123_rates)) && l.Resolve(f.open, MIRVO_SYMBOL_NAME(mpg123_open)) &&
            l.Resolve(f.close, MIRVO_SYMBOL_NAME(mpg123_close)) &&
            l.Resolve(f.getformat, MIRVO_SYMBOL_NAME(mpg123_getformat)) &&
            l.Resolve(f.read, MIRVO_SYMBOL_NAME(mpg123_read)) &&
            l.Resolve(f.framebyframeNext, MIRVO_SYMBOL_NAME(mpg123_framebyframe_next)) &&
            l.Resolve(f.framepos, MIRVO_SYMBOL_NAME(mpg123_framepos)) &&
            l.Resolve(f.info, MIRVO_SYMBOL_NAME(mpg123_info)) &&
            l.Resolve(f.strerror, MIRVO_SYMBOL_NAME(mpg123_strerror)) &&
            l.Resolve(f.plainStrerror, MIRVO_SYMBOL_NAME(mpg123_plain_strerror));
        // Initialising runs only on a complete table, so a failed load never calls into a
        // half-resolved library.
        if (complete)
            init();
        return complete;
    });
    return loaded.Get(reason);
}

} // namespace mpg123lib
