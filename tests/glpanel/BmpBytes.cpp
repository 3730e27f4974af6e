/*
 * Builds BMP files in memory for the loader tests. PutLE writes little-endian fields, and BmpFile
 * lays out the file header, an info header of the requested size, then masks or a colour table,
 * then the pixels. WriteFile saves the result. Header fields are copied from BmpHeader unchecked,
 * so tests can build invalid files as easily as valid ones.
 */
#include "BmpBytes.h"

#include <fstream>

// Writes the low bytes of value, least significant first; for example, 0x1234 with 2 bytes gives
// 34 12. Bytes beyond the count are dropped, so a negative height written in 2 bytes keeps the low
// half of its two's complement.
void PutLE(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

Bytes BmpFile(const BmpHeader& h, const Bytes& pixels)
{
    Bytes info;
    // A 12-byte OS/2 header has 16-bit width and height and no compression or size fields; its
    // palette entries are 3 bytes instead of 4.
    const bool core = h.headerSize == 12;
    PutLE(info, static_cast<std::uint32_t>(h.headerSize), 4);
    if (core) {
        PutLE(info, static_cast<std::uint32_t>(h.width), 2);
        PutLE(info, static_cast<std::uint32_t>(h.height), 2);
        PutLE(info, 1, 2);
        PutLE(info, static_cast<std::uint32_t>(h.bitCount), 2);
    } else {
        PutLE(info, static_cast<std::uint32_t>(h.width), 4);
        PutLE(info, static_cast<std::uint32_t>(h.height), 4);
        PutLE(info, 1, 2);
        PutLE(info, static_cast<std::uint32_t>(h.bitCount), 2);
        PutLE(info, h.compression, 4);
        PutLE(info, static_cast<std::uint32_t>(pixels.size()), 4);
        PutLE(info, 2835, 4);
        PutLE(info, 2835, 4);
        // Colours used is set to the palette length, so a 256-entry table records 256 and no table
        // records 0.
        PutLE(info, static_cast<std::uint32_t>(h.palette.size()), 4);
        PutLE(info, 0, 4);
        if (h.headerSize > 40) {
            for (std::size_t i = 0; i < 4; ++i) { // masks live inside V4 and V5 headers
                PutLE(info, i < h.masks.size() ? h.masks[i] : 0, 4);
            }
            PutLE(info, 0x73524742, 4); // 'sRGB'
            // V4 and V5 headers are zero-filled after the masks and the colour-space tag, up to
            // their full 108 or 124 bytes.
            info.resize(static_cast<std::size_t>(h.headerSize), 0);
        }
    }
    Bytes table;
    // Only a 40-byte header gets its masks after it, where a table would go; longer headers carry
    // them inside.
    if (h.headerSize == 40) {
        for (std::uint32_t mask : h.masks) {
            PutLE(table, mask, 4);
        }
    }
    for (std::uint32_t colour : h.palette) {
        PutLE(table, colour, core ? 3 : 4);
    }
    Bytes file;
    // The pixel offset; for a 40-byte header with no table it is 54.
    const auto offset = static_cast<std::uint32_t>(14 + info.size() + table.size());
    file.push_back('B');
    file.push_back('M');
    PutLE(file, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    PutLE(file, 0, 4);
    PutLE(file, offset, 4);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
