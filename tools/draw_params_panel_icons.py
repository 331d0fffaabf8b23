#!/usr/bin/env python3
"""Draws the string-list buttons of the parameter panels into resources/Icons
(standard library only): add, remove, move up and move down, 16 x 16.

The pictures are shown as they are (no theme recolours them), so they are
drawn in a mid slate blue that reads on light and on dark backgrounds. Run
from anywhere; the files are rewritten.
"""
import os

from draw_script_editor_icons import OUT, png_bytes, polygon, render, segment, union

SLATE = (70, 110, 160)
STROKE = 0.16

ICONS = {
    "paramsPanelPlus.png": union(segment((0.2, 0.5), (0.8, 0.5), STROKE), segment((0.5, 0.2), (0.5, 0.8), STROKE)),
    "paramsPanelMinus.png": segment((0.2, 0.5), (0.8, 0.5), STROKE),
    "paramsPanelUp.png": polygon([(0.5, 0.2), (0.85, 0.72), (0.15, 0.72)]),
    "paramsPanelDown.png": polygon([(0.15, 0.28), (0.85, 0.28), (0.5, 0.8)]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in ICONS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(16, 16, render(16, [(shape, SLATE)])))


if __name__ == "__main__":
    main()
