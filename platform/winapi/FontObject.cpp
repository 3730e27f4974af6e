// Stands in for GDI's logical fonts: CreateFontIndirectA and the font's description for
// GetObjectA. No face is opened here; the glyph builders find it when they need it.
#include "platform/winapi/FontObject.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/FontCalls.h"
#include "platform/winapi/LastError.h"

#include <cstring>

using namespace openglpanel::winapi;

namespace openglpanel::winapi {

int FontObject::Describe(int size, void* buffer) const
{
    if (buffer == nullptr)
        return static_cast<int>(sizeof(LOGFONTA));
    if (size < static_cast<int>(sizeof(LOGFONTA)))
        return 0;
    std::memcpy(buffer, &logFont, sizeof(LOGFONTA));
    return static_cast<int>(sizeof(LOGFONTA));
}

LOGFONTA SelectedLogFont(const DeviceContext& dc)
{
    if (const auto* font = dynamic_cast<const FontObject*>(dc.font))
        return font->logFont;
    LOGFONTA fallback{}; // empty face name and height 0: the default sans face, default size
    fallback.lfWeight = FW_NORMAL;
    fallback.lfCharSet = DEFAULT_CHARSET;
    return fallback;
}

} // namespace openglpanel::winapi

HFONT CreateFontIndirectA(const LOGFONTA* logFont)
{
    const CallEntry call("CreateFontIndirectA");
    if (call.Refused())
        return nullptr;
    if (logFont == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return new FontObject(*logFont); // a live GDI handle from here until DeleteObject
}
