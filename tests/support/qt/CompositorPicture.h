// What a Wayland compositor shows, taken by weston's screenshooter (weston started with --debug):
// a client cannot read the screen itself.
#pragma once

#include <vector>

// Whether the screen comes to show at least `pixels` of the colour `rgb` (each channel within 2)
// within 3 s, the toolkit's events processed meanwhile (a new window fades in on weston's desktop).
bool CompositorComesToShow(const std::vector<int>& rgb, int pixels);
