#!/usr/bin/env python3
"""Writes res/banner.bmp, the module's 318 x 56 24-bit banner: wavy wood-like bands over a
dark-to-light ramp. Run by hand when the picture should change; the build uses the committed file."""
import math, pathlib, struct

W, H = 318, 56
row = (W * 3 + 3) & ~3
pixels = bytearray()
for y in reversed(range(H)):  # bottom-up rows
    line = bytearray()
    for x in range(W):
        u, v = x / (W - 1), y / (H - 1)
        ring = 0.5 + 0.5 * math.sin(40.0 * u + 3.0 * math.sin(7.0 * v + 5.0 * u))
        base = 0.25 + 0.6 * u
        r = min(255, int(255 * (base * 0.9 + 0.25 * ring)))
        g = min(255, int(255 * (base * 0.6 + 0.15 * ring)))
        b = min(255, int(255 * (base * 0.3 + 0.05 * ring)))
        line += bytes((b, g, r))
    pixels += line + bytes(row - len(line))
header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
out = pathlib.Path(__file__).resolve().parent.parent / 'res' / 'banner.bmp'
out.write_bytes(header + info + pixels)
