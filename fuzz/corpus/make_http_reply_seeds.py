#!/usr/bin/env python3
"""Writes the seed replies of http_reply_fuzz (run from this folder).

The enciphered seeds use the key of http_reply_fuzz.cpp: AES-256-CBC with
PKCS#7 padding and the IV in front, base64 in 72-character lines.
"""
import base64
import os
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from stored_file import enciphered  # noqa: E402

KEY = b"fuzz-reply-key-0123456789abcdef!"
REPLY = b'{"result":"0","data":{"gold":120,"items":[1,2,3],"text":"repeat repeat repeat"}}'
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "http_reply_fuzz")


def encipher(plain):
    text = base64.b64encode(enciphered(plain, KEY))
    lines = [text[i:i + 72] for i in range(0, len(text), 72)]
    return b"\n".join(lines) + b"\n"


def reply(headers, body):
    head = b"".join(h.encode() + b"\r\n" for h in ["HTTP/1.1 200 OK"] + headers)
    return head + b"\r\n" + body


def main():
    os.makedirs(OUT, exist_ok=True)
    zipped = zlib.compress(REPLY, 9)
    n = str(len(REPLY))
    seeds = {
        "plain": reply(["Content-Type: application/json"], REPLY),
        "zip": reply(["vl-response-length: " + n, "vl-response-enc: 0"], zipped),
        "enc": reply(["vl-response-enc: 1"], encipher(REPLY)),
        "both": reply(["vl-response-length: " + n, "vl-response-enc: 1"], encipher(zipped)),
        "nospace": reply(["vl-response-length:" + n], zipped),
        "huge": reply(["vl-response-length: 99999999999999"], zipped),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
