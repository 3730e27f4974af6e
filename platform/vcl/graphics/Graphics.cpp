/*
 * Turns a colour into plain RGB: ordinary colours keep their low 24 bits, and system colours get
 * fixed light-theme values.
 */
#include "platform/vcl/graphics/Graphics.h"

std::uint32_t ColorToRGB(TColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    // Only a high byte of exactly 0xFF marks a system colour; 0x01123456, for example, yields
    // 0x123456.
    if ((value & 0xFF000000u) != 0xFF000000u) {
        return value & 0x00FFFFFFu;
    }
    switch (value & 0xFFu) {
    case 0x05: // window background
        return 0xFFFFFF;
    case 0x08: // window text
        return 0x000000;
    case 0x0F: // button face
        return 0xF0F0F0;
    default:
        return 0x808080;
    }
}
