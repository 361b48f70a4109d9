#!/usr/bin/env python3
"""Writes the seed files of script_file_fuzz: one stored file per step combination
(the first byte picks the steps), enciphered with the fuzz target's key."""
import pathlib
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from stored_file import compressed, enciphered  # noqa: E402

KEY = b"fuzz-only key: 32 bytes exactly!"
IV = bytes(range(16))
SOURCE = b"local greeting = 'hello'\nfor i = 1, 3 do print(greeting, i) end\nreturn greeting\n"
out = pathlib.Path(__file__).resolve().parent.parent / "corpus" / "script_file_fuzz"
out.mkdir(parents=True, exist_ok=True)

stream = compressed(SOURCE)
seeds = {
    "plain": b"\x00" + SOURCE,
    "enciphered": b"\x01" + enciphered(SOURCE, KEY, IV),
    "compressed": b"\x02" + stream,
    "both": b"\x03" + enciphered(stream, KEY, IV),
    "lying_length": b"\x02" + zlib.compress(SOURCE) + (5).to_bytes(4, "little"),
}
for name, data in seeds.items():
    (out / name).write_bytes(data)
