#!/usr/bin/env python3
"""Runs tools/check_registry.py over copies of the generated registration,
altered case by case, and checks that it passes or fails as it should.

Usage: registry_check_test.py CHECK_REGISTRY GENERATED_DIR REGISTRY_LIST FUNCTION_LIST
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

FLUSH = 'tolua_function(tolua_S,"flush",'
SHARED = 'tolua_function(tolua_S,"sharedUserDefault",tolua_Crane2d_CCUserDefault_sharedUserDefault00);'
# (case, unit, text replaced, replacement, expected exit code, expected message)
# (case, unit, text replaced, replacement, expected exit code, expected messages)
CASES = [
    ("as generated", None, None, None, 0, []),
    ("a function is registered under another name", "LuaCrane2d_defaults.cpp", FLUSH,
     'tolua_function(tolua_S,"flushAll",', 1,
     ["CCUserDefault flush is listed but not registered", "CCUserDefault flushAll is registered but not listed"]),
    ("a second form stands in for a name", "LuaCrane2d_defaults.cpp", FLUSH,
     'tolua_function(tolua_S,"getStringForKey",', 1,
     ["CCUserDefault flush is listed but not registered",
      "CCUserDefault getStringForKey: 2 forms registered, 1 listed"]),
    ("a registration is missing", "LuaCrane2d_defaults.cpp", FLUSH, "(", 1,
     ["CCUserDefault flush is listed but not registered"]),
    ("a global function is registered under another name", "LuaCrane2d_value_types.cpp", 'tolua_function(tolua_S,"ccc3",',
     'tolua_function(tolua_S,"ccc3b",', 1, ["ccc3 is listed but not registered", "ccc3b is registered but not listed"]),
    ("two functions change places", "LuaCrane2d_defaults.cpp",
     FLUSH + "tolua_Crane2d_CCUserDefault_flush00);\n   " + SHARED,
     SHARED + "\n   " + FLUSH + "tolua_Crane2d_CCUserDefault_flush00);", 1,
     ["CCUserDefault sharedUserDefault is registered where the list has CCUserDefault flush"]),
]


def main():
    check, generated, listed, functions = sys.argv[1], Path(sys.argv[2]), sys.argv[3], sys.argv[4]
    failures = []
    for name, unit, old, new, code, messages in CASES:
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
            run = subprocess.run([sys.executable, check, tmp, listed, functions], capture_output=True, text=True)
            if run.returncode != code or not all(message in run.stderr for message in messages):
                failures.append(f"{name}: exit {run.returncode}, {run.stdout}{run.stderr}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
