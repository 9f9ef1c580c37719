#pragma once
// Surface materials and their file textures as read from the model.
#include "FbxMath.h"

#include <map>
#include <string>
#include <vector>

namespace fbx {

// A texture file named by a material. The name is the one stored in the
// model; lookupCandidates() gives the paths to try, in order.
class FileTexture
{
public:
    explicit FileTexture(std::string fileName) : m_fileName(std::move(fileName)) {}

    const std::string &fileName() const { return m_fileName; }
    // The stored name with its folders (either separator) removed.
    std::string bareFileName() const;
    // The stored name as given, then the model's folder joined with the stored
    // (relative) name, then the model's folder joined with the bare name.
    // Duplicates are left out.
    std::vector<std::string> lookupCandidates(const std::string &modelPath) const;

private:
    std::string m_fileName;
};

// Folder part of a path (either separator), without the trailing separator;
// empty when the path has none.
std::string folderOf(const std::string &path);

class SurfaceMaterial
{
public:
    explicit SurfaceMaterial(std::string name) : m_name(std::move(name)) {}

    const std::string &name() const { return m_name; }

    // Named colour and number properties ("DiffuseColor", "DiffuseFactor",
    // "ShininessExponent", ...).
    bool hasColour(const std::string &property) const { return m_colours.count(property) != 0; }
    Vector3 colour(const std::string &property) const;
    bool hasNumber(const std::string &property) const { return m_numbers.count(property) != 0; }
    double number(const std::string &property, double fallback = 0.0) const;
    // The file texture connected to a colour property, or none.
    const FileTexture *texture(const std::string &property) const;

    void setColour(const std::string &property, const Vector3 &c) { m_colours[property] = c; }
    void setNumber(const std::string &property, double v) { m_numbers[property] = v; }
    void setTexture(const std::string &property, const FileTexture *t) { m_textures[property] = t; }

private:
    std::string m_name;
    std::map<std::string, Vector3> m_colours;
    std::map<std::string, double> m_numbers;
    std::map<std::string, const FileTexture *> m_textures;
};

} // namespace fbx
