#!/usr/bin/env python3
"""Draws the tool cursors of the editors into resources/Cursors (standard library only).

Each cursor is a 32 x 32 Windows cursor file (.cur): a black glyph with a
white rim, so that it reads on dark and light drawings alike, and its hot
spot where the tool acts. Run from anywhere; the files are rewritten.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_main_window_icons import arrow, disc, rect_outline  # noqa: E402
from draw_script_editor_icons import dib_bytes, polygon, render, segment, union  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Cursors")
SIZE = 32
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RIM = 0.07  # the white rim around the glyph, in cursor widths


def cur_bytes(size, dib, hot_x, hot_y):
    """A CUR file holding one DIB image with its hot spot."""
    head = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, hot_x, hot_y, len(dib), 6 + 16)
    return head + entry + dib


def pointer(w):
    return polygon([(0.02 - w, 0.02 - w), (0.02 - w, 0.7 + w), (0.2, 0.55), (0.32 + w, 0.82 + w), (0.42 + w, 0.77),
                    (0.3, 0.5), (0.52 + w, 0.5), (0.02 - w, 0.02 - w)])


def crosshair(w):
    return union(segment((0.5, 0.08), (0.5, 0.92), 0.06 + w), segment((0.08, 0.5), (0.92, 0.5), 0.06 + w))


def small_cross(w):
    return union(segment((0.3, 0.04), (0.3, 0.56), 0.06 + w), segment((0.04, 0.3), (0.56, 0.3), 0.06 + w))


# name: (glyph of a stroke widening, hot spot in pixels)
CURSORS = {
    "normal.cur": (pointer, (1, 1)),
    "move.cur": (lambda w: union(*[arrow((0.5, 0.5), end, 0.06 + w, 0.2 + w)
                                   for end in ((0.5, 0.04), (0.5, 0.96), (0.04, 0.5), (0.96, 0.5))]), (16, 16)),
    "create.cur": (lambda w: union(small_cross(w), segment((0.66, 0.6), (0.66, 0.92), 0.08 + w),
                                   segment((0.5, 0.76), (0.82, 0.76), 0.08 + w)), (10, 10)),
    "remove.cur": (lambda w: union(small_cross(w), segment((0.5, 0.76), (0.82, 0.76), 0.08 + w)), (10, 10)),
    "zoomRect.cur": (lambda w: union(small_cross(w), rect_outline(0.5, 0.5, 0.94, 0.86, 0.06 + w)), (10, 10)),
    "fill.cur": (lambda w: union(polygon([(0.3 - w, 0.45), (0.6, 0.15 - w), (0.95 + w, 0.5), (0.65, 0.8 + w)]),
                                 segment((0.05, 0.95), (0.2, 0.6), 0.08 + w)), (2, 30)),
    "eyeDropper.cur": (lambda w: union(segment((0.06, 0.94), (0.62, 0.38), 0.1 + w),
                                       disc(0.76, 0.24, 0.16 + w)), (2, 30)),
    "modify.cur": (lambda w: union(polygon([(0.02 - w, 0.98 + w), (0.1 - w, 0.7), (0.72, 0.08 - w), (0.92 + w, 0.28),
                                            (0.3, 0.9 + w)])), (1, 30)),
    "ruler.cur": (lambda w: union(small_cross(w), polygon([(0.5 - w, 0.9 + w), (0.9 + w, 0.5 - w), (0.98 + w, 0.58),
                                                           (0.58, 0.98 + w)])), (10, 10)),
    # The curve key editor's modes: a key added, a key removed, a key moved, a handle turned.
    "SpEditorAddKey.cur": (lambda w: union(small_cross(w), disc(0.72, 0.72, 0.1 + w),
                                           segment((0.72, 0.52), (0.72, 0.92), 0.07 + w),
                                           segment((0.52, 0.72), (0.92, 0.72), 0.07 + w)), (10, 10)),
    "SpEditorDeleteKey.cur": (lambda w: union(small_cross(w), segment((0.56, 0.56), (0.9, 0.9), 0.08 + w),
                                              segment((0.9, 0.56), (0.56, 0.9), 0.08 + w)), (10, 10)),
    "SpEditorMove.cur": (lambda w: union(disc(0.5, 0.5, 0.1 + w),
                                         *[arrow((0.5, 0.5), end, 0.06 + w, 0.2 + w)
                                           for end in ((0.5, 0.04), (0.5, 0.96), (0.04, 0.5), (0.96, 0.5))]),
                         (16, 16)),
    "SpEditorMoveTangent.cur": (lambda w: union(small_cross(w), segment((0.42, 0.92), (0.92, 0.42), 0.06 + w),
                                                disc(0.67, 0.67, 0.09 + w), disc(0.92, 0.42, 0.07 + w),
                                                disc(0.42, 0.92, 0.07 + w)), (10, 10)),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (glyph, (hot_x, hot_y)) in CURSORS.items():
        rgba = render(SIZE, [(glyph(RIM), WHITE), (glyph(0.0), BLACK)])
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(cur_bytes(SIZE, dib_bytes(SIZE, rgba), hot_x, hot_y))


if __name__ == "__main__":
    main()
