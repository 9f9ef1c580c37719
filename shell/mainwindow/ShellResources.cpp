/*
 * The static local's initialiser registers the resources on the first call only.
 */
#include "ShellResources.h"

#include <QtGlobal>

static void initMirvoShellResources()
{
    Q_INIT_RESOURCE(mirvoshell);
}

void initShellResources()
{
    static const bool done = [] {
        initMirvoShellResources();
        return true;
    }();
    Q_UNUSED(done);
}
