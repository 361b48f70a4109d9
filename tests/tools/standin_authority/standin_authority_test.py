#!/usr/bin/env python3
"""Runs kept() of tools/standin_authority.py over a folder holding a sound set,
spoiled case by case, at a given time, and checks that it reuses the set or
makes one anew as it should, and that what it leaves is a sound set: the
authority, the server's certificate and key and nothing else (no authority
key), readable by its owner alone.

Usage: standin_authority_test.py TOOLS_FOLDER
"""
import os
import shutil
import stat
import sys
import tempfile
import time

sys.path.insert(0, sys.argv[1])
import standin_authority as authority  # noqa: E402

DAY = 24 * 3600


# (case, spoiling of the folder given another authority's folder, days from now, whether it is made anew)
CASES = [
    ("a sound set", lambda folder, other: None, 0, False),
    ("a sound set, later by all but its margin", lambda folder, other: None, authority.DAYS - 1.1, False),
    ("a set within its last day", lambda folder, other: None, authority.DAYS - 0.5, True),
    ("an expired set", lambda folder, other: None, authority.DAYS + 1, True),
    ("no server key (a half-made set)", lambda folder, other: os.remove(os.path.join(folder, "server.key")), 0, True),
    ("the key of another certificate",
     lambda folder, other: shutil.copy(os.path.join(other, "server.key"), folder), 0, True),
    ("another authority", lambda folder, other: shutil.copy(os.path.join(other, "ca.pem"), folder), 0, True),
    ("a folder others may write", lambda folder, other: os.chmod(folder, 0o777), 0, True),
]


def read(path):
    with open(path, "rb") as source:
        return source.read()


def unsound(folder):
    """What is wrong with the set the folder holds, or an empty text."""
    if sorted(os.listdir(folder)) != sorted(authority.FILES):
        return "holds %s" % sorted(os.listdir(folder))
    modes = {name: stat.S_IMODE(os.stat(os.path.join(folder, name)).st_mode) for name in [""] + list(authority.FILES)}
    if modes != dict({"": 0o700}, **{name: 0o600 for name in authority.FILES}):
        return "modes %s" % {name: oct(mode) for name, mode in modes.items()}
    return "" if authority.usable(folder) else "not usable"


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        sound, other = os.path.join(scratch, "sound", "tls"), os.path.join(scratch, "other")
        if authority.kept(sound) != sound or not authority.made(other, 2):
            print("no set could be made", file=sys.stderr)
            return 1
        if unsound(sound):
            failures.append("a new set: " + unsound(sound))
        for number, (name, spoil, days, anew) in enumerate(CASES):
            folder = os.path.join(scratch, "case%d" % number, "tls")
            shutil.copytree(sound, folder)
            spoil(folder, other)
            if authority.kept(folder, time.time() + days * DAY) != folder:
                failures.append("%s: no set kept" % name)
                continue
            made_anew = read(os.path.join(folder, "server.pem")) != read(os.path.join(sound, "server.pem"))
            if made_anew != anew:
                failures.append("%s: %s" % (name, "made anew" if made_anew else "reused"))
            if unsound(folder):
                failures.append("%s: %s" % (name, unsound(folder)))
            if os.listdir(os.path.dirname(folder)) != ["tls"]:
                failures.append("%s: left %s beside" % (name, os.listdir(os.path.dirname(folder))))
    for failure in failures:
        print(failure, file=sys.stderr)
    print("%d passed, %d failed" % (len(CASES) + 1 - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
