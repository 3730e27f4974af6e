// The picture a frame left in the back buffer, for checking that two sides of a comparison drew
// the same thing.
#pragma once

#include <vector>

// The frame just drawn, before its swap, as RGB rows of the viewport (resolved from its samples
// when the buffer is multisampled).
std::vector<unsigned char> ReadBackBuffer();

// The share of pixels that differ by more than a few levels in any channel; 1 for pictures of
// different sizes.
double DifferingShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
