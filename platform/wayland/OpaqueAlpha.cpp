// Clears the alpha of the back buffer alone (see OpaqueAlpha.h), around whatever the program left
// bound and enabled.
#include "platform/wayland/OpaqueAlpha.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>

namespace openglpanel::wayland {

namespace {

// Present from OpenGL 3.0 and with framebuffer objects; absent in a plain 1.x context.
PFNGLBINDFRAMEBUFFERPROC BindFramebuffer()
{
    return reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
}

} // namespace

void MakeBackBufferOpaque()
{
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    GLint drawBuffer = GL_BACK;
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLfloat clear[4] = {0, 0, 0, 0};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    const GLboolean discard = glIsEnabled(GL_RASTERIZER_DISCARD);
    PFNGLBINDFRAMEBUFFERPROC bind = drawFramebuffer != 0 ? BindFramebuffer() : nullptr;
    if (bind != nullptr) {
        bind(GL_DRAW_FRAMEBUFFER, 0);
    }
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glDrawBuffer(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_RASTERIZER_DISCARD);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    }
    if (discard == GL_TRUE) {
        glEnable(GL_RASTERIZER_DISCARD);
    }
    glDrawBuffer(static_cast<GLenum>(drawBuffer));
    if (bind != nullptr) {
        bind(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    }
}

} // namespace openglpanel::wayland
