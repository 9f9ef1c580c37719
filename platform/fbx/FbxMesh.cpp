/*
 * Computes values derived from the mesh: the number of clusters over all skins, the box of the
 * control points, and normalised skin weights. Normalising takes two passes over the same
 * clusters. The first pass sums each control point's weights and the second divides by those sums,
 * so every sum must be complete before any weight changes.
 */
#include "FbxMesh.h"

namespace fbx {

int Mesh::clusterCount() const
{
    int n = 0;
    for (const auto &s : m_skins)
        n += static_cast<int>(s.clusters.size());
    return n;
}

BoundingBox Mesh::boundingBox() const
{
    BoundingBox b;
    for (const auto &p : m_points)
        b.add(p);
    return b;
}

void Mesh::normaliseSkinWeights()
{
    std::vector<double> sums(m_points.size(), 0.0);
    for (const auto &skin : m_skins)
        for (const auto &c : skin.clusters)
            for (size_t i = 0; i < c.indices.size() && i < c.weights.size(); ++i) {
                const int idx = c.indices[i];
                if (idx >= 0 && static_cast<size_t>(idx) < sums.size())
                    sums[idx] += c.weights[i];
            }
    for (auto &skin : m_skins)
        for (auto &c : skin.clusters)
            for (size_t i = 0; i < c.indices.size() && i < c.weights.size(); ++i) {
                const int idx = c.indices[i];
                // A point whose weights sum to zero or less keeps them unchanged, which also
                // avoids dividing by zero. For example, weights 0.2 and 0.6 on point 3 become 0.25
                // and 0.75.
                if (idx >= 0 && static_cast<size_t>(idx) < sums.size() && sums[idx] > 0.0)
                    c.weights[i] /= sums[idx];
            }
}

} // namespace fbx
