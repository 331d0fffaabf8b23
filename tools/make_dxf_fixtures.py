#!/usr/bin/python3
"""Writes the DXF fixtures of the import tests that Debian's librecad-data
lacks: POLYLINE entities with VERTEX and SEQEND records, hatch polyline
paths, entities with extrusion (0, 0, -1), a non-ASCII layer name and a
leading byte-order mark; and two wall sections drawn as closed LWPOLYLINEs,
each hatched on its own layer. Uses ezdxf (Debian's python3-ezdxf).

    tools/make_dxf_fixtures.py tests/data/dxf
"""
import pathlib
import sys

import ezdxf
from ezdxf import const


def write_wall(target: pathlib.Path, layers) -> None:
    """A wall section in millimetres from the origin, one layer after the
    other along x, each a closed LWPOLYLINE hatched on its own layer:
    `layers` are (name, thickness) pairs, 2000 mm high."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    x = 0
    for name, thickness in layers:
        doc.layers.add(name)
        corners = [(x, 0), (x + thickness, 0), (x + thickness, 2000), (x, 2000)]
        msp.add_lwpolyline(corners, close=True, dxfattribs={"layer": name})
        hatch = msp.add_hatch(color=1, dxfattribs={"layer": name})
        hatch.paths.add_polyline_path(corners, is_closed=True, flags=const.BOUNDARY_PATH_EXTERNAL)
        x += thickness
    doc.saveas(target, encoding="utf-8")


def write(folder: pathlib.Path) -> None:
    folder.mkdir(parents=True, exist_ok=True)
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    layer = "Ziegel-\u00e4\u00f6\u00fc"
    doc.layers.add(layer)
    # POLYLINE with VERTEX and SEQEND records, closed, one bulged edge.
    msp.add_polyline2d([(0, 0, 0), (100, 0, 1), (100, 50, 0), (0, 50, 0)], format="xyb", close=True,
                       dxfattribs={"layer": layer})
    msp.add_polyline2d([(200, 0), (300, 0), (300, 80)])
    # Extrusion (0, 0, -1): x mirrored.
    down = {"extrusion": (0, 0, -1)}
    msp.add_circle((50, 150), 10, dxfattribs=down)
    msp.add_arc((50, 150), 20, 0, 90, dxfattribs=down)
    msp.add_lwpolyline([(0, 200, 0), (40, 200, 0.5), (40, 240, 0)], format="xyb", dxfattribs=down)
    msp.add_ellipse((150, 150), major_axis=(30, 0), ratio=0.5, start_param=0, end_param=3.0, dxfattribs=down)
    msp.add_line((0, 0), (0, -30))
    # A hatch of polyline paths: an outer square and an island.
    hatch = msp.add_hatch(color=1, dxfattribs={"layer": layer})
    hatch.paths.add_polyline_path([(0, 0), (100, 0), (100, 50), (0, 50)], is_closed=True,
                                  flags=const.BOUNDARY_PATH_EXTERNAL)
    hatch.paths.add_polyline_path([(40, 10), (60, 10), (60, 30), (40, 30)], is_closed=True,
                                  flags=const.BOUNDARY_PATH_OUTERMOST)
    target = folder / "polylines.dxf"
    doc.saveas(target, encoding="utf-8")
    # The same drawing behind a UTF-8 byte-order mark.
    (folder / "polylines-bom.dxf").write_bytes(b"\xef\xbb\xbf" + target.read_bytes())
    # Layers that no material library holds, and one that the built-in
    # "EN 10077-2" library does ("Hardwood").
    write_wall(folder / "wall-masonry-insulation.dxf", [("Masonry", 300), ("Insulation", 120)])
    write_wall(folder / "wall-hardwood-insulation.dxf", [("Hardwood", 300), ("Insulation", 120)])


if __name__ == "__main__":
    write(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "tests/data/dxf"))
