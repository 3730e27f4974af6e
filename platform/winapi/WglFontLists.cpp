// What wglUseFontBitmapsA and wglUseFontOutlinesA check before touching any list, and the face
// they open for the font selected into the device context.
#include "platform/winapi/WglFontLists.h"

#include "platform/winapi/FontObject.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/WindowSystemInUse.h"

#include <GL/gl.h>

using namespace openglpanel::winapi;

namespace openglpanel::winapi {

bool CanBuildGlyphLists(HDC dc, DWORD listBase)
{
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc) || !WindowSystemInUse().AnyCurrent()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (listBase == 0 || compiling != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

std::unique_ptr<fonts::FontFace> OpenSelectedFace(HDC dc)
{
    auto face = fonts::FontFace::Open(SelectedLogFont(*dc));
    if (!face)
        SetLastError(ERROR_GEN_FAILURE);
    return face;
}

} // namespace openglpanel::winapi
