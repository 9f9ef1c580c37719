// Fuzz target: a model file image through our scene layer (Assimp reads it,
// the layer folds nodes, merges meshes and skins), then the axis and unit
// conversion and a walk over every mesh's global box.
#include "FbxImporter.h"

#include <cstddef>
#include <cstdint>
#include <functional>

#if defined(__has_include)
#if __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define MIRVO_HAVE_LSAN 1
#endif
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fbx::Importer importer;
    // Debian's Assimp leaks parts of the FBX token tree on some malformed
    // files; that is outside this code, so allocations made while it reads
    // are not reported.
#ifdef MIRVO_HAVE_LSAN
    __lsan_disable();
#endif
    auto scene = importer.importMemory(data, size, "fbx");
#ifdef MIRVO_HAVE_LSAN
    __lsan_enable();
#endif
    if (!scene)
        return 0;
    scene->convertToYUp();
    scene->convertToCentimetres();
    std::function<void(const fbx::Node *)> walk = [&](const fbx::Node *n) {
        (void)n->globalBoundingBox();
        if (const fbx::Mesh *m = n->mesh())
            for (const auto &tri : m->triangles())
                for (int v : tri)
                    if (v < 0 || v >= m->controlPointCount())
                        __builtin_trap();
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    walk(scene->rootNode());
    return 0;
}
