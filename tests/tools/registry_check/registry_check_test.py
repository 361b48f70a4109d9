#!/usr/bin/env python3
"""Runs tools/check_registry.py over copies of the generated registration,
altered case by case, and checks that it passes or fails as it should.

Usage: registry_check_test.py CHECK_REGISTRY GENERATED_DIR REGISTRY_LIST
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

FLUSH = 'tolua_function(tolua_S,"flush",'
# (case, unit, text replaced, replacement, expected exit code, expected message)
CASES = [
    ("as generated", None, None, None, 0, ""),
    ("a second form stands in for a name", "LuaCrane2d_defaults.cpp", FLUSH,
     'tolua_function(tolua_S,"getStringForKey",', 1, "1508 distinct names, the registry has 1509"),
    ("a registration is missing", "LuaCrane2d_defaults.cpp", FLUSH, "(", 1,
     "1629 function registrations, the registry has 1630"),
]


def main():
    check, generated, listed = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    failures = []
    for name, unit, old, new, code, message in CASES:
        with tempfile.TemporaryDirectory() as tmp:
            for source in generated.glob("LuaCrane2d*.cpp"):
                shutil.copy(source, tmp)
            if unit:
                path = Path(tmp) / unit
                text = path.read_text()
                if text.count(old) != 1:
                    failures.append(f"{name}: '{old}' is not in {unit} once")
                    continue
                path.write_text(text.replace(old, new))
            run = subprocess.run([sys.executable, check, tmp, listed], capture_output=True, text=True)
            if run.returncode != code or message not in run.stderr:
                failures.append(f"{name}: exit {run.returncode}, {run.stdout}{run.stderr}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
