#!/usr/bin/env python3
"""Draws the list buttons of the parameter panels into resources/Icons
(standard library only): add, remove, move up and move down, 16 x 16 for the
string list ("paramsPanel*.png") and 24 x 24 for the list of parameter maps
("tiw_fpp_*_24x24.png").

The string list's pictures are shown as they are (no theme recolours them), so
they are drawn in a mid slate blue that reads on light and on dark
backgrounds. The list of parameter maps and the file control theme their
buttons as every glyph, so their pictures are drawn in the glyph key, white on
transparency of the same colour. Run from anywhere; the files are rewritten.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_script_editor_icons import OUT, png_bytes, polygon, render, segment, union  # noqa: E402
from draw_main_window_icons import glyph_png  # noqa: E402

SLATE = (70, 110, 160)
STROKE = 0.16

ICONS = {
    "paramsPanelPlus.png": union(segment((0.2, 0.5), (0.8, 0.5), STROKE), segment((0.5, 0.2), (0.5, 0.8), STROKE)),
    "paramsPanelMinus.png": segment((0.2, 0.5), (0.8, 0.5), STROKE),
    "paramsPanelUp.png": polygon([(0.5, 0.2), (0.85, 0.72), (0.15, 0.72)]),
    "paramsPanelDown.png": polygon([(0.15, 0.28), (0.85, 0.28), (0.5, 0.8)]),
}


# The same shapes under the names of the list of parameter maps.
LIST_ICONS = {
    "tiw_fpp_plus_24x24.png": ICONS["paramsPanelPlus.png"],
    "tiw_fpp_minus_24x24.png": ICONS["paramsPanelMinus.png"],
    "tiw_fpp_up_24x24.png": ICONS["paramsPanelUp.png"],
    "tiw_fpp_down_24x24.png": ICONS["paramsPanelDown.png"],
}


# The file control's buttons: a folder with its tab, and a cross.
FILE_ICONS = {
    "tiw_fpp_browse_16x16.png": polygon(
        [(0.1, 0.25), (0.4, 0.25), (0.48, 0.35), (0.9, 0.35), (0.9, 0.8), (0.1, 0.8)]),
    "tiw_fpp_x_16x16.png": union(segment((0.25, 0.25), (0.75, 0.75), STROKE),
                                 segment((0.25, 0.75), (0.75, 0.25), STROKE)),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in ICONS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(16, 16, render(16, [(shape, SLATE)])))
    for icons, size in ((LIST_ICONS, 24), (FILE_ICONS, 16)):
        for name, shape in icons.items():
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(glyph_png(size, shape))


if __name__ == "__main__":
    main()
