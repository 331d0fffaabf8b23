#!/usr/bin/env python3
"""Composes the size-named pictures of the main window (standard library only).

Usage: python3 tools/compose_size_named_icons.py resources/Icons
Run after the drawings it starts from (tools/draw_main_window_icons.py and
tools/draw_tab_panel_icons.py) change.

The tab pictures "<name>_48x24.png" are the 24 x 24 tab drawing centred on a
48 x 24 field transparent in the drawing's key colour; the tool bar ("_24x24")
and snap button ("_16x16") names are copies of the drawings at their own size.
"""
import os, shutil, struct, sys, zlib

ICONS = sys.argv[1]

def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, hdr = 8, b'', None
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            hdr = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    w, h, depth, colour, _, _, interlace = hdr
    assert depth == 8 and colour == 6 and interlace == 0, (path, hdr)
    raw = zlib.decompress(idat)
    stride, rows, prev = w * 4, [], bytearray(w * 4)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line)); prev = line
    return w, h, rows

def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    raw = b''.join(b'\x00' + r for r in rows)
    out = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    out += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(out)

for tab in ['Lines', 'Elements', 'Areas', 'Boundary', 'Simulation']:
    w, h, rows = read_png(os.path.join(ICONS, 'Veltrin%sTab.png' % tab))
    pad = bytes([255, 255, 255, 0] * ((48 - w) // 2))
    write_png(os.path.join(ICONS, 'Veltrin%sTab_48x24.png' % tab), 48, h, [pad + r + pad for r in rows])
for name in ['MaximizeViewport', 'NewProject', 'OpenProject', 'ImportProject', 'SaveProject', 'PrintReport',
             'ZoomIn', 'ZoomOut', 'ZoomRect', 'ZoomExtent', 'Undo', 'Redo', '3DView', 'SelThresSmall',
             'SelThresBig', 'Ruler', 'BridgeGenerator', 'Label', 'Views', 'ViewsDeselect', 'ResFlowAreas',
             'ResFlowBoundary', 'ResCondBoundary', 'ResL', 'ResG', 'ResGlaser']:
    shutil.copyfile(os.path.join(ICONS, 'Veltrin%s.png' % name), os.path.join(ICONS, 'Veltrin%s_24x24.png' % name))
for name in ['SnapGrid', 'SnapAxes', 'SnapVertices']:
    shutil.copyfile(os.path.join(ICONS, 'Veltrin%s.png' % name), os.path.join(ICONS, 'Veltrin%s_16x16.png' % name))
