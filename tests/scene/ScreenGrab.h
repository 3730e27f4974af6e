// A rectangle of the X screen as the user sees it, as `import -window root` takes it.
#pragma once

#include <vector>

struct ScreenGrab {
    int left = 0, top = 0; // screen position of the first pixel
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // rows from the top, three bytes a pixel
};

struct _XDisplay;

// The part of the rectangle that lies on the screen (X refuses to read past its edge), through the
// application's own X connection, once the server has drawn what was sent on `drawnOn`.
ScreenGrab GrabScreen(_XDisplay* drawnOn, int left, int top, int width, int height);
