"""The start of the Windows panel under Wine beside a bare window built with the same toolkit.

Usage: wine_start.py BIN_FOLDER REPETITIONS RESULTS.json
Run inside a Wine prefix in use (scripts/lib/under-wine.sh x86_64), on an X display. Each
repetition starts the panel (TARVIX_EXIT_AFTER_STARTUP=1, the virtual card beside it) and the
bare window, one after the other, so that a slow spell falls on both alike. Writes the medians
in milliseconds, Wine's own start of a program being in both, for bench/table.py.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def start_seconds(loader, program, env, errors):
    # Standard error goes to a file, not a pipe: the Wine services that a program's start brings
    # up (explorer, services) inherit it and outlive the program, so a pipe's end would come only
    # with theirs.
    errors.seek(0)
    errors.truncate()
    began = time.perf_counter()
    finished = subprocess.run([loader, program], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=errors, check=False)
    seconds = time.perf_counter() - began
    if finished.returncode != 0:
        errors.seek(0)
        raise RuntimeError(f"{program} ended with status {finished.returncode}:\n"
                           f"{errors.read().decode(errors='replace')}")
    return seconds


def main():
    folder, repetitions, results = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    loader = os.environ["WINELOADER"]
    programs = [os.path.join(folder, name) for name in ("tarvix-panel.exe", "bare_window.exe")]
    times = {program: [] for program in programs}
    with tempfile.TemporaryDirectory() as machine, tempfile.TemporaryFile() as errors:
        env = dict(os.environ, TARVIX_EXIT_AFTER_STARTUP="1", TARVIX_SIM_PRESENT="1",
                   TARVIX_SIM_JOURNAL=windows_path(os.path.join(machine, "journal.txt")),
                   TARVIX_SIM_STATE=windows_path(os.path.join(machine, "card-state.txt")))
        # One start of each first, not counted: the first program's start also brings up Wine's
        # own services, and the first start of a program reads it from disk.
        for program in programs:
            start_seconds(loader, program, env, errors)
        for _ in range(repetitions):
            for program in programs:
                times[program].append(start_seconds(loader, program, env, errors))
    panel, bare = (statistics.median(times[program]) * 1000 for program in programs)
    with open(results, "w", encoding="utf-8") as file:
        json.dump({"repetitions": repetitions, "panel_ms": panel, "bare_window_ms": bare}, file)
    print(f"Under 64-bit Wine: panel {panel:.0f} ms, bare window {bare:.0f} ms "
          f"(medians of {repetitions})")


if __name__ == "__main__":
    main()
