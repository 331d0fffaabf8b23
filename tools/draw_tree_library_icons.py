#!/usr/bin/env python3
"""Draws the tree library's pictures into resources/Icons (standard library only).

The folder and item icons are black silhouettes on transparency: with a
graphic layout the folder icon is repainted in the layout's foreground colour,
so only shape and alpha matter. The 16x16 files serve ordinary displays, the
32x32 files displays of 151 pixels per inch and more.

The panel's nine buttons (24 x 24) are dark silhouettes too, written twice:
as the picture the panel reads ("torviTreeLibrary<Name>.png") and as the
graphic layout's source ("tiw_ftl_<name>_24x24.png"), from which it rebuilds
the button in the scheme's colours. Run from anywhere; the files are rewritten.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_script_editor_icons import OUT, png_bytes, polygon, render, segment, union  # noqa: E402
from draw_main_window_icons import arrow, box, minus, rect_outline  # noqa: E402

BLACK = (0, 0, 0)
INK = (60, 60, 60)
FOLDER = [(polygon([(0.08, 0.22), (0.4, 0.22), (0.48, 0.32), (0.92, 0.32), (0.92, 0.82), (0.08, 0.82)]), BLACK)]
ITEM = [(polygon([(0.22, 0.1), (0.62, 0.1), (0.8, 0.28), (0.8, 0.9), (0.22, 0.9)]), BLACK)]

folder = polygon([(0.06, 0.3), (0.36, 0.3), (0.44, 0.4), (0.94, 0.4), (0.94, 0.9), (0.06, 0.9)])
sheet = polygon([(0.2, 0.06), (0.56, 0.06), (0.74, 0.24), (0.74, 0.94), (0.2, 0.94)])
plus = union(segment((0.72, 0.04), (0.72, 0.4), 0.1), segment((0.54, 0.22), (0.9, 0.22), 0.1))
tray = union(segment((0.08, 0.9), (0.92, 0.9), 0.1), segment((0.08, 0.62), (0.08, 0.9), 0.1),
             segment((0.92, 0.62), (0.92, 0.9), 0.1))

BUTTONS = [
    ("SendToScene", "send_to_scene", union(rect_outline(0.06, 0.5, 0.56, 0.94), arrow((0.3, 0.5), (0.9, 0.08), 0.1, 0.34))),
    ("Add", "add", union(minus(sheet, box(0.5, 0.0, 1.0, 0.46)), plus)),
    ("Update", "update", union(minus(sheet, box(0.3, 0.4, 0.64, 0.8)),
                               arrow((0.47, 0.78), (0.47, 0.32), 0.1, 0.26))),
    ("AddSubtree", "addSubtree", union(minus(folder, box(0.5, 0.3, 1.0, 0.56)), plus)),
    ("AddAllSubtree", "addAllSubtree", union(minus(folder, box(0.5, 0.3, 1.0, 0.56)), plus,
                                             segment((0.16, 0.62), (0.44, 0.62), 0.08),
                                             segment((0.16, 0.76), (0.44, 0.76), 0.08))),
    ("Remove", "remove", union(segment((0.2, 0.2), (0.8, 0.8), 0.14), segment((0.8, 0.2), (0.2, 0.8), 0.14))),
    ("Import", "import", union(tray, arrow((0.5, 0.04), (0.5, 0.76), 0.12, 0.36))),
    ("Export", "export", union(tray, arrow((0.5, 0.76), (0.5, 0.04), 0.12, 0.36))),
    ("AlphaSort", "alphaSort", union(segment((0.1, 0.2), (0.6, 0.2), 0.1), segment((0.1, 0.45), (0.45, 0.45), 0.1),
                                     segment((0.1, 0.7), (0.3, 0.7), 0.1), arrow((0.78, 0.08), (0.78, 0.94), 0.1, 0.3))),
]


def write(name, size, layers):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png_bytes(size, size, render(size, layers)))


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind, layers in (("subtree", FOLDER), ("item", ITEM)):
        for size in (16, 32):
            write("tiw_ftl_%s_%dx%d.png" % (kind, size, size), size, layers)
    for image, source, shape in BUTTONS:
        write("torviTreeLibrary%s.png" % image, 24, [(shape, INK)])
        write("tiw_ftl_%s_24x24.png" % source, 24, [(shape, INK)])


if __name__ == "__main__":
    main()
