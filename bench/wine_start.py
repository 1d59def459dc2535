"""The start of the Windows panel under Wine beside a bare window built with the same toolkit.

Usage: wine_start.py BIN_FOLDER REPETITIONS
Run inside a Wine prefix in use (scripts/lib/under-wine.sh x86_64), on an X display. Each
repetition starts the panel (TARVIX_EXIT_AFTER_STARTUP=1, the virtual card beside it) and the
bare window, one after the other, so that a slow spell falls on both alike; prints one table row
with the medians, Wine's own start being in both.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def start_seconds(loader, program, env):
    began = time.perf_counter()
    finished = subprocess.run([loader, program], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    seconds = time.perf_counter() - began
    if finished.returncode != 0:
        raise RuntimeError(f"{program} ended with status {finished.returncode}:\n"
                           f"{finished.stderr.decode(errors='replace')}")
    return seconds


def main():
    folder, repetitions = sys.argv[1], int(sys.argv[2])
    loader = os.environ["WINELOADER"]
    panel_times, bare_times = [], []
    with tempfile.TemporaryDirectory() as machine:
        env = dict(os.environ, TARVIX_EXIT_AFTER_STARTUP="1", TARVIX_SIM_PRESENT="1",
                   TARVIX_SIM_JOURNAL=windows_path(os.path.join(machine, "journal.txt")),
                   TARVIX_SIM_STATE=windows_path(os.path.join(machine, "card-state.txt")))
        for _ in range(repetitions):
            panel_times.append(start_seconds(loader, os.path.join(folder, "tarvix-panel.exe"), env))
            bare_times.append(start_seconds(loader, os.path.join(folder, "bare_window.exe"), env))
    panel = statistics.median(panel_times) * 1000
    bare = statistics.median(bare_times) * 1000
    print(f"{'Program start under 64-bit Wine / bare':<40}  {panel:.0f} ms{'':<3}  {'':<7}  "
          f"{bare:.0f} ms{'':<3}  {panel / bare:.2f}x  reference")


if __name__ == "__main__":
    main()
