#!/usr/bin/env python3
"""Writes the platform screens' resources beside this script (outputs committed):
AddressList.plist, the residence table (city key -> [display name, order from 1]),
and the plain pictures the screens load by name: the platform logo for both
orientations, the top bar's back arrow, the pull-down and row chevrons, the
remembered-account sheet's icons, the badge, the avatar placeholder, the alert's
arrows and the appeal screens' pictures. "2x" names are twice the size."""
import math
import pathlib
import struct
import zlib
from xml.sax.saxutils import escape

HERE = pathlib.Path(__file__).resolve().parent

# The order is the picker's row order (1 for the first row).
CITIES = [
    ("beijing", "北京"), ("tianjin", "天津"), ("shanghai", "上海"), ("chongqing", "重庆"),
    ("hebei", "河北"), ("shanxi", "山西"), ("neimenggu", "内蒙古"), ("liaoning", "辽宁"),
    ("jilin", "吉林"), ("heilongjiang", "黑龙江"), ("jiangsu", "江苏"), ("zhejiang", "浙江"),
    ("anhui", "安徽"), ("fujian", "福建"), ("jiangxi", "江西"), ("shandong", "山东"),
    ("henan", "河南"), ("hubei", "湖北"), ("hunan", "湖南"), ("guangdong", "广东"),
    ("guangxi", "广西"), ("hainan", "海南"), ("sichuan", "四川"), ("guizhou", "贵州"),
    ("yunnan", "云南"), ("xizang", "西藏"), ("shaanxi", "陕西"), ("gansu", "甘肃"),
    ("qinghai", "青海"), ("ningxia", "宁夏"), ("xinjiang", "新疆"), ("xianggang", "香港"),
    ("aomen", "澳门"), ("taiwan", "台湾"), ("haiwai", "海外"),
]


def address_list():
    entries = "".join(
        f"\t<key>{escape(key)}</key>\n\t<array><string>{escape(name)}</string><integer>{order}</integer></array>\n"
        for order, (key, name) in enumerate(CITIES, start=1))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            f'<plist version="1.0">\n<dict>\n{entries}</dict>\n</plist>\n')


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)
ORANGE = (255, 102, 0, 255)
GREY = (153, 153, 153, 255)
GREEN = (49, 186, 138, 255)
RED = (230, 60, 50, 255)
WHITE = (255, 255, 255, 255)


def logo(x, y, w, h):
    # An orange plate with a white stripe through its middle.
    if abs(y - h / 2) < h / 10 and w / 8 < x < w * 7 / 8:
        return WHITE
    return ORANGE


def chevron(direction, colour):
    # A two-pixel-wide "<", ">", "v" or "^" filling the picture.
    def draw(x, y, w, h):
        u, v = (x / w, y / h) if direction in "<>" else (y / h, x / w)
        if direction in "<^":
            u = 1 - u
        return colour if abs(u - (0.3 + 0.4 * (1 - abs(2 * v - 1)))) < 0.08 and 0.15 < v < 0.85 else CLEAR
    return draw


def disc(colour, mark=None):
    def draw(x, y, w, h):
        dx, dy = x - w / 2 + 0.5, y - h / 2 + 0.5
        if dx * dx + dy * dy > (w / 2) ** 2:
            return CLEAR
        if mark == "-" and abs(dy) < h / 12 and abs(dx) < w / 4:
            return WHITE
        if mark == "v" and abs(dy - (abs(dx) * -1 + h / 8)) < h / 14 and abs(dx) < w / 4:
            return WHITE
        return colour
    return draw


def solid(colour):
    return lambda x, y, w, h: colour


def wave(x, y, w, h):
    # A grey wavy line across the picture.
    return GREY if abs(y - h / 2 - (h / 4) * math.sin(x / 6)) < 1.2 else CLEAR


# name -> (width, height in pixels, painter)
IMAGES = {
    "quorla_logo_portrait.png": (240, 70, logo),
    "quorla_logo_landspace.png": (240, 40, logo),
    "btn_login_Return_def2x.png": (24, 40, chevron("<", ORANGE)),
    "btn_login_Return_hl2x.png": (24, 40, chevron("<", GREY)),
    "btn_login_pull_def2x.png": (28, 16, chevron("v", GREY)),
    "detail_icon.png": (9, 15, chevron(">", GREY)),
    "user_center_action.png": (9, 15, chevron(">", GREY)),
    "greenDown.png": (16, 10, chevron("v", GREEN)),
    "greenUp.png": (16, 10, chevron("^", GREEN)),
    "cell_delete_icon.png": (22, 22, disc(RED, "-")),
    "cell_delete_hightlight.png": (22, 22, disc(GREY, "-")),
    "cell_selected_icon.png": (22, 22, disc(GREEN, "v")),
    "img_common_News_def2x.png": (16, 16, disc(RED)),
    "img_common_smile2x.png": (120, 120, disc(GREEN, "v")),
    "profile_icon180x.png": (180, 180, disc(GREY)),
    "profile_icon.png": (60, 60, disc(GREY)),
    "profile_icon2x.png": (120, 120, disc(GREY)),
}
for width in (320, 386, 640, 704):
    IMAGES[f"img_waveline_{width}.png"] = (width, 12, wave)
    IMAGES[f"img_waveline_{width}2x.png"] = (2 * width, 24, wave)


def main():
    (HERE / "AddressList.plist").write_text(address_list(), encoding="utf-8")
    for name, (w, h, paint) in IMAGES.items():
        (HERE / name).write_bytes(png(w, h, lambda x, y: paint(x, y, w, h)))


if __name__ == "__main__":
    main()
