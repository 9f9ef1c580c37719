/*
 * Deforms a mesh's control points by its skin clusters. ComputeSkinDeformation picks the method
 * from the first skin's type. Rigid and linear skins use a weighted sum of cluster matrices,
 * dual-quaternion skins a sign-aligned weighted sum of dual quaternions, and blend skins run both
 * on copies and mix them per point. Both methods get each cluster's matrix from
 * ComputeClusterDeformation. Both take one link mode for the whole mesh from the first cluster
 * found.
 */
#include "SkinDeformation.h"

#include "FbxMesh.h"
#include "FbxNode.h"

namespace {

using fbx::Cluster;
using fbx::DualQuaternion;
using fbx::LinkMode;
using fbx::Matrix;
using fbx::Mesh;
using fbx::Vector3;

// The negative test comes before the cast, so a negative index cannot wrap to a large unsigned
// value and pass.
bool validIndex(int idx, size_t n)
{
    return idx >= 0 && static_cast<size_t>(idx) < n;
}

// Link mode of the front cluster of the first skin that has clusters; Normalize when no skin has
// any.
LinkMode firstLinkMode(const Mesh &mesh)
{
    for (const auto &s : mesh.skins())
        if (!s.clusters.empty())
            return s.clusters.front().linkMode;
    return LinkMode::Normalize;
}

void linearDeformation(const Matrix &meshGlobal, const Matrix &meshGeometric, const Mesh &mesh,
                       std::vector<Vector3> &points)
{
    const size_t n = points.size();
    const LinkMode mode = firstLinkMode(mesh);
    // Matrix() times 0.0 gives zero matrices to sum into; Additive mode composes products instead,
    // so it restarts from Matrix() below.
    std::vector<Matrix> sums(n, Matrix() * 0.0);
    std::vector<double> weights(n, 0.0);
    if (mode == LinkMode::Additive)
        for (auto &m : sums)
            m = Matrix();
    for (const auto &skin : mesh.skins())
        for (const Cluster &c : skin.clusters) {
            if (!c.link)
                continue;
            const Matrix m = ComputeClusterDeformation(meshGlobal, meshGeometric, c);
            // Indices and weights are paired by position; surplus entries in the longer list are
            // ignored.
            for (size_t i = 0; i < c.indices.size() && i < c.weights.size(); ++i) {
                const int idx = c.indices[i];
                const double w = c.weights[i];
                if (!validIndex(idx, n) || w == 0.0)
                    continue;
                // Additive: the influence is m scaled by w, plus 1 - w on the first three diagonal
                // entries, with the corner kept at 1. For w = 0.25 each diagonal entry is
                // 0.25·m(d,d) + 0.75. Each factor multiplies onto the left of the running product,
                // and weight 1 only marks the point as deformed.
                if (mode == LinkMode::Additive) {
                    Matrix inf = m * w;
                    for (int d = 0; d < 3; ++d)
                        inf(d, d) += 1.0 - w;
                    inf(3, 3) = 1.0;
                    sums[idx] = inf * sums[idx];
                    weights[idx] = 1.0;
                } else {
                    // Other modes sum the weighted matrices and the weights, for the division or
                    // completion after the loop.
                    sums[idx] = sums[idx] + m * w;
                    weights[idx] += w;
                }
            }
        }
    for (size_t i = 0; i < n; ++i) {
        const double w = weights[i];
        // Points no cluster reached keep their bind position.
        if (w == 0.0)
            continue;
        const Vector3 src = points[i];
        const Matrix &m = sums[i];
        // Only the top three rows are applied as an affine map; the bottom row is never used, so
        // there is no perspective divide.
        Vector3 p{m(0, 0) * src.x + m(0, 1) * src.y + m(0, 2) * src.z + m(0, 3),
                  m(1, 0) * src.x + m(1, 1) * src.y + m(1, 2) * src.z + m(1, 3),
                  m(2, 0) * src.x + m(2, 1) * src.y + m(2, 2) * src.z + m(2, 3)};
        // Normalize divides by the total weight: weights 0.5 and 1.5 sum to 2, halving the summed
        // point into a weighted average. TotalOne adds the undeformed point for the missing
        // weight: a total of 0.6 adds 0.4·src. Additive keeps p as is.
        if (mode == LinkMode::Normalize) {
            p = p * (1.0 / w);
        } else if (mode == LinkMode::TotalOne) {
            p = p + src * (1.0 - w);
        }
        points[i] = p;
    }
}

void dualQuaternionDeformation(const Matrix &meshGlobal, const Matrix &meshGeometric, const Mesh &mesh,
                               std::vector<Vector3> &points)
{
    const size_t n = points.size();
    const LinkMode mode = firstLinkMode(mesh);
    // All-zero accumulators; started tells whether a point's sum has its first term yet.
    std::vector<DualQuaternion> dq(n, DualQuaternion{{0, 0, 0, 0}, {0, 0, 0, 0}});
    std::vector<double> weights(n, 0.0);
    std::vector<bool> started(n, false);
    for (const auto &skin : mesh.skins())
        for (const Cluster &c : skin.clusters) {
            if (!c.link)
                continue;
            const DualQuaternion q =
                DualQuaternion::fromMatrix(ComputeClusterDeformation(meshGlobal, meshGeometric, c));
            for (size_t i = 0; i < c.indices.size() && i < c.weights.size(); ++i) {
                const int idx = c.indices[i];
                const double w = c.weights[i];
                if (!validIndex(idx, n) || w == 0.0)
                    continue;
                const DualQuaternion wq = q * w;
                // Additive: each cluster replaces the point's quaternion, so the last cluster
                // listed for a point decides it.
                if (mode == LinkMode::Additive) {
                    dq[idx] = wq;
                    weights[idx] = 1.0;
                } else if (!started[idx]) {
                    dq[idx] = wq;
                    weights[idx] = w;
                    started[idx] = true;
                } else {
                    // A quaternion and its negation give the same rotation; when the real parts
                    // point opposite ways (negative dot), subtracting keeps the two terms from
                    // cancelling.
                    dq[idx] = dq[idx].real.dot(wq.real) < 0.0 ? dq[idx] - wq : dq[idx] + wq;
                    weights[idx] += w;
                }
            }
        }
    for (size_t i = 0; i < n; ++i) {
        const double w = weights[i];
        if (w == 0.0)
            continue;
        const Vector3 src = points[i];
        // Normalising removes the weight scale, so Normalize needs no division here.
        Vector3 p = dq[i].normalized().transformPoint(src);
        // The normalised quaternion already carries the full weight.
        if (mode == LinkMode::TotalOne)
            p = p * w + src * (1.0 - w);
        points[i] = p;
    }
}

} // namespace

