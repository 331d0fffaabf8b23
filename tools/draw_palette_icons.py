#!/usr/bin/env python3
"""Draws the drawing tool palette's icons into resources/Icons (standard library only).

Every picture is one colour, the icon key colour of the program's themes
(white), on transparency: the button filters of the theme recolour the key
colour, so shape and alpha carry the whole drawing. Ghosted parts (a line
before it moves, a removed axis) are the same colour at partial alpha. Even
fully transparent pixels carry the key colour, so that resampling for a
content scale never darkens the edges.

Tool icons are 48 x 48, the keyboard button's 48 x 32 and the basic/advanced
switch's 12 x 12, the sizes their rescaling names claim. Coordinates below are
pixels of the picture, y growing down. Run from anywhere; the files are
rewritten.
"""
import math
import os

from draw_script_editor_icons import OUT, png_bytes

KEY = (255, 255, 255)
SAMPLES = 4  # per axis, for anti-aliased edges
GHOST = 0.42
FILL = 0.3


# Shapes: inside(x, y) in picture pixels.

def segment(a, b, width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def polyline(points, width, closed=False):
    pairs = list(zip(points, points[1:]))
    if closed:
        pairs.append((points[-1], points[0]))
    return union(*[segment(a, b, width) for a, b in pairs])


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def disk(centre, radius):
    return lambda x, y: math.hypot(x - centre[0], y - centre[1]) <= radius


def arc(centre, radius, width, start, end):
    """A ring sector, angles in degrees counter-clockwise from +x."""
    def inside(x, y):
        dx, dy = x - centre[0], centre[1] - y
        if abs(math.hypot(dx, dy) - radius) > width / 2:
            return False
        return (math.degrees(math.atan2(dy, dx)) - start) % 360 <= (end - start) % 360
    return inside


def vertex(p, size=7):
    return box(p[0] - size / 2, p[1] - size / 2, p[0] + size / 2, p[1] + size / 2)


def vertices(points, size=7):
    return union(*[vertex(p, size) for p in points])


def arrow(a, b, width, head=7):
    """A shaft from a to b with a triangular head at b."""
    ax, ay = a
    bx, by = b
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    base = (bx - ux * head, by - uy * head)
    tip = polygon([(bx, by), (base[0] - uy * head * 0.7, base[1] + ux * head * 0.7),
                   (base[0] + uy * head * 0.7, base[1] - ux * head * 0.7)])
    return union(segment(a, base, width), tip)


def dash_dot(a, b, width, dash=7, gap=3, dot=2):
    """The dash-dot line of a construction axis."""
    ax, ay = a
    bx, by = b
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    pieces, t = [], 0.0
    while t < length:
        for run, draw in ((dash, True), (gap, False), (dot, True), (gap, False)):
            end = min(length, t + run)
            if draw and end > t:
                pieces.append(segment((ax + ux * t, ay + uy * t), (ax + ux * end, ay + uy * end), width))
            t = end
    return union(*pieces)


def dashed(a, b, width, dash=5, gap=3):
    ax, ay = a
    bx, by = b
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    pieces, t = [], 0.0
    while t < length:
        end = min(length, t + dash)
        pieces.append(segment((ax + ux * t, ay + uy * t), (ax + ux * end, ay + uy * end), width))
        t = end + gap
    return union(*pieces)


# Badges in the top right corner: a plus for the tools that create, a cross
# for those that remove, each cleared free of the drawing behind it.
BADGE = (39, 9)


def plus_badge():
    cx, cy = BADGE
    return [("clear", disk(BADGE, 9.5)),
            ("paint", union(segment((cx - 6, cy), (cx + 6, cy), 3.5), segment((cx, cy - 6), (cx, cy + 6), 3.5)), 1.0)]


def cross_badge():
    cx, cy = BADGE
    return [("clear", disk(BADGE, 9.5)),
            ("paint", union(segment((cx - 5, cy - 5), (cx + 5, cy + 5), 3.5),
                            segment((cx - 5, cy + 5), (cx + 5, cy - 5), 3.5)), 1.0)]


def render(width, height, layers):
    """layers: ("paint", shape, alpha) or ("clear", shape), later ones on top."""
    rgba = bytearray(width * height * 4)
    n = SAMPLES * SAMPLES
    for py in range(height):
        for px in range(width):
            total = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    a = 0.0
                    for layer in layers:
                        if layer[0] == "clear":
                            if layer[1](x, y):
                                a = 0.0
                        elif layer[1](x, y):
                            a = layer[2] + a * (1 - layer[2])
                    total += a
            i = 4 * (py * width + px)
            rgba[i:i + 3] = bytes(KEY)
            rgba[i + 3] = int(round(255 * total / n))
    return rgba


def paint(shape, alpha=1.0):
    return ("paint", shape, alpha)


LINE = 3.0

strip = [(6, 40), (15, 21), (27, 36), (40, 26)]
rectangle = [(6, 20), (31, 20), (31, 42), (6, 42)]
closed_path = [(6, 41), (10, 17), (27, 23), (38, 42)]
group_shapes = [box(11, 12, 21, 22), disk((31, 31), 6), polygon([(10, 37), (16, 27), (22, 37)])]


def brackets(x0, y0, x1, y1, arm, width):
    return union(*[union(segment((cx, cy), (cx + sx * arm, cy), width), segment((cx, cy), (cx, cy + sy * arm), width))
                   for cx, cy, sx, sy in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x1, y1, -1, -1), (x0, y1, 1, -1))])


