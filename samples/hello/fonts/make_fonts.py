#!/usr/bin/env python3
"""Writes the sample's fonts (outputs committed): counter.fnt / counter.png, a
bitmap font of 5 x 7 pixel glyphs drawn three times larger; title.fnt /
title.png, the letters of the title scene in the same style drawn three
times larger (letters with a descender have two more rows); and score.png, a
character map of the ten digits in 16 x 24 cells starting at "0"."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SCALE = 3
GLYPH_W, GLYPH_H = 5 * SCALE, 7 * SCALE
CELL = 16  # page cell: the glyph and one pixel of gap
PAGE = 128

GLYPHS = {
    "0": ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.",
    "1": "..#..|.##..|..#..|..#..|..#..|..#..|.###.",
    "2": ".###.|#...#|....#|...#.|..#..|.#...|#####",
    "3": "#####|...#.|..#..|...#.|....#|#...#|.###.",
    "4": "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.",
    "5": "#####|#....|####.|....#|....#|#...#|.###.",
    "6": "..##.|.#...|#....|####.|#...#|#...#|.###.",
    "7": "#####|....#|...#.|..#..|.#...|.#...|.#...",
    "8": ".###.|#...#|#...#|.###.|#...#|#...#|.###.",
    "9": ".###.|#...#|#...#|.####|....#|...#.|.##..",
    "f": "..##.|.#..#|.#...|###..|.#...|.#...|.#...",
    "r": ".....|.....|#.##.|##..#|#....|#....|#....",
    "a": ".....|.....|.###.|....#|.####|#...#|.####",
    "m": ".....|.....|##.#.|#.#.#|#.#.#|#...#|#...#",
    "e": ".....|.....|.###.|#...#|#####|#....|.###.",
    ":": ".....|.##..|.##..|.....|.##..|.##..|.....",
    "?": ".###.|#...#|....#|...#.|..#..|.....|..#..",
}


# Five columns by seven rows above the baseline, two more below for descenders.
LETTERS = {
    "a": ".....|.....|.###.|....#|.####|#...#|.####",
    "b": "#....|#....|####.|#...#|#...#|#...#|####.",
    "c": ".....|.....|.###.|#....|#....|#...#|.###.",
    "d": "....#|....#|.####|#...#|#...#|#...#|.####",
    "e": ".....|.....|.###.|#...#|#####|#....|.###.",
    "f": "..##.|.#..#|.#...|###..|.#...|.#...|.#...",
    "g": ".....|.....|.####|#...#|#...#|#...#|.####|....#|.###.",
    "h": "#....|#....|#.##.|##..#|#...#|#...#|#...#",
    "i": "..#..|.....|.##..|..#..|..#..|..#..|.###.",
    "j": "...#.|.....|..##.|...#.|...#.|...#.|...#.|#..#.|.##..",
    "k": "#....|#....|#..#.|#.#..|##...|#.#..|#..#.",
    "l": ".##..|..#..|..#..|..#..|..#..|..#..|.###.",
    "m": ".....|.....|##.#.|#.#.#|#.#.#|#...#|#...#",
    "n": ".....|.....|#.##.|##..#|#...#|#...#|#...#",
    "o": ".....|.....|.###.|#...#|#...#|#...#|.###.",
    "p": ".....|.....|####.|#...#|#...#|#...#|####.|#....|#....",
    "q": ".....|.....|.####|#...#|#...#|#...#|.####|....#|....#",
    "r": ".....|.....|#.##.|##..#|#....|#....|#....",
    "s": ".....|.....|.####|#....|.###.|....#|####.",
    "t": ".#...|.#...|###..|.#...|.#...|.#..#|..##.",
    "u": ".....|.....|#...#|#...#|#...#|#..##|.##.#",
    "v": ".....|.....|#...#|#...#|#...#|.#.#.|..#..",
    "w": ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#.",
    "x": ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#",
    "y": ".....|.....|#...#|#...#|#...#|#...#|.####|....#|.###.",
    "z": ".....|.....|#####|...#.|..#..|.#...|#####",
    "A": ".###.|#...#|#...#|#####|#...#|#...#|#...#",
    "B": "####.|#...#|#...#|####.|#...#|#...#|####.",
    "C": ".###.|#...#|#....|#....|#....|#...#|.###.",
    "D": "###..|#..#.|#...#|#...#|#...#|#..#.|###..",
    "E": "#####|#....|#....|####.|#....|#....|#####",
    "F": "#####|#....|#....|####.|#....|#....|#....",
    "G": ".###.|#...#|#....|#.###|#...#|#...#|.####",
    "H": "#...#|#...#|#...#|#####|#...#|#...#|#...#",
    "I": ".###.|..#..|..#..|..#..|..#..|..#..|.###.",
    "J": "..###|...#.|...#.|...#.|...#.|#..#.|.##..",
    "K": "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#",
    "L": "#....|#....|#....|#....|#....|#....|#####",
    "M": "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#",
    "N": "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#",
    "O": ".###.|#...#|#...#|#...#|#...#|#...#|.###.",
    "P": "####.|#...#|#...#|####.|#....|#....|#....",
    "Q": ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#",
    "R": "####.|#...#|#...#|####.|#.#..|#..#.|#...#",
    "S": ".####|#....|#....|.###.|....#|....#|####.",
    "T": "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    "U": "#...#|#...#|#...#|#...#|#...#|#...#|.###.",
    "V": "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
    "W": "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.",
    "X": "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    "Y": "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..",
    "Z": "#####|....#|...#.|..#..|.#...|#....|#####",
    ",": ".....|.....|.....|.....|.....|.##..|.##..|..#..|.#...",
}
TITLE_SCALE = 3
# Wide enough for fifteen letters a row, high enough for the four rows: the
# title's first frame decodes no more page than it shows.
TITLE_PAGE_W, TITLE_PAGE_H = 256, 128
TITLE_CELL_W, TITLE_CELL_H = 5 * TITLE_SCALE + 2, 9 * TITLE_SCALE + 2


def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def lit(char, x, y):
    """Whether pixel (x, y) of the scaled glyph is ink."""
    if not (0 <= x < GLYPH_W and 0 <= y < GLYPH_H):
        return False
    return GLYPHS[char].split("|")[y // SCALE][x // SCALE] == "#"


def cell_origin(index):
    per_row = PAGE // CELL
    return (index % per_row) * CELL, (index // per_row) * 24


def counter_font():
    chars = list(GLYPHS)
    origins = {c: cell_origin(i) for i, c in enumerate(chars)}

    def pixel(x, y):
        for c, (cx, cy) in origins.items():
            if lit(c, x - cx, y - cy):
                return (255, 255, 255, 255)
        return (0, 0, 0, 0)

    png(os.path.join(HERE, "counter.png"), PAGE, PAGE, pixel)
    lines = [
        'info face="Counter" size=21 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
        "padding=0,0,0,0 spacing=1,1",
        f"common lineHeight=27 base=24 scaleW={PAGE} scaleH={PAGE} pages=1 packed=0",
        'page id=0 file="counter.png"',
        f"chars count={len(chars) + 1}",
    ]
    for c in chars:
        x, y = origins[c]
        lines.append(f"char id={ord(c)} x={x} y={y} width={GLYPH_W} height={GLYPH_H} "
                     f"xoffset=0 yoffset=3 xadvance={GLYPH_W + 3} page=0 chnl=15")
    lines.append(f"char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance={GLYPH_W + 3} page=0 chnl=15")
    with open(os.path.join(HERE, "counter.fnt"), "w", newline="") as f:
        f.write("\n".join(lines) + "\n")


def title_font():
    chars = list(LETTERS)
    per_row = TITLE_PAGE_W // TITLE_CELL_W
    origins = {c: ((i % per_row) * TITLE_CELL_W, (i // per_row) * TITLE_CELL_H) for i, c in enumerate(chars)}
    rows = {c: LETTERS[c].split("|") for c in chars}

    def ink(c, x, y):
        gx, gy = x // TITLE_SCALE, y // TITLE_SCALE
        return 0 <= x < 5 * TITLE_SCALE and 0 <= gy < len(rows[c]) and y >= 0 and rows[c][gy][gx] == "#"

    def pixel(x, y):
        for c, (cx, cy) in origins.items():
            if ink(c, x - cx, y - cy):
                return (255, 255, 255, 255)
        return (0, 0, 0, 0)

    assert all(y + TITLE_CELL_H <= TITLE_PAGE_H for _, y in origins.values()), "the letters outgrow the page"
    png(os.path.join(HERE, "title.png"), TITLE_PAGE_W, TITLE_PAGE_H, pixel)
    glyph_w, above = 5 * TITLE_SCALE, 7 * TITLE_SCALE
    lines = [
        f'info face="Title" size={above} bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
        "padding=0,0,0,0 spacing=1,1",
        f"common lineHeight={9 * TITLE_SCALE + 2} base={above + 2} scaleW={TITLE_PAGE_W} scaleH={TITLE_PAGE_H} pages=1 packed=0",
        'page id=0 file="title.png"',
        f"chars count={len(chars) + 1}",
    ]
    for c in chars:
        x, y = origins[c]
        height = len(rows[c]) * TITLE_SCALE
        lines.append(f"char id={ord(c)} x={x} y={y} width={glyph_w} height={height} "
                     f"xoffset=0 yoffset=2 xadvance={glyph_w + TITLE_SCALE} page=0 chnl=15")
    lines.append(f"char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance={glyph_w} page=0 chnl=15")
    with open(os.path.join(HERE, "title.fnt"), "w", newline="") as f:
        f.write("\n".join(lines) + "\n")


def score_map():
    def pixel(x, y):
        digit = str(x // 16)
        return (255, 220, 60, 255) if lit(digit, x % 16, y - 1) else (0, 0, 0, 0)

    png(os.path.join(HERE, "score.png"), 160, 24, pixel)


if __name__ == "__main__":
    counter_font()
    title_font()
    score_map()
