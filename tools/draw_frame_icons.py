#!/usr/bin/env python3
"""Draws the pictures of the 3D structure tab, the views and label tool windows,
the report editor and the bridge generator into resources/Icons (standard
library only).

The small pictures (16 x 16) are tools of tool bars and, like the main
window's tool pictures, dark silhouettes on transparency: the tool bars repaint
every pixel of a tool. The large pictures (24 x 24: the 3D structure tab's and
the bridge generator's buttons) and the views window's play and pause buttons
(96 x 16 strips with the glyph in the middle) are button glyphs in the themes'
key colour, which each scheme shows in its glyph colour. Run from anywhere; the
files are rewritten.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_script_editor_icons import (OUT, arc, dib_bytes, ico_bytes, mirrored, png_bytes, polygon, render,  # noqa: E402
                                      segment, union)
from draw_main_window_icons import (INK, KEY, TOOLS as MAIN_TOOLS, W, arrow, box, camera, cube, disc,  # noqa: E402
                                    glyph_png, minus, polyline, rect_outline, ring)

S = 0.14  # stroke width of the small pictures

plus = union(segment((0.5, 0.15), (0.5, 0.85), S), segment((0.15, 0.5), (0.85, 0.5), S))
minus_bar = segment((0.15, 0.5), (0.85, 0.5), S)
up = union(segment((0.5, 0.35), (0.5, 0.88), S), polygon([(0.18, 0.45), (0.82, 0.45), (0.5, 0.1)]))
down = union(segment((0.5, 0.12), (0.5, 0.65), S), polygon([(0.18, 0.55), (0.82, 0.55), (0.5, 0.9)]))
undo = union(arc((0.52, 0.58), 0.26, S, 300, 150), polygon([(0.06, 0.4), (0.44, 0.34), (0.2, 0.7)]))
tag = minus(polygon([(0.05, 0.5), (0.32, 0.18), (0.95, 0.18), (0.95, 0.82), (0.32, 0.82)]), disc(0.32, 0.5, 0.1))
label = polygon([(0.1, 0.5), (0.3, 0.3), (0.75, 0.3), (0.75, 0.7), (0.3, 0.7)])
folder = union(polyline([(0.1, 0.82), (0.1, 0.2), (0.38, 0.2), (0.46, 0.3), (0.82, 0.3), (0.82, 0.44)], S),
               polygon([(0.1, 0.85), (0.25, 0.44), (0.95, 0.44), (0.8, 0.85)]))
floppy = union(polyline([(0.12, 0.12), (0.72, 0.12), (0.88, 0.28), (0.88, 0.88), (0.12, 0.88), (0.12, 0.12)], S),
               box(0.3, 0.12, 0.64, 0.36), minus(box(0.26, 0.54, 0.74, 0.88), box(0.36, 0.64, 0.64, 0.8)))


def lines(rows, width=0.1):
    """Horizontal strokes: [(y, x0, x1)]."""
    return union(*[segment((x0, y), (x1, y), width) for y, x0, x1 in rows])


def double_arrow(a, b, width=W, head=0.2):
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    return union(arrow(mid, a, width, head), arrow(mid, b, width, head))


SMALL = {
    "VeltrinPlus_16x16.png": plus,
    "VeltrinMinus_16x16.png": minus_bar,
    "VeltrinThreeMinus_16x16.png": lines([(0.22, 0.15, 0.85), (0.5, 0.15, 0.85), (0.78, 0.15, 0.85)], S),
    "VeltrinUpdate_16x16.png": union(arc((0.5, 0.5), 0.32, S, 100, 20), polygon([(0.62, 0.5), (0.98, 0.5), (0.8, 0.75)])),
    "VeltrinUp_16x16.png": up,
    "VeltrinDown_16x16.png": down,
    "VeltrinScreenshot_16x16.png": camera,
    "VeltrinLibrary_16x16.png": union(box(0.1, 0.15, 0.28, 0.88), box(0.36, 0.15, 0.54, 0.88),
                                      polygon([(0.62, 0.2), (0.78, 0.15), (0.95, 0.84), (0.79, 0.88)])),
    "VeltrinLabelScreen_16x16.png": union(rect_outline(0.05, 0.08, 0.95, 0.92, 0.1), label),
    "VeltrinLabelWorld_16x16.png": union(ring(0.5, 0.5, 0.38, 0.1), segment((0.12, 0.5), (0.88, 0.5), 0.08),
                                         arc((0.5, 0.5 + 0.55), 0.7, 0.08, 60, 120),
                                         segment((0.5, 0.12), (0.5, 0.88), 0.08)),
    "VeltrinLabelDirected_16x16.png": union(polygon([(0.35, 0.1), (0.95, 0.1), (0.95, 0.5), (0.35, 0.5)]),
                                            arrow((0.45, 0.5), (0.08, 0.92), 0.1, 0.25)),
    "VeltrinLabelDimension_16x16.png": union(segment((0.08, 0.2), (0.08, 0.8), 0.1),
                                             segment((0.92, 0.2), (0.92, 0.8), 0.1),
                                             double_arrow((0.12, 0.5), (0.88, 0.5), 0.1, 0.25)),
    "VeltrinLabelSample_16x16.png": union(ring(0.5, 0.5, 0.3, 0.1), disc(0.5, 0.5, 0.1),
                                          segment((0.5, 0.02), (0.5, 0.2), 0.1), segment((0.5, 0.8), (0.5, 0.98), 0.1),
                                          segment((0.02, 0.5), (0.2, 0.5), 0.1), segment((0.8, 0.5), (0.98, 0.5), 0.1)),
    "VeltrinLabelRemove_16x16.png": union(segment((0.15, 0.15), (0.85, 0.85), S), segment((0.85, 0.15), (0.15, 0.85), S)),
    "VeltrinLabelClone_16x16.png": union(rect_outline(0.08, 0.08, 0.62, 0.62, 0.1), box(0.38, 0.38, 0.92, 0.92)),
    "VeltrinLabelLock_16x16.png": union(box(0.15, 0.45, 0.85, 0.92), arc((0.5, 0.45), 0.24, 0.12, 0, 180),
                                        segment((0.26, 0.3), (0.26, 0.46), 0.12), segment((0.74, 0.3), (0.74, 0.46), 0.12)),
    "VeltrinUndo_16x16.png": undo,
    "VeltrinRedo_16x16.png": mirrored(undo),
    "VeltrinTag_16x16.png": tag,
    "ReportLoad.png": folder,
    "ReportSave.png": floppy,
    "ReportPrintPreview.png": union(polyline([(0.6, 0.06), (0.12, 0.06), (0.12, 0.94), (0.5, 0.94)], 0.1),
                                    ring(0.6, 0.52, 0.2, 0.1), segment((0.74, 0.68), (0.94, 0.9), 0.14)),
    "ReportBold.png": union(segment((0.28, 0.1), (0.28, 0.9), 0.2), arc((0.5, 0.3), 0.2, 0.16, 270, 90),
                            arc((0.52, 0.7), 0.22, 0.16, 270, 90), segment((0.28, 0.1), (0.5, 0.1), 0.16),
                            segment((0.28, 0.5), (0.52, 0.5), 0.16), segment((0.28, 0.9), (0.52, 0.9), 0.16)),
    "ReportItalic.png": union(segment((0.62, 0.1), (0.38, 0.9), 0.12), segment((0.45, 0.1), (0.8, 0.1), 0.1),
                              segment((0.2, 0.9), (0.55, 0.9), 0.1)),
    "ReportUnderlined.png": union(arc((0.5, 0.45), 0.25, 0.12, 180, 360), segment((0.25, 0.05), (0.25, 0.45), 0.12),
                                  segment((0.75, 0.05), (0.75, 0.45), 0.12), segment((0.15, 0.92), (0.85, 0.92), 0.1)),
    "ReportAlignLeft.png": lines([(0.15, 0.08, 0.92), (0.38, 0.08, 0.6), (0.62, 0.08, 0.92), (0.85, 0.08, 0.6)]),
    "ReportAlignCentre.png": lines([(0.15, 0.08, 0.92), (0.38, 0.25, 0.75), (0.62, 0.08, 0.92), (0.85, 0.25, 0.75)]),
    "ReportAlignRight.png": lines([(0.15, 0.08, 0.92), (0.38, 0.4, 0.92), (0.62, 0.08, 0.92), (0.85, 0.4, 0.92)]),
    "ReportFont.png": union(segment((0.15, 0.92), (0.5, 0.08), 0.14), segment((0.85, 0.92), (0.5, 0.08), 0.14),
                            segment((0.3, 0.62), (0.7, 0.62), 0.12)),
    "ReportIndentMore.png": union(lines([(0.12, 0.08, 0.92), (0.38, 0.5, 0.92), (0.62, 0.5, 0.92), (0.88, 0.08, 0.92)]),
                                  polygon([(0.08, 0.3), (0.38, 0.5), (0.08, 0.7)])),
    "ReportIndentLess.png": union(lines([(0.12, 0.08, 0.92), (0.38, 0.5, 0.92), (0.62, 0.5, 0.92), (0.88, 0.08, 0.92)]),
                                  polygon([(0.38, 0.3), (0.08, 0.5), (0.38, 0.7)])),
}

solid_cube = polygon([(0.15, 0.32), (0.5, 0.14), (0.85, 0.32), (0.85, 0.72), (0.5, 0.9), (0.15, 0.72)])
sections = union(*[polygon([(0.1, y + 0.2), (0.4, y), (0.9, y), (0.6, y + 0.2)]) for y in (0.12, 0.42)],
                 polyline([(0.1, 0.92), (0.4, 0.72), (0.9, 0.72), (0.6, 0.92), (0.1, 0.92)], 0.06))

LARGE = {
    "VeltrinDeselect3DSections.png": union(minus(sections, segment((0.08, 0.08), (0.92, 0.92), 0.2)),
                                           segment((0.08, 0.08), (0.92, 0.92), 0.09)),
    "VeltrinRenderStyleFill.png": solid_cube,
    "VeltrinRenderStyleWire.png": cube,
    "VeltrinRenderStyleXRay.png": union(cube, polyline([(0.15, 0.72), (0.5, 0.54), (0.85, 0.72)], 0.05),
                                        segment((0.5, 0.14), (0.5, 0.54), 0.05)),
    "VeltrinMove3DSection.png": union(double_arrow((0.05, 0.5), (0.95, 0.5)), double_arrow((0.5, 0.05), (0.5, 0.95))),
    "VeltrinMove3DSectionX.png": double_arrow((0.05, 0.5), (0.95, 0.5), 0.12, 0.25),
    "VeltrinMove3DSectionY.png": double_arrow((0.5, 0.05), (0.5, 0.95), 0.12, 0.25),
    "VeltrinBGTemplate.png": union(box(0.1, 0.1, 0.45, 0.45), box(0.55, 0.1, 0.9, 0.45), box(0.1, 0.55, 0.45, 0.9),
                                   rect_outline(0.55, 0.55, 0.9, 0.9)),
    "VeltrinBGLoad.png": MAIN_TOOLS["VeltrinOpenProject.png"],
    "VeltrinBGSave.png": MAIN_TOOLS["VeltrinSaveProject.png"],
}

STRIPS = {
    "VeltrinViewsPlay_96x16.png": polygon([(0.25, 0.1), (0.85, 0.5), (0.25, 0.9)]),
    "VeltrinViewsPause_96x16.png": union(box(0.2, 0.1, 0.4, 0.9), box(0.6, 0.1, 0.8, 0.9)),
}


# Window icon of the views window: two slides, the front one showing a blue
# picture with a warm spot, as saved views show the model.
back_slide = polygon([(0.3, 0.08), (0.94, 0.08), (0.94, 0.62), (0.3, 0.62)])
front_slide = polygon([(0.06, 0.34), (0.72, 0.34), (0.72, 0.92), (0.06, 0.92)])
front_picture = polygon([(0.12, 0.4), (0.66, 0.4), (0.66, 0.86), (0.12, 0.86)])
warm_spot = disc(0.3, 0.62, 0.14)
VIEWS_WINDOW_ICON = [(back_slide, (120, 130, 145)), (front_slide, (225, 228, 232)), (front_picture, (60, 105, 175)),
                     (warm_spot, (235, 120, 50))]


def strip(glyph, width=96, height=16):
    """The glyph of one height-square in the middle of a strip transparent in the key colour."""
    square = render(height, [(glyph, KEY)], KEY)
    rgba = bytearray(bytes(KEY) + b"\x00") * (width * height)
    left = (width - height) // 2
    for y in range(height):
        row = square[y * height * 4:(y + 1) * height * 4]
        start = (y * width + left) * 4
        rgba[start:start + height * 4] = row
    return png_bytes(width, height, rgba)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in SMALL.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(16, 16, render(16, [(shape, INK)])))
    for name, shape in LARGE.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(glyph_png(24, shape))
    for name, glyph in STRIPS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(strip(glyph))
    with open(os.path.join(OUT, "Views.ico"), "wb") as f:
        f.write(ico_bytes([(size, dib_bytes(size, render(size, VIEWS_WINDOW_ICON))) for size in (16, 32, 48)]))


if __name__ == "__main__":
    main()
