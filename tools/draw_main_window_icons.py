#!/usr/bin/env python3
"""Draws the main window's pictures into resources/Icons (standard library only).

Tool bar pictures (24 x 24) are dark silhouettes on transparency: the tool
bars repaint every pixel of a tool in the scheme's tool colour, so only shape
and alpha matter. The glyphs of buttons (the progress and status rows' pictures,
16 x 16) and of the notebook tabs (24 x 24) are drawn in KEY, the glyph key
colour of the program's themes, on transparency of the same colour: a scheme
that gives glyphs a colour of their own paints the key in it, and the dark
scheme shows them white. Run from anywhere; the files are rewritten.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_script_editor_icons import OUT, arc, mirrored, png_bytes, polygon, render, segment, union  # noqa: E402

INK = (60, 60, 60)
# The glyph key colour of the themes (the graphic layout's icon key colour).
KEY = (255, 255, 255)
W = 0.09  # stroke width of the outlines


def glyph_png(size, shape):
    """A button or tab glyph: the shape in the key colour on transparency of the key colour, so that
    neither recolouring nor resampling leaves a dark fringe."""
    return png_bytes(size, size, render(size, [(shape, KEY)], KEY))


def rect_outline(x0, y0, x1, y1, width=W):
    return union(segment((x0, y0), (x1, y0), width), segment((x1, y0), (x1, y1), width),
                 segment((x1, y1), (x0, y1), width), segment((x0, y1), (x0, y0), width))


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width=W):
    return arc((cx, cy), r, width, 0, 359.999)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def polyline(points, width=W):
    return union(*[segment(points[i], points[i + 1], width) for i in range(len(points) - 1)])


def corners(x0, y0, x1, y1, length, width=W):
    return union(polyline([(x0, y0 + length), (x0, y0), (x0 + length, y0)], width),
                 polyline([(x1 - length, y0), (x1, y0), (x1, y0 + length)], width),
                 polyline([(x1, y1 - length), (x1, y1), (x1 - length, y1)], width),
                 polyline([(x0 + length, y1), (x0, y1), (x0, y1 - length)], width))


def arrow(a, b, width=W, head=0.14):
    """A line from a to b with a triangular head at b."""
    ax, ay = a
    bx, by = b
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    ux, uy = (bx - ax) / length, (by - ay) / length
    base = (bx - ux * head, by - uy * head)
    left = (base[0] - uy * head * 0.6, base[1] + ux * head * 0.6)
    right = (base[0] + uy * head * 0.6, base[1] - ux * head * 0.6)
    return union(segment(a, base, width), polygon([left, (bx, by), right]))


sheet = polyline([(0.62, 0.1), (0.22, 0.1), (0.22, 0.9), (0.8, 0.9), (0.8, 0.28), (0.62, 0.1), (0.62, 0.28),
                  (0.8, 0.28)])
magnifier = union(ring(0.42, 0.42, 0.25), segment((0.6, 0.6), (0.88, 0.88), 0.14))
undo = union(arc((0.52, 0.58), 0.26, 0.11, 300, 150), polygon([(0.08, 0.42), (0.42, 0.36), (0.2, 0.66)]))
cube = union(polyline([(0.15, 0.32), (0.5, 0.14), (0.85, 0.32), (0.85, 0.72), (0.5, 0.9), (0.15, 0.72),
                       (0.15, 0.32)]),
             polyline([(0.15, 0.32), (0.5, 0.5), (0.85, 0.32)]), segment((0.5, 0.5), (0.5, 0.9), W))
crosshair = union(segment((0.5, 0.05), (0.5, 0.95), 0.07), segment((0.05, 0.5), (0.95, 0.5), 0.07))
camera = union(minus(union(box(0.1, 0.3, 0.9, 0.82), box(0.32, 0.2, 0.58, 0.32)), disc(0.5, 0.56, 0.17)),
               disc(0.5, 0.56, 0.09))
wall = box(0.42, 0.1, 0.58, 0.9)


def letter_g():
    return union(ring(0.5, 0.42, 0.2, 0.11), segment((0.7, 0.22), (0.7, 0.7), 0.11),
                 arc((0.5, 0.7), 0.2, 0.11, 180, 360))


TOOLS = {
    "VeltrinMaximizeViewport.png": union(corners(0.1, 0.1, 0.9, 0.9, 0.28), rect_outline(0.35, 0.35, 0.65, 0.65)),
    "VeltrinNewProject.png": union(sheet, segment((0.5, 0.45), (0.5, 0.75), W), segment((0.35, 0.6), (0.65, 0.6), W)),
    "VeltrinOpenProject.png": union(polyline([(0.1, 0.82), (0.1, 0.2), (0.38, 0.2), (0.46, 0.3), (0.82, 0.3),
                                              (0.82, 0.44)]),
                                    polygon([(0.1, 0.85), (0.25, 0.44), (0.95, 0.44), (0.8, 0.85)])),
    "VeltrinImportProject.png": union(polyline([(0.4, 0.28), (0.4, 0.1), (0.88, 0.1), (0.88, 0.9), (0.4, 0.9),
                                                (0.4, 0.72)]),
                                      arrow((0.06, 0.5), (0.68, 0.5))),
    "VeltrinSaveProject.png": union(polyline([(0.12, 0.12), (0.72, 0.12), (0.88, 0.28), (0.88, 0.88), (0.12, 0.88),
                                              (0.12, 0.12)]),
                                    box(0.3, 0.12, 0.64, 0.36), minus(box(0.26, 0.54, 0.74, 0.88),
                                                                      box(0.34, 0.62, 0.66, 0.8))),
    "VeltrinPrintReport.png": union(minus(box(0.08, 0.36, 0.92, 0.74), box(0.26, 0.6, 0.74, 0.74)),
                                    rect_outline(0.28, 0.1, 0.72, 0.36), rect_outline(0.28, 0.6, 0.72, 0.9),
                                    segment((0.36, 0.75), (0.64, 0.75), 0.06)),
    "VeltrinZoomIn.png": union(magnifier, segment((0.42, 0.3), (0.42, 0.54), W), segment((0.3, 0.42), (0.54, 0.42), W)),
    "VeltrinZoomOut.png": union(magnifier, segment((0.3, 0.42), (0.54, 0.42), W)),
    "VeltrinZoomRect.png": union(*[segment((a, 0.1), (min(a + 0.12, 0.9), 0.1), 0.08) for a in (0.1, 0.34, 0.58, 0.78)],
                                 *[segment((0.1, a), (0.1, min(a + 0.12, 0.9)), 0.08) for a in (0.1, 0.34, 0.58)],
                                 *[segment((a, 0.9), (min(a + 0.12, 0.9), 0.9), 0.08) for a in (0.1, 0.34)],
                                 *[segment((0.9, a), (0.9, min(a + 0.12, 0.9)), 0.08) for a in (0.1, 0.34)],
                                 ring(0.7, 0.7, 0.14), segment((0.8, 0.8), (0.95, 0.95), 0.1)),
    "VeltrinZoomExtent.png": union(arrow((0.5, 0.5), (0.1, 0.1)), arrow((0.5, 0.5), (0.9, 0.1)),
                                   arrow((0.5, 0.5), (0.1, 0.9)), arrow((0.5, 0.5), (0.9, 0.9))),
    "VeltrinUndo.png": undo,
    "VeltrinRedo.png": mirrored(undo),
    "Veltrin3DView.png": cube,
    "VeltrinSelThresSmall.png": union(crosshair, ring(0.5, 0.5, 0.14, 0.08)),
    "VeltrinSelThresBig.png": union(crosshair, ring(0.5, 0.5, 0.36, 0.08)),
    "VeltrinRuler.png": union(minus(polygon([(0.05, 0.7), (0.7, 0.05), (0.95, 0.3), (0.3, 0.95)]),
                                    polygon([(0.16, 0.7), (0.7, 0.16), (0.84, 0.3), (0.3, 0.84)])),
                              *[segment((0.05 + 0.13 * k + 0.06, 0.7 - 0.13 * k - 0.06),
                                        (0.05 + 0.13 * k + 0.06 + 0.1, 0.7 - 0.13 * k - 0.06 + 0.1), 0.06)
                                for k in range(1, 5)]),
    "VeltrinBridgeGenerator.png": union(box(0.1, 0.1, 0.34, 0.9), box(0.1, 0.66, 0.9, 0.9),
                                        arrow((0.55, 0.2), (0.55, 0.56), 0.08, 0.12),
                                        arrow((0.72, 0.2), (0.72, 0.56), 0.08, 0.12)),
    "VeltrinLabel.png": minus(polygon([(0.08, 0.5), (0.34, 0.2), (0.92, 0.2), (0.92, 0.8), (0.34, 0.8)]),
                              disc(0.32, 0.5, 0.08)),
    "VeltrinViews.png": camera,
    "VeltrinViewsDeselect.png": union(minus(camera, segment((0.08, 0.08), (0.92, 0.92), 0.2)),
                                      segment((0.08, 0.08), (0.92, 0.92), 0.09)),
    "VeltrinResFlowAreas.png": union(*[union(disc(0.16, y, 0.07), segment((0.32, y), (0.9, y), W))
                                       for y in (0.22, 0.5, 0.78)]),
    "VeltrinResFlowBoundary.png": union(wall, arrow((0.05, 0.28), (0.95, 0.28), 0.07, 0.12),
                                        arrow((0.05, 0.72), (0.95, 0.72), 0.07, 0.12)),
    "VeltrinResCondBoundary.png": union(box(0.1, 0.08, 0.3, 0.92),
                                        union(disc(0.64, 0.62, 0.2),
                                              polygon([(0.64, 0.12), (0.45, 0.55), (0.83, 0.55)]))),
    "VeltrinResL.png": union(segment((0.32, 0.12), (0.32, 0.86), 0.13), segment((0.32, 0.86), (0.76, 0.86), 0.13)),
    "VeltrinResG.png": letter_g(),
    "VeltrinResGlaser.png": union(polyline([(0.1, 0.08), (0.1, 0.9), (0.92, 0.9)], 0.07),
                                  polyline([(0.18, 0.3), (0.45, 0.42), (0.62, 0.62), (0.88, 0.7)], 0.07),
                                  polyline([(0.18, 0.2), (0.45, 0.5), (0.62, 0.56), (0.88, 0.8)], 0.07)),
}

BUTTONS = {
    "VeltrinStop.png": box(0.2, 0.2, 0.8, 0.8),
    "VeltrinSnapGrid.png": union(*[segment((a, 0.08), (a, 0.92), 0.08) for a in (0.2, 0.5, 0.8)],
                                 *[segment((0.08, a), (0.92, a), 0.08) for a in (0.2, 0.5, 0.8)]),
    "VeltrinSnapAxes.png": union(arrow((0.15, 0.85), (0.15, 0.05), 0.1, 0.22), arrow((0.15, 0.85), (0.95, 0.85), 0.1, 0.22)),
    "VeltrinSnapVertices.png": union(polyline([(0.08, 0.9), (0.5, 0.5), (0.92, 0.7)], 0.1),
                                     minus(box(0.3, 0.3, 0.7, 0.7), box(0.4, 0.4, 0.6, 0.6))),
}

TABS = {
    "VeltrinLinesTab.png": union(segment((0.1, 0.8), (0.9, 0.2), W), segment((0.1, 0.3), (0.9, 0.7), W),
                                 disc(0.1, 0.8, 0.07), disc(0.9, 0.2, 0.07), disc(0.1, 0.3, 0.07), disc(0.9, 0.7, 0.07)),
    "VeltrinElementsTab.png": union(rect_outline(0.1, 0.1, 0.9, 0.9), segment((0.5, 0.1), (0.5, 0.9), W),
                                    segment((0.1, 0.5), (0.9, 0.5), W), box(0.5, 0.5, 0.9, 0.9)),
    "VeltrinAreasTab.png": union(polygon([(0.1, 0.9), (0.1, 0.3), (0.5, 0.1), (0.9, 0.3), (0.9, 0.9)])),
    "Veltrin3DStructureTab.png": cube,
    "VeltrinBoundaryTab.png": union(rect_outline(0.25, 0.25, 0.75, 0.75), polyline([(0.1, 0.1), (0.9, 0.1), (0.9, 0.9)], 0.14)),
    "VeltrinSimulationTab.png": union(ring(0.5, 0.74, 0.16, 0.09), segment((0.44, 0.1), (0.44, 0.6), 0.08),
                                      segment((0.56, 0.1), (0.56, 0.6), 0.08), arc((0.5, 0.12), 0.06, 0.08, 0, 180),
                                      disc(0.5, 0.74, 0.1), segment((0.5, 0.3), (0.5, 0.7), 0.07)),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in TOOLS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(24, 24, render(24, [(shape, INK)])))
    for pictures, size in ((BUTTONS, 16), (TABS, 24)):
        for name, shape in pictures.items():
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(glyph_png(size, shape))


if __name__ == "__main__":
    main()
