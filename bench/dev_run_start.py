#!/usr/bin/env python3
"""How soon `./dev run` answers and shows its window, beside the shell alone.

On a warm build (it builds first if it must), times:
  - `./dev run --help` against `gameshell --help`: within 1 s;
  - `./dev run --window` until the game's window is shown, against
    `gameshell --window`: within 2 s (the stand-in starts its servers first).
Each figure is the median of a few runs; a ratio is printed for each, and the
run fails when a target is missed. Without a display it runs itself again on
a private X server (xvfb-run).
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHELL = os.path.join(ROOT, "build", "run", "ios", "gameshell")
RESOURCES = os.path.join(ROOT, "samples", "hello")
TITLE = "^Vesk$"  # the sample's display name
RUNS = 5
WINDOW_WAIT = 30  # seconds before a window that never shows is given up on


def answered(command):
    """Seconds until a command that answers at once has ended."""
    start = time.monotonic()
    subprocess.run(command, cwd=ROOT, stdout=subprocess.DEVNULL, check=True)
    return time.monotonic() - start


def window_shown():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
    return found.returncode == 0 and found.stdout.strip() != b""


def shown(command):
    """Seconds until the command's window is shown; the game is then ended as SIGTERM ends it."""
    start = time.monotonic()
    errors = tempfile.TemporaryFile()
    game = subprocess.Popen(command, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=errors)
    try:
        while not window_shown():
            if game.poll() is not None or time.monotonic() - start > WINDOW_WAIT:
                errors.seek(0)
                said = errors.read().decode(errors="replace").strip().splitlines()[-5:]
                raise RuntimeError("no window from: %s\n%s" % (" ".join(command), "\n".join(said)))
            time.sleep(0.01)
        return time.monotonic() - start
    finally:
        errors.close()
        game.send_signal(signal.SIGTERM)
        game.wait(30)
        while window_shown() and time.monotonic() - start < WINDOW_WAIT:
            time.sleep(0.01)


def median(measure, command):
    return statistics.median(measure(command) for _ in range(RUNS))


def report(name, ours, baseline, target):
    verdict = "ok" if ours <= target else "MISSED"
    print("%-24s %6.3f s  baseline %6.3f s  ratio %5.1f  target %.0f s: %s" %
          (name, ours, baseline, ours / baseline, target, verdict))
    return ours <= target


def main():
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable] + sys.argv)
    answered(["./dev", "run", "--help"])  # warms the build
    met = report("./dev run --help", median(answered, ["./dev", "run", "--help"]),
                 median(answered, [SHELL, "--help"]), 1)
    with tempfile.TemporaryDirectory(prefix="dev-run-start-") as writable:
        window = ["--window", "--writable", writable]
        met &= report("./dev run --window", median(shown, ["./dev", "run"] + window),
                      median(shown, [SHELL, "--resources", RESOURCES] + window), 2)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
