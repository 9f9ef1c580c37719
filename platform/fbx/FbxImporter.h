#pragma once
// Reads a model file (ASCII or binary FBX, through Assimp) into a Scene.
//
// The import keeps the file's node tree: the helper nodes that Assimp adds
// for pivots, offsets and geometric transforms are folded back into the node
// they belong to, each node gets an editable XYZ Euler local rotation, meshes
// are triangulated (one mesh per node, per-polygon material slots), skin
// weights are normalised per control point, and the file's axis system and
// unit are recorded but not applied (see Scene::convertToYUp and
// Scene::convertToCentimetres).
#include "FbxScene.h"

#include <cstddef>
#include <memory>
#include <string>

namespace fbx {

class Importer
{
public:
    // Reads a file; null with errorString() set on failure.
    std::unique_ptr<Scene> importFile(const std::string &path);
    // Reads a file image from memory; hint is the extension ("fbx").
    std::unique_ptr<Scene> importMemory(const void *data, std::size_t size, const char *hint = "fbx");

    const std::string &errorString() const { return m_error; }

    // Largest file image importMemory accepts.
    static constexpr std::size_t kMaxMemoryImage = 256u * 1024u * 1024u;

private:
    std::string m_error;
};

} // namespace fbx
