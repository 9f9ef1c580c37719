#pragma once
// Skin deformation of a mesh's control points by its clusters (linear blend,
// dual quaternion, or a per-point blend of both). No OpenGL here.
#include "FbxMath.h"

#include <vector>

namespace fbx {
class Mesh;
struct Cluster;
class Node;
} // namespace fbx

// Matrix that takes a control point from its binding place to where the
// cluster's link puts it now. meshGlobal is the mesh node's global transform
// times its geometric offset; meshGeometric the geometric offset alone.
fbx::Matrix ComputeClusterDeformation(const fbx::Matrix &meshGlobal, const fbx::Matrix &meshGeometric,
                                      const fbx::Cluster &cluster);

// Deforms points (the mesh's control points on entry) in place. Clusters
// without a link, indices outside the points and zero weights are skipped.
void ComputeSkinDeformation(const fbx::Matrix &meshGlobal, const fbx::Matrix &meshGeometric, const fbx::Mesh &mesh,
                            std::vector<fbx::Vector3> &points);
