#!/usr/bin/env python3
"""Draws Perfil's icon: a terrain profile line over a profile sheet's grid.

The same shapes as packaging/perfil.svg (the vector icon of the Linux
desktop entry), drawn here without any graphics library so that the
Windows icon (.ico, for perfil.exe, its windows and the installer) and the
PNG the Qt window shows come from one script:

    tools/make_icon.py OUT_DIR     # writes perfil.ico and perfil-256.png

Shapes are in the SVG's 64 x 64 units; each pixel is sampled 4 x 4 times.
"""
import struct
import sys
import zlib
from pathlib import Path

PAPER = (0xF5, 0xF1, 0xE6)
EDGE = (0x5B, 0x4A, 0x33)
GRID = (0xD6, 0xCC, 0xB6)
GROUND = (0xA8, 0x83, 0x5A)
TERRAIN = (0x2E, 0x6B, 0x30)
GRADE = (0xC0, 0x39, 0x2B)

PROFILE = [(8, 36), (14, 31), (20, 33), (27, 22), (33, 26), (40, 17), (46, 24), (51, 21), (56, 27)]


def rounded_rect(x, y):
    """Inside the sheet: a 60 x 60 square at (2, 2), corners of radius 8."""
    r = 8
    cx = min(max(x, 2 + r), 62 - r)
    cy = min(max(y, 2 + r), 62 - r)
    return 2 <= x <= 62 and 2 <= y <= 62 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_polygon(x, y, points):
    inside = False
    n = len(points)
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def near_segment(x, y, a, b, half_width):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    px, py = x1 + t * dx, y1 + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width


def near_polyline(x, y, points, half_width):
    return any(near_segment(x, y, points[i], points[i + 1], half_width) for i in range(len(points) - 1))


def colour_at(x, y, size):
    """The colour at (x, y) in SVG units, or None outside the icon. Small
    icons get thicker lines, so the profile still reads at 16 pixels."""
    if not rounded_rect(x, y):
        return None
    thick = 64 / size  # one pixel in SVG units
    if not rounded_rect(x + 2, y) or not rounded_rect(x - 2, y) or \
            not rounded_rect(x, y + 2) or not rounded_rect(x, y - 2):
        return EDGE
    colour = PAPER
    if size >= 32:
        for g in (12, 22, 32, 42, 52):
            if abs(x - g) <= max(0.5, thick / 2) and 10 <= y <= 50:
                colour = GRID
        for g in (20, 30, 40):
            if abs(y - g) <= max(0.5, thick / 2) and 8 <= x <= 56:
                colour = GRID
    if inside_polygon(x, y, [(8, 50)] + PROFILE + [(56, 50)]):
        colour = GROUND
    if near_segment(x, y, (8, 38), (56, 22), max(1.0, thick * 0.8)) and (size < 32 or int((x - 8) / 3) % 2 == 0):
        colour = GRADE
    if near_polyline(x, y, PROFILE, max(1.25, thick * 1.1)):
        colour = TERRAIN
    if near_segment(x, y, (8, 50), (56, 50), max(1.0, thick * 0.8)):
        colour = EDGE
    return colour


def render(size):
    """RGBA rows, top first."""
    samples = 4
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            r = g = b = a = 0
            for sj in range(samples):
                for si in range(samples):
                    x = (i + (si + 0.5) / samples) * 64 / size
                    y = (j + (sj + 0.5) / samples) * 64 / size
                    c = colour_at(x, y, size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // n))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp_entry(size, rows):
    """An icon image as Windows XP and later read it: a BITMAPINFOHEADER of
    twice the height, BGRA rows bottom first, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(v for p in range(size) for v in (row[4 * p + 2], row[4 * p + 1], row[4 * p], row[4 * p + 3]))
                      for row in reversed(rows))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)
    return header + pixels + mask


def ico(images):
    """images: (size, bytes); 256 is stored as 0 in the directory."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, blob in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    return out + data


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    images = []
    for size in (16, 24, 32, 48, 64):
        images.append((size, bmp_entry(size, render(size))))
    big = png(256, render(256))
    images.append((256, big))
    (out / "perfil.ico").write_bytes(ico(images))
    (out / "perfil-256.png").write_bytes(big)


if __name__ == "__main__":
    main()
