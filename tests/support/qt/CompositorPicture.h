// What a Wayland compositor shows, taken by weston's screenshooter (weston started with --debug):
// a client cannot read the screen itself.
#pragma once

#include <vector>

// How many pixels of the screen have the colour `rgb` (each channel within 2); -1 when no
// screenshot could be taken.
int CompositorPixelsOfColour(const std::vector<int>& rgb);
// Whether the screen comes to show at least `pixels` of that colour within 3 s, the toolkit's
// events processed meanwhile (a new window fades in on weston's desktop).
bool CompositorComesToShow(const std::vector<int>& rgb, int pixels);
