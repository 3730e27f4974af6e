// A picture whose every pixel differs from its neighbours, drawn into an X window with the core
// protocol, for the tests that read a window back: a pixel read from the wrong place, row or
// channel shows. The window must be of a 24-bit TrueColor visual (0xRRGGBB pixel values).
#pragma once

#include <cstdint>

struct _XDisplay;

// The colour of the picture at (x, y), as 0xRRGGBB.
std::uint32_t KnownPictureColour(int x, int y);
// Draws the picture over the whole window and waits until the server has drawn it. False when
// the window's visual is not 24-bit TrueColor.
bool DrawKnownPicture(_XDisplay* display, unsigned long window);
