"""Prints the benchmark runs (Google Benchmark JSON files, median aggregates) as one table of
figures, baselines, ratios and targets. Exits with 1 when a benchmark failed or a target
was missed. The first argument is the idle measure's file (idle.py), the second the start under
Wine (wine_start.py), the others Google Benchmark's."""
import json
import re
import sys

SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


# The air time of one RDS group, 104 bits at 1187.5 bit/s, in milliseconds.
GROUP_MS = 104 / 1187.5 * 1e3


def load(paths):
    runs = []
    for path in paths:
        with open(path, encoding="utf-8") as file:
            runs += json.load(file)["benchmarks"]
    medians, errors = {}, []
    for run in runs:
        name = re.split(r"/(?:min_time|iterations|repeats|real_time|manual_time)", run["run_name"])[0]
        if run.get("error_occurred"):
            errors.append(f"{name}: {run.get('error_message', 'failed')}")
        elif run.get("aggregate_name", "median") == "median":
            medians[name] = run
    return medians, errors


def milliseconds(run, clock="real_time"):
    return run[clock] * SCALE[run["time_unit"]]


def load_idle(path):
    """The idle runs by program, state and variant ("playout on", "schedule off", ..., or None
    for a first start without such settings), each as (CPU seconds, wake-ups) per minute."""
    with open(path, encoding="utf-8") as file:
        runs = json.load(file)
    return {(run["program"], run["state"], run.get("variant")):
            (run["cpu_seconds"] * 60 / run["seconds"], run["wakeups"] * 60 / run["seconds"])
            for run in runs}


