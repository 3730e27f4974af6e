#!/usr/bin/env python3
"""Writes the texture reader's seed corpus: one valid texture file and the near misses around it."""
import os
import struct
import sys

SIDE = 256
OFFSET = 54


def header(width=SIDE, height=SIDE, bits=24, compression=0, offset=OFFSET, info_size=40, magic=b"BM",
           pixel_bytes=SIDE * SIDE * 3):
    file_header = magic + struct.pack("<IHHI", offset + pixel_bytes, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, compression, pixel_bytes, 3937, 3937,
                       0, 0)
    return file_header + info + bytes(max(0, offset - OFFSET))


def gradient_pixels():
    rows = []
    for y in range(SIDE):
        rows.append(bytes(b for x in range(SIDE) for b in (x, y, (x ^ y) & 0xFF)))
    return b"".join(rows)


def two_by_two():
    # Rows of 6 bytes padded to 8, as a BMP writer would store them.
    pixels = bytes([255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0])
    return header(2, 2, pixel_bytes=len(pixels)) + pixels


def main(target):
    os.makedirs(target, exist_ok=True)
    valid = header() + gradient_pixels()
    seeds = {
        "valid-256x256-24bit.bmp": valid,
        "truncated-last-byte.bmp": valid[:-1],
        "truncated-header-only.bmp": valid[:OFFSET],
        "truncated-in-header.bmp": valid[:30],
        "empty.bmp": b"",
        "magic-only.bmp": b"BM",
        "two-by-two.bmp": two_by_two(),
        "huge-dimensions.bmp": header(0x7FFFFFFF, 0x7FFFFFFF),
        "negative-width.bmp": header(-SIDE, SIDE),
        "negative-height-top-down.bmp": header(SIDE, -SIDE),
        "32bit-header.bmp": header(bits=32, pixel_bytes=SIDE * SIDE * 4),
        "rle8-header.bmp": header(bits=8, compression=1),
        "v5-header.bmp": header(info_size=124, offset=138),
    }
    for name, data in seeds.items():
        with open(os.path.join(target, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "fuzz_texture_file"))
