#!/usr/bin/env python3
"""Writes the title scene's fills beside this script (output committed):
title_fills.png (12 x 64), three columns of four pixels, each one fill:
the backdrop's gradient (top colour in the first row), the same gradient
with the warm lower colour, and the band's translucent white.

The title draws its backdrop and band as stretched sprites of these fills
instead of colour layers, so every draw of its first frame (the bitmap-font
texts too) is textured and blended alike: the software renderer then builds
one drawing pipeline instead of two.
"""
import pathlib

from make_sheet import png

HERE = pathlib.Path(__file__).resolve().parent
TOP = (20, 40, 110)
COOL, WARM = (110, 30, 90), (200, 120, 20)
HEIGHT = 64


def mix(low, y):
    return tuple(round(TOP[i] + (low[i] - TOP[i]) * y / (HEIGHT - 1)) for i in range(3))


def pixel(x, y):
    column = x // 4
    if column == 0:
        return mix(COOL, y) + (255,)
    if column == 1:
        return mix(WARM, y) + (255,)
    return (255, 255, 255, 90)


def main():
    (HERE / "title_fills.png").write_bytes(png(12, HEIGHT, pixel))


if __name__ == "__main__":
    main()
