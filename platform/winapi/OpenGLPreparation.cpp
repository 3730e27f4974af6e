// Loading the GL driver while the program builds its windows (see ClassLibraryBridge.h).
#include "platform/winapi/ClassLibraryBridge.h"

#include "platform/winapi/WindowSystemInUse.h"

namespace openglpanel::winapi {

void PrepareOpenGL()
{
    WindowSystemInUse().Prepare();
}

void FinishOpenGLPreparation()
{
    WindowSystemInUse().FinishPreparing();
}

} // namespace openglpanel::winapi
