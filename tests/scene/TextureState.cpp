/*
 * Reads back what OpenGL holds for a texture name through GL queries, so a context must be
 * current. TextureLevelWidth binds the name to GL_TEXTURE_2D, and the other two functions rely on
 * that binding for their later queries of the same target.
 */
#include "tests/scene/TextureState.h"

#include <gtest/gtest.h>

GLint TextureLevelWidth(GLuint name, GLint level)
{
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

std::vector<unsigned char> TextureImage(GLuint name)
{
    const GLint width = TextureLevelWidth(name, 0);
    GLint height = 0;
    // Reads the height of the texture that TextureLevelWidth just bound.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // Four bytes per texel, matching the GL_RGBA and GL_UNSIGNED_BYTE read below.
    std::vector<unsigned char> texels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

void ExpectSceneTextureParameters(GLuint name)
{
    SCOPED_TRACE("texture name " + std::to_string(name));
    // The side halves at each level: 256 at level 0 down to 1 at level 8, nine levels in all.
    for (GLint level = 0, side = 256; level <= 8; ++level, side /= 2) {
        EXPECT_EQ(TextureLevelWidth(name, level), side) << "level " << level;
        GLint height = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(height, side) << "level " << level;
    }
    EXPECT_EQ(TextureLevelWidth(name, 9), 0) << "nothing below 1 x 1";
    const struct {
        GLenum parameter;
        GLint value;
    } expected[] = {
        {GL_TEXTURE_WRAP_S, GL_REPEAT},
        {GL_TEXTURE_WRAP_T, GL_REPEAT},
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
        {GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR},
    };
    glBindTexture(GL_TEXTURE_2D, name);
    for (const auto& [parameter, value] : expected) {
        GLint actual = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &actual);
        EXPECT_EQ(actual, value) << "parameter 0x" << std::hex << parameter;
    }
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    // Accepts either 4, the old component-count form of the internal format, or GL_RGBA.
    EXPECT_TRUE(internalFormat == 4 || internalFormat == GL_RGBA) << "four components";
    GLint mode = 0;
    // The texture environment belongs to the texture unit, not to the bound name.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
}
