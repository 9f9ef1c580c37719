/*
 * Holds the scene's root node, its owned resources and the axis system and unit it was written in.
 * Both conversions fold their change into the root's pre-rotation matrix, so every node's global
 * transform picks it up. Each conversion then resets the stored axis or unit, so a second call
 * does nothing. Producer cameras are created once on request and are listed ahead of the file's
 * cameras. Tree queries walk depth first from the root.
 */
#include "FbxScene.h"

#include <functional>

namespace fbx {

const char *const Scene::kProducerNames[7] = {"Producer Perspective", "Producer Top",  "Producer Bottom",
                                              "Producer Front",       "Producer Back", "Producer Right",
                                              "Producer Left"};

bool AxisSystem::operator==(const AxisSystem &o) const
{
    return upAxis == o.upAxis && upSign == o.upSign && frontAxis == o.frontAxis && frontSign == o.frontSign &&
           coordAxis == o.coordAxis && coordSign == o.coordSign;
}

Matrix AxisSystem::toYUp() const
{
    // Rows pick the file axis that becomes X, Y and Z.
    Matrix m;
    // Clears the 3×3 part so each row ends with exactly one nonzero entry.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = 0.0;
    auto valid = [](int a) { return a >= 0 && a <= 2; };
    // An axis out of 0..2 or used twice gives a default Matrix instead of a permutation.
    if (!valid(coordAxis) || !valid(upAxis) || !valid(frontAxis) || coordAxis == upAxis || upAxis == frontAxis ||
        coordAxis == frontAxis)
        return Matrix();
    // For up +Z, front −Y and coord +X, the rows are (1,0,0), (0,0,1) and (0,−1,0).
    m(0, coordAxis) = coordSign < 0 ? -1.0 : 1.0;
    m(1, upAxis) = upSign < 0 ? -1.0 : 1.0;
    m(2, frontAxis) = frontSign < 0 ? -1.0 : 1.0;
    return m;
}

Scene::Scene() : m_root(std::make_unique<Node>("RootNode")) {}

Scene::~Scene() = default;

void Scene::convertToYUp()
{
    if (m_axis == AxisSystem::yUpRightHanded())
        return;
    // Multiplying on the left applies the axis change after the root's own transform, and so to
    // every descendant.
    m_root->setPreRotation(m_axis.toYUp() * m_root->preRotation());
    m_axis = AxisSystem::yUpRightHanded();
}

void Scene::convertToCentimetres()
{
    // Skips a scale of 1 as well as zero, negative or NaN scales, since !(x > 0) is true for NaN.
    if (m_unitScale == 1.0 || !(m_unitScale > 0.0))
        return;
    m_root->setPreRotation(Matrix::scaling({m_unitScale, m_unitScale, m_unitScale}) * m_root->preRotation());
    m_unitScale = 1.0;
}

void Scene::createProducerCameras()
{
    // Existing producers are kept as they are, including any moved positions.
    if (!m_producers.empty())
        return;
    // Default placements around the origin, 400 units away.
    const double d = 400.0;
    // Index i pairs with kProducerNames[i]: perspective and front both sit on +Z, and top looks
    // down from +Y with up −Z.
    const Vector3 pos[7] = {{0, 0, d}, {0, d, 0}, {0, -d, 0}, {0, 0, d}, {0, 0, -d}, {d, 0, 0}, {-d, 0, 0}};
    const Vector3 up[7] = {{0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 7; ++i) {
        auto cam = std::make_unique<Camera>(kProducerNames[i]);
        cam->position = pos[i];
        cam->upVector = up[i];
        cam->interestPosition = {0, 0, 0};
        // Only the first producer, Perspective, is perspective; the rest are orthographic.
        cam->projection = i == 0 ? Camera::Projection::Perspective : Camera::Projection::Orthographic;
        cam->syncFocalLength();
        m_producers.push_back(std::move(cam));
    }
}

Camera *Scene::producerCamera(const std::string &name) const
{
    for (const auto &c : m_producers)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

std::vector<Node *> Scene::cameraNodes() const
{
    std::vector<Node *> out;
    // std::function lets the lambda call itself. Each node is visited before its children.
    std::function<void(Node *)> walk = [&](Node *n) {
        if (n->camera())
            out.push_back(n);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    walk(m_root.get());
    return out;
}

std::vector<Camera *> Scene::cameras() const
{
    std::vector<Camera *> out;
    for (const auto &c : m_producers)
        out.push_back(c.get());
    for (const auto &c : m_cameras)
        out.push_back(c.get());
    return out;
}

Node *Scene::findNode(const std::string &name) const
{
    // Checks the root separately, because findChildRecursive searches only below a node.
    if (m_root->name() == name)
        return m_root.get();
    return m_root->findChildRecursive(name);
}

BoundingBox Scene::boundingBox() const
{
    BoundingBox box;
    // Every node is passed on, including nodes without a mesh; those give globalBoundingBox's
    // invalid box.
    std::function<void(const Node *)> walk = [&](const Node *n) {
        box.add(n->globalBoundingBox());
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    walk(m_root.get());
    return box;
}

Camera *Scene::addCamera(std::unique_ptr<Camera> c)
{
    // The scene keeps ownership. The returned pointer stays valid when the vector grows, because
    // only the unique_ptrs move.
    m_cameras.push_back(std::move(c));
    return m_cameras.back().get();
}

Light *Scene::addLight(std::unique_ptr<Light> l)
{
    m_lights.push_back(std::move(l));
    return m_lights.back().get();
}

SurfaceMaterial *Scene::addMaterial(std::unique_ptr<SurfaceMaterial> m)
{
    m_materials.push_back(std::move(m));
    return m_materials.back().get();
}

FileTexture *Scene::addTexture(std::unique_ptr<FileTexture> t)
{
    m_textures.push_back(std::move(t));
    return m_textures.back().get();
}

} // namespace fbx
