/*
 * Imports an FBX model into the program's Scene through Assimp. importFile reads the bytes;
 * importMemory checks their size, scans a text FBX for model names and classes (rejecting
 * duplicate names), and configures Assimp to keep pivot helper nodes. SceneBuilder then converts
 * the result in a fixed order: materials, then the node tree (folding each helper chain into one
 * node with pre and post rotation and a geometric offset, and merging each node's meshes), then
 * skin clusters bound to bone nodes by name, cameras, lights, skeleton marks and scene settings. A
 * failed Assimp consistency check becomes an exception, so the read fails instead of the process
 * ending.
 */
#include "FbxImporter.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fbx {

namespace {

// Assimp places this tag between a model's name and the transform component that a helper node
// carries.
const char kHelperTag[] = "_$AssimpFbx$_";
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

Matrix toMatrix(const aiMatrix4x4 &a)
{
    Matrix m;
    // aiMatrix4x4 stores its sixteen values row by row from a1, so v[r * 4 + c] walks the rows in
    // order.
    const ai_real *v = a[0];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m(r, c) = v[r * 4 + c];
    return m;
}

Vector3 toVector(const aiVector3D &v)
{
    return {v.x, v.y, v.z};
}

// Splits "name_$AssimpFbx$_Component" into its parts; false for ordinary names.
bool splitHelperName(const std::string &full, std::string &base, std::string &component)
{
    const auto pos = full.find(kHelperTag);
    if (pos == std::string::npos)
        return false;
    base = full.substr(0, pos);
    // sizeof counts the terminating NUL, so one is subtracted; for example
    // "Hip_$AssimpFbx$_Rotation" gives base "Hip" and component "Rotation".
    component = full.substr(pos + sizeof(kHelperTag) - 1);
    return true;
}

bool isPostRotationTerm(const std::string &c)
{
    // These components come after the rotation in a transform chain, so their matrices go into the
    // post term.
    return c == "PostRotation" || c == "RotationPivotInverse" || c == "ScalingOffset" || c == "ScalingPivot" ||
           c == "Scaling" || c == "ScalingPivotInverse";
}

bool isGeometricTerm(const std::string &c)
{
    // rfind from position 0 is a prefix test.
    return c.rfind("Geometric", 0) == 0;
}

bool endsWith(const std::string &s, const char *tail)
{
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Model name -> the model's class as the file declares it ("Null", "Mesh",
// "LimbNode", ...). Assimp keeps no trace of it on its nodes.
using ModelClasses = std::map<std::string, std::string, std::less<>>;

// The skeleton kind of a model class; false for classes that are no skeleton.
bool skeletonTypeOf(const std::string &modelClass, SkeletonType &type)
{
    // Only exact class names match; classes such as "Null" or "Mesh" give false.
    static const std::pair<const char *, SkeletonType> kClasses[] = {{"LimbNode", SkeletonType::LimbNode},
                                                                     {"Limb", SkeletonType::Limb},
                                                                     {"Root", SkeletonType::Root},
                                                                     {"Effector", SkeletonType::Effector}};
    for (const auto &c : kClasses)
        if (modelClass == c.first) {
            type = c.second;
            return true;
        }
    return false;
}

class SceneBuilder
{
public:
    SceneBuilder(const aiScene *ai, Scene &scene, const ModelClasses &classes)
        : m_ai(ai), m_scene(scene), m_classes(classes)
    {
    }

    bool build(std::string &error)
    {
        // Materials go first because attachMeshes looks them up by Assimp's material index in
        // m_materials.
        readMaterials();
        Node *root = m_scene.rootNode();
        root->setPreRotation(toMatrix(m_ai->mRootNode->mTransformation));
        for (unsigned i = 0; i < m_ai->mRootNode->mNumChildren; ++i)
            convertNode(m_ai->mRootNode->mChildren[i], root, 0);
        // Meshes hung directly on Assimp's root are attached to the scene's root node.
        if (m_ai->mRootNode->mNumMeshes > 0)
            attachMeshes(m_ai->mRootNode, root);
        // Only convertNode sets m_error (on excess depth), and the partly built tree is not
        // finished.
        if (!m_error.empty()) {
            error = m_error;
            return false;
        }
        // Runs after the whole tree exists because clusters find their bone nodes by name anywhere
        // in it.
        resolveClusters();
        readCameras();
        readLights();
        // Cameras and lights are read before this step because markSkeletons leaves nodes carrying
        // a camera or a light unmarked.
        markSkeletons();
        readSettings();
        return true;
    }

private:
    void readMaterials()
    {
        static const struct
        {
            aiTextureType type;
            const char *property;
        } kTextureSlots[] = {{aiTextureType_DIFFUSE, "DiffuseColor"},
                             {aiTextureType_AMBIENT, "AmbientColor"},
                             {aiTextureType_EMISSIVE, "EmissiveColor"},
                             {aiTextureType_SPECULAR, "SpecularColor"}};
        std::map<std::string, FileTexture *> texturesByName;
        // One material per Assimp material, in the same order, so index i of m_materials matches
        // an aiMesh's mMaterialIndex.
        for (unsigned i = 0; i < m_ai->mNumMaterials; ++i) {
            const aiMaterial *am = m_ai->mMaterials[i];
            aiString name;
            am->Get(AI_MATKEY_NAME, name);
            auto mat = std::make_unique<SurfaceMaterial>(name.C_Str());
            readRawProperties(am, *mat);
            for (const auto &slot : kTextureSlots) {
                if (am->GetTextureCount(slot.type) == 0)
                    continue;
                aiString path;
                if (am->GetTexture(slot.type, 0, &path) != AI_SUCCESS || path.length == 0)
                    continue;
                const std::string file = path.C_Str();
                // Materials that name the same file share one FileTexture, and only the first
                // texture of each slot is used.
                auto it = texturesByName.find(file);
                if (it == texturesByName.end())
                    it = texturesByName.emplace(file, m_scene.addTexture(std::make_unique<FileTexture>(file))).first;
                mat->setTexture(slot.property, it->second);
            }
            m_materials.push_back(m_scene.addMaterial(std::move(mat)));
        }
    }

    // The file's own material properties, as Assimp keeps them under "$raw.".
    static void readRawProperties(const aiMaterial *am, SurfaceMaterial &mat)
    {
        static const char kRaw[] = "$raw.";
        for (unsigned p = 0; p < am->mNumProperties; ++p) {
            const aiMaterialProperty *prop = am->mProperties[p];
            const std::string key = prop->mKey.C_Str();
            // Skips keys outside "$raw.", keys containing '|', and properties tied to a texture
            // slot (non-zero semantic).
            if (key.rfind(kRaw, 0) != 0 || key.find('|') != std::string::npos || prop->mSemantic != 0)
                continue;
            // For example "$raw.DiffuseColor" gives "DiffuseColor".
            const std::string name = key.substr(sizeof(kRaw) - 1);
            if (prop->mType == aiPTI_Float) {
                const size_t n = prop->mDataLength / sizeof(float);
                float v[3] = {0, 0, 0};
                // At most three values are copied, so longer data cannot overrun v; only exactly
                // three (a colour) or exactly one (a number) is stored, so two or four values are
                // dropped.
                std::memcpy(v, prop->mData, std::min<size_t>(n, 3) * sizeof(float));
                if (n == 3)
                    mat.setColour(name, {v[0], v[1], v[2]});
                else if (n == 1)
                    mat.setNumber(name, v[0]);
            } else if (prop->mType == aiPTI_Double) {
                const size_t n = prop->mDataLength / sizeof(double);
                double v[3] = {0, 0, 0};
                std::memcpy(v, prop->mData, std::min<size_t>(n, 3) * sizeof(double));
                if (n == 3)
                    mat.setColour(name, {v[0], v[1], v[2]});
                else if (n == 1)
                    mat.setNumber(name, v[0]);
            } else if (prop->mType == aiPTI_Integer && prop->mDataLength == sizeof(int32_t)) {
                int32_t v = 0;
                std::memcpy(&v, prop->mData, sizeof v);
                mat.setNumber(name, v);
            }
        }
        // Files written without the raw table still have the common keys.
        aiColor3D c;
        if (!mat.hasColour("DiffuseColor") && am->Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS)
            mat.setColour("DiffuseColor", {c.r, c.g, c.b});
        if (!mat.hasColour("AmbientColor") && am->Get(AI_MATKEY_COLOR_AMBIENT, c) == AI_SUCCESS)
            mat.setColour("AmbientColor", {c.r, c.g, c.b});
        if (!mat.hasColour("SpecularColor") && am->Get(AI_MATKEY_COLOR_SPECULAR, c) == AI_SUCCESS)
            mat.setColour("SpecularColor", {c.r, c.g, c.b});
        if (!mat.hasColour("EmissiveColor") && am->Get(AI_MATKEY_COLOR_EMISSIVE, c) == AI_SUCCESS)
            mat.setColour("EmissiveColor", {c.r, c.g, c.b});
        // Assimp keeps the file's SpecularFactor as the shininess strength;
        // drawing multiplies the specular colour by it.
        float strength = 1.0f;
        // A non-finite strength is not stored, so drawing does not multiply by it.
        if (!mat.hasNumber("SpecularFactor") && am->Get(AI_MATKEY_SHININESS_STRENGTH, strength) == AI_SUCCESS &&
            std::isfinite(strength))
            mat.setNumber("SpecularFactor", strength);
        float shininess = 0.0f;
        if (!mat.hasNumber("ShininessExponent") && am->Get(AI_MATKEY_SHININESS, shininess) == AI_SUCCESS)
            mat.setNumber("ShininessExponent", shininess);
    }

    // Folds the helper chain that starts at ai into one node below parent.
    void convertNode(const aiNode *ai, Node *parent, int depth)
    {
        // Both convertNode and convertChildren increase depth, so this bounds the recursion; the
        // node is not added and build then fails with this message.
        if (depth > kMaxDepth) {
            m_error = "node tree too deep";
            return;
        }
        std::string base, component;
        Matrix pre, post, geometric, rotation;
        bool chain = false, haveRotation = false;
        const aiNode *cur = ai;
        // Walks down a helper chain until it reaches a non-helper or an Inverse helper (those are
        // handled by convertChildren). Example: Arm_$AssimpFbx$_Translation, then
        // Arm_$AssimpFbx$_Rotation, then Arm: the translation goes into pre, the rotation into
        // rotation, and the loop stops at Arm.
        while (cur && splitHelperName(cur->mName.C_Str(), base, component) && !endsWith(component, "Inverse")) {
            chain = true;
            const Matrix m = toMatrix(cur->mTransformation);
            // Geometric terms are collected apart from the others because they become the node's
            // geometric offset.
            if (isGeometricTerm(component)) {
                geometric = geometric * m;
            } else if (component == "Rotation") {
                rotation = m;
                haveRotation = true;
            } else if (isPostRotationTerm(component) || haveRotation) {
                post = post * m;
            } else {
                pre = pre * m;
            }
            // A helper carries exactly the next link of its chain.
            if (cur->mNumChildren != 1 || cur->mNumMeshes != 0)
                break;
            const aiNode *next = cur->mChildren[0];
            std::string nextBase, nextComponent;
            const std::string nextName = next->mName.C_Str();
            // The next node continues the chain only if it is a helper of the same base or the
            // real node named by the base.
            if (splitHelperName(nextName, nextBase, nextComponent) ? nextBase != base : nextName != base)
                break;
            cur = next;
        }
        std::string realName = cur->mName.C_Str();
        if (chain) {
            std::string b, c;
            // If the chain ended on a helper, no real node was reached, so the node takes the base
            // name.
            if (splitHelperName(realName, b, c))
                realName = base; // a chain without its real node
        }
        auto node = std::make_unique<Node>(realName);
        const Matrix own = toMatrix(cur->mTransformation);
        // When cur is a helper, its own transform was already folded in the loop, so it is not
        // added again.
        const bool curIsHelper = realName != cur->mName.C_Str();
        if (chain) {
            if (!curIsHelper)
                post = post * own;
            // Since rotationXYZ(euler) times the stored post rotation equals rotation * post, the
            // Euler angles become editable while the exact chain product is kept.
            const Vector3 euler = haveRotation ? rotation.eulerXYZ() : Vector3();
            node->setLclRotation(euler);
            node->setPreRotation(pre);
            node->setPostRotation(Matrix::rotationXYZ(euler).inverse() * rotation * post);
        } else {
            // A plain node: its translation becomes the pre rotation, and the rest is split into
            // Euler angles and a post term. For example, own = T(1,2,3)·R gives pre T(1,2,3),
            // local rotation from R, and post rotationXYZ(euler)⁻¹·R.
            const Vector3 t = own.translationPart();
            const Matrix rest = Matrix::translation(-t) * own;
            const Vector3 euler = rest.eulerXYZ();
            node->setLclRotation(euler);
            node->setPreRotation(Matrix::translation(t));
            node->setPostRotation(Matrix::rotationXYZ(euler).inverse() * rest);
        }
        node->setGeometricOffset(geometric);
        Node *added = parent->addChild(std::move(node));
        if (!curIsHelper)
            attachMeshes(cur, added);
        // Child helpers are matched against the chain's base, or against the node's own name when
        // there was no chain.
        convertChildren(cur, added, base.empty() ? realName : base, depth);
    }

    // Children of a folded node; the inverse geometric helpers below it are
    // skipped (their children belong to the node).
    void convertChildren(const aiNode *cur, Node *added, const std::string &base, int depth)
    {
        for (unsigned i = 0; i < cur->mNumChildren; ++i) {
            const aiNode *child = cur->mChildren[i];
            std::string b, c;
            // Inverse helpers of the same base are not turned into nodes; their children are
            // attached to this node, one level deeper.
            if (splitHelperName(child->mName.C_Str(), b, c) && b == base && endsWith(c, "Inverse")) {
                convertChildren(child, added, base, depth + 1);
                continue;
            }
            convertNode(child, added, depth + 1);
        }
    }

    // The parts of a node's mesh gathered so far, and how the parts are read.
    struct MeshParts
    {
        std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
        bool allNormals = true; // every part has normals: they are kept
        bool allUvs = true;     // every part has a first UV set: it is kept
        std::map<std::string, size_t> clusterByBone;
        Skin skin;
        std::vector<int> slotOfMaterial; // one per triangle
    };

    void attachMeshes(const aiNode *ai, Node *node)
    {
        if (ai->mNumMeshes == 0)
            return;
        MeshParts parts;
        // This first pass decides before any vertex is appended whether normals and UVs are kept,
        // so those arrays stay as long as the point array. If one part lacks normals, no part
        // keeps them.
        for (unsigned k = 0; k < ai->mNumMeshes; ++k) {
            // Out-of-range mesh indices are skipped in both passes.
            if (ai->mMeshes[k] >= m_ai->mNumMeshes)
                continue;
            const aiMesh *am = m_ai->mMeshes[ai->mMeshes[k]];
            parts.allNormals = parts.allNormals && am->HasNormals();
            parts.allUvs = parts.allUvs && am->HasTextureCoords(0);
        }
        for (unsigned k = 0; k < ai->mNumMeshes; ++k) {
            if (ai->mMeshes[k] >= m_ai->mNumMeshes)
                continue;
            const aiMesh *am = m_ai->mMeshes[ai->mMeshes[k]];
            // base is the number of points added so far; for example, if the first part has 8
            // vertices, the second part's vertex 0 becomes control point 8.
            const int base = parts.mesh->controlPointCount();
            appendVertices(parts, am);
            appendTriangles(parts, am, base, materialSlot(am, node));
            appendBones(parts, am, base);
        }
        std::unique_ptr<Mesh> mesh = std::move(parts.mesh);
        // Per-triangle material slots are stored only when the node has more than one material.
        if (node->materialCount() > 1)
            mesh->editPolygonMaterials() = parts.slotOfMaterial;
        if (!parts.skin.clusters.empty()) {
            mesh->editSkins().push_back(std::move(parts.skin));
            // Runs once, after the bones of every part are in.
            mesh->normaliseSkinWeights();
            // Kept for resolveClusters, which binds the clusters after the tree is complete.
            m_skinned.push_back(mesh.get());
        }
        node->setMesh(std::move(mesh));
    }

    // The node's material slot of a mesh part (added to the node when new),
    // -1 when the part names no material.
    int materialSlot(const aiMesh *am, Node *node)
    {
        // A missing material gives -1, which appendTriangles records as slot 0.
        if (am->mMaterialIndex >= m_materials.size())
            return -1;
        SurfaceMaterial *mat = m_materials[am->mMaterialIndex];
        int slot = -1;
        // A material already on the node reuses its slot, so parts that share a material share a
        // slot.
        for (int s = 0; s < node->materialCount(); ++s)
            if (node->material(s) == mat)
                slot = s;
        if (slot < 0) {
            node->addMaterial(mat);
            slot = node->materialCount() - 1;
        }
        return slot;
    }

    static void appendVertices(MeshParts &parts, const aiMesh *am)
    {
        Mesh &mesh = *parts.mesh;
        for (unsigned v = 0; v < am->mNumVertices; ++v) {
            mesh.editPoints().push_back(toVector(am->mVertices[v]));
            if (parts.allNormals)
                mesh.editNormals().push_back(toVector(am->mNormals[v]));
            if (parts.allUvs)
                mesh.editUvs().push_back({am->mTextureCoords[0][v].x, am->mTextureCoords[0][v].y});
        }
        // The first part that sets a name wins; "map1" is used when Assimp gives none.
        if (parts.allUvs && mesh.uvSetName().empty())
            mesh.setUvSetName(
                am->mTextureCoordsNames && am->mTextureCoordsNames[0] ? am->mTextureCoordsNames[0]->C_Str() : "map1");
    }

    // The part's triangles, their corners offset by base; points, lines and
    // faces with a corner outside the part are not drawn.
    static void appendTriangles(MeshParts &parts, const aiMesh *am, int base, int slot)
    {
        for (unsigned f = 0; f < am->mNumFaces; ++f) {
            const aiFace &face = am->mFaces[f];
            // Triangulation has already split polygons, so faces that are not triangles are points
            // or lines.
            if (face.mNumIndices != 3)
                continue;
            bool ok = true;
            for (int c = 0; c < 3; ++c)
                ok = ok && face.mIndices[c] < am->mNumVertices;
            if (!ok)
                continue;
            parts.mesh->editTriangles().push_back({base + static_cast<int>(face.mIndices[0]),
                                                   base + static_cast<int>(face.mIndices[1]),
                                                   base + static_cast<int>(face.mIndices[2])});
            // -1 becomes 0 so there is still one slot per triangle.
            parts.slotOfMaterial.push_back(slot < 0 ? 0 : slot);
        }
    }

    // One cluster per bone name over all parts; weights of vertices outside
    // the part, and weights that are not positive and finite, are dropped.
    void appendBones(MeshParts &parts, const aiMesh *am, int base)
    {
        for (unsigned b = 0; b < am->mNumBones; ++b) {
            const aiBone *bone = am->mBones[b];
            const std::string boneName = bone->mName.C_Str();
            // A bone named by several parts gets one cluster, whose offset matrix comes from the
            // first part that names it.
            auto it = parts.clusterByBone.find(boneName);
            if (it == parts.clusterByBone.end()) {
                Cluster cl;
                cl.transform = toMatrix(bone->mOffsetMatrix);
                parts.skin.clusters.push_back(cl);
                // Exactly one name is pushed per new cluster, in creation order; resolveClusters
                // depends on this order matching its walk over m_skinned.
                m_clusterLinks.push_back(boneName);
                it = parts.clusterByBone.emplace(boneName, parts.skin.clusters.size() - 1).first;
            }
            Cluster &cl = parts.skin.clusters[it->second];
            for (unsigned w = 0; w < bone->mNumWeights; ++w) {
                const aiVertexWeight &vw = bone->mWeights[w];
                // !(w > 0) also rejects NaN, and isfinite rejects infinity.
                if (vw.mVertexId >= am->mNumVertices || !(vw.mWeight > 0.0f) || !std::isfinite(vw.mWeight))
                    continue;
                cl.indices.push_back(base + static_cast<int>(vw.mVertexId));
                cl.weights.push_back(vw.mWeight);
            }
        }
    }

    void resolveClusters()
    {
        // Links are named by the bones; their binding transforms are their
        // global transforms as the file places them.
        size_t next = 0;
        for (Mesh *mesh : m_skinned)
            for (auto &skin : mesh->editSkins())
                for (auto &cl : skin.clusters) {
                    // The clusters are walked in the order they were created, so the next name
                    // belongs to this cluster.
                    const std::string &name = next < m_clusterLinks.size() ? m_clusterLinks[next] : std::string();
                    ++next;
                    // If no node has the bone's name, link stays null and transformLink is left
                    // untouched.
                    cl.link = m_scene.findNode(name);
                    if (cl.link)
                        cl.transformLink = cl.link->globalTransform();
                }
    }

    void readCameras()
    {
        for (unsigned i = 0; i < m_ai->mNumCameras; ++i) {
            const aiCamera *ac = m_ai->mCameras[i];
            // A camera is tied to the node of the same name, if there is one.
            Node *node = m_scene.findNode(ac->mName.C_Str());
            auto cam = std::make_unique<Camera>(ac->mName.C_Str());
            // Assimp gives a horizontal field of view, hence horizontal mode; for example, 0.6981
            // rad gives 40 degrees.
            cam->apertureMode = Camera::ApertureMode::Horizontal;
            const double fov = ac->mHorizontalFOV * kRadToDeg;
            // Angles outside (0, 180) keep the default of 40.
            if (fov > 0.0 && fov < 180.0)
                cam->fieldOfView = fov;
            if (ac->mClipPlaneNear > 0.0f)
                cam->nearPlane = ac->mClipPlaneNear;
            // The far plane is taken only when it lies beyond the near plane, which may still be
            // the default of 1.
            if (ac->mClipPlaneFar > cam->nearPlane)
                cam->farPlane = ac->mClipPlaneFar;
            // The aspect ratio is stored as mAspect to 1.
            if (ac->mAspect > 0.0f) {
                cam->aspectRatioMode = Camera::AspectRatioMode::FixedRatio;
                cam->aspectWidth = ac->mAspect;
                cam->aspectHeight = 1.0;
            }
            if (node) {
                const Matrix g = node->globalTransform();
                // Position, look direction and up vector are local to the node; points get the
                // full global transform, and directions only its rotation.
                cam->position = g.transformPoint(toVector(ac->mPosition));
                Vector3 look = g.rotationPart().transformVector(toVector(ac->mLookAt));
                // A zero look direction falls back to the node's +X axis.
                if (look.length() <= 0.0)
                    look = g.rotationPart().transformVector({1, 0, 0});
                // The interest point is 100 units along the normalised look direction.
                cam->interestPosition = cam->position + look.normalized() * 100.0;
                cam->upVector = g.rotationPart().transformVector(toVector(ac->mUp)).normalized();
            }
            // In horizontal mode this uses the aperture width; for example, 0.816 in is 20.7264
            // mm, and 40 degrees gives 10.3632 / 0.36397 ≈ 28.47 mm.
            cam->syncFocalLength();
            Camera *added = m_scene.addCamera(std::move(cam));
            if (node) {
                added->setNode(node);
                node->setCamera(added);
                // A node with a mesh keeps its type; the camera is still attached to it.
                if (!node->mesh())
                    node->setAttributeType(AttributeType::Camera);
            }
        }
    }

    void readLights()
    {
        for (unsigned i = 0; i < m_ai->mNumLights; ++i) {
            const aiLight *al = m_ai->mLights[i];
            auto light = std::make_unique<Light>(al->mName.C_Str());
            // Every source type other than directional and spot, area and ambient included,
            // becomes a point light.
            switch (al->mType) {
            case aiLightSource_DIRECTIONAL:
                light->type = Light::Type::Directional;
                break;
            case aiLightSource_SPOT:
                light->type = Light::Type::Spot;
                break;
            default:
                light->type = Light::Type::Point;
                break;
            }
            light->colour = {al->mColorDiffuse.r, al->mColorDiffuse.g, al->mColorDiffuse.b};
            // Only the inner cone angle is taken, and only when it is positive and finite.
            if (al->mAngleInnerCone > 0.0f && std::isfinite(al->mAngleInnerCone))
                light->innerAngle = al->mAngleInnerCone * kRadToDeg;
            Node *node = m_scene.findNode(al->mName.C_Str());
            Light *added = m_scene.addLight(std::move(light));
            if (node) {
                added->setNode(node);
                node->setLight(added);
                // Type priority on a node: mesh first, then camera, then light.
                if (!node->mesh() && !node->camera())
                    node->setAttributeType(AttributeType::Light);
            }
        }
    }

    // The file's skeleton models (the bones a skin is bound to, in a rigged
    // model) become skeleton nodes, unless they carry something drawn.
    void markSkeletons()
    {
        // Classes come from scanModels, which records none for a binary file, so a binary file's
        // nodes get no skeleton marks.
        for (const auto &entry : m_classes) {
            SkeletonType type;
            if (!skeletonTypeOf(entry.second, type))
                continue;
            Node *node = m_scene.findNode(entry.first);
            if (!node || node->mesh() || node->camera() || node->light())
                continue;
            node->setAttributeType(AttributeType::Skeleton);
            node->setSkeletonType(type);
        }
    }

    void readSettings()
    {
        const aiMetadata *md = m_ai->mMetaData;
        if (!md)
            return;
        AxisSystem axis;
        int32_t v = 0;
        // Each value is set only when present; for the signs, a negative value gives -1 and
        // anything else, including 0, gives 1.
        if (md->Get("UpAxis", v))
            axis.upAxis = v;
        if (md->Get("UpAxisSign", v))
            axis.upSign = v < 0 ? -1 : 1;
        if (md->Get("FrontAxis", v))
            axis.frontAxis = v;
        if (md->Get("FrontAxisSign", v))
            axis.frontSign = v < 0 ? -1 : 1;
        if (md->Get("CoordAxis", v))
            axis.coordAxis = v;
        if (md->Get("CoordAxisSign", v))
            axis.coordSign = v < 0 ? -1 : 1;
        m_scene.setAxisSystem(axis);
        float unit = 1.0f;
        double unitD = 1.0;
        // The metadata entry has one stored type, so it is tried as a float first and then as a
        // double; non-positive and non-finite factors are ignored.
        if (md->Get("UnitScaleFactor", unit)) {
            if (std::isfinite(unit) && unit > 0.0f)
                m_scene.setUnitScaleFactor(unit);
        } else if (md->Get("UnitScaleFactor", unitD)) {
            if (std::isfinite(unitD) && unitD > 0.0)
                m_scene.setUnitScaleFactor(unitD);
        }
        aiVector3D ambient;
        if (md->Get("AmbientColor", ambient))
            m_scene.setAmbientColour({ambient.x, ambient.y, ambient.z});
    }

    static constexpr int kMaxDepth = 512;
    const aiScene *m_ai;
    Scene &m_scene;
    const ModelClasses &m_classes;
    std::vector<SurfaceMaterial *> m_materials;
    std::vector<Mesh *> m_skinned;
    std::vector<std::string> m_clusterLinks;
    std::string m_error;
};

void configure(Assimp::Importer &imp)
{
    // Pivots stay as helper nodes (folded back by the builder): without them
    // a mesh's geometric offset would be baked into its node and so wrongly
    // reach its children.
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, true);
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_CAMERAS, true);
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_LIGHTS, true);
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_MATERIALS, true);
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_TEXTURES, true);
    // Animations are not read; the builder takes no animation data.
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_ANIMATIONS, false);
}

