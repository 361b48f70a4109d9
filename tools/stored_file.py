"""Writes script and data files in the form the shell reads them stored.

compressed: the zlib stream of the source, then its length (4 bytes, little-endian).
enciphered: a 16-byte IV, then the AES-256-CBC cipher text (PKCS#7 padded) under a
32-byte key, through the openssl command (the standard library has no AES).
script_key: the script key a word table gives under two lists of eight indices, as
the shell assembles it.
"""
import hashlib
import subprocess
import zlib


def compressed(source):
    return zlib.compress(source, 9) + len(source).to_bytes(4, "little")


def enciphered(plain, key, iv=None):
    """With no IV given, the MD5 of the plain text, as the shell's own enciphering takes."""
    iv = hashlib.md5(plain).digest() if iv is None else iv
    if len(key) != 32 or len(iv) != 16:
        raise ValueError("AES-256-CBC takes a 32-byte key and a 16-byte IV")
    cipher = subprocess.run(["openssl", "enc", "-aes-256-cbc", "-K", key.hex(), "-iv", iv.hex()],
                            input=plain, capture_output=True, check=True).stdout
    return iv + cipher


def parse_word_table(text):
    """The 256 words of a "key_word_table" setting (hex, separated by commas or white space)."""
    words = [int(word, 16) for word in text.replace(",", " ").split()]
    if len(words) != 256 or any(not 0 <= word <= 0xFFFFFFFF for word in words):
        raise ValueError("a key word table holds 256 32-bit hex words")
    return words


def script_key(words, first, second):
    """The eight words each list selects (little-endian bytes), combined by exclusive-or."""
    def assemble(indices):
        return b"".join(words[index % len(words)].to_bytes(4, "little") for index in indices)
    return bytes(a ^ b for a, b in zip(assemble(first), assemble(second)))
