#!/usr/bin/env python3
"""Writes the sample's tile map beside this script (outputs committed).

meadow_tiles.png is 128 x 32: four 32 x 32 tiles (gids 1 to 4): grass,
earth, water and a yellow flower on grass. meadow.tmx is a 12 x 4 orthogonal
map of two layers: "ground" (grass with a path and a pond) and "top"
(flowers, 0 elsewhere), zlib-compressed.
"""
import base64
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 12, 4
GRASS, EARTH, WATER, FLOWER = 1, 2, 3, 4


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def tile_pixel(tile, x, y):
    grass, earth, water = (60, 170, 60), (150, 100, 50), (40, 110, 220)
    if tile == GRASS:
        return grass
    if tile == EARTH:
        return earth
    if tile == WATER:
        return water
    # A flower: a yellow disc on grass.
    return (250, 220, 40) if (x - 15.5) ** 2 + (y - 15.5) ** 2 < 100 else grass


def tiles_png():
    rows = []
    for y in range(32):
        rows.append(b"".join(bytes(tile_pixel(t, x, y) + (255,)) for t in (1, 2, 3, 4) for x in range(32)))
    return png(128, 32, rows)


def layer_data(cells):
    raw = b"".join(struct.pack("<I", gid) for gid in cells)
    return base64.b64encode(zlib.compress(raw, 9)).decode()


def main():
    ground = [GRASS] * (WIDTH * HEIGHT)
    for x in range(WIDTH):
        ground[2 * WIDTH + x] = EARTH  # a path along row 2
    for x, y in ((8, 0), (9, 0), (9, 1)):
        ground[y * WIDTH + x] = WATER
    top = [0] * (WIDTH * HEIGHT)
    for x, y in ((1, 0), (4, 1), (6, 3)):
        top[y * WIDTH + x] = FLOWER
    tmx = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<map version="1.0" orientation="orthogonal" width="%d" height="%d" tilewidth="32" tileheight="32">\n'
           ' <properties><property name="title" value="meadow"/></properties>\n'
           ' <tileset name="meadow" firstgid="1" tilewidth="32" tileheight="32">\n'
           '  <image source="meadow_tiles.png" width="128" height="32"/>\n'
           ' </tileset>\n'
           ' <layer name="ground" width="%d" height="%d">\n'
           '  <data encoding="base64" compression="zlib">%s</data>\n'
           ' </layer>\n'
           ' <layer name="top" width="%d" height="%d">\n'
           '  <data encoding="base64" compression="zlib">%s</data>\n'
           ' </layer>\n'
           '</map>\n' % (WIDTH, HEIGHT, WIDTH, HEIGHT, layer_data(ground), WIDTH, HEIGHT, layer_data(top)))
    with open(os.path.join(HERE, "meadow_tiles.png"), "wb") as f:
        f.write(tiles_png())
    with open(os.path.join(HERE, "meadow.tmx"), "w") as f:
        f.write(tmx)


if __name__ == "__main__":
    main()
