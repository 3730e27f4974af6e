// Device contexts of printed pages and the drawing on them: StretchDIBits, the one GDI drawing call
// the layer has. The page itself belongs to the class-library stand-in's printer, which draws
// with the toolkit.
#include "platform/winapi/CallEntry.h"
#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/DeviceContext.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"

using namespace openglpanel::winapi;

namespace openglpanel::winapi {

HDC CreatePageDC(PageSurface& page)
{
    HDC dc = CreateDeviceContext(nullptr, nullptr, 0);
    dc->page = &page;
    return dc;
}

void DeletePageDC(HDC dc)
{
    if (HandleRegistry::Instance().deviceContexts.Contains(dc) && dc->page != nullptr) {
        DestroyDeviceContext(dc);
    }
}

} // namespace openglpanel::winapi

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop)
{
    const CallEntry call("StretchDIBits");
    if (call.Refused()) {
        return 0;
    }
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (dc->page == nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED); // no GDI drawing on windows or the screen here
        return 0;
    }
    if (bits == nullptr || info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return dc->page->StretchDIBits(xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, bits,
                                   info, usage, rop);
}
