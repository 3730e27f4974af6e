// A picture whose every pixel differs from its neighbours, drawn into an X window with the core
// protocol, for the tests that read a window back: a pixel read from the wrong place, row or
// channel shows. The window must be of a TrueColor visual of depth 24 (0xRRGGBB pixel values) or
// 16 (5-6-5 pixel values, the picture's channels kept to their high bits).
#pragma once

#include <cstdint>

struct _XDisplay;

// The colour of the picture at (x, y), as 0xRRGGBB.
std::uint32_t KnownPictureColour(int x, int y);
// The pixel value the window holds at (x, y) at the given depth (24 or 16).
std::uint32_t KnownPicturePixel(int x, int y, int depth);
// The colour read back from that pixel, as 0xRRGGBB: at depth 16 each channel widened to 8 bits by
// repeating its high bits (31 of 5 bits is 255).
std::uint32_t KnownPictureShown(int x, int y, int depth);
// Draws the picture over the whole window and waits until the server has drawn it. False when
// the window's visual is neither of the two.
bool DrawKnownPicture(_XDisplay* display, unsigned long window);
