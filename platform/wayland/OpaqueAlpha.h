// A Windows window shows the colours OpenGL drew whatever alpha it wrote. A Wayland compositor
// takes the alpha of a window's buffer as its opacity, and for a buffer format without alpha the
// byte is still written and read back by screenshots as alpha: so the alpha of the window's back
// buffer is made opaque just before each swap.
#pragma once

namespace openglpanel::wayland {

// With the window's context current: the default framebuffer's back buffer gets alpha 1 in every
// pixel; every piece of GL state this touches is put back as it was.
void MakeBackBufferOpaque();

} // namespace openglpanel::wayland
