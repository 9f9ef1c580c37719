/*
 * Builds and queries the scene graph. Parents own their children through unique pointers, and each
 * child keeps a raw back pointer that addChild sets. Global transforms come from walking that
 * pointer chain up to the root. A node's mesh box is taken in scene space from the global
 * transform times the geometric offset.
 */
#include "FbxNode.h"

#include "FbxMesh.h"

namespace fbx {

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() = default;

Node *Node::addChild(std::unique_ptr<Node> child)
{
    // Set before the move, since child is empty afterwards.
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

Node *Node::findChildRecursive(const std::string &name) const
{
    for (const auto &c : m_children) {
        if (c->m_name == name)
            return c.get();
        if (Node *found = c->findChildRecursive(name))
            return found;
    }
    return nullptr;
}

Matrix Node::localTransform() const
{
    return m_pre * Matrix::rotationXYZ(m_rotation) * m_post;
}

Matrix Node::globalTransform() const
{
    Matrix m = localTransform();
    // Each ancestor multiplies on the left, so a point gets this node's transform first and the
    // root's last.
    for (const Node *p = m_parent; p; p = p->m_parent)
        m = p->localTransform() * m;
    return m;
}

void Node::setMesh(std::unique_ptr<Mesh> mesh)
{
    m_mesh = std::move(mesh);
    if (m_mesh)
        m_type = AttributeType::Mesh;
}

BoundingBox Node::globalBoundingBox() const
{
    BoundingBox box;
    if (!m_mesh)
        return box;
    // The geometric offset sits rightmost and applies to this mesh only, never to the children.
    const Matrix m = globalTransform() * m_geometric;
    for (const auto &p : m_mesh->controlPoints())
        box.add(m.transformPoint(p));
    return box;
}

} // namespace fbx
