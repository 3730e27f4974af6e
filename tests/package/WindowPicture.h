// What a top-level window shows on the test X server, read from the screen as a user would see
// it, and a watch that reads it again and again until a checker accepts it or time runs out; or a
// picture of it taken by someone else, read from a file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

struct Rgb {
    int r, g, b;
};

struct WindowPicture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels; // rows from the top

    const Rgb& At(int column, int row) const
    {
        return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(column)];
    }
};

// A picture file of another program's, a binary PPM (P6, 8 bits a channel) as ImageMagick writes
// one; false when it is not one.
bool ReadPictureFile(const std::string& path, WindowPicture& picture);

// The top-level window with the given title (WM_NAME or _NET_WM_NAME), or 0.
unsigned long FindWindowByTitle(_XDisplay* display, const std::string& title);

// The part of the screen the window covers; false while the window is not shown.
bool CaptureWindow(_XDisplay* display, unsigned long window, WindowPicture& picture);

enum class WatchResult { NoWindow, NotAccepted, Accepted };

// Looks at the window with the given title every 200 ms until `accepts` takes its picture or the
// seconds have passed.
WatchResult WatchWindow(_XDisplay* display, const std::string& title, int seconds,
                        const std::function<bool(const WindowPicture&)>& accepts);
