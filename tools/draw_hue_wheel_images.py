#!/usr/bin/env python3
"""Draws the colour picker's two hue wheels into resources/Images (standard library only).

Each W x W picture shows, between 0.76 R and R from its centre (R = W / 2), at
the screen angle theta measured clockwise from the positive x axis (y grows
down), the hue theta in degrees at full saturation and value; elsewhere it is
transparent. The hue is taken at the pixel centre, the alpha is the part of
4 x 4 samples inside the ring. The picker draws the same wheel in memory when
a file is missing. Run from anywhere; the files are rewritten.
"""
import math
import os

from draw_script_editor_icons import png_bytes

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Images")
SAMPLES = 4


def hsv_to_rgb(h):
    """Full saturation and value; h in degrees, 360 counts as 0."""
    sector = 0.0 if h >= 360 else h / 60
    i = int(sector)
    f = sector - i
    q, t = 1 - f, f
    return [(1, t, 0), (q, 1, 0), (0, 1, t), (0, q, 1), (t, 0, 1), (1, 0, q)][min(i, 5)]


def channel(c):
    x = c * 255
    n = math.floor(x)
    return n + 1 if x - n >= 0.5 else n


def wheel(size):
    outer = size / 2
    inner = 0.76 * outer
    rgba = bytearray()
    for y in range(size):
        for x in range(size):
            dx = x + 0.5 - size / 2
            dy = y + 0.5 - size / 2
            hue = math.degrees(math.atan2(dy, dx)) % 360
            inside = 0
            for a in range(SAMPLES):
                for b in range(SAMPLES):
                    sx = dx - 0.5 + (a + 0.5) / SAMPLES
                    sy = dy - 0.5 + (b + 0.5) / SAMPLES
                    if inner <= math.hypot(sx, sy) <= outer:
                        inside += 1
            alpha = (255 * inside * 2 + SAMPLES * SAMPLES) // (2 * SAMPLES * SAMPLES)
            rgba += bytes([channel(c) for c in hsv_to_rgb(hue)] + [alpha])
    return rgba


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in (150, 300):
        path = os.path.join(OUT, "TorviColorPanelHueWheel_%dx%d.png" % (size, size))
        with open(path, "wb") as out:
            out.write(png_bytes(size, size, wheel(size)))


if __name__ == "__main__":
    main()
