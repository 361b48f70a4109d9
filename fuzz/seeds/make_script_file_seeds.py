#!/usr/bin/env python3
"""Writes the seed files of script_file_fuzz: one stored file per step combination
(the first byte picks the steps), enciphered with the fuzz target's key through
the openssl command."""
import pathlib
import subprocess
import zlib

KEY = b"fuzz-only key: 32 bytes exactly!"
IV = bytes(range(16))
SOURCE = b"local greeting = 'hello'\nfor i = 1, 3 do print(greeting, i) end\nreturn greeting\n"
out = pathlib.Path(__file__).resolve().parent.parent / "corpus" / "script_file_fuzz"
out.mkdir(parents=True, exist_ok=True)


def encipher(plain):
    cipher = subprocess.run(
        ["openssl", "enc", "-aes-256-cbc", "-K", KEY.hex(), "-iv", IV.hex()],
        input=plain, capture_output=True, check=True).stdout
    return IV + cipher


stream = zlib.compress(SOURCE, 9) + len(SOURCE).to_bytes(4, "little")
seeds = {
    "plain": b"\x00" + SOURCE,
    "enciphered": b"\x01" + encipher(SOURCE),
    "compressed": b"\x02" + stream,
    "both": b"\x03" + encipher(stream),
    "lying_length": b"\x02" + zlib.compress(SOURCE) + (5).to_bytes(4, "little"),
}
for name, data in seeds.items():
    (out / name).write_bytes(data)
