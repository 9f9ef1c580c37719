#pragma once
// Drawing of the imported robot with fixed-function OpenGL: lights, the node
// tree, meshes from vertex buffers (skinned meshes deformed each frame), and
// the outlines of markers and cameras.
#include "FbxMath.h"

#include <vector>

struct RobotSceneContext;
namespace fbx {
class Node;
}

void DrawFrame(RobotSceneContext &ctx);
void DrawNodeRecursive(RobotSceneContext &ctx, fbx::Node *node, const fbx::Matrix &parentGlobal, int shadingMode);
void DrawNodeHighlighted(RobotSceneContext &ctx, fbx::Node *node, const fbx::Matrix &parentGlobal);
void InitializeLights(RobotSceneContext &ctx);

// Control points of a mesh node as drawn now (skin applied), in the mesh's
// own space. Used by drawing and by tests.
std::vector<fbx::Vector3> deformedControlPoints(const fbx::Node &node);