// Triangulation makes faces triangles for appendTriangles, identical vertices are merged, and the
// structure is validated.
constexpr unsigned kPostProcess =
    aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure;

std::unique_ptr<Scene> buildScene(const aiScene *ai, Assimp::Importer &imp, const ModelClasses &classes,
                                  std::string &error)
{
    // With no scene, Assimp's error text is reported, or a generic message when that text is null
    // or empty.
    if (!ai || !ai->mRootNode) {
        const char *e = imp.GetErrorString();
        error = e && *e ? e : "the file could not be read";
        return nullptr;
    }
    auto scene = std::make_unique<Scene>();
    SceneBuilder builder(ai, *scene, classes);
    if (!builder.build(error))
        return nullptr;
    return scene;
}

// Reads the model lines of a text FBX: each model's class goes into classes.
// Assimp's FBX reader frees a node twice when two model nodes share a name,
// so a text FBX is checked for that before it is handed over (the robot's
// joints are found by name, so such a file is no usable model anyway).
bool scanModels(std::string_view text, ModelClasses &classes, std::string &error)
{
    // Binary files are not scanned: no duplicate check is made and no classes are recorded.
    static constexpr std::string_view kBinaryMagic = "Kaydara FBX Binary";
    if (text.substr(0, kBinaryMagic.size()) == kBinaryMagic)
        return true;
    static constexpr std::string_view kPrefix = "\"Model::";
    std::set<std::string_view> names;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        const std::size_t first = line.find_first_not_of(" \t");
        // Only lines whose first non-blank text is "Model:" are looked at.
        if (first == std::string_view::npos || line.substr(first, 6) != "Model:")
            continue;
        // Example: Model: "Model::Hip", "LimbNode" { gives the name Hip and the class LimbNode.
        const std::size_t open = line.find(kPrefix, first);
        if (open == std::string_view::npos)
            continue;
        const std::size_t nameStart = open + kPrefix.size();
        const std::size_t close = line.find('"', nameStart);
        if (close == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(nameStart, close - nameStart);
        // The views point into text, which outlives the set, and the second sighting of a name
        // stops the import with its name in the error.
        if (!names.insert(name).second) {
            error = "two model nodes are named \"" + std::string(name) + "\"";
            return false;
        }
        // The class is the next quoted text: , "LimbNode" {
        const std::size_t classOpen = line.find('"', close + 1);
        const std::size_t classClose =
            classOpen == std::string_view::npos ? std::string_view::npos : line.find('"', classOpen + 1);
        // A model line without a quoted class still counts for the duplicate check but records no
        // class.
        if (classClose != std::string_view::npos)
            classes.emplace(std::string(name), std::string(line.substr(classOpen + 1, classClose - classOpen - 1)));
    }
    return true;
}

} // namespace

