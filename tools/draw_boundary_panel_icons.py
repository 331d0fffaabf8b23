#!/usr/bin/env python3
"""Draws the boundary panel's pictures into resources/Icons (standard library only).

Every picture (24 x 24) is a button glyph in the themes' key colour on
transparency (the 3D structure tab's buttons share some): each scheme shows it
in its glyph colour, so only shape and alpha matter. Run from anywhere; the
files are rewritten.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_script_editor_icons import OUT, polygon, segment, union  # noqa: E402
from draw_main_window_icons import W, arrow, box, disc, glyph_png, minus, polyline, rect_outline  # noqa: E402

# A wall section whose boundary line is the thick bottom edge.
boundary_line = segment((0.08, 0.86), (0.92, 0.86), 0.12)
boundary_strip = polyline([(0.06, 0.66), (0.3, 0.9), (0.6, 0.66), (0.94, 0.9)], 0.1)
assign_arrow = arrow((0.5, 0.06), (0.5, 0.66), W, 0.2)
cross = union(segment((0.3, 0.12), (0.7, 0.56), 0.11), segment((0.7, 0.12), (0.3, 0.56), 0.11))
eyedropper = union(polygon([(0.62, 0.16), (0.84, 0.38), (0.4, 0.82), (0.18, 0.6)]),
                   segment((0.18, 0.82), (0.08, 0.92), 0.09),
                   disc(0.8, 0.2, 0.14))
eyedropper = minus(eyedropper, polygon([(0.56, 0.34), (0.66, 0.44), (0.4, 0.7), (0.3, 0.6)]))
pencil = union(polygon([(0.66, 0.1), (0.9, 0.34), (0.36, 0.88), (0.12, 0.64)]),
               polygon([(0.12, 0.7), (0.3, 0.88), (0.06, 0.94)]))
pencil = minus(pencil, segment((0.58, 0.26), (0.74, 0.42), 0.05))

TOOLS = {
    "assignBoundaryCondition.png": union(boundary_line, assign_arrow),
    "assignBoundaryConditionStrip.png": union(boundary_strip, arrow((0.5, 0.04), (0.5, 0.58), W, 0.18)),
    "removeAllBoundaryConditions.png": union(boundary_line, cross),
    "boundaryEyedropper.png": eyedropper,
    "boundaryPlus.png": union(segment((0.5, 0.15), (0.5, 0.85), 0.16), segment((0.15, 0.5), (0.85, 0.5), 0.16)),
    "boundaryMinus.png": segment((0.15, 0.5), (0.85, 0.5), 0.16),
    "boundaryClone.png": union(rect_outline(0.1, 0.1, 0.62, 0.62), box(0.38, 0.38, 0.9, 0.9)),
    "boundaryUp.png": arrow((0.5, 0.9), (0.5, 0.1), 0.14, 0.36),
    "boundaryDown.png": arrow((0.5, 0.1), (0.5, 0.9), 0.14, 0.36),
    "boundaryEdit.png": pencil,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in TOOLS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(glyph_png(24, shape))


if __name__ == "__main__":
    main()
