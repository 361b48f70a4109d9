#!/usr/bin/env python3
"""Writes seed inputs for the sound decoder fuzz target (outputs committed):
the sound fixtures the decoders take and refuse, cut short where they are long."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "..", "tests", "fixtures", "sound")
OUT = os.path.join(HERE, "sound_decoder_fuzz")
LIMIT = 4096


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(os.listdir(FIXTURES)):
        if name.endswith(".py"):
            continue
        with open(os.path.join(FIXTURES, name), "rb") as f:
            data = f.read()
        # FLAC frames need the whole file; the rest keep their headers when cut.
        if not name.endswith(".flac"):
            data = data[:LIMIT]
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
