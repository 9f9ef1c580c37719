/*
 * Finds the files a material's texture may live in and answers material property lookups.
 * lookupCandidates builds an ordered, duplicate-free path list from the stored texture name and
 * the model's folder. Both folder helpers split at the last '/' or '\', so names written on either
 * platform are handled.
 */
#include "FbxMaterial.h"

namespace fbx {

namespace {
std::string::size_type lastSeparator(const std::string &path)
{
    return path.find_last_of("/\\");
}
} // namespace

std::string folderOf(const std::string &path)
{
    const auto pos = lastSeparator(path);
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string FileTexture::bareFileName() const
{
    const auto pos = lastSeparator(m_fileName);
    return pos == std::string::npos ? m_fileName : m_fileName.substr(pos + 1);
}

std::vector<std::string> FileTexture::lookupCandidates(const std::string &modelPath) const
{
    std::vector<std::string> out;
    // Empty paths are dropped and a linear scan keeps the first copy of each path. For example, a
    // bare name with an empty folder gives one candidate, not three.
    auto push = [&out](const std::string &p) {
        if (p.empty())
            return;
        for (const auto &q : out)
            if (q == p)
                return;
        out.push_back(p);
    };
    push(m_fileName);
    const std::string folder = folderOf(modelPath);
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    // Names starting with a separator or with a drive colon ("C:...") count as absolute and are
    // never joined to the model folder.
    const bool absolute = !m_fileName.empty() && (m_fileName[0] == '/' || m_fileName[0] == '\\' ||
                                                  (m_fileName.size() > 1 && m_fileName[1] == ':'));
    if (!absolute) {
        std::string relative = m_fileName;
        for (char &c : relative)
            if (c == '\\')
                c = '/';
        // Example: stored "tex\wood.png" with model "/models/chair.fbx" gives "tex\wood.png", then
        // "/models/tex/wood.png", then "/models/wood.png".
        push(prefix + relative);
    }
    push(prefix + bareFileName());
    return out;
}

Vector3 SurfaceMaterial::colour(const std::string &property) const
{
    const auto it = m_colours.find(property);
    // A missing colour yields the zero vector, while number() returns the caller's fallback.
    return it == m_colours.end() ? Vector3() : it->second;
}

double SurfaceMaterial::number(const std::string &property, double fallback) const
{
    const auto it = m_numbers.find(property);
    return it == m_numbers.end() ? fallback : it->second;
}

const FileTexture *SurfaceMaterial::texture(const std::string &property) const
{
    const auto it = m_textures.find(property);
    return it == m_textures.end() ? nullptr : it->second;
}

} // namespace fbx
