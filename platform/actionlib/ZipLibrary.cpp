#include "ZipLibrary.h"

#include <QLibrary>
#include <QString>

namespace ziplib {

namespace {

struct Loaded
{
    Api functions;
    QString error; // empty when every function was found
};

Loaded load()
{
    Loaded loaded;
    // Stays open for the rest of the process: archives are written again.
    QLibrary library(QStringLiteral(MIRVO_LIBZIP_SONAME));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        loaded.error = library.errorString();
        return loaded;
    }
    Api &f = loaded.functions;
    const auto resolve = [&](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        if (!function && loaded.error.isEmpty())
            loaded.error = library.errorString();
    };
    resolve(f.open, "zip_open");
    resolve(f.discard, "zip_discard");
    resolve(f.sourceBuffer, "zip_source_buffer");
    resolve(f.sourceFree, "zip_source_free");
    resolve(f.fileAdd, "zip_file_add");
    resolve(f.close, "zip_close");
    return loaded;
}

} // namespace

const Api *api(QString *reason)
{
    static const Loaded loaded = load(); // opened once, also when threads race
    if (!loaded.error.isEmpty()) {
        if (reason)
            *reason = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace ziplib
