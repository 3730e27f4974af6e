#!/usr/bin/env python3
"""Writes LoadBMPTexture's seed corpus: small valid files of every kind the reader knows, and broken ones."""
import os
import struct
import sys


def bmp(width, height, bits, pixels, compression=0, palette=(), masks=(), info_size=40):
    if info_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
        table = b"".join(struct.pack("<I", c)[:3] for c in palette)
    else:
        info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                           len(palette), 0)
        table = b""
        if info_size > 40:
            info += struct.pack("<4I", *(list(masks) + [0] * (4 - len(masks)))) + b"BGRs"
            info += bytes(info_size - len(info))
        else:
            table += b"".join(struct.pack("<I", m) for m in masks)
        table += b"".join(struct.pack("<I", c) for c in palette)
    offset = 14 + len(info) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table + pixels


SIX = [0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080]
ROWS24 = bytes([255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0])
WORDS565 = bytes([0xFF, 0xFF, 0, 0, 0x10, 0x84, 0, 0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0, 0, 0])

SEEDS = {
    "valid-24": bmp(3, 2, 24, ROWS24),
    "valid-24-top-down": bmp(3, -2, 24, ROWS24),
    "valid-32": bmp(3, 2, 32, bytes(range(24))),
    "valid-8": bmp(3, 2, 8, bytes([3, 4, 5, 0, 0, 1, 2, 0]), palette=SIX),
    "valid-4": bmp(3, 2, 4, bytes([0x34, 0x50, 0, 0, 0x01, 0x20, 0, 0]), palette=SIX),
    "valid-1": bmp(3, 2, 1, bytes([0x20, 0, 0, 0, 0xA0, 0, 0, 0]), palette=[0x0000FF, 0xFFFF00]),
    "valid-rle8": bmp(3, 2, 8, bytes([0, 3, 3, 4, 5, 0, 0, 0, 1, 0, 1, 1, 1, 2, 0, 0, 0, 1]), 1, SIX),
    "valid-rle8-delta": bmp(4, 4, 8, bytes([2, 1, 0, 2, 1, 1, 2, 3, 0, 0, 0, 1]), 1, SIX),
    "valid-rle4": bmp(3, 2, 4, bytes([0, 3, 0x34, 0x50, 0, 0, 2, 0x01, 1, 0x20, 0, 0, 0, 1]), 2, SIX),
    "valid-555": bmp(3, 2, 16, bytes([0xFF, 0x7F, 0, 0, 0x10, 0x42, 0, 0, 0, 0x7C, 0xE0, 3, 0x1F, 0, 0, 0])),
    "valid-565": bmp(3, 2, 16, WORDS565, 3, masks=[0xF800, 0x07E0, 0x001F]),
    "valid-os2": bmp(3, 2, 8, bytes([3, 4, 5, 0, 0, 1, 2, 0]), palette=SIX + [0] * 250, info_size=12),
    "valid-v4-565": bmp(3, 2, 16, WORDS565, 3, masks=[0xF800, 0x07E0, 0x001F], info_size=108),
    "valid-v5-alpha": bmp(3, 2, 32, bytes(range(24)), 3, masks=[0xFF0000, 0xFF00, 0xFF, 0xFF000000], info_size=124),
    "broken-empty": b"",
    "broken-text": b"This is not a picture.\n",
    "broken-cut-header": bmp(3, 2, 24, ROWS24)[:30],
    "broken-cut-pixels": bmp(3, 2, 24, ROWS24)[:-7],
    "broken-huge": bmp(60000, 60000, 24, ROWS24),
    "broken-negative-width": bmp(-3, 2, 24, ROWS24),
    "broken-depth-7": bmp(3, 2, 7, ROWS24),
    "broken-compression-9": bmp(3, 2, 24, ROWS24, 9),
    "broken-palette-past-end": bmp(3, 2, 8, bytes([3, 4, 5, 0, 0, 1, 2, 0]), palette=SIX)[:40],
    "broken-index-past-palette": bmp(3, 2, 8, bytes([200, 201, 202, 0, 250, 251, 252, 0]), palette=SIX),
    "broken-rle8-run-past-row": bmp(3, 2, 8, bytes([200, 1, 0, 0, 0, 1]), 1, SIX),
    "broken-rle8-delta-past-end": bmp(3, 2, 8, bytes([0, 2, 100, 100, 1, 1, 0, 1]), 1, SIX),
    "broken-rle4-absolute-past-end": bmp(3, 2, 4, bytes([0, 200, 0x12]), 2, SIX),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "fuzz_bmp_texture")
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name + ".bmp"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
