/*
 * Registers the motioneditor resource once per process through a function-local static, however
 * often it is called.
 */
#include "EditorResources.h"

#include <QtGlobal>

static void initMotionEditorResources()
{
    Q_INIT_RESOURCE(motioneditor);
}

void initEditorResources()
{
    static const bool done = [] {
        initMotionEditorResources();
        return true;
    }();
    Q_UNUSED(done);
}
