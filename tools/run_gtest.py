#!/usr/bin/env python3
"""Runs one GoogleTest program, or one shard of its cases, for CTest.

The cases run in one process, or each in a process of its own with
--isolated (for programs whose every case launches the whole application,
as a device does once per process). When some fail, only the cases that did
not pass run once more: one that passes then is written to the retry list, so
a flaky test is named at the end of the run, and one that fails twice fails
the test with both attempts' output.

usage: run_gtest.py [--isolated] RETRY_LIST SHARD SHARDS PROGRAM [ARGS...]
  SHARD of SHARDS (from 0): the program's cases, listed in its own order, are
  dealt round-robin, so each shard gets its share of every suite.
"""
import os
import re
import subprocess
import sys

PASSED = re.compile(r"^\[       OK \] (\S+)", re.M)
STARTED = re.compile(r"^\[ RUN      \] (\S+)", re.M)


def listed_cases(command):
    """The program's case names in its own order."""
    listing = subprocess.run(command + ["--gtest_list_tests"], check=True, capture_output=True,
                             text=True).stdout
    cases, suite = [], ""
    for line in listing.splitlines():
        name = line.split("#", 1)[0].rstrip()
        if not name:
            continue
        if line.startswith(" "):
            cases.append(suite + name.strip())
        else:
            suite = name
    return cases


def run(command, cases):
    """Runs the cases (all when None) in one process, echoing its output;
    returns (exit code, output)."""
    env = dict(os.environ)
    if cases is not None:
        env["GTEST_FILTER"] = ":".join(cases)
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    chunks = []
    for line in iter(proc.stdout.readline, b""):
        sys.stdout.buffer.write(line)
        chunks.append(line)
    sys.stdout.flush()
    return proc.wait(), b"".join(chunks).decode("utf-8", "replace")


def attempt(command, cases, isolated):
    """Runs the cases; returns (first non-zero exit code or 0, passed, started,
    the output of the processes that failed)."""
    groups = [[case] for case in cases] if isolated else [cases]
    code, passed, started, failed_output = 0, set(), [], ""
    for group in groups:
        group_code, output = run(command, group)
        code = code or group_code
        passed.update(PASSED.findall(output))
        started += STARTED.findall(output)
        if group_code != 0:
            failed_output += output
    return code, passed, started, failed_output


def main():
    args = sys.argv[1:]
    isolated = args[0] == "--isolated"
    if isolated:
        args = args[1:]
    retry_list, shard, shards, command = args[0], int(args[1]), int(args[2]), args[3:]

    cases = None
    if shards > 1 or isolated:
        cases = listed_cases(command)[shard::shards]
        if not cases:
            print("no cases in this shard")
            return 0

    code, passed, started, first_output = attempt(command, cases, isolated)
    if code == 0:
        return 0

    # Every case passed yet the process failed (a leak found at exit, say):
    # the whole set runs again.
    again = [name for name in (cases or listed_cases(command)) if name not in passed] or cases
    which = f"the {len(again)} case(s) that did not pass" if again else "every case"
    print(f"\n=== exit code {code}; running {which} once more ===", flush=True)
    code, _, _, _ = attempt(command, again, isolated)
    if code != 0:
        return code
    # CTest shows no output of a test that passed: the first attempt's goes
    # beside the retry list.
    failed_first = [name for name in started if name not in passed]
    log = f"{retry_list}.{os.path.basename(command[0])}.{shard}.log"
    with open(log, "w", encoding="utf-8") as out:
        out.write(first_output)
    with open(retry_list, "a", encoding="utf-8") as out:
        for name in failed_first or again or [os.path.basename(command[0])]:
            out.write(f"{name} (first attempt: {log})\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