fbx::Matrix ComputeClusterDeformation(const Matrix &meshGlobal, const Matrix &meshGeometric, const Cluster &c)
{
    // Bind-time matrix of the mesh: the cluster's transform times the mesh's geometric offset.
    const Matrix referenceInitial = c.transform * meshGeometric;
    const Matrix &referenceCurrent = meshGlobal;
    // Additive with an associate model: the point is carried through the associate model's bind
    // and current placement, then the link's current and bind placement. Both geometric offsets
    // are included.
    if (c.linkMode == LinkMode::Additive && c.associateModel) {
        const Matrix associateInitial = c.transformAssociateModel * c.associateModel->geometricOffset();
        const Matrix associateCurrent = c.associateModel->globalTransform();
        const Matrix linkInitial = c.transformLink * c.link->geometricOffset();
        const Matrix linkCurrent = c.link->globalTransform();
        return referenceInitial.inverse() * associateInitial * associateCurrent.inverse() * linkCurrent *
               linkInitial.inverse() * referenceInitial;
    }
    // Callers skip clusters without a link, so c.link is non-null here. The chain maps bind mesh
    // space to the link's bind space, moves with the link's current global transform, and returns
    // into the mesh's current space.
    const Matrix linkCurrent = c.link->globalTransform();
    return referenceCurrent.inverse() * linkCurrent * c.transformLink.inverse() * referenceInitial;
}

void ComputeSkinDeformation(const Matrix &meshGlobal, const Matrix &meshGeometric, const Mesh &mesh,
                            std::vector<Vector3> &points)
{
    // A mesh without skins leaves points unchanged.
    if (mesh.skins().empty())
        return;
    // Only the first skin's type picks the method, though the clusters of every skin contribute.
    switch (mesh.skins().front().type) {
    case fbx::SkinningType::Rigid:
    case fbx::SkinningType::Linear:
        linearDeformation(meshGlobal, meshGeometric, mesh, points);
        break;
    case fbx::SkinningType::DualQuaternion:
        dualQuaternionDeformation(meshGlobal, meshGeometric, mesh, points);
        break;
    case fbx::SkinningType::Blend: {
        // Blend deforms two copies. A point with blend weight 0.3 ends 30% dual quaternion and 70%
        // linear. Points past the blend table get weight 0, which is pure linear.
        std::vector<Vector3> linear = points, dual = points;
        linearDeformation(meshGlobal, meshGeometric, mesh, linear);
        dualQuaternionDeformation(meshGlobal, meshGeometric, mesh, dual);
        const auto &blend = mesh.skins().front().blendWeights;
        for (size_t i = 0; i < points.size(); ++i) {
            const double w = i < blend.size() ? blend[i] : 0.0;
            points[i] = dual[i] * w + linear[i] * (1.0 - w);
        }
        break;
    }
    }
}
