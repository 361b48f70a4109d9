#!/usr/bin/env python3
"""./dev run as a script and a person meet it, over a small made-up tree.

The tree holds the real ./dev, a package list of two packages the machine has
and a CMake project whose "gameshell" answers --version (its sources found by
a glob that the build checks again each time, as the real tree's are). A
script reading `./dev run --version` gets the shell's one line on standard
output, first run and warm alike; the build speaks on standard error, and a
first run says at once that it configures.

Usage: dev_run_test.py DEV
"""
import os
import shutil
import subprocess
import sys
import tempfile

CMAKE_LISTS = """cmake_minimum_required(VERSION 3.16)
project(made_up_shell C)
file(GLOB sources CONFIGURE_DEPENDS ios/*.c)
add_executable(gameshell ${sources})
set_target_properties(gameshell PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/ios)
"""
SHELL = r"""#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (strcmp(argv[i], "--version") == 0) puts("gameshell 9.9 (made up)");
  return 0;
}
"""
ANSWER = "gameshell 9.9 (made up)\n"


def made_up_tree(folder, dev):
    os.makedirs(os.path.join(folder, "ios"))
    os.makedirs(os.path.join(folder, "tools"))
    shutil.copy2(dev, os.path.join(folder, "dev"))
    for name, text in (("CMakeLists.txt", CMAKE_LISTS), ("ios/gameshell.c", SHELL),
                       ("tools/debian-packages.txt", "cmake ninja-build\n")):
        with open(os.path.join(folder, name), "w") as out:
            out.write(text)


def main():
    failures, checked = [], 0
    with tempfile.TemporaryDirectory(prefix="dev-run-") as folder:
        made_up_tree(folder, sys.argv[1])
        environment = {key: value for key, value in os.environ.items() if key not in ("CC", "CXX")}
        for run in ("first", "warm"):
            done = subprocess.run([os.path.join(folder, "dev"), "run", "--version"], capture_output=True, text=True,
                                  timeout=300, env=environment)
            said = done.stderr.splitlines()
            configured = bool(said) and said[0].startswith("./dev: configuring build/run")
            checks = [("status 0", done.returncode == 0),
                      ("standard output is the answer alone", done.stdout == ANSWER),
                      ("a first run says first that it configures, a warm one does not", configured == (run == "first"))]
            checked += len(checks)
            for name, held in checks:
                if not held:
                    failures.append("%s run: %s\n  stdout: %r\n  stderr: %r" % (run, name, done.stdout, done.stderr))
    for failure in failures:
        print("FAILED", failure)
    print("%d passed, %d failed" % (checked - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