ICONS = {
    "createLine": [paint(segment((8, 40), (30, 18), LINE)), paint(vertices([(8, 40), (30, 18)]))] + plus_badge(),
    "createLineStrip": [paint(polyline(strip, LINE)), paint(vertices(strip))] + plus_badge(),
    "createRectangle": [paint(polyline(rectangle, LINE, closed=True)), paint(vertices(rectangle))] + plus_badge(),
    "createArch": [paint(arc((22, 40), 16, LINE, 0, 180)), paint(vertices([(6, 40), (38, 40)]))] + plus_badge(),
    "createLayers": [paint(box(5, 29, 36, 37), FILL),
                     paint(union(polyline([(5, 21), (36, 21), (36, 45), (5, 45)], 2.5, closed=True),
                                 segment((5, 29), (36, 29), 2.5), segment((5, 37), (36, 37), 2.5)))] + plus_badge(),
    "cutLine": [paint(union(segment((5, 30), (19, 30), LINE), segment((29, 30), (43, 30), LINE))),
                paint(vertices([(5, 30), (43, 30)])), paint(vertices([(19, 30), (29, 30)], 5)),
                paint(segment((19, 44), (29, 14), 2.5))],
    "removeLine": [paint(segment((8, 40), (30, 18), LINE), GHOST), paint(vertices([(8, 40), (30, 18)]), GHOST)]
    + cross_badge(),
    "moveLine": [paint(union(arrow((24, 24), (24, 4), 2.5), arrow((24, 24), (24, 44), 2.5),
                             arrow((24, 24), (4, 24), 2.5), arrow((24, 24), (44, 24), 2.5))),
                 ("clear", box(18, 18, 30, 30)), paint(vertex((24, 24), 9))],
    "offsetLines": [paint(dashed((6, 12), (42, 12), 2.5), GHOST + 0.2),
                    paint(segment((6, 38), (42, 38), LINE)), paint(vertices([(6, 38), (42, 38)])),
                    paint(arrow((24, 34), (24, 16), 2.5))],
    "duplicateLines": [paint(polyline([(5, 27), (12, 12), (22, 21)], LINE), GHOST),
                       paint(vertices([(5, 27), (12, 12), (22, 21)]), GHOST),
                       paint(polyline([(19, 43), (26, 28), (36, 37)], LINE)),
                       paint(vertices([(19, 43), (26, 28), (36, 37)]))] + plus_badge(),
    "createClosedPath": [paint(polygon(closed_path), FILL), paint(polyline(closed_path, LINE, closed=True)),
                         paint(vertices(closed_path))] + plus_badge(),
    "removeClosedPath": [paint(polygon(closed_path), FILL * 0.7),
                         paint(polyline(closed_path, LINE, closed=True), GHOST)] + cross_badge(),
    "createHorizontalAxes": [paint(dash_dot((2, 30), (46, 30), 2.5))] + plus_badge(),
    "createVerticalAxes": [paint(dash_dot((18, 2), (18, 46), 2.5))] + plus_badge(),
    "removeAxes": [paint(dash_dot((2, 30), (46, 30), 2.5), GHOST + 0.15)] + cross_badge(),
    "removeAllAxes": [paint(union(dash_dot((2, 30), (46, 30), 2.5), dash_dot((16, 2), (16, 46), 2.5)),
                            GHOST + 0.15)] + cross_badge(),
    "moveAxes": [paint(dash_dot((24, 2), (24, 46), 2.5)),
                 paint(union(arrow((19, 24), (5, 24), 2.5), arrow((29, 24), (43, 24), 2.5)))],
    "group": [paint(brackets(4, 4, 44, 44, 9, 2.5)), paint(union(*group_shapes))],
    "ungroup": [paint(brackets(4, 4, 44, 44, 9, 2.5), GHOST),
                paint(union(box(4, 4, 14, 14), disk((37, 37), 6), polygon([(5, 44), (11, 34), (17, 44)])))],
}

KEYBOARD = [paint(polyline([(3, 4), (45, 4), (45, 28), (3, 28)], 2.5, closed=True)),
            paint(union(*[box(x, y, x + 4, y + 4) for y in (9, 15) for x in (8, 14, 20, 26, 32, 38)])),
            paint(box(14, 21, 34, 24))]

# The switch shows the mode: a triangle pointing up while the advanced rows
# are shown (a click folds them away), down in basic mode.
SWITCH = {
    "advanced": [paint(polygon([(1.5, 8.5), (10.5, 8.5), (6, 3)]))],
    "basic": [paint(polygon([(1.5, 3.5), (10.5, 3.5), (6, 9)]))],
}


def write(name, width, height, layers):
    with open(os.path.join(OUT, "tiw_g2dpp_" + name + ".png"), "wb") as f:
        f.write(png_bytes(width, height, render(width, height, layers)))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in ICONS.items():
        write(name, 48, 48, layers)
    write("keyboard", 48, 32, KEYBOARD)
    for name, layers in SWITCH.items():
        write(name, 12, 12, layers)


if __name__ == "__main__":
    main()
