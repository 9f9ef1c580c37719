#pragma once
// Uploads a TGA file as an OpenGL texture (GL context current).
#include "SceneGl.h"

#include <string>

// Fails unless the path ends in "TGA" (any case), the file decodes, and the
// texture is made. texture receives the GL texture name.
bool LoadTgaTexture(const std::string &path, GLuint *texture);
