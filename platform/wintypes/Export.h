// Marks what the installed OpenGL panel library offers to programs: the panel, the class-library
// and Windows names a ported program calls. Everything else is built with hidden visibility and
// stays inside the library, so that its internal names neither leak nor clash.
#pragma once

#define OPENGLPANEL_API __attribute__((visibility("default")))
