#!/usr/bin/env python3
"""Writes the sample's button pictures beside this script (outputs committed):
button.png and button_pressed.png, 60 x 24 pixels each: a teal (pressed:
orange) face with a lighter top edge, also used as the progress bar."""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def face(colour, light):
    return lambda x, y: (*(light if y < 4 else colour), 255)


(HERE / "button.png").write_bytes(png(60, 24, face((20, 150, 140), (120, 230, 220))))
(HERE / "button_pressed.png").write_bytes(png(60, 24, face((230, 120, 20), (255, 200, 120))))
