#!/usr/bin/env python3
"""Writes the sample's sprite sheet beside this script (outputs committed):
sheet.png (128 x 64) and sheet.plist (format 2).

Top row: the character's four walking frames, 32 x 32 each, one colour per
step with a lighter head. Bottom left: a white arrow pointing right (alpha
outside it), tinted and flipped by the scripts.
"""
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
STEPS = [(220, 40, 40), (40, 200, 60), (40, 80, 220), (230, 200, 40)]


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def pixel(x, y):
    if y < 32:
        r, g, b = STEPS[x // 32]
        if y < 10 and 10 <= x % 32 < 22:  # the head
            return (min(r + 30, 255), min(g + 30, 255), min(b + 30, 255), 255)
        return (r, g, b, 255)
    if x < 32:  # the arrow: a shaft and a head pointing right
        u, v = x, y - 32
        shaft = 4 <= u < 20 and 12 <= v < 20
        head = 20 <= u < 30 and abs(v - 15.5) <= (30 - u) * 1.2
        return (255, 255, 255, 255) if shaft or head else (0, 0, 0, 0)
    return (0, 0, 0, 0)


def frame(x, y):
    return {"frame": "{{%d,%d},{32,32}}" % (x, y), "offset": "{0,0}", "sourceSize": "{32,32}", "rotated": False}


def main():
    (HERE / "sheet.png").write_bytes(png(128, 64, pixel))
    frames = {"walk%d.png" % (i + 1): frame(32 * i, 0) for i in range(4)}
    frames["arrow.png"] = frame(0, 32)
    sheet = {"metadata": {"format": 2, "textureFileName": "sheet.png"}, "frames": frames}
    (HERE / "sheet.plist").write_bytes(plistlib.dumps(sheet, fmt=plistlib.FMT_XML))


if __name__ == "__main__":
    main()
