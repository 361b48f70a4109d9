#!/usr/bin/env python3
"""Runs one GoogleTest program, or one shard of its cases, for CTest.

The cases run in one process, or each in a process of its own with
--isolated (for programs whose every case launches the whole application,
as a device does once per process). When some fail, only the cases that did
not pass run once more: one that passes then is written to the retry list, so
a flaky test is named at the end of the run, and one that fails twice fails
the test with both attempts' output. Each passed case's time is appended to
case-times.txt beside the retry list.

usage: run_gtest.py [--isolated] RETRY_LIST SHARD SHARDS PROGRAM [ARGS...]
  SHARD of SHARDS (from 0): the program's cases, listed in its own order, are
  dealt round-robin, so each shard gets its share of every suite.
"""
import os
import re
import subprocess
import sys

PASSED = re.compile(r"^\[       OK \] (\S+) \((\d+) ms\)", re.M)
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


class Attempt:
    """One run of a set of cases: its first non-zero exit code (or 0), the
    cases that passed with their times, those that started, and the output
    of the processes that failed."""

    def __init__(self, command, cases, isolated):
        self.code, self.times, self.started, self.failed_output = 0, {}, [], ""
        for group in [[case] for case in cases] if isolated else [cases]:
            code, output = run(command, group)
            self.code = self.code or code
            self.times.update(PASSED.findall(output))
            self.started += STARTED.findall(output)
            if code != 0:
                self.failed_output += output


def main():
    args = sys.argv[1:]
    isolated = args[0] == "--isolated"
    if isolated:
        args = args[1:]
    retry_list, shard, shards, command = args[0], int(args[1]), int(args[2]), args[3:]
    folder, program = os.path.dirname(retry_list), os.path.basename(command[0])

    cases = None
    if shards > 1 or isolated:
        cases = listed_cases(command)[shard::shards]
        if not cases:
            print("no cases in this shard")
            return 0

    first = Attempt(command, cases, isolated)
    with open(os.path.join(folder, "case-times.txt"), "a", encoding="utf-8") as out:
        out.writelines(f"{ms} {name}\n" for name, ms in first.times.items())
    if first.code == 0:
        return 0

    # Every case passed yet the process failed (a leak found at exit, say):
    # the whole set runs again.
    again = [name for name in (cases or listed_cases(command)) if name not in first.times] or cases
    which = f"the {len(again)} case(s) that did not pass" if again else "every case"
    print(f"\n=== exit code {first.code}; running {which} once more ===", flush=True)
    second = Attempt(command, again, isolated)
    if second.code != 0:
        return second.code

    # CTest shows no output of a test that passed: the first attempt's goes
    # beside the retry list.
    log = f"{retry_list}.{program}.{shard}.log"
    with open(log, "w", encoding="utf-8") as out:
        out.write(first.failed_output)
    failed_first = [name for name in first.started if name not in first.times]
    with open(retry_list, "a", encoding="utf-8") as out:
        for name in failed_first or again or [program]:
            out.write(f"{name} (first attempt: {log})\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