def main(paths, idle_path, wine_path):
    medians, errors = load(paths)
    for error in errors:
        print(f"FAILED {error}")
    if errors:
        return 1

    def ms(name):
        return milliseconds(medians[name])

    # The processor time of the benchmark's own thread: shows whether a figure is work or
    # waiting (for the disk, or for a machine busy with other things).
    def cpu(name):
        return f"{milliseconds(medians[name], 'cpu_time'):.2f} ms"

    def mb(name):
        return medians[name]["peak_kB"] / 1024

    rows = []

    def ratio_row(what, figure, baseline, unit, limit, processor=""):
        ratio = figure / baseline
        rows.append((what, f"{figure:.2f} {unit}", processor, f"{baseline:.2f} {unit}",
                     f"{ratio:.2f}x", f"<= {limit}x", ratio <= limit))

    # A figure shown for comparison, with no target of its own.
    def reference_row(what, figure, baseline, unit):
        rows.append((what, f"{figure:.2f} {unit}", "", f"{baseline:.2f} {unit}",
                     f"{figure / baseline:.2f}x", "reference", None))

    def duration(milliseconds):
        return f"{milliseconds / 1e3:.2f} s" if milliseconds >= 1e3 else f"{milliseconds:.3f} ms"

    # How many times faster than real time: the time a piece of air lasts against the time
    # taken to make it (the processor time, when given); without a limit, for reference.
    def speed_row(what, figure, air, limit=None, processor=None):
        speed = air / (processor or figure)
        target = f">= {limit}x" if limit else "reference"
        rows.append((what, duration(figure), duration(processor) if processor else "",
                     duration(air), f"{speed:.0f}x", target, speed >= limit if limit else None))

    def absolute_row(what, name, limit):
        figure = ms(name)
        rows.append((what, f"{figure:.2f} ms", cpu(name), "", "", f"<= {limit} ms",
                     figure <= limit))

    ratio_row("Keystroke stored / bare durable upsert", ms("KeystrokeStored"),
              ms("BareDurableUpsert"), "ms", 1.0, cpu("KeystrokeStored"))
    absolute_row("Start-up sequence, empty store", "StartupSequence/full:0", 5)
    absolute_row("Start-up sequence, full store", "StartupSequence/full:1", 5)
    absolute_row("Update RDS (100 items)", "UpdateRds", 2)
    absolute_row("Step-button click", "StepClick", 0.5)
    ratio_row("Program start / bare window", ms("ProgramStart/panel"),
              ms("ProgramStart/bare_window"), "ms", 1.5)
    with open(wine_path, encoding="utf-8") as file:
        wine = json.load(file)
    reference_row("Program start under 64-bit Wine / bare", wine["panel_ms"],
                  wine["bare_window_ms"], "ms")
    reference_row("Window with one label / bare window", ms("ProgramStart/one_label_window"),
                  ms("ProgramStart/bare_window"), "ms")
    ratio_row("Peak memory / bare window", mb("ProgramStart/panel"),
              mb("ProgramStart/bare_window"), "MB", 1.5)
    # A waiting program, per minute, beside the bare window measured the same way. Visible, the
    # panel's banner moves, so only its processor time has a limit: 0.2 % of a core.
    idle = load_idle(idle_path)
    bare = {state: idle[("bare_window", state, None)]
            for state in ("visible", "minimized", "tray")}
    cpu_limit = 0.002 * 60
    panel_cpu, panel_wakeups = idle[("tarvix-panel", "visible-expanded", None)]
    rows.append(("Idle, visible: CPU per minute", f"{panel_cpu:.3f} s", "",
                 f"{bare['visible'][0]:.3f} s", "", f"<= {cpu_limit:.2f} s",
                 panel_cpu <= cpu_limit))
    rows.append(("Idle, visible: wake-ups per minute", f"{panel_wakeups:.0f}", "",
                 f"{bare['visible'][1]:.0f}", "", "reference", None))
    for state, what in (("minimized", "minimized"), ("tray", "in the tray")):
        panel_cpu, panel_wakeups = idle[("tarvix-panel", state, None)]
        rows.append((f"Idle, {what}: CPU per minute", f"{panel_cpu:.3f} s", "",
                     f"{bare[state][0]:.3f} s", "", "<= baseline", panel_cpu <= bare[state][0]))
        rows.append((f"Idle, {what}: wake-ups per minute", f"{panel_wakeups:.0f}", "",
                     f"{bare[state][1]:.0f}", "", "<= baseline",
                     panel_wakeups <= bare[state][1]))
    # The playout link on, minimised, beside the same panel with the link off: only the
    # now-playing file's check once a second may cost, one wake-up and a file's status read
    # each. Limits: 60 wake-ups and 10 % more, and 100 us of processor time per check.
    link_on, link_off = (idle[("tarvix-panel", "minimized", f"playout {link}")]
                         for link in ("on", "off"))
    checks = 60
    rows.append(("Idle, minimized, playout link on: CPU/min", f"{link_on[0]:.4f} s", "",
                 f"{link_off[0]:.4f} s", "", f"<= +{checks * 100e-6:.3f} s",
                 link_on[0] - link_off[0] <= checks * 100e-6))
    rows.append(("Idle, minimized, playout link on: wake-ups/min", f"{link_on[1]:.0f}", "",
                 f"{link_off[1]:.0f}", "", f"<= +{checks * 1.1:.0f}",
                 link_on[1] - link_off[1] <= checks * 1.1))
    # The schedule on, minimised, beside the same panel with it off: one timer waits for the next
    # change or a minute's look at the wall clock, whichever comes first; never a poll a second.
    # Limits: 10 wake-ups, and 1 ms of processor time.
    schedule_on, schedule_off = (idle[("tarvix-panel", "minimized", f"schedule {switch}")]
                                 for switch in ("on", "off"))
    rows.append(("Idle, minimized, schedule on: CPU/min", f"{schedule_on[0]:.4f} s", "",
                 f"{schedule_off[0]:.4f} s", "", "<= +0.001 s",
                 schedule_on[0] - schedule_off[0] <= 0.001))
    rows.append(("Idle, minimized, schedule on: wake-ups/min", f"{schedule_on[1]:.0f}", "",
                 f"{schedule_off[1]:.0f}", "", "<= +10",
                 schedule_on[1] - schedule_off[1] <= 10))
    absolute_row("Playout line on TCP to its card call", "PlayoutLineToCard", 2)
    # Another connection's line while a peer floods the port: the link reads a slice a turn.
    absolute_row("Playout line during another's 16 KB burst", "PlayoutFloodBesideALine", 20)
    # A click posted during the burst waits for a slice of it, as the other connection's line.
    click = medians["PlayoutFloodBesideALine"]["click_ms"]
    rows.append(("Mouse click during a 16 KB playout burst", f"{click:.2f} ms", "", "", "",
                 "<= 100 ms", click <= 100))
    # The burst's two items (PTY, TA): one card call each at once and one at the item's turn.
    calls = medians["PlayoutFloodBesideALine"]["card_calls_in_turn"]
    rows.append(("Playout 16 KB burst: card calls", f"{calls:.1f}", "", "", "", "<= 4",
                 calls <= 4))
    # 8 MB from a peer that reads no answer: the unsent answers are bounded (64 KiB).
    grown = medians["PlayoutPeerThatNeverReads"]["grown_MB"]
    rows.append(("Playout peer that never reads: memory grown", f"{grown:.1f} MB", "", "", "",
                 "<= 8 MB", grown <= 8))
    # One core's work: the processor time of the benchmark's thread.
    speed_row("Air time / multiplex synthesis (CPU)", ms("MultiplexSynthesis"), GROUP_MS, 100,
              milliseconds(medians["MultiplexSynthesis"], "cpu_time"))
    speed_row("Air time / 1 h multiplex to a WAV file", ms("MultiplexFile/seconds:3600"), 3600e3)
    ratio_row("Peak memory, 1 h multiplex file / 1 min", mb("MultiplexFile/seconds:3600"),
              mb("MultiplexFile/seconds:60"), "MB", 1.1)

    header = ("Measure", "Figure", "CPU", "Baseline", "Ratio", "Target", "")
    verdicts = {True: "met", False: "MISSED", None: ""}
    cells = [header] + [row[:6] + (verdicts[row[6]],) for row in rows]
    widths = [max(len(cell[i]) for cell in cells) for i in range(len(header))]
    for index, cell in enumerate(cells):
        print("  ".join(text.ljust(width) for text, width in zip(cell, widths)).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))
    targets = [row for row in rows if row[6] is not None]
    missed = sum(1 for row in targets if not row[6])
    print(f"\n{len(targets) - missed} of {len(targets)} targets met. Figures are wall-clock medians of"
          " the repetitions; CPU is the benchmark thread's processor time.")
    return 1 if missed else 0


def check(paths):
    """Only whether every benchmark ran without an error: the smoke run judges no figure."""
    _, errors = load(paths)
    for error in errors:
        print(f"FAILED {error}")
    return 1 if errors else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--check"]:
        sys.exit(check(sys.argv[2:]))
    # table.py IDLE.json WINE.json BENCHMARK.json...
    sys.exit(main(sys.argv[3:], sys.argv[1], sys.argv[2]))
