#pragma once
// A node of the scene graph: name, parent and children, its local transform
// with an editable XYZ Euler rotation ("Lcl Rotation"), its geometric offset
// and what it carries (mesh, camera, light).
#include "FbxMath.h"

#include <memory>
#include <string>
#include <vector>

namespace fbx {

class Mesh;
class Camera;
class Light;
class SurfaceMaterial;

enum class AttributeType { None, Null, Marker, Skeleton, Mesh, Camera, Light };

// What a skeleton node is: the root of a chain, a limb, a limb node (a joint
// of the chain, what the robot's bones are) or an effector.
enum class SkeletonType { Root, Limb, LimbNode, Effector };

class Node
{
public:
    explicit Node(std::string name);
    ~Node();
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    const std::string &name() const { return m_name; }
    Node *parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Node *child(int i) const { return m_children[i].get(); }
    Node *addChild(std::unique_ptr<Node> child);
    // Depth-first search below this node (children before grandchildren of
    // later children, in order) for an exact name; none when absent.
    Node *findChildRecursive(const std::string &name) const;

    // Local transform = pre * rotationXYZ(lclRotation) * post. pre holds the
    // translation and the pivot/offset terms in front of the rotation, post
    // the terms after it (scaling and its pivots).
    Vector3 lclRotation() const { return m_rotation; }
    void setLclRotation(const Vector3 &degrees) { m_rotation = degrees; }
    const Matrix &preRotation() const { return m_pre; }
    const Matrix &postRotation() const { return m_post; }
    void setPreRotation(const Matrix &m) { m_pre = m; }
    void setPostRotation(const Matrix &m) { m_post = m; }
    Matrix localTransform() const;
    // Product of the local transforms from the root down to this node.
    Matrix globalTransform() const;

    // Offset of the attached geometry (not passed on to the children).
    const Matrix &geometricOffset() const { return m_geometric; }
    void setGeometricOffset(const Matrix &m) { m_geometric = m; }

    AttributeType attributeType() const { return m_type; }
    bool hasAttribute() const { return m_type != AttributeType::None; }
    void setAttributeType(AttributeType t) { m_type = t; }
    // Meaningful for skeleton nodes only.
    SkeletonType skeletonType() const { return m_skeletonType; }
    void setSkeletonType(SkeletonType t) { m_skeletonType = t; }
    Mesh *mesh() const { return m_mesh.get(); }
    void setMesh(std::unique_ptr<Mesh> mesh);
    Camera *camera() const { return m_camera; }
    void setCamera(Camera *c) { m_camera = c; }
    Light *light() const { return m_light; }
    void setLight(Light *l) { m_light = l; }
    Node *target() const { return m_target; }
    void setTarget(Node *t) { m_target = t; }

    int materialCount() const { return static_cast<int>(m_materials.size()); }
    SurfaceMaterial *material(int i) const { return m_materials[i]; }
    void addMaterial(SurfaceMaterial *m) { m_materials.push_back(m); }

    // Box of the mesh's control points in scene space (global transform
    // times geometric offset); invalid for nodes without a mesh.
    BoundingBox globalBoundingBox() const;

private:
    std::string m_name;
    Node *m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    Vector3 m_rotation;
    Matrix m_pre, m_post, m_geometric;
    AttributeType m_type = AttributeType::None;
    SkeletonType m_skeletonType = SkeletonType::LimbNode;
    std::unique_ptr<Mesh> m_mesh;
    Camera *m_camera = nullptr;
    Light *m_light = nullptr;
    Node *m_target = nullptr;
    std::vector<SurfaceMaterial *> m_materials;
};

} // namespace fbx
