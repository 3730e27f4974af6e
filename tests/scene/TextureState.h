// What OpenGL holds for a texture name, read back with the context current.
#pragma once

#include <GL/gl.h>

#include <vector>

// 0 when the level has no image.
GLint TextureLevelWidth(GLuint name, GLint level);
// Level 0 as RGBA bytes, row t = 0 first.
std::vector<unsigned char> TextureImage(GLuint name);
// Expects the chain 256 × 256 down to 1 × 1, linear mipmapped filters, repeat in both directions.
void ExpectSceneTextureParameters(GLuint name);
