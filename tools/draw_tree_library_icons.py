#!/usr/bin/env python3
"""Draws the tree library's folder and item icons into resources/Icons
(standard library only).

Both are black silhouettes on transparency: with a graphic layout the folder
icon is repainted in the layout's foreground colour, so only shape and alpha
matter. The 16x16 files serve ordinary displays, the 32x32 files displays of
151 pixels per inch and more. Run from anywhere; the files are rewritten.
"""
import os

from draw_script_editor_icons import OUT, png_bytes, polygon, render

BLACK = (0, 0, 0)
FOLDER = [(polygon([(0.08, 0.22), (0.4, 0.22), (0.48, 0.32), (0.92, 0.32), (0.92, 0.82), (0.08, 0.82)]), BLACK)]
ITEM = [(polygon([(0.22, 0.1), (0.62, 0.1), (0.8, 0.28), (0.8, 0.9), (0.22, 0.9)]), BLACK)]


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind, layers in (("subtree", FOLDER), ("item", ITEM)):
        for size in (16, 32):
            name = "tiw_ftl_%s_%dx%d.png" % (kind, size, size)
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(png_bytes(size, size, render(size, layers)))


if __name__ == "__main__":
    main()
