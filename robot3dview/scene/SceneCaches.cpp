/*
 * Builds and uses the GL state kept per scene object. computeSubMeshes groups a mesh's triangles
 * by material slot. MeshBufferCache uploads positions, normals, texture coordinates and a
 * slot-sorted index buffer into buffer objects, and MaterialCache turns a surface material into
 * fixed-function material values. LightCache binds a scene light to one GL light. A mesh is drawn
 * by beginDraw, then drawSubMesh per slot, then endDraw, which pops the attributes beginDraw
 * pushed. Light numbers come from one file-wide counter shared by every LightCache: initialize
 * raises it and the destructor lowers it.
 */
#include "SceneCaches.h"

#include "SceneGl.h"

#include "FbxLight.h"
#include "FbxMaterial.h"
#include "FbxMesh.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {
// GL lights in use by scene lights, counted from GL_LIGHT1.
std::atomic<int> g_lightsInUse{0};
constexpr int kSceneLightSlots = 7; // GL_LIGHT1 .. GL_LIGHT7
} // namespace

// Counts triangles per slot, lays the slots out back to back in the index buffer, then gives each
// polygon the next free triangle of its slot. Negative slots count as slot 0, and slots no polygon
// uses keep zero triangles. Example: slots {1, 0, 1, -1} give counts {2, 2}, offsets {0, 6} and
// triangleOrder {2, 0, 3, 1}.
std::vector<MeshBufferCache::SubMesh> computeSubMeshes(const fbx::Mesh &mesh, std::vector<int> *triangleOrder)
{
    const int polygons = mesh.polygonCount();
    std::vector<MeshBufferCache::SubMesh> subs;
    const auto &slots = mesh.polygonMaterials();
    // Per-polygon slots are used only when the mapping says so and there is exactly one slot per
    // polygon; otherwise one sub-mesh holds every polygon in its own order.
    const bool byPolygon =
        mesh.materialMapping() == fbx::MappingMode::ByPolygon && static_cast<int>(slots.size()) == polygons;
    if (!byPolygon) {
        subs.push_back({0, polygons});
        if (triangleOrder) {
            triangleOrder->resize(polygons);
            for (int i = 0; i < polygons; ++i)
                (*triangleOrder)[i] = i;
        }
        return subs;
    }
    for (int p = 0; p < polygons; ++p) {
        const int slot = slots[p] < 0 ? 0 : slots[p];
        if (slot >= static_cast<int>(subs.size()))
            subs.resize(slot + 1);
        subs[slot].triangleCount++;
    }
    int offset = 0;
    for (auto &s : subs) {
        s.indexOffset = offset;
        offset += 3 * s.triangleCount;
    }
    if (triangleOrder) {
        triangleOrder->resize(polygons);
        // filled counts the triangles already placed in each slot, so polygon order is kept within
        // a slot.
        std::vector<int> filled(subs.size(), 0);
        for (int p = 0; p < polygons; ++p) {
            const int slot = slots[p] < 0 ? 0 : slots[p];
            (*triangleOrder)[p] = subs[slot].indexOffset / 3 + filled[slot]++;
        }
    }
    return subs;
}

// A nonzero positions name shows that initialize created the buffers; the pointer check covers a
// GL entry point that was never loaded.
MeshBufferCache::~MeshBufferCache()
{
    if (m_buffers[Positions] && glDeleteBuffers)
        glDeleteBuffers(BufferCount, m_buffers);
}

