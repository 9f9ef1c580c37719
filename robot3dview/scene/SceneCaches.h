#pragma once
// What drawing keeps per scene object: vertex buffers of a mesh, the GL form
// of a material and of a light. Built once after the import.
#include "FbxMath.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fbx {
class Mesh;
class SurfaceMaterial;
class FileTexture;
class Light;
} // namespace fbx

// Vertex buffers of a triangle mesh: positions (x, y, z, 1), normals,
// texture coordinates and indices, with one sub-mesh per material slot.
class MeshBufferCache
{
public:
    struct SubMesh
    {
        int indexOffset = 0;
        int triangleCount = 0;
    };

    ~MeshBufferCache();
    bool initialize(const fbx::Mesh &mesh);
    // Rewrites the positions from deformed control points.
    void updatePositions(const std::vector<fbx::Vector3> &points) const;
    void beginDraw(int shadingMode) const;
    void drawSubMesh(int index, int shadingMode) const;
    void endDraw() const;

    int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    const std::vector<SubMesh> &subMeshes() const { return m_subMeshes; }
    bool hasNormals() const { return m_hasNormals; }
    bool hasUvs() const { return m_hasUvs; }
    bool allByControlPoint() const { return m_allByControlPoint; }

private:
    enum { Positions, Normals, Uvs, Indices, BufferCount };
    unsigned int m_buffers[BufferCount] = {0, 0, 0, 0};
    bool m_hasNormals = false;
    bool m_hasUvs = false;
    bool m_allByControlPoint = true;
    int m_vertexCount = 0;
    std::vector<SubMesh> m_subMeshes;
    std::string m_uvSetName;
};

// Sub-mesh layout of a mesh: one per material slot when the mesh maps its
// materials by polygon, else one holding every polygon. triangleOrder gives,
// for each polygon, its position in the index buffer (in triangles).
std::vector<MeshBufferCache::SubMesh> computeSubMeshes(const fbx::Mesh &mesh, std::vector<int> *triangleOrder);

// A material's emissive, ambient, diffuse and specular colours (each times
// its factor when the factor is not 1), their texture names and shininess.
class MaterialCache
{
public:
    struct ColourChannel
    {
        unsigned int texture = 0;
        std::array<float, 4> colour{{0, 0, 0, 1}};
    };

    bool initialize(const fbx::SurfaceMaterial &material,
                    const std::map<const fbx::FileTexture *, unsigned int> &textures);
    void setCurrentMaterial() const;
    static void setDefaultMaterial();

    ColourChannel emissive, ambient, diffuse, specular;
    float shininess = 0.0f;
};

// A scene light on its own GL light (numbers are GLenum values). Scene
// lights start at GL_LIGHT1: GL_LIGHT0 is the headlight and stays on.
class LightCache
{
public:
    LightCache();
    ~LightCache();
    LightCache(const LightCache &) = delete;
    LightCache &operator=(const LightCache &) = delete;

    // False when every GL light is taken.
    bool initialize(const fbx::Light &light);
    // Sets the light in the current model-view (the node's frame).
    void setLight() const;
    unsigned int lightNumber() const { return m_light; }
    // Next light number to be given out (GL_LIGHT1 at start).
    static unsigned int nextLightNumber();

private:
    unsigned int m_light = 0;
    bool m_valid = false;
    int m_type = 0;
    fbx::Vector3 m_colour;
    double m_coneAngle = 0.0;
};
