#pragma once
// OpenGL headers for the scene (GLEW first, then GLU).
#include <GL/glew.h>
#include <GL/glu.h>