std::unique_ptr<Scene> Importer::importFile(const std::string &path)
{
    m_error.clear();
    // Read once: the name check and the model reader work on the same bytes.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        m_error = "the file could not be opened";
        return nullptr;
    }
    std::string bytes;
    char buffer[65536];
    // Reads in 64 KiB chunks until end of file or until the size exceeds kMaxMemoryImage; an
    // oversized file therefore stops at most one chunk past the limit and is then rejected by
    // importMemory.
    while (bytes.size() <= kMaxMemoryImage && file.read(buffer, sizeof buffer).gcount() > 0)
        bytes.append(buffer, std::size_t(file.gcount()));
    const std::size_t dot = path.find_last_of('.');
    // The text after the last dot, or empty when there is none, is passed to Assimp as the format
    // hint.
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    return importMemory(bytes.data(), bytes.size(), extension.c_str());
}

} // namespace fbx

// The system's model library is built with its consistency checks on, and a
// failed check ends the process. Damaged model files trip them (a skin naming
// a vertex its mesh does not have), so here a failed check is an import error
// instead: the library's importer catches it and the read fails, which the
// caller reports. This definition takes the place of
// the library's own, which its code calls through the symbol table.
namespace Assimp {
[[noreturn]] void aiAssertViolation(const char *expression, const char *file, int line)
{
    // Null expression or file pointers are written as "?".
    throw std::runtime_error(std::string("the model file is not consistent (") + (expression ? expression : "?") +
                             " failed in " + (file ? file : "?") + ":" + std::to_string(line) + ")");
}
} // namespace Assimp

namespace fbx {

std::unique_ptr<Scene> Importer::importMemory(const void *data, std::size_t size, const char *hint)
{
    m_error.clear();
    // Null data, zero bytes and images over kMaxMemoryImage are refused before any parsing.
    if (!data || size == 0 || size > kMaxMemoryImage) {
        m_error = "no file image or an image that is too large";
        return nullptr;
    }
    ModelClasses classes;
    // The scan runs before Assimp sees the bytes, so a file with duplicate model names never
    // reaches its reader.
    if (!scanModels(std::string_view(static_cast<const char *>(data), size), classes, m_error))
        return nullptr;
    // The aiScene belongs to this Importer and is freed with it, so buildScene must copy
    // everything it needs before this function returns.
    Assimp::Importer imp;
    configure(imp);
    const aiScene *ai = imp.ReadFileFromMemory(data, size, kPostProcess, hint ? hint : "");
    return buildScene(ai, imp, classes, m_error);
}

} // namespace fbx
