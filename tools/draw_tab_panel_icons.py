#!/usr/bin/env python3
"""Draws the pictures of the tab panels and of the script console into resources/Icons (standard library only).

The button pictures (24 x 24) and the feature toggles of the title strips
(16 x 16) are glyphs in the themes' key colour, as the drawing palettes' and
the main window's buttons: each scheme shows them in its glyph colour. The
script console's tools (16 x 16) are dark silhouettes, which its tool bar
repaints whole. Run from anywhere; the files are rewritten.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_main_window_icons import INK, arrow, box, disc, glyph_png, minus, polyline, rect_outline, ring  # noqa: E402
from draw_script_editor_icons import OUT, png_bytes, polygon, render, segment, union  # noqa: E402

section = rect_outline(0.12, 0.3, 0.7, 0.88)
plus = union(segment((0.78, 0.06), (0.78, 0.42), 0.1), segment((0.6, 0.24), (0.96, 0.24), 0.1))
minus_sign = segment((0.6, 0.24), (0.96, 0.24), 0.1)
droplet = union(disc(0.5, 0.62, 0.22), polygon([(0.5, 0.12), (0.3, 0.52), (0.7, 0.52)]))
cavity = rect_outline(0.14, 0.14, 0.86, 0.86, 0.08)
element = union(box(0.1, 0.42, 0.9, 0.58), disc(0.1, 0.5, 0.08), disc(0.9, 0.5, 0.08))
gradient = union(*[box(0.1 + 0.16 * k, 0.3, 0.24 + 0.16 * k, 0.3 + 0.1 * (k + 2)) for k in range(5)])


def heat_flow(a, b):
    return arrow(a, b, 0.1, 0.28)


def gravity(a, b):
    return union(arrow(a, b, 0.09, 0.24), disc(a[0], a[1], 0.09))


def cavity_flow(inner):
    return union(cavity, inner)


TOGGLES = {
    "VeltrinFeatureAdvanced.png": union(ring(0.5, 0.5, 0.26, 0.14), *[
        segment((0.5 + 0.3 * dx, 0.5 + 0.3 * dy), (0.5 + 0.44 * dx, 0.5 + 0.44 * dy), 0.16)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.71, 0.71), (-0.71, 0.71), (0.71, -0.71), (-0.71, -0.71))]),
    "VeltrinFeatureDynamic.png": union(ring(0.5, 0.5, 0.38, 0.12), segment((0.5, 0.5), (0.5, 0.22), 0.12),
                                       segment((0.5, 0.5), (0.72, 0.6), 0.12)),
    "VeltrinFeatureMold.png": union(disc(0.32, 0.38, 0.16), disc(0.66, 0.32, 0.12), disc(0.58, 0.7, 0.18)),
    "VeltrinFeatureGlaser.png": union(polyline([(0.1, 0.06), (0.1, 0.9), (0.94, 0.9)], 0.12),
                                      polyline([(0.22, 0.25), (0.5, 0.5), (0.88, 0.62)], 0.12)),
}

BUTTONS = {
    "VeltrinAddSection.png": union(section, plus),
    "VeltrinRemoveSection.png": union(section, minus_sign),
    "VeltrinCloneSection.png": union(section, rect_outline(0.3, 0.12, 0.88, 0.7)),
    "VeltrinHeatFlowDown.png": heat_flow((0.5, 0.08), (0.5, 0.92)),
    "VeltrinHeatFlowUp.png": heat_flow((0.5, 0.92), (0.5, 0.08)),
    "VeltrinHeatFlowLeft.png": heat_flow((0.92, 0.5), (0.08, 0.5)),
    "VeltrinHeatFlowRight.png": heat_flow((0.08, 0.5), (0.92, 0.5)),
    "VeltrinCavityFlowHorizontal.png": cavity_flow(arrow((0.26, 0.5), (0.76, 0.5), 0.08, 0.2)),
    "VeltrinCavityFlowUpwards.png": cavity_flow(arrow((0.5, 0.76), (0.5, 0.26), 0.08, 0.2)),
    "VeltrinCavityFlowDownwards.png": cavity_flow(arrow((0.5, 0.26), (0.5, 0.76), 0.08, 0.2)),
    "VeltrinCavityFlowAuto.png": cavity_flow(union(segment((0.3, 0.72), (0.5, 0.28), 0.08),
                                                   segment((0.5, 0.28), (0.7, 0.72), 0.08),
                                                   segment((0.38, 0.56), (0.62, 0.56), 0.07))),
    "VeltrinGLeft.png": gravity((0.86, 0.5), (0.08, 0.5)),
    "VeltrinGRight.png": gravity((0.14, 0.5), (0.92, 0.5)),
    "VeltrinGUp.png": gravity((0.5, 0.86), (0.5, 0.08)),
    "VeltrinGDown.png": gravity((0.5, 0.14), (0.5, 0.92)),
    "VeltrinGIntoScreen.png": union(ring(0.5, 0.5, 0.36, 0.09), segment((0.3, 0.3), (0.7, 0.7), 0.09),
                                    segment((0.7, 0.3), (0.3, 0.7), 0.09)),
    "VeltrinGOutOfScreen.png": union(ring(0.5, 0.5, 0.36, 0.09), disc(0.5, 0.5, 0.11)),
    "VeltrinNewSectionElement.png": union(element, plus),
    "VeltrinRemoveSectionElement.png": union(element, minus_sign),
    "VeltrinMoveSectionElement.png": union(element, arrow((0.5, 0.36), (0.5, 0.04), 0.08, 0.18),
                                           arrow((0.5, 0.64), (0.5, 0.96), 0.08, 0.18)),
    "VeltrinModifySectionElement.png": union(element, polygon([(0.58, 0.34), (0.88, 0.04), (0.98, 0.14),
                                                                (0.68, 0.44)])),
    "VeltrinNewLinearSectionElement.png": union(segment((0.1, 0.8), (0.7, 0.8), 0.12), disc(0.1, 0.8, 0.08),
                                                disc(0.7, 0.8, 0.08), plus),
    "VeltrinNewAreaSectionElement.png": union(box(0.1, 0.5, 0.7, 0.9), plus),
    "VeltrinGradientAlphaLess.png": union(gradient, minus_sign),
    "VeltrinGradientAlphaEqual.png": union(gradient, segment((0.6, 0.14), (0.96, 0.14), 0.08),
                                           segment((0.6, 0.3), (0.96, 0.3), 0.08)),
    "VeltrinGradientAlphaMore.png": union(gradient, plus),
    "VeltrinSimulationSample.png": union(segment((0.5, 0.06), (0.5, 0.36), 0.09),
                                         segment((0.5, 0.64), (0.5, 0.94), 0.09),
                                         segment((0.06, 0.5), (0.36, 0.5), 0.09),
                                         segment((0.64, 0.5), (0.94, 0.5), 0.09), ring(0.5, 0.5, 0.2, 0.08)),
    "VeltrinBoxDimensionsLock.png": union(minus(box(0.2, 0.46, 0.8, 0.9), disc(0.5, 0.66, 0.07)),
                                          minus(ring(0.5, 0.4, 0.2, 0.1), box(0.0, 0.42, 1.0, 1.0))),
    "VeltrinVisTemperature.png": union(ring(0.5, 0.76, 0.16, 0.09), segment((0.5, 0.12), (0.5, 0.62), 0.2),
                                       disc(0.5, 0.76, 0.1)),
    "VeltrinVisIsotherms.png": union(*[ring(0.5, 1.0, r, 0.08) for r in (0.3, 0.55, 0.8)]),
    "VeltrinVisFlow.png": union(*[arrow((0.08, y), (0.92, y), 0.08, 0.18) for y in (0.22, 0.5, 0.78)]),
    "VeltrinVisFlowDir.png": union(arrow((0.12, 0.88), (0.88, 0.12), 0.1, 0.26),
                                   arrow((0.12, 0.5), (0.5, 0.12), 0.08, 0.2)),
    "VeltrinVisAreas.png": union(box(0.08, 0.08, 0.46, 0.46), rect_outline(0.54, 0.08, 0.92, 0.46),
                                 rect_outline(0.08, 0.54, 0.46, 0.92), box(0.54, 0.54, 0.92, 0.92)),
    "VeltrinVisDewMold.png": droplet,
    "VeltrinVisBoundary.png": union(rect_outline(0.26, 0.26, 0.74, 0.74),
                                    polyline([(0.08, 0.08), (0.92, 0.08), (0.92, 0.92)], 0.14)),
}

SCRIPT_TOOLS = {
    "ScriptRun.png": polygon([(0.22, 0.12), (0.86, 0.5), (0.22, 0.88)]),
    "ScriptStop.png": box(0.2, 0.2, 0.8, 0.8),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for pictures, size in ((TOGGLES, 16), (BUTTONS, 24)):
        for name, shape in pictures.items():
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(glyph_png(size, shape))
    for name, shape in SCRIPT_TOOLS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(16, 16, render(16, [(shape, INK)])))


if __name__ == "__main__":
    main()
