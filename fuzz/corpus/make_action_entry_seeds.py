#!/usr/bin/env python3
"""Writes the long-value seeds of action_entry_fuzz (run from this folder).

Secrets far longer than any real one, as a text, an object and an array,
so the fuzzer starts from inputs of that length.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "action_entry_fuzz")
LONG = 30000


def write(name, text):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)


def main():
    write("long_password", '{"action":"PlatformToolLogin","username":"u","password":"%s"}' % ("a\\\"" * (LONG // 3)))
    write("long_app_key", '{"action":"init","app_key":"%s","password1":"p"}' % ("k" * LONG))
    write("deep_password", '{"action":"PlatformToolLogin","password":%s%s}' % ("[" * LONG, "]" * LONG))
    write("object_password", '{"action":"PlatformToolLogin","password":{"a":[%s]}}' % ",".join(['"x"'] * (LONG // 4)))


if __name__ == "__main__":
    main()
