// Stands in for the class library's colour values: RGB as 0x00BBGGRR, system colours as
// negative-looking values with the high byte 0xFF, as form files write them.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <cstdint>

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);

// The RGB value of a colour, system colours resolved to the usual light theme.
OPENGLPANEL_API std::uint32_t ColorToRGB(TColor color);
