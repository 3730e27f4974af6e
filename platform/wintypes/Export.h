/* Marks what the installed OpenGL panel library offers to programs: the panel, the class-library
 * and Windows names a ported program calls. Everything else is built with hidden visibility and
 * stays inside the library, so that its internal names neither leak nor clash. The Windows calls
 * also have C linkage, as on Windows: a C program calls them, and the library exports them under
 * their own names. */
#pragma once

#define OPENGLPANEL_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define OPENGLPANEL_C_BEGIN extern "C" {
#define OPENGLPANEL_C_END }
#else
#define OPENGLPANEL_C_BEGIN
#define OPENGLPANEL_C_END
#endif
