#!/usr/bin/env python3
"""Writes seed inputs for the ccz, gzip, pvr, tga and image fuzz targets
(outputs committed), reusing the PVR and PNG test fixtures where they fit."""
import gzip
import os
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "..", "tests", "fixtures")


# A 2 x 2 baseline JPEG (quality 50) made with the project's own encoder.
JPEG_2X2 = bytes.fromhex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300100b0c0e0c0a100e0d0e1211101318281a181616183123"
    "251d283a333d3c3933383740485c4e404457453738506d51575f626768673e4d71797064785c656763ffdb0043011112"
    "121815182f1a1a2f63423842636363636363636363636363636363636363636363636363636363636363636363636363"
    "6363636363636363636363636363ffc00011080002000203012200021101031101ffc4001f0000010501010101010100"
    "000000000000000102030405060708090a0bffc400b5100002010303020403050504040000017d010203000411051221"
    "31410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738393a"
    "434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a9293949596979899"
    "9aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1"
    "f2f3f4f5f6f7f8f9faffc4001f0100030101010101010101010000000000000102030405060708090a0bffc400b51100"
    "020102040403040705040400010277000102031104052131061241510761711322328108144291a1b1c109233352f015"
    "6272d10a162434e125f11718191a262728292a35363738393a434445464748494a535455565758595a63646566676869"
    "6a737475767778797a82838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4"
    "c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9faffda000c03010002110311003f00eb"
    "345b5b77d12c19e08999ada324940493b4514515e74fe2679353e37ea7ffd9"
)


def random_bytes(count, seed=12345):
    """Reproducible bytes that do not compress (a linear congruential walk)."""
    out = bytearray()
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(state >> 16 & 0xFF)
    return bytes(out)


def write(target, name, data):
    with open(os.path.join(HERE, target, name), "wb") as f:
        f.write(data)


def copy(target, name, fixture):
    shutil.copyfile(os.path.join(FIXTURES, fixture), os.path.join(HERE, target, name))


def tga(image_type, width, height, depth, descriptor, pixels):
    header = bytes(2) + bytes((image_type,)) + bytes(9) + struct.pack("<hhBB", width, height, depth, descriptor)
    return header + pixels


def main():
    payload = b"seed data for the inflaters " * 20
    ccz_header = b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(payload))
    write("ccz_fuzz", "valid", ccz_header + zlib.compress(payload))
    write("ccz_fuzz", "short_length", b"CCZ!" + struct.pack(">HHII", 0, 2, 0, 10) + zlib.compress(payload))
    copy("ccz_fuzz", "pvr_inside", "pvr/icon.pvr.ccz")

    write("gzip_fuzz", "gzip", gzip.compress(payload, mtime=0))
    write("gzip_fuzz", "zlib", zlib.compress(payload))
    write("gzip_fuzz", "plain", payload)

    # Valid files of several sizes and ratios, so fuzzing starts past the
    # header checks: empty, tiny, incompressible, highly repetitive, large.
    rng = random_bytes(4096)
    bodies = {
        "empty": b"",
        "one": b"x",
        "noise": rng,
        "zeros": bytes(65536),
        "text": (payload * 64)[:20000],
    }
    for name, body in bodies.items():
        for level in (1, 9):
            packed = zlib.compress(body, level)
            write("ccz_fuzz", "%s_l%d" % (name, level), b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(body)) + packed)
            write("gzip_fuzz", "%s_l%d.gz" % (name, level), gzip.compress(body, level, mtime=0))
            write("gzip_fuzz", "%s_l%d.zlib" % (name, level), zlib.compress(body, level))
    # Two gzip members back to back, and a header with a name and extra field.
    write("gzip_fuzz", "two_members", gzip.compress(b"first", mtime=0) + gzip.compress(b"second", mtime=0))
    named = b"\x1f\x8b\x08\x0c" + bytes(6) + struct.pack("<H", 4) + b"abcd" + b"name.txt\x00"
    deflater = zlib.compressobj(6, zlib.DEFLATED, -15)
    raw = deflater.compress(payload) + deflater.flush()
    write("gzip_fuzz", "named", named + raw + struct.pack("<II", zlib.crc32(payload), len(payload)))

    for name in ("rgba8888.pvr", "mipmaps.pvr", "rgb565.pvr", "truncated_level.pvr", "bgra8888.pvr"):
        copy("pvr_fuzz", name.replace(".pvr", ""), "pvr/" + name)

    write("tga_fuzz", "rgb24", tga(2, 2, 2, 24, 0, bytes(range(12))))
    write("tga_fuzz", "rgba32_top_left", tga(2, 2, 1, 32, 0x20, bytes(range(8))))
    write("tga_fuzz", "rle", tga(10, 6, 1, 24, 0, bytes((0x83, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9))))
    write("tga_fuzz", "grey", tga(3, 2, 1, 8, 0, bytes((7, 9))))
    write("tga_fuzz", "huge_rle", tga(10, 32767, 32767, 32, 0, bytes((0x81, 1, 2, 3, 4))))

    for name in ("rgba8.png", "palette4.png", "greyalpha16.png", "interlaced.png", "grey1.png"):
        copy("image_fuzz", name.replace(".png", ""), "images/" + name)
    write("image_fuzz", "jpeg", JPEG_2X2)


if __name__ == "__main__":
    main()
