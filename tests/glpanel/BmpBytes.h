// BMP files written byte by byte for the tests: a header of any of the kinds Windows reads, an
// optional colour table or masks, and the pixel data exactly as given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct BmpHeader {
    int headerSize = 40; // 12 (OS/2), 40, 108 (V4) or 124 (V5)
    int width = 0;
    int height = 0; // negative: rows from the top down
    int bitCount = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette = {}; // 0x00RRGGBB entries
    std::vector<std::uint32_t> masks = {};   // red, green, blue[, alpha] for bit fields
};

// The whole file: file header, info header, masks (after a 40-byte header) or colour table, pixels.
Bytes BmpFile(const BmpHeader& header, const Bytes& pixels);
void WriteFile(const std::string& path, const Bytes& bytes);
void PutLE(Bytes& out, std::uint32_t value, int bytes);
