#!/usr/bin/python3
"""Shows the stage table that scripts/test.sh kept in build/stages.tsv, as the README shows it.

Usage: scripts/stage-table.py [--readme=first|second] [STAGES_TSV]   (default build/stages.tsv)

With --readme=first the table, with a line naming the run, replaces what stands between the
README's markers "<!-- stage-table first begin -->" and "<!-- stage-table first end -->" (a first
clone's run); with --readme=second, those of "second" (the next clone's, its caches warm). So the
figures there are always those of one run each, never typed.
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
RUNS = ("first", "second")


def read(path):
    run, stages, total = None, [], None
    with open(path, encoding="utf-8") as file:
        for line in file:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "run":
                run = fields[1:]
            elif fields[0] == "stage":
                stages.append(fields[1:])
            elif fields[0] == "total":
                total = fields[1:]
    if run is None or total is None:
        raise SystemExit(f"{path}: not a stage table of scripts/test.sh")
    return run, stages, total


def table(run, stages, total):
    started, commit, cores, processor = run
    row = "{:<55}  {:<9}  {:>6}  {:>6}  {:>6}  {}"
    rule = row.format("-" * 55, "-" * 9, "-" * 6, "-" * 6, "-" * 6, "-" * 20)
    lines = [row.format("Stage", "Result", "Wall", "CPU", "Limit", "Lane"), rule]
    for _, title, result, wall, cpu, limit, *lane in stages:
        lines.append(row.format(title, result, wall, cpu, limit, "".join(lane)).rstrip())
    lines += [rule, row.format("Whole run", "", total[0], total[1], "", "").rstrip()]
    heading = (f"The run of {started} (commit {commit}) on {cores} cores ({processor}). "
               "Minutes of wall-clock and processor time (user and system); the limit is the "
               "stage's time limit in `scripts/test.sh`; the stages of the two lanes run side "
               "by side, so the whole run's wall-clock time is less than the stages' sum.")
    return heading, lines


def main():
    arguments = sys.argv[1:]
    readme_run = None
    for argument in arguments:
        if argument.startswith("--readme="):
            readme_run = argument.split("=", 1)[1]
            if readme_run not in RUNS:
                raise SystemExit(f"--readme= takes one of {', '.join(RUNS)}, not {readme_run}")
    arguments = [argument for argument in arguments if not argument.startswith("--readme=")]
    path = arguments[0] if arguments else os.path.join(ROOT, "build", "stages.tsv")
    heading, lines = table(*read(path))
    if readme_run is None:
        print(heading)
        print("\n".join(lines))
        return 0
    readme_path = os.path.join(ROOT, "README.md")
    with open(readme_path, encoding="utf-8") as file:
        readme = file.read()
    begin = f"<!-- stage-table {readme_run} begin -->"
    end = f"<!-- stage-table {readme_run} end -->"
    if readme.count(begin) != 1 or readme.count(end) != 1:
        raise SystemExit(f"{readme_path}: needs one {begin} and one {end}")
    before, rest = readme.split(begin)
    _, after = rest.split(end)
    block = f"{begin}\n{heading}\n\n```\n" + "\n".join(lines) + f"\n```\n{end}"
    with open(readme_path, "w", encoding="utf-8") as file:
        file.write(before + block + after)
    return 0


if __name__ == "__main__":
    sys.exit(main())
