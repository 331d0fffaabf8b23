#!/usr/bin/env python3
"""Draws the combo box's arrow into resources/Icons (standard library only).

The arrow is a black silhouette on transparency: the combo box repaints it in
its foreground colour, so only its shape and alpha matter. ComboBoxArrow.png is
the picture the control loads; ComboBoxArrow_16x16.png is the same picture under
its sized source name and ComboBoxArrow_32x32.png the one drawn for a content
scale of 2. Run from anywhere; the files are rewritten.
"""
import os

from draw_script_editor_icons import OUT, png_bytes, polygon, render

BLACK = (0, 0, 0)
ARROW = [(polygon([(0.2, 0.34), (0.8, 0.34), (0.5, 0.7)]), BLACK)]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size in (("ComboBoxArrow.png", 16), ("ComboBoxArrow_16x16.png", 16), ("ComboBoxArrow_32x32.png", 32)):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(size, size, render(size, ARROW)))


if __name__ == "__main__":
    main()
