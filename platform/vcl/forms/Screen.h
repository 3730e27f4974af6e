// Stands in for the class library's Screen object. Of the display it implements only the pixels
// per inch: 96 at the toolkit's scale of 1, more on a high-DPI screen, which is how a program
// sizes what it places in code: size × PixelsPerInch / 96.
#pragma once

#include "platform/wintypes/Export.h"

class OPENGLPANEL_API TScreen {
public:
    int PixelsPerInch() const;
};

extern OPENGLPANEL_API TScreen* Screen;
