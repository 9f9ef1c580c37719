#pragma once
// An imported scene: the node tree, its materials, textures, cameras and
// lights, the axis system and unit it was written in, and the producer
// cameras that the view navigates with.
#include "FbxCamera.h"
#include "FbxLight.h"
#include "FbxMaterial.h"
#include "FbxMath.h"
#include "FbxMesh.h"
#include "FbxNode.h"

#include <memory>
#include <string>
#include <vector>

namespace fbx {

// Axis system of a file: which axis points up, to the front and along the
// first coordinate, each with its sign (0 = X, 1 = Y, 2 = Z).
struct AxisSystem
{
    int upAxis = 1, upSign = 1;
    int frontAxis = 2, frontSign = 1;
    int coordAxis = 0, coordSign = 1;

    // Y up, front +Z, right-handed (X to the right).
    static AxisSystem yUpRightHanded() { return {}; }
    bool operator==(const AxisSystem &o) const;
    bool operator!=(const AxisSystem &o) const { return !(*this == o); }
    // Matrix that takes this system's coordinates to Y up, front +Z, X right.
    Matrix toYUp() const;
};

class Scene
{
public:
    static const char *const kProducerNames[7];

    Scene();
    ~Scene();
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    Node *rootNode() const { return m_root.get(); }

    const AxisSystem &axisSystem() const { return m_axis; }
    void setAxisSystem(const AxisSystem &a) { m_axis = a; }
    // Turns the whole scene into Y up, right-handed (a transform on the root).
    void convertToYUp();
    // Centimetres per scene unit (1 = centimetres).
    double unitScaleFactor() const { return m_unitScale; }
    void setUnitScaleFactor(double f) { m_unitScale = f; }
    // Scales the whole scene to centimetres (a transform on the root).
    void convertToCentimetres();

    Vector3 ambientColour() const { return m_ambient; }
    void setAmbientColour(const Vector3 &c) { m_ambient = c; }

    // Name of the camera the scene opens with ("Producer Perspective" when
    // the file names none).
    const std::string &defaultCameraName() const { return m_defaultCamera; }
    void setDefaultCameraName(const std::string &n) { m_defaultCamera = n; }

    // Producer cameras: none until created; creating keeps existing ones.
    bool hasProducerCameras() const { return !m_producers.empty(); }
    void createProducerCameras();
    Camera *producerCamera(const std::string &name) const;

    // Every node that carries a camera, depth first from the root.
    std::vector<Node *> cameraNodes() const;
    // Every camera record: the producer cameras (when created), then the
    // file's cameras.
    std::vector<Camera *> cameras() const;
    const std::vector<std::unique_ptr<Light>> &lights() const { return m_lights; }
    const std::vector<std::unique_ptr<SurfaceMaterial>> &materials() const { return m_materials; }
    const std::vector<std::unique_ptr<FileTexture>> &textures() const { return m_textures; }

    Node *findNode(const std::string &name) const;
    // Box of every mesh in scene space.
    BoundingBox boundingBox() const;

    // Building (used by the importer).
    Camera *addCamera(std::unique_ptr<Camera> c);
    Light *addLight(std::unique_ptr<Light> l);
    SurfaceMaterial *addMaterial(std::unique_ptr<SurfaceMaterial> m);
    FileTexture *addTexture(std::unique_ptr<FileTexture> t);

private:
    std::unique_ptr<Node> m_root;
    AxisSystem m_axis;
    double m_unitScale = 1.0;
    Vector3 m_ambient;
    std::string m_defaultCamera = "Producer Perspective";
    std::vector<std::unique_ptr<Camera>> m_producers;
    std::vector<std::unique_ptr<Camera>> m_cameras;
    std::vector<std::unique_ptr<Light>> m_lights;
    std::vector<std::unique_ptr<SurfaceMaterial>> m_materials;
    std::vector<std::unique_ptr<FileTexture>> m_textures;
};

} // namespace fbx
