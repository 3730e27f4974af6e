/*
 * Reads the current context's back buffer as tightly packed RGB bytes, and scores how many pixels
 * two such reads disagree on.
 */
#include "bench/BackBufferPicture.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstdlib>

std::vector<unsigned char> ReadBackBuffer()
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(viewport[2]) * viewport[3] * 3);
    // Rows of width × 3 bytes need not be a multiple of four, so alignment 1 keeps them packed to
    // fit the buffer sized above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

double DifferingShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size() || a.empty()) {
        return 1;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            // Bytes promote to int, so the difference is signed; a pixel counts once, e.g. 6 bytes
            // with one red off by 10 give 1/2.
            if (std::abs(a[i + c] - b[i + c]) > 4) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.size() / 3);
}