// Returns false without creating buffers for an empty mesh or when glGenBuffers is not loaded.
// Every polygon is read as a triangle of three control point indices.
bool MeshBufferCache::initialize(const fbx::Mesh &mesh)
{
    const int polygons = mesh.polygonCount();
    const int points = mesh.controlPointCount();
    if (polygons == 0 || points == 0 || !glGenBuffers)
        return false;
    std::vector<int> order;
    m_subMeshes = computeSubMeshes(mesh, &order);
    m_hasNormals = mesh.normalMapping() != fbx::MappingMode::None;
    m_hasUvs = mesh.uvMapping() != fbx::MappingMode::None;
    m_uvSetName = mesh.uvSetName();
    // True when every present attribute is stored per control point, which is what one buffer
    // vertex per control point assumes.
    m_allByControlPoint = (!m_hasNormals || mesh.normalMapping() == fbx::MappingMode::ByControlPoint) &&
                          (!m_hasUvs || mesh.uvMapping() == fbx::MappingMode::ByControlPoint);

    // The layer keeps normals and coordinates per control point.
    m_vertexCount = points;
    std::vector<GLfloat> positions(size_t(points) * 4), normals, uvs;
    for (int i = 0; i < points; ++i) {
        const fbx::Vector3 &p = mesh.controlPoints()[i];
        positions[i * 4 + 0] = static_cast<GLfloat>(p.x);
        positions[i * 4 + 1] = static_cast<GLfloat>(p.y);
        positions[i * 4 + 2] = static_cast<GLfloat>(p.z);
        positions[i * 4 + 3] = 1.0f;
    }
    if (m_hasNormals) {
        normals.resize(size_t(points) * 3);
        // If the mesh has fewer normals than points, the rest stay zero; texture coordinates below
        // behave the same way.
        for (int i = 0; i < points && i < static_cast<int>(mesh.normals().size()); ++i) {
            normals[i * 3 + 0] = static_cast<GLfloat>(mesh.normals()[i].x);
            normals[i * 3 + 1] = static_cast<GLfloat>(mesh.normals()[i].y);
            normals[i * 3 + 2] = static_cast<GLfloat>(mesh.normals()[i].z);
        }
    }
    if (m_hasUvs) {
        uvs.resize(size_t(points) * 2);
        for (int i = 0; i < points && i < static_cast<int>(mesh.uvs().size()); ++i) {
            uvs[i * 2 + 0] = static_cast<GLfloat>(mesh.uvs()[i][0]);
            uvs[i * 2 + 1] = static_cast<GLfloat>(mesh.uvs()[i][1]);
        }
    }
    std::vector<GLuint> indices(size_t(polygons) * 3);
    for (int p = 0; p < polygons; ++p)
        for (int c = 0; c < 3; ++c)
            indices[size_t(order[p]) * 3 + c] = static_cast<GLuint>(mesh.polygonVertex(p, c));

    glGenBuffers(BufferCount, m_buffers);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Positions]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(GLfloat)), positions.data(), GL_STATIC_DRAW);
    if (m_hasNormals) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Normals]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(normals.size() * sizeof(GLfloat)), normals.data(), GL_STATIC_DRAW);
    }
    if (m_hasUvs) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Uvs]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uvs.size() * sizeof(GLfloat)), uvs.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[Indices]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

// Changes only the GL buffer, not the object, hence const. The buffer keeps m_vertexCount entries:
// extra points are dropped and missing ones stay all zero. It needs the GL context current.
void MeshBufferCache::updatePositions(const std::vector<fbx::Vector3> &points) const
{
    const int n = std::min(m_vertexCount, static_cast<int>(points.size()));
    std::vector<GLfloat> positions(size_t(m_vertexCount) * 4, 0.0f);
    for (int i = 0; i < n; ++i) {
        positions[i * 4 + 0] = static_cast<GLfloat>(points[i].x);
        positions[i * 4 + 1] = static_cast<GLfloat>(points[i].y);
        positions[i * 4 + 2] = static_cast<GLfloat>(points[i].z);
        positions[i * 4 + 3] = 1.0f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Positions]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(GLfloat)), positions.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Modes 1 and 2 draw lit, textured surfaces; any other mode draws flat grey with normals and
// coordinates off. Array pointers are offsets into the bound buffer. The pushed attributes stay
// pushed until endDraw, so the two calls must be paired.
void MeshBufferCache::beginDraw(int shadingMode) const
{
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Positions]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, nullptr);
    const bool shaded = shadingMode == 1 || shadingMode == 2;
    if (shaded && m_hasNormals) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Normals]);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, nullptr);
    }
    if (shaded && m_hasUvs) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Uvs]);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[Indices]);
    if (shaded) {
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_NORMALIZE);
    } else {
        glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    }
}

// Out-of-range and empty sub-meshes draw nothing. The offset is in bytes: a sub-mesh at index
// offset 6 starts 24 bytes into the GLuint index buffer.
void MeshBufferCache::drawSubMesh(int index, int shadingMode) const
{
    if (index < 0 || index >= static_cast<int>(m_subMeshes.size()))
        return;
    const SubMesh &s = m_subMeshes[index];
    if (s.triangleCount == 0)
        return;
    const auto offset = reinterpret_cast<const GLvoid *>(uintptr_t(s.indexOffset) * sizeof(GLuint));
    if (shadingMode == 1 || shadingMode == 2) {
        glDrawElements(GL_TRIANGLES, s.triangleCount * 3, GL_UNSIGNED_INT, offset);
    } else {
        for (int t = 0; t < s.triangleCount; ++t)
            glDrawElements(GL_LINE_LOOP, 3, GL_UNSIGNED_INT,
                           reinterpret_cast<const GLvoid *>(uintptr_t(s.indexOffset + t * 3) * sizeof(GLuint)));
    }
}

void MeshBufferCache::endDraw() const
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glPopAttrib();
    glPopClientAttrib();
}

