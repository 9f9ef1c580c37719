#pragma once
// Lights of the scene.
#include "FbxMath.h"

#include <string>

namespace fbx {

class Node;

class Light
{
public:
    enum class Type { Point = 0, Directional = 1, Spot = 2 };

    explicit Light(std::string name) : m_name(std::move(name)) {}
    const std::string &name() const { return m_name; }
    Node *node() const { return m_node; }
    void setNode(Node *n) { m_node = n; }

    Type type = Type::Point;
    Vector3 colour{1, 1, 1};
    double innerAngle = 45.0; // cone angle of spot lights, degrees

private:
    std::string m_name;
    Node *m_node = nullptr;
};

} // namespace fbx
