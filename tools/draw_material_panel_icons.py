#!/usr/bin/env python3
"""Draws the material panel's pictures into resources/Icons (standard library only).

Button glyphs in the themes' key colour on transparency, as every button
glyph of the program: each scheme shows them in its glyph colour. Each picture
is written twice: as the file the panel reads ("<name>.png") and as the
theme's source ("tiw_tcmp_<name>_<size>x<size>.png"): the six tools at
48 x 48, the seven kind shortcuts at 24 x 24. Run from anywhere; the files are
rewritten.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_script_editor_icons import OUT, polygon, segment, union  # noqa: E402
from draw_main_window_icons import box, disc, glyph_png, minus, rect_outline, ring  # noqa: E402

area = rect_outline(0.1, 0.3, 0.7, 0.9, 0.08)
bucket = union(polygon([(0.3, 0.15), (0.75, 0.45), (0.5, 0.85), (0.1, 0.55)]), disc(0.85, 0.75, 0.09))
pencil = union(polygon([(0.66, 0.1), (0.9, 0.34), (0.36, 0.88), (0.12, 0.64)]),
               polygon([(0.12, 0.7), (0.3, 0.88), (0.06, 0.94)]))
dropper = union(polygon([(0.62, 0.16), (0.84, 0.38), (0.4, 0.82), (0.18, 0.6)]),
                segment((0.18, 0.82), (0.08, 0.92), 0.09), disc(0.8, 0.2, 0.14))
cross = union(segment((0.55, 0.1), (0.9, 0.45), 0.1), segment((0.9, 0.1), (0.55, 0.45), 0.1))
line = segment((0.1, 0.8), (0.7, 0.8), 0.12)

TOOLS = {
    "fillMaterial": union(area, bucket),
    "modifyMaterial": union(area, pencil),
    "materialEyedropper": dropper,
    "removeMaterial": union(area, cross),
    "removeSegmentMaterial": union(line, cross),
    "removeAllMaterials": union(rect_outline(0.05, 0.4, 0.45, 0.8, 0.07), rect_outline(0.35, 0.55, 0.75, 0.95, 0.07),
                                cross),
}
KINDS = {
    "standardMaterial": box(0.15, 0.15, 0.85, 0.85),
    "adiabaticMaterial": union(rect_outline(0.15, 0.15, 0.85, 0.85, 0.1), segment((0.15, 0.85), (0.85, 0.15), 0.1)),
    "insulationMaterial": union(rect_outline(0.15, 0.15, 0.85, 0.85, 0.1), segment((0.3, 0.5), (0.7, 0.5), 0.1),
                                segment((0.5, 0.3), (0.5, 0.7), 0.1)),
    "standardSegmentMaterial": segment((0.1, 0.5), (0.9, 0.5), 0.2),
    "transparentMaterial": rect_outline(0.15, 0.15, 0.85, 0.85, 0.08),
    "cavityMaterial": minus(box(0.1, 0.1, 0.9, 0.9), box(0.3, 0.3, 0.7, 0.7)),
    "gasMaterial": union(ring(0.35, 0.6, 0.18, 0.08), ring(0.65, 0.35, 0.15, 0.08), disc(0.7, 0.75, 0.08)),
}
# The theme's source names, where they differ from the picture's.
SOURCES = {"insulationMaterial": "insulationMaterial"}
FILES = {"insulationMaterial": "insulation10077Material"}


def write(name, size, shape):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(glyph_png(size, shape))


def main():
    os.makedirs(OUT, exist_ok=True)
    for group, size in ((TOOLS, 48), (KINDS, 24)):
        for name, shape in group.items():
            write("%s.png" % FILES.get(name, name), size, shape)
            write("tiw_tcmp_%s_%dx%d.png" % (SOURCES.get(name, name), size, size), size, shape)


if __name__ == "__main__":
    main()
