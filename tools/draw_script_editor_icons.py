#!/usr/bin/env python3
"""Draws the script editor's pictures into resources/Icons (standard library only).

The tool pictures are dark silhouettes on transparency: the program repaints
every tool icon in one flat colour, so only their shape and alpha matter. The
window icon keeps its colours. Run from anywhere; the files are rewritten.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Icons")
SAMPLES = 4  # per axis, for anti-aliased edges


def png_bytes(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def dib_bytes(size, rgba):
    """One 32-bit icon image in the classic DIB form: BGRA rows bottom-up, then the 1-bit mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b""
    mask = b""
    mask_row_bytes = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        bits = bytearray(mask_row_bytes)
        for x in range(size):
            r, g, b, a = rgba[4 * (y * size + x):4 * (y * size + x) + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + pixels + mask


def ico_bytes(images):
    """An ICO file holding DIB images: [(size, dib bytes)]."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, dib in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(dib), offset + len(data))
        data += dib
    return head + entries + data


def render(size, layers, ground=(0, 0, 0)):
    """layers: [(inside(x, y) -> bool in a 0..1 square, (r, g, b))], later ones on top; the pixels
    nothing covers are transparent in the `ground` colour."""
    rgba = bytearray(bytes(ground) + b"\x00") * (size * size)
    n = SAMPLES * SAMPLES
    for py in range(size):
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            i = 4 * (py * size + px)
            if acc[3]:
                rgba[i:i + 3] = bytes(int(round(acc[k] / acc[3])) for k in range(3))
                rgba[i + 3] = int(round(255 * acc[3] / n))
    return rgba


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


def segment(a, b, width):
    def inside(x, y):
        ax, ay = a
        bx, by = b
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def arc(centre, radius, width, start, end):
    """A ring sector, angles in degrees counter-clockwise from +x (y grows down)."""
    def inside(x, y):
        dx, dy = x - centre[0], centre[1] - y
        if abs(math.hypot(dx, dy) - radius) > width / 2:
            return False
        angle = math.degrees(math.atan2(dy, dx)) % 360
        return (angle - start) % 360 <= (end - start) % 360
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def mirrored(shape):
    return lambda x, y: shape(1 - x, y)


INK = (60, 60, 60)
tray = union(segment((0.15, 0.62), (0.15, 0.85), 0.1), segment((0.15, 0.85), (0.85, 0.85), 0.1),
             segment((0.85, 0.85), (0.85, 0.62), 0.1))
down_arrow = union(segment((0.5, 0.1), (0.5, 0.5), 0.12), polygon([(0.3, 0.45), (0.7, 0.45), (0.5, 0.7)]))
up_arrow = union(segment((0.5, 0.32), (0.5, 0.72), 0.12), polygon([(0.3, 0.37), (0.7, 0.37), (0.5, 0.1)]))
undo = union(arc((0.52, 0.58), 0.26, 0.11, 300, 150),
             polygon([(0.08, 0.42), (0.42, 0.36), (0.2, 0.66)]))

TOOLS = {
    "ScriptEditorImport.png": [(union(tray, down_arrow), INK)],
    "ScriptEditorExport.png": [(union(tray, up_arrow), INK)],
    "ScriptEditorRun.png": [(polygon([(0.25, 0.12), (0.85, 0.5), (0.25, 0.88)]), INK)],
    "ScriptEditorUndo.png": [(undo, INK)],
    "ScriptEditorRedo.png": [(mirrored(undo), INK)],
}

# Window icon: a sheet of paper with a folded corner and lines of code.
sheet = polygon([(0.18, 0.06), (0.64, 0.06), (0.84, 0.26), (0.84, 0.94), (0.18, 0.94)])
corner = polygon([(0.64, 0.06), (0.64, 0.26), (0.84, 0.26)])
code_lines = union(*[segment((0.3 + indent, y), (0.3 + indent + length, y), 0.06)
                     for y, indent, length in [(0.38, 0.0, 0.3), (0.5, 0.08, 0.34), (0.62, 0.08, 0.22),
                                               (0.74, 0.0, 0.4)]])
WINDOW_ICON = [(sheet, (70, 110, 170)), (corner, (170, 195, 230)), (code_lines, (255, 212, 60))]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in TOOLS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(24, 24, render(24, layers)))
    with open(os.path.join(OUT, "scriptEditor.ico"), "wb") as f:
        f.write(ico_bytes([(size, dib_bytes(size, render(size, WINDOW_ICON))) for size in (16, 32, 48)]))


if __name__ == "__main__":
    main()
