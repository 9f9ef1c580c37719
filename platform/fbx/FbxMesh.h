#pragma once
// Triangle meshes with their normals, texture coordinates, per-polygon
// material slots and skin deformers.
#include "FbxMath.h"

#include <array>
#include <string>
#include <vector>

namespace fbx {

class Node;

enum class MappingMode { None, ByControlPoint, ByPolygonVertex, ByPolygon, AllSame };

enum class SkinningType { Rigid, Linear, DualQuaternion, Blend };

enum class LinkMode { Normalize, Additive, TotalOne };

// One bone's influence: which control points move with the link node, and
// how much.
struct Cluster
{
    Node *link = nullptr;
    LinkMode linkMode = LinkMode::Normalize;
    std::vector<int> indices;
    std::vector<double> weights;
    Matrix transform;     // the mesh's global transform at binding time
    Matrix transformLink; // the link's global transform at binding time
    Node *associateModel = nullptr;
    Matrix transformAssociateModel;
};

struct Skin
{
    SkinningType type = SkinningType::Linear;
    std::vector<Cluster> clusters;
    // Per control point; used by the blend type only (empty otherwise).
    std::vector<double> blendWeights;
};

class Mesh
{
public:
    const std::vector<Vector3> &controlPoints() const { return m_points; }
    int controlPointCount() const { return static_cast<int>(m_points.size()); }

    int polygonCount() const { return static_cast<int>(m_triangles.size()); }
    int polygonSize(int) const { return 3; }
    int polygonVertex(int polygon, int corner) const { return m_triangles[polygon][corner]; }
    const std::vector<std::array<int, 3>> &triangles() const { return m_triangles; }

    // Normals and texture coordinates are stored per control point.
    MappingMode normalMapping() const { return m_normals.empty() ? MappingMode::None : MappingMode::ByControlPoint; }
    const std::vector<Vector3> &normals() const { return m_normals; }
    MappingMode uvMapping() const { return m_uvs.empty() ? MappingMode::None : MappingMode::ByControlPoint; }
    const std::vector<std::array<double, 2>> &uvs() const { return m_uvs; }
    const std::string &uvSetName() const { return m_uvSetName; }

    // Material slot of every polygon (by polygon) when the mesh uses more than
    // one material; AllSame otherwise.
    MappingMode materialMapping() const
    {
        return m_polygonMaterial.empty() ? MappingMode::AllSame : MappingMode::ByPolygon;
    }
    const std::vector<int> &polygonMaterials() const { return m_polygonMaterial; }

    const std::vector<Skin> &skins() const { return m_skins; }
    int clusterCount() const;

    // Box of the control points in the mesh's own space.
    BoundingBox boundingBox() const;

    // Building (used by the importer).
    std::vector<Vector3> &editPoints() { return m_points; }
    std::vector<std::array<int, 3>> &editTriangles() { return m_triangles; }
    std::vector<Vector3> &editNormals() { return m_normals; }
    std::vector<std::array<double, 2>> &editUvs() { return m_uvs; }
    std::vector<int> &editPolygonMaterials() { return m_polygonMaterial; }
    std::vector<Skin> &editSkins() { return m_skins; }
    void setUvSetName(const std::string &n) { m_uvSetName = n; }
    // Scales every control point's weights so that they sum to one (points
    // without weight are left alone).
    void normaliseSkinWeights();

private:
    std::vector<Vector3> m_points;
    std::vector<std::array<int, 3>> m_triangles;
    std::vector<Vector3> m_normals;
    std::vector<std::array<double, 2>> m_uvs;
    std::string m_uvSetName;
    std::vector<int> m_polygonMaterial;
    std::vector<Skin> m_skins;
};

} // namespace fbx
