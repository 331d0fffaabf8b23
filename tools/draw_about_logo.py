#!/usr/bin/env python3
"""Draws the About box's logo into resources/Icons (standard library only).

A section through a wall in the colours of a temperature field, warm on the
left and cold on the right, with a white "V" over it. Run from anywhere; the
file is rewritten.
"""
import os

from draw_script_editor_icons import OUT, png_bytes, polygon, render

SIZE = 96
BANDS = [(211, 47, 47), (245, 124, 0), (251, 192, 45), (104, 159, 56), (2, 136, 209), (40, 53, 147)]
WHITE = (255, 255, 255)


def band(i):
    left = 0.08 + i * 0.84 / len(BANDS)
    right = left + 0.84 / len(BANDS) + 0.002
    return polygon([(left, 0.08), (right, 0.08), (right, 0.92), (left, 0.92)])


def main():
    layers = [(band(i), colour) for i, colour in enumerate(BANDS)]
    layers.append((polygon([(0.22, 0.22), (0.36, 0.22), (0.5, 0.64), (0.64, 0.22), (0.78, 0.22),
                            (0.57, 0.80), (0.43, 0.80)]), WHITE))
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "VeltrinAboutLogo.png"), "wb") as f:
        f.write(png_bytes(SIZE, SIZE, render(SIZE, layers)))


if __name__ == "__main__":
    main()