// Each channel takes its colour times its factor when the factor exists and is not 1: diffuse
// (0.8, 0.4, 0.2) with factor 0.5 gives (0.4, 0.2, 0.1, 1). A texture is kept only when the map
// has a GL name for it. Channels with neither keep their defaults, and the method always returns
// true.
bool MaterialCache::initialize(const fbx::SurfaceMaterial &m,
                               const std::map<const fbx::FileTexture *, unsigned int> &textures)
{
    const struct
    {
        const char *colour;
        const char *factor;
        ColourChannel *channel;
    } pairs[] = {{"EmissiveColor", "EmissiveFactor", &emissive},
                 {"AmbientColor", "AmbientFactor", &ambient},
                 {"DiffuseColor", "DiffuseFactor", &diffuse},
                 {"SpecularColor", "SpecularFactor", &specular}};
    for (const auto &p : pairs) {
        if (m.hasColour(p.colour)) {
            fbx::Vector3 c = m.colour(p.colour);
            if (m.hasNumber(p.factor) && m.number(p.factor) != 1.0)
                c = c * m.number(p.factor);
            p.channel->colour = {GLfloat(c.x), GLfloat(c.y), GLfloat(c.z), 1.0f};
        }
        if (const fbx::FileTexture *t = m.texture(p.colour)) {
            const auto it = textures.find(t);
            if (it != textures.end())
                p.channel->texture = it->second;
        }
    }
    if (m.hasNumber("ShininessExponent"))
        shininess = static_cast<GLfloat>(m.number("ShininessExponent"));
    return true;
}

// Only front faces are set. Shininess is capped at 128, the top of the range GL accepts. Only the
// diffuse texture is bound, and name 0 unbinds.
void MaterialCache::setCurrentMaterial() const
{
    glMaterialfv(GL_FRONT, GL_EMISSION, emissive.colour.data());
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient.colour.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse.colour.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular.colour.data());
    glMaterialf(GL_FRONT, GL_SHININESS, std::min(shininess, 128.0f));
    glBindTexture(GL_TEXTURE_2D, diffuse.texture);
}

// Green diffuse, black elsewhere, and no texture.
void MaterialCache::setDefaultMaterial()
{
    const GLfloat black[4] = {0, 0, 0, 1};
    const GLfloat green[4] = {0, 1, 0, 1};
    glMaterialfv(GL_FRONT, GL_EMISSION, black);
    glMaterialfv(GL_FRONT, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, green);
    glMaterialfv(GL_FRONT, GL_SPECULAR, black);
    glMaterialf(GL_FRONT, GL_SHININESS, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

LightCache::LightCache() = default;

LightCache::~LightCache()
{
    if (m_valid) {
        glDisable(m_light);
        --g_lightsInUse;
    }
}

// Follows the count in use, so once one light is initialized it returns GL_LIGHT2.
GLenum LightCache::nextLightNumber()
{
    return GL_LIGHT1 + static_cast<GLenum>(g_lightsInUse.load());
}

// Fails once seven lights are counted. The post-increment hands out the count before raising it,
// so the first light gets GL_LIGHT1 and the seventh GL_LIGHT7. Only spot lights keep a cone angle.
bool LightCache::initialize(const fbx::Light &light)
{
    if (g_lightsInUse.load() >= kSceneLightSlots)
        return false;
    m_light = GL_LIGHT1 + static_cast<GLenum>(g_lightsInUse++);
    m_valid = true;
    m_type = static_cast<int>(light.type);
    m_colour = light.colour;
    m_coneAngle = light.type == fbx::Light::Type::Spot ? light.innerAngle : 0.0;
    return true;
}

// Draws a wire outline in the light's colour, then places the light in the current model-view, so
// the node's frame must be loaded first. Directional lights shine along +z of that frame (w = 0);
// other lights sit at its origin.
void LightCache::setLight() const
{
    const GLfloat colour[4] = {GLfloat(m_colour.x), GLfloat(m_colour.y), GLfloat(m_colour.z), 1.0f};
    // Outline in the light's colour.
    glPushAttrib(GL_POLYGON_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3fv(colour);
    if (m_type != static_cast<int>(fbx::Light::Type::Spot)) {
        GLUquadric *q = gluNewQuadric();
        if (q) {
            gluSphere(q, 1.0, 10, 10);
            gluDeleteQuadric(q);
        }
    }
    glPopAttrib();
    const GLfloat directional[4] = {0, 0, 1, 0};
    const GLfloat positional[4] = {0, 0, 0, 1};
    glLightfv(m_light, GL_POSITION,
              m_type == static_cast<int>(fbx::Light::Type::Directional) ? directional : positional);
    glLightfv(m_light, GL_DIFFUSE, colour);
    glLightfv(m_light, GL_SPECULAR, colour);
    // The cutoff is half the cone, capped at 90: a 60 degree cone gives 30, and a 200 degree cone
    // gives 90. Spots point down -z.
    if (m_type == static_cast<int>(fbx::Light::Type::Spot) && m_coneAngle != 0.0) {
        const GLfloat direction[3] = {0, 0, -1};
        glLightfv(m_light, GL_SPOT_DIRECTION, direction);
        glLightf(m_light, GL_SPOT_CUTOFF, GLfloat(std::min(90.0, m_coneAngle * 0.5)));
    }
    glEnable(m_light);
}
