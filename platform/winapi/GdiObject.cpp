// Stands in for the generic GDI object calls: GetStockObject, SelectObject, DeleteObject and
// GetObjectA, over any GdiObject (palettes here, fonts in the font code). Stock objects are
// DEFAULT_PALETTE and SYSTEM_FONT only; no pens, brushes, bitmaps or regions.
#include "platform/winapi/Gdi.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/Palette.h"

#include <cstring>

using namespace openglpanel::winapi;

namespace {

// The stock SYSTEM_FONT. A DC with it selected holds a null font, which the font code reads as
// the system font; this object exists so that SelectObject can hand it back like Windows does.
class StockSystemFont : public GdiObject {
public:
    StockSystemFont() { stock = true; }
    int Describe(int size, void* buffer) const override
    {
        if (buffer == nullptr) {
            return static_cast<int>(sizeof(LOGFONTA));
        }
        if (size < static_cast<int>(sizeof(LOGFONTA))) {
            return 0;
        }
        LOGFONTA font{};
        font.lfHeight = 16;
        font.lfWeight = FW_BOLD;
        font.lfCharSet = ANSI_CHARSET;
        std::strncpy(font.lfFaceName, "System", LF_FACESIZE - 1);
        std::memcpy(buffer, &font, sizeof(font));
        return static_cast<int>(sizeof(font));
    }
};

StockSystemFont* SystemFont()
{
    static auto* font = new StockSystemFont; // never deleted, like every stock object
    return font;
}

bool IsPalette(const GdiObject* object)
{
    return dynamic_cast<const PaletteObject*>(object) != nullptr;
}

} // namespace

HGDIOBJ GetStockObject(int index)
{
    switch (index) {
    case DEFAULT_PALETTE:
        return StockDefaultPalette();
    case SYSTEM_FONT:
        return SystemFont();
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    const CallEntry call("SelectObject");
    if (call.Refused()) {
        return nullptr;
    }
    HandleRegistry& registry = HandleRegistry::Instance();
    if (!registry.deviceContexts.Contains(dc) || !registry.IsGdiObject(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (IsPalette(object)) {
        SetLastError(ERROR_INVALID_PARAMETER); // palettes are selected with SelectPalette
        return nullptr;
    }
    // Every other object this layer knows is a font.
    GdiObject* previous = dc->font != nullptr ? dc->font : SystemFont();
    dc->font = object == SystemFont() ? nullptr : object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
    const CallEntry call("DeleteObject");
    if (call.Refused()) {
        return FALSE;
    }
    HandleRegistry& registry = HandleRegistry::Instance();
    if (object == nullptr || !registry.IsGdiObject(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->stock) {
        return TRUE; // Windows ignores the deletion of stock objects and reports success
    }
    // Windows refuses to delete an object still selected into a DC; the panel deletes its private
    // font while it is selected, which would then leak it. We put the stock object of its kind
    // back into such DCs and delete it.
    for (DeviceContext* dc : registry.deviceContexts.All()) {
        if (dc->palette == object) {
            dc->palette = StockDefaultPalette();
        }
        if (dc->font == object) {
            dc->font = nullptr;
        }
    }
    delete object;
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, void* buffer)
{
    const CallEntry call("GetObjectA");
    if (call.Refused()) {
        return 0;
    }
    if (!HandleRegistry::Instance().IsGdiObject(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return object->Describe(size, buffer);
}
