#!/usr/bin/env python3
"""Seeds the bitmap-font reader's fuzz target with the .fnt test fixtures
(outputs committed); run tests/fixtures/fonts/make_fonts.py first."""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = os.path.join(HERE, "..", "..", "tests", "fixtures", "fonts")
TARGET = os.path.join(HERE, "bmfont_fuzz")


def main():
    os.makedirs(TARGET, exist_ok=True)
    for folder, _, files in os.walk(FONTS):
        for name in sorted(files):
            if name.endswith(".fnt"):
                seed = os.path.relpath(os.path.join(folder, name), FONTS).replace(os.sep, "_")
                shutil.copyfile(os.path.join(folder, name), os.path.join(TARGET, seed[:-4]))


if __name__ == "__main__":
    main()
