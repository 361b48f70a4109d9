#!/usr/bin/env python3
"""Writes the sample's movie-clip files into ../anim (outputs committed).

anim/symbols.plist   symbol index: "hello" defines "spinner" and "playButton".
anim/hello.json      "spinner": 12 frames at 12 per second, one star that
                     slides 40 points right while turning a half turn (a
                     motion tween from frame 0 to frame 11).
                     "playButton": one frame with its two looks, the
                     instances "normal" (yellow) and "down" (orange).
anim/textures.plist  texture index: "hellosheet" holds the frames below.
anim/hellosheet.plist/.png   a 32 x 32 pixel magenta star on a 64 x 32 sheet,
                     beside the 8 x 8 grey "GreyMaskForBtn.png" and the
                     16 x 16 "btn_up.png" (yellow) and "btn_down.png" (orange).
anim/rules.json      pixel-format rules: the sheet as RGBA4444, HD on.
"""
import json
import pathlib
import plistlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools"))
from png_rgba import png  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent.parent / "anim"


def sheet(x, y):
    if x < 32:
        return (255, 0, 255, 255)
    if x < 40 and y < 8:
        return (128, 128, 128, 255)
    if 40 <= x < 56:
        return (255, 220, 0, 255) if y < 16 else (255, 120, 0, 255)
    return (0, 0, 0, 0)


def bitmap(frame, instance):
    return {"type": 2, "libName": frame, "sourceName": frame, "instanceName": instance, "position": "{0,0}",
            "scaleValue": "{1,1}", "rotation": 0}


def star(position, rotation):
    return {"type": 2, "libName": "star.png", "sourceName": "star.png", "instanceName": "star",
            "position": position, "scaleValue": "{1,1}", "rotation": rotation}


def main():
    OUT.mkdir(exist_ok=True)
    spinner = {"frameCount": 12, "frameRate": 12, "layerCount": 1, "layerDict": {"0": {
        "frameCount": 12, "keyFrameCount": 2, "keyFrameDict": {
            "0": {"startFrame": 0, "motionEndFrameIndex": 11, "elementNum": 1,
                  "elementDict": {"0": star("{0,0}", 0)}},
            "1": {"startFrame": 11, "elementNum": 1, "elementDict": {"0": star("{40,0}", 180)}}}}}}
    button = {"frameCount": 1, "frameRate": 12, "layerCount": 1, "layerDict": {"0": {
        "frameCount": 1, "keyFrameCount": 1, "keyFrameDict": {
            "0": {"startFrame": 0, "elementNum": 2,
                  "elementDict": {"0": bitmap("btn_up.png", "normal"), "1": bitmap("btn_down.png", "down")}}}}}}
    (OUT / "hello.json").write_text(json.dumps({"fileInfo": {"pix": 1},
                                                "libItemDict": {"spinner": spinner, "playButton": button}}, indent=1))
    with open(OUT / "symbols.plist", "wb") as f:
        plistlib.dump({"hello": {"libItems": ["spinner", "playButton"]}}, f)
    with open(OUT / "textures.plist", "wb") as f:
        plistlib.dump({"hellosheet": {"frames": ["star.png", "GreyMaskForBtn.png", "btn_up.png", "btn_down.png"]}}, f)
    frames = {"star.png": {"frame": "{{0,0},{32,32}}", "offset": "{0,0}", "sourceSize": "{32,32}", "rotated": False},
              "GreyMaskForBtn.png": {"frame": "{{32,0},{8,8}}", "offset": "{0,0}", "sourceSize": "{8,8}",
                                     "rotated": False},
              "btn_up.png": {"frame": "{{40,0},{16,16}}", "offset": "{0,0}", "sourceSize": "{16,16}", "rotated": False},
              "btn_down.png": {"frame": "{{40,16},{16,16}}", "offset": "{0,0}", "sourceSize": "{16,16}",
                               "rotated": False}}
    with open(OUT / "hellosheet.plist", "wb") as f:
        plistlib.dump({"metadata": {"format": 2, "textureFileName": "hellosheet.png"}, "frames": frames}, f)
    (OUT / "hellosheet.png").write_bytes(png(64, 32, sheet))
    (OUT / "rules.json").write_text(json.dumps({"rules": [{"hellosheet": "RGBA4444"}], "hd": "1"}))


if __name__ == "__main__":
    main()
