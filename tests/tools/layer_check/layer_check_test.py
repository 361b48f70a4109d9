#!/usr/bin/env python3
"""Runs tools/check_layers.py over a small tree of two libraries, `low` and
`high` (which links low), with one include added case by case, and checks
that it passes or fails as it should.

Usage: layer_check_test.py CHECK_LAYERS
"""
import subprocess
import sys
import tempfile
from pathlib import Path

LAYERS = "low=low:\nhigh=high:low\n"
TREE = ["low/a.h", "low/sub/c.h", "high/b.h", "tests/one/CMakeLists.txt", "tests/two/CMakeLists.txt",
        "tests/two/y.h", "tests/support/low/CMakeLists.txt", "tests/support/low/h.h",
        "tests/support/high/CMakeLists.txt", "tests/support/high/g.h"]
# (case, including file, include line, expected message; empty when it passes)
CASES = [
    ("a quoted include of a library above", "low/a.cpp", '"high/b.h"', "low/a.cpp: includes high/b.h of high"),
    ("a bracketed include of a library above", "low/a.cpp", "<high/b.h>", "low/a.cpp: includes high/b.h of high"),
    ("a path up out of the library", "low/sub/c.cpp", '"../../high/b.h"',
     "low/sub/c.cpp: includes high/b.h of high"),
    ("a rooted path stepping back", "low/a.cpp", '"low/../high/b.h"', "low/a.cpp: includes high/b.h of high"),
    ("a path up within the library", "low/sub/c.cpp", '"../a.h"', ""),
    ("a linked library below", "high/b.cpp", "<low/sub/c.h>", ""),
    ("system headers", "low/a.cpp", "<vector>\n#include <GLES/gl.h>", ""),
    ("a bracketed include of a test folder", "low/a.cpp", "<tests/two/y.h>", "which no library may use"),
    ("another test folder by a path up", "tests/one/x.cpp", '"../two/y.h"',
     "tests/one/x.cpp: includes tests/two/y.h of another test folder"),
    ("another test folder in brackets", "tests/one/x.cpp", "<tests/two/y.h>", "of another test folder"),
    ("the test helpers", "tests/one/x.cpp", '"../support/high/g.h"', ""),
    ("helpers using higher helpers", "tests/support/low/h.cpp", '"tests/support/high/g.h"',
     "tests/support/low/h.cpp: includes tests/support/high/g.h, above the low helpers"),
    ("helpers using a higher library", "tests/support/low/h.cpp", "<high/b.h>", "above the low helpers"),
    ("helpers using their own layer", "tests/support/high/g.cpp", '"../low/h.h"\n#include "low/a.h"', ""),
    ("a helper outside a layer folder", "tests/support/k.h", "<vector>",
     "tests/support/k.h: a test helper outside the folder of its layer"),
]


def run_case(check, including, line):
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for name in TREE:
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text("")
        (root / including).parent.mkdir(parents=True, exist_ok=True)
        (root / including).write_text(f"#include {line}\n")
        (root / "layers.txt").write_text(LAYERS)
        return subprocess.run([sys.executable, check, tmp, str(root / "layers.txt")], capture_output=True,
                              text=True)


def main():
    check = sys.argv[1]
    failures = []
    for name, including, line, message in CASES:
        run = run_case(check, including, line)
        passed = run.returncode == 0
        if passed != (message == "") or message not in run.stdout:
            failures.append(f"{name}: exit {run.returncode}, {run.stdout}{run.stderr}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
