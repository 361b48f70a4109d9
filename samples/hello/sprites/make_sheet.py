#!/usr/bin/env python3
"""Writes the sample's sprite sheet beside this script (outputs committed):
sheet.png (256 x 128) and sheet.plist (format 2).

Top row: the character's four walking frames, 32 x 32 each, one colour per
step with a lighter head. Below the first: a white arrow pointing right
(alpha outside it), tinted and flipped by the scripts.

Each frame sits in a cell of its own with a border of PAD pixels that repeats
the frame's edge: a scaled, rotated or moving sprite is filtered across its
edge, and would otherwise blend in its neighbour's pixels (a dark line above
the arrows, taken from the walking frame over it).
"""
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
STEPS = [(220, 40, 40), (40, 200, 60), (40, 80, 220), (230, 200, 40)]
SIZE, PAD = 32, 2
CELL = SIZE + 2 * PAD
WIDTH, HEIGHT = 256, 128


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def walk_pixel(step):
    def pixel(u, v):
        r, g, b = STEPS[step]
        if v < 10 and 10 <= u < 22:  # the head
            return (min(r + 30, 255), min(g + 30, 255), min(b + 30, 255), 255)
        return (r, g, b, 255)
    return pixel


def arrow_pixel(u, v):
    """A shaft and a head pointing right."""
    shaft = 4 <= u < 20 and 12 <= v < 20
    head = 20 <= u < 30 and abs(v - 15.5) <= (30 - u) * 1.2
    return (255, 255, 255, 255) if shaft or head else (0, 0, 0, 0)


FRAMES = {"walk%d.png" % (i + 1): ((i, 0), walk_pixel(i)) for i in range(4)}
FRAMES["arrow.png"] = ((0, 1), arrow_pixel)


def origin(cell):
    column, row = cell
    return column * CELL + PAD, row * CELL + PAD


def pixel(x, y):
    for cell, frame_pixel in FRAMES.values():
        left, top = origin(cell)
        if left - PAD <= x < left + SIZE + PAD and top - PAD <= y < top + SIZE + PAD:
            # The border repeats the nearest edge pixel of the frame.
            u = min(max(x - left, 0), SIZE - 1)
            v = min(max(y - top, 0), SIZE - 1)
            return frame_pixel(u, v)
    return (0, 0, 0, 0)


def frame(x, y):
    return {"frame": "{{%d,%d},{%d,%d}}" % (x, y, SIZE, SIZE), "offset": "{0,0}",
            "sourceSize": "{%d,%d}" % (SIZE, SIZE), "rotated": False}


def main():
    (HERE / "sheet.png").write_bytes(png(WIDTH, HEIGHT, pixel))
    frames = {name: frame(*origin(cell)) for name, (cell, _) in FRAMES.items()}
    sheet = {"metadata": {"format": 2, "textureFileName": "sheet.png"}, "frames": frames}
    (HERE / "sheet.plist").write_bytes(plistlib.dumps(sheet, fmt=plistlib.FMT_XML))


if __name__ == "__main__":
    main()
