#!/usr/bin/env python3
"""Draws the construction layers dialog's picture into resources/Images (standard library only).

A wall of three layers on its base line, as the dialog builds it: the base
line of length L at the bottom, the bands H3 (on the base line), H2 and H1
(on top) above it, with the dimension marks of L and of each thickness and
the angle alpha at the start of the base line. Letters come from a small
built-in 5 x 7 pixel font. Run from anywhere; the file is rewritten.
"""
import os

from draw_script_editor_icons import png_bytes

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Images", "tiw_cld_layout.png")
W, H = 320, 170

GLYPHS = {
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "a": ["00000", "00000", "01101", "10010", "10010", "10010", "01101"],
}

pixels = bytearray(W * H * 4)


def put(x, y, colour):
    if 0 <= x < W and 0 <= y < H:
        pixels[4 * (y * W + x):4 * (y * W + x) + 4] = bytes(colour)


def rect(x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            put(x, y, colour)


def hline(x0, x1, y, colour):
    rect(x0, y, x1 + 1, y + 1, colour)


def vline(x, y0, y1, colour):
    rect(x, y0, x + 1, y1 + 1, colour)


def text(s, x, y, colour, scale=2):
    for glyph in s:
        rows = GLYPHS[glyph]
        for gy, row in enumerate(rows):
            for gx, bit in enumerate(row):
                if bit == "1":
                    rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, colour)
        x += 6 * scale


LINE = (40, 40, 40, 255)
DIM = (30, 90, 200, 255)
BANDS = [(235, 200, 150, 255), (200, 200, 200, 255), (170, 210, 170, 255)]  # H1, H2, H3

rect(0, 0, W, H, (255, 255, 255, 255))
left, right, base = 60, 280, 130
tops = [40, 70, 105]  # tops of H1, H2, H3
bottoms = [70, 105, base]
for (top, bottom, fill) in zip(tops, bottoms, BANDS):
    rect(left, top, right, bottom, fill)
    hline(left, right, top, LINE)
    vline(left, top, bottom, LINE)
    vline(right, top, bottom, LINE)
hline(left, right, base, LINE)
hline(left, right, base + 1, LINE)

# L under the base line.
hline(left, right, base + 15, DIM)
for x in (left, right):
    vline(x, base + 10, base + 20, DIM)
text("L", (left + right) // 2 - 5, base + 20, DIM)

# The thicknesses at the right.
for name, top, bottom in zip(("H1", "H2", "H3"), tops, bottoms):
    vline(right + 10, top, bottom, DIM)
    hline(right + 6, right + 14, top, DIM)
    hline(right + 6, right + 14, bottom, DIM)
    text(name, right + 14, (top + bottom) // 2 - 7, DIM, 1)

# The angle at the start of the base line.
for i in range(30):
    put(left - 40 + i, base - i // 3, DIM)
hline(left - 45, left, base, DIM)
text("a", left - 30, base - 30, DIM)

with open(OUT, "wb") as f:
    f.write(png_bytes(W, H, pixels))
