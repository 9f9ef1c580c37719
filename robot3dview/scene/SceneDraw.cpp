/*
 * Draws one frame of the loaded scene. DrawFrame clears, sets the camera, the headlight and the
 * scene lights, then walks the node tree from the root and draws each node by its attribute type.
 * Mode 1 draws with materials, mode 2 with the default green material, and any other mode as grey
 * wireframe. In selection mode the selected node's subtree is drawn in mode 2. Skinned meshes are
 * deformed on the CPU each frame and their position buffer is rewritten.
 */
#include "SceneDraw.h"

#include "FbxCamera.h"
#include "FbxLight.h"
#include "FbxMesh.h"
#include "FbxNode.h"
#include "FbxScene.h"
#include "RobotScene.h"
#include "SceneCaches.h"
#include "SceneCamera.h"
#include "SceneGl.h"
#include "SkinDeformation.h"

namespace {

void multMatrix(const fbx::Matrix &m)
{
    const auto gl = m.toGLd();
    glMultMatrixd(gl.data());
}

void drawMarker(const fbx::Matrix &global)
{
    glColor3f(0, 1, 1);
    glLineWidth(1);
    glPushMatrix();
    multMatrix(global);
    static const float kLoop[24][3] = {{1, 1, 1},   {1, 1, -1}, {1, -1, -1}, {1, -1, 1},   {1, 1, 1},   {-1, 1, 1},
                                       {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {-1, -1, -1},
                                       {-1, -1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},   {1, -1, -1}, {1, 1, -1},
                                       {1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},   {1, 1, 1},   {1, 1, 1}};
    glBegin(GL_LINE_LOOP);
    for (const auto &p : kLoop)
        glVertex3fv(p);
    glEnd();
    glPopMatrix();
}

// Draws the ten-point profile at z = 4.5 and z = -4.5, joined at each point and turned by the
// camera roll about x. It uses the global transform without the geometric offset.
void drawCamera(const fbx::Node &node, const fbx::Matrix &global)
{
    static const float kOutline[10][2] = {{0, 5.5f},    {-3, 4.5f},   {-3, 7.5f},  {-6, 10.5f}, {-23, 10.5f},
                                          {-23, -4.5f}, {-20, -7.5f}, {-3, -7.5f}, {-3, -4.5f}, {0, -5.5f}};
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    glLineWidth(1);
    glPushMatrix();
    multMatrix(global);
    const double roll = node.camera() ? node.camera()->roll : 0.0;
    glRotated(roll, 1, 0, 0);
    for (float z : {4.5f, -4.5f}) {
        glBegin(GL_LINE_LOOP);
        for (const auto &p : kOutline)
            glVertex3f(p[0], p[1], z);
        glEnd();
    }
    glBegin(GL_LINES);
    for (const auto &p : kOutline) {
        glVertex3f(p[0], p[1], 4.5f);
        glVertex3f(p[0], p[1], -4.5f);
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}

// A joint of a skeleton chain: a red line from its parent joint to it.
void drawSkeletonLink(const fbx::Node &node, const fbx::Matrix &parentGlobal, const fbx::Matrix &global)
{
    const fbx::Node *parent = node.parent();
    // Only limb nodes whose parent is also a skeleton get a line, so a chain's root draws nothing.
    if (node.skeletonType() != fbx::SkeletonType::LimbNode || !parent ||
        parent->attributeType() != fbx::AttributeType::Skeleton)
        return;
    const fbx::Vector3 from = parentGlobal.translationPart();
    const fbx::Vector3 to = global.translationPart();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 0, 0);
    glLineWidth(2);
    glBegin(GL_LINES);
    glVertex3d(from.x, from.y, from.z);
    glVertex3d(to.x, to.y, to.z);
    glEnd();
    glPopAttrib();
}

bool hasDeformation(const fbx::Mesh &mesh)
{
    return mesh.clusterCount() > 0;
}

// Meshes with any cluster count as skinned: their points are deformed every frame and written into
// the cache. Without a cache, the mesh is drawn as immediate-mode triangle outlines from the
// points.
void drawMesh(RobotSceneContext &ctx, const fbx::Node &node, const fbx::Matrix &offsetGlobal, int mode)
{
    const fbx::Mesh *mesh = node.mesh();
    if (!mesh || mesh->controlPointCount() == 0)
        return;
    const auto it = ctx.meshCaches.find(mesh);
    const MeshBufferCache *cache = it == ctx.meshCaches.end() ? nullptr : it->second.get();
    const bool deformed = hasDeformation(*mesh);
    std::vector<fbx::Vector3> points;
    // Points are copied only when something reads them: the fallback path or the deformation.
    if (!cache || deformed) {
        points = mesh->controlPoints();
        if (deformed)
            ComputeSkinDeformation(offsetGlobal, node.geometricOffset(), *mesh, points);
    }
    if (cache && deformed)
        cache->updatePositions(points);

    glPushMatrix();
    multMatrix(offsetGlobal);
    if (cache) {
        cache->beginDraw(mode);
        for (int i = 0; i < cache->subMeshCount(); ++i) {
            // In mode 1, sub-mesh i takes node material i; if that material has no cache, the
            // material set before stays current. Sub-meshes past the node's materials get the
            // default material.
            if (mode == 1) {
                if (i < node.materialCount()) {
                    const auto mc = ctx.materialCaches.find(node.material(i));
                    if (mc != ctx.materialCaches.end())
                        mc->second->setCurrentMaterial();
                } else {
                    MaterialCache::setDefaultMaterial();
                }
            } else if (mode == 2) {
                MaterialCache::setDefaultMaterial();
            }
            cache->drawSubMesh(i, mode);
        }
        cache->endDraw();
    } else {
        glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
        for (const auto &tri : mesh->triangles()) {
            glBegin(GL_LINE_LOOP);
            for (int c = 0; c < 3; ++c) {
                const fbx::Vector3 &p = points[tri[c]];
                glVertex3d(p.x, p.y, p.z);
            }
            glEnd();
        }
    }
    glPopMatrix();
}

// parentGlobal is read only for skeleton links. Markers and meshes use the offset transform, and
// cameras use the plain global one.
void drawNode(RobotSceneContext &ctx, fbx::Node *node, const fbx::Matrix &parentGlobal, const fbx::Matrix &global,
              const fbx::Matrix &offsetGlobal, int mode)
{
    switch (node->attributeType()) {
    case fbx::AttributeType::Marker:
        drawMarker(offsetGlobal);
        break;
    case fbx::AttributeType::Skeleton:
        drawSkeletonLink(*node, parentGlobal, global);
        break;
    case fbx::AttributeType::Mesh:
        drawMesh(ctx, *node, offsetGlobal, mode);
        break;
    case fbx::AttributeType::Camera:
        drawCamera(*node, global);
        break;
    default:
        break;
    }
}

// Draws in mode 1 until it reaches the selected node. It then draws that node's whole subtree in
// mode 2 and stops descending, so nothing is drawn twice.
void drawHighlighted(RobotSceneContext &ctx, fbx::Node *node, const fbx::Matrix &parentGlobal)
{
    if (node == ctx.selectedNode) {
        DrawNodeRecursive(ctx, node, parentGlobal, 2);
        return;
    }
    const fbx::Matrix global = node->globalTransform();
    if (node->hasAttribute())
        drawNode(ctx, node, parentGlobal, global, global * node->geometricOffset(), 1);
    for (int i = 0; i < node->childCount(); ++i)
        drawHighlighted(ctx, node->child(i), global);
}

} // namespace

// Empty for a node without a mesh. It uses the same offset transform as drawMesh, so the points
// match what is drawn.
std::vector<fbx::Vector3> deformedControlPoints(const fbx::Node &node)
{
    std::vector<fbx::Vector3> points;
    if (!node.mesh())
        return points;
    points = node.mesh()->controlPoints();
    const fbx::Matrix offsetGlobal = node.globalTransform() * node.geometricOffset();
    ComputeSkinDeformation(offsetGlobal, node.geometricOffset(), *node.mesh(), points);
    return points;
}

// Each node is drawn before its children, which take this node's global transform as their parent
// transform.
void DrawNodeRecursive(RobotSceneContext &ctx, fbx::Node *node, const fbx::Matrix &parentGlobal, int mode)
{
    const fbx::Matrix global = node->globalTransform();
    if (node->hasAttribute())
        drawNode(ctx, node, parentGlobal, global, global * node->geometricOffset(), mode);
    for (int i = 0; i < node->childCount(); ++i)
        DrawNodeRecursive(ctx, node->child(i), global, mode);
}

void DrawNodeHighlighted(RobotSceneContext &ctx, fbx::Node *node, const fbx::Matrix &parentGlobal)
{
    drawHighlighted(ctx, node, parentGlobal);
}

void InitializeLights(RobotSceneContext &ctx)
{
    // The headlight on GL_LIGHT0; scene lights use GL_LIGHT1 upward. Its
    // position is given in eye space (identity model-view), so it shines from
    // the camera wherever the camera has orbited to.
    const GLfloat position[4] = {0, 0, 1, 0};
    const GLfloat white[4] = {1, 1, 1, 1};
    glPushMatrix();
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
    glEnable(GL_LIGHT0);
    const fbx::Vector3 a = ctx.scene->ambientColour();
    const GLfloat ambient[4] = {GLfloat(a.x), GLfloat(a.y), GLfloat(a.z), 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Each light with both a node and a cache is set in its node frame turned -90 degrees about x,
    // and setLight draws its outline there too. Other lights are skipped.
    for (const auto &light : ctx.scene->lights()) {
        const auto it = ctx.lightCaches.find(light.get());
        if (!light->node() || it == ctx.lightCaches.end())
            continue;
        glPushMatrix();
        multMatrix(light->node()->globalTransform() * light->node()->geometricOffset() *
                   fbx::Matrix::rotationAxis({1, 0, 0}, -90.0));
        it->second->setLight();
        glPopMatrix();
    }
}

// Clears even when nothing is loaded. The camera is set before the lights so that light positions
// are read in the camera's model-view. The pushed bits undo the depth test and light switches, but
// the matrices SetCamera loaded stay; picking reads them afterwards.
void DrawFrame(RobotSceneContext &ctx)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (ctx.status != RobotSceneContext::Loaded || !ctx.scene)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    glEnable(GL_DEPTH_TEST);
    SetCamera(ctx.scene.get(), ctx.windowWidth, ctx.windowHeight);
    InitializeLights(ctx);
    if (ctx.selectionMode && ctx.selectedNode)
        DrawNodeHighlighted(ctx, ctx.scene->rootNode(), fbx::Matrix());
    else
        DrawNodeRecursive(ctx, ctx.scene->rootNode(), fbx::Matrix(), 1);
    glPopAttrib();
}
