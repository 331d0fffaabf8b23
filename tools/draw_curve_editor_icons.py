#!/usr/bin/env python3
"""Draws the curve key editor's tool pictures into resources/Icons (standard library only).

Dark silhouettes on transparency, as every tool glyph of the program: the
theme repaints them in the scheme's colours. Each picture is written twice at
24 x 24: as the file the editor reads ("tiw_spe_<name>.png") and as the
theme's source ("tiw_spe_<name>_24x24.png"). Run from anywhere; the files are
rewritten.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_script_editor_icons import OUT, arc, png_bytes, polygon, render, segment, union  # noqa: E402
from draw_main_window_icons import arrow, box, disc, minus, polyline, rect_outline, ring  # noqa: E402

INK = (60, 60, 60)
SIZE = 24

curve = polyline([(0.08, 0.8), (0.3, 0.35), (0.55, 0.6), (0.92, 0.2)], 0.08)
key = disc(0.55, 0.6, 0.12)
plus = union(segment((0.72, 0.58), (0.72, 0.94), 0.1), segment((0.54, 0.76), (0.9, 0.76), 0.1))
cross = union(segment((0.58, 0.62), (0.88, 0.92), 0.1), segment((0.88, 0.62), (0.58, 0.92), 0.1))
lens = union(ring(0.4, 0.4, 0.26, 0.09), segment((0.6, 0.6), (0.9, 0.9), 0.13))
folder = union(polygon([(0.08, 0.3), (0.4, 0.3), (0.48, 0.4), (0.92, 0.4), (0.92, 0.85), (0.08, 0.85)]))
disk = minus(box(0.12, 0.12, 0.88, 0.88), box(0.3, 0.14, 0.7, 0.4))
padlock = union(minus(box(0.5, 0.55, 0.92, 0.92), disc(0.71, 0.73, 0.06)), ring(0.71, 0.52, 0.14, 0.07))

TOOLS = {
    "LoadCurve": union(folder, arrow((0.5, 0.75), (0.5, 0.08), 0.08, 0.18)),
    "SaveCurve": disk,
    "Undo": union(arc((0.5, 0.55), 0.3, 0.09, 200, 20), arrow((0.35, 0.3), (0.15, 0.5), 0.08, 0.2)),
    "Redo": union(arc((0.5, 0.55), 0.3, 0.09, 160, 340), arrow((0.65, 0.3), (0.85, 0.5), 0.08, 0.2)),
    "AddKey": union(polyline([(0.08, 0.8), (0.3, 0.3), (0.5, 0.5)], 0.08), disc(0.3, 0.3, 0.11), plus),
    "DeleteKey": union(polyline([(0.08, 0.8), (0.3, 0.3), (0.5, 0.5)], 0.08), disc(0.3, 0.3, 0.11), cross),
    "Move": union(*[arrow((0.5, 0.5), end, 0.08, 0.2) for end in ((0.5, 0.04), (0.5, 0.96), (0.04, 0.5),
                                                                  (0.96, 0.5))]),
    "MoveTangent": union(segment((0.1, 0.75), (0.9, 0.25), 0.07), disc(0.5, 0.5, 0.12), disc(0.1, 0.75, 0.09),
                         disc(0.9, 0.25, 0.09)),
    "DeleteAllKeys": union(curve, disc(0.3, 0.35, 0.1), disc(0.55, 0.6, 0.1), cross),
    "ZoomIn": union(lens, segment((0.26, 0.4), (0.54, 0.4), 0.08), segment((0.4, 0.26), (0.4, 0.54), 0.08)),
    "ZoomOut": union(lens, segment((0.26, 0.4), (0.54, 0.4), 0.08)),
    "ZoomExtent": union(rect_outline(0.1, 0.1, 0.9, 0.9, 0.07), curve),
    "LockZoomX": union(arrow((0.3, 0.3), (0.04, 0.3), 0.07, 0.16), arrow((0.3, 0.3), (0.56, 0.3), 0.07, 0.16),
                       padlock),
    "LockZoomY": union(arrow((0.3, 0.3), (0.3, 0.04), 0.07, 0.16), arrow((0.3, 0.3), (0.3, 0.56), 0.07, 0.16),
                       padlock),
    "Weighted": union(curve, key, segment((0.3, 0.75), (0.8, 0.45), 0.06), disc(0.3, 0.75, 0.08),
                      disc(0.8, 0.45, 0.08)),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in TOOLS.items():
        data = png_bytes(SIZE, SIZE, render(SIZE, [(shape, INK)]))
        for file in ("tiw_spe_%s.png" % name, "tiw_spe_%s_24x24.png" % name):
            with open(os.path.join(OUT, file), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
