"""What a program costs while it waits on an X display: its processor time and its wake-ups
(voluntary context switches: each time one of its threads went to sleep and was woken again),
summed over all its threads from /proc, over a window of seconds in which nothing is done to it.

    idle.py [--playout on|off | --schedule on|off] OUTPUT.json SECONDS STATE PROGRAM [ARGUMENT...]

STATE is "visible", "visible-expanded" (the panel's arrow clicked first, so that its wider view
is on screen), "minimized" (minimised through the window manager, and so iconic), or "tray"
(minimised the same way on a desktop with a notification area, which takes the panel, and the
bare window with --tray, into it: the window is withdrawn). The result is appended to
OUTPUT.json, a list of runs. Each program gets a private hive, card journal and
autostart folder, so its first start is measured.

With --playout the panel starts a second time instead, its hive made by a first start and then
given the playout link's settings: a now-playing file holding a song, a port on the loopback,
and the link on or off, so that the two runs differ only in the switch. The card's journal
tells afterwards whether the song went on the air, which it must with the link on only.
With --schedule the same, with a station's schedule stored and switched on or off instead: its
ground PTY must reach the air with the schedule on only.
"""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

# The port helper is the Wine check's too (scripts/lib), found from this file wherever the
# benchmark is run from.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts",
                                "lib"))
from loopback_port import free_port  # after the path it is found on

SETTLE_SECONDS = 2


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True,
                          timeout=30).stdout.split()


def task_counters(pid):
    """Processor seconds and voluntary context switches of each thread of the process, by id."""
    tasks = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat", encoding="ascii") as file:
                cpu = int(file.read().split()[0]) / 1e9
            with open(f"/proc/{pid}/task/{task}/status", encoding="ascii") as file:
                wakeups = next(int(line.split()[1]) for line in file
                               if line.startswith("voluntary_ctxt_switches:"))
            tasks[task] = (cpu, wakeups)
        except FileNotFoundError:
            pass  # a thread that ended in between
    return tasks


def used_during(pid, seconds):
    """Processor seconds and wake-ups of the process's threads in the next `seconds`, and the
    seconds that passed. Each thread is read once a second, so that one ending in between (the
    toolkit's helper threads do) keeps what it used until its last reading instead of taking its
    whole count with it; reading /proc wakes none of them."""
    before = task_counters(pid)
    latest = dict(before)
    started = time.monotonic()
    while (left := started + seconds - time.monotonic()) > 0:
        time.sleep(min(1.0, left))
        latest.update(task_counters(pid))
    elapsed = time.monotonic() - started
    cpu = sum(used[0] - before.get(task, (0.0, 0))[0] for task, used in latest.items())
    wakeups = sum(used[1] - before.get(task, (0.0, 0))[1] for task, used in latest.items())
    return cpu, wakeups, elapsed


def managed_windows():
    """The windows the window manager lists as its clients, as a task bar shows them."""
    listed = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True,
                            text=True).stdout
    return {int(word.rstrip(","), 16) for word in listed.split() if word.startswith("0x")}


def window_pid(window):
    named = subprocess.run(["xprop", "-id", window, "_NET_WM_PID"], capture_output=True,
                           text=True).stdout.split("=")
    return int(named[1]) if len(named) == 2 else None


def window_shown(pid):
    """The process's window that the window manager shows (not the toolkit's helper windows)."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid),
                                "--name", "."], capture_output=True, text=True).stdout.split()
        # xdotool also offers windows that name no process at all (a window manager's message).
        managed = [window for window in found
                   if int(window) in managed_windows() and window_pid(window) == pid]
        if managed:
            return managed[0]
        time.sleep(0.1)
    raise RuntimeError(f"process {pid} showed no window")


def window_state(window):
    return subprocess.run(["xprop", "-id", window, "WM_STATE", "_NET_WM_STATE"],
                          capture_output=True, text=True).stdout


def enter_state(state, window):
    if state == "visible-expanded":
        # The arrow of the panel's top row, 216/20 in the window.
        xdotool("mousemove", "--window", window, "216", "20", "click", "1")
        xdotool("mousemove", "0", "0")
    elif state in ("minimized", "tray"):
        xdotool("windowminimize", window)
    elif state != "visible":
        raise ValueError(f"unknown state {state}")
    time.sleep(SETTLE_SECONDS)
    found = window_state(window)
    if state == "tray":
        # Gone from the window manager's list of clients, as from its task bar.
        reached = int(window) not in managed_windows()
    else:
        expected = "Iconic" if state == "minimized" else "Normal"
        reached = f"window state: {expected}" in found
    if not reached:
        raise RuntimeError(f"window {window} is not {state}:\n{found}")


SETTINGS_KEY = r"HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0"
SONG = "Nina Simone - Feeling Good"


# A week's schedule whose windows all lie outside any measurement: what it costs while waiting
# for its next change is the cost measured.
SCHEDULE = """[daily 00:00]
PTY=10
[2030-01-01 08:00-09:00]
PTY=1
TEXT=New Year's concert
"""


def store_settings(program, env, machine, variant):
    """A hive made by the program's first start, then the variant's settings in it, as the
    emulated registry keeps a string value (its bytes and a closing NUL)."""
    subprocess.run([program], env=dict(env, TARVIX_EXIT_AFTER_STARTUP="1"), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    kind, switch = variant
    if kind == "playout":
        now_playing = os.path.join(machine, "nowplaying.txt")
        with open(now_playing, "w", encoding="utf-8") as file:
            file.write(SONG.replace(" - ", "\n") + "\n")
        # No minimum hold: the song follows the panel's own radiotext at once, so that it is on
        # the air however short the measurement.
        values = {"PlayoutLink": "Yes" if switch == "on" else "No",
                  "PlayoutPort": str(free_port()), "PlayoutFile": now_playing, "PlayoutHold": "0"}
    else:
        values = {"ScheduleOn": "Yes" if switch == "on" else "No", "Schedule": SCHEDULE}
    statements = "".join(
        f"INSERT OR REPLACE INTO reg_value VALUES ('{SETTINGS_KEY}', '{name}', 1, "
        f"CAST('{value.replace(chr(39), chr(39) * 2)}' AS BLOB) || X'00');"
        for name, value in values.items())
    subprocess.run(["sqlite3", env["TARVIX_REGISTRY"], statements], check=True, timeout=60)
    os.remove(env["TARVIX_SIM_JOURNAL"])


def check_on_air(journal, variant):
    """The variant's value reached the card with its switch on, and only then."""
    kind, switch = variant
    call = f'SetRDS "RT" "{SONG}"' if kind == "playout" else 'SetRDS "PTY" "10"'
    with open(journal, encoding="ascii", errors="replace") as file:
        on_air = call in file.read().splitlines()
    if on_air != (switch == "on"):
        raise RuntimeError(f"with the {kind} {switch}, {call} "
                           f"{'did not reach' if switch == 'on' else 'reached'} the card")


def measure(program, arguments, state, seconds, variant=None):
    with tempfile.TemporaryDirectory() as machine:
        env = dict(os.environ, QT_QPA_PLATFORM="xcb",
                   TARVIX_REGISTRY=os.path.join(machine, "hive.sqlite"),
                   TARVIX_SIM_JOURNAL=os.path.join(machine, "journal.txt"),
                   TARVIX_SIM_STATE=os.path.join(machine, "card-state.txt"),
                   TARVIX_PLAYOUT_LOG=os.path.join(machine, "playout.log"),
                   XDG_CONFIG_DIRS=os.path.join(machine, "xdg"))
        # Without a session bus the toolkit uses the display's own (XEmbed) notification area.
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if variant:
            store_settings(program, env, machine, variant)
        with open(os.path.join(machine, "output.log"), "w", encoding="utf-8") as log:
            process = subprocess.Popen([program, *arguments], env=env, stdout=log, stderr=log)
        try:
            window = window_shown(process.pid)
            time.sleep(SETTLE_SECONDS)
            enter_state(state, window)
            cpu, wakeups, elapsed = used_during(process.pid, seconds)
            if process.poll() is not None:
                raise RuntimeError(f"{program} ended during the measurement")
        finally:
            process.send_signal(signal.SIGTERM)
            process.wait(timeout=30)
        if variant:
            check_on_air(env["TARVIX_SIM_JOURNAL"], variant)
    return {"program": os.path.basename(program), "arguments": arguments, "state": state,
            "variant": " ".join(variant) if variant else None, "seconds": elapsed,
            "cpu_seconds": cpu, "wakeups": wakeups}


def main(*argv):
    variant = None
    if argv[0] in ("--playout", "--schedule"):
        variant, argv = (argv[0][2:], argv[1]), argv[2:]
        if variant[1] not in ("on", "off"):
            raise ValueError(f"--{variant[0]} is on or off, not {variant[1]}")
    output, seconds, state, program, *arguments = argv
    run = measure(program, arguments, state, float(seconds), variant)
    runs = []
    if os.path.exists(output):
        with open(output, encoding="utf-8") as file:
            runs = json.load(file)
    runs.append(run)
    with open(output, "w", encoding="utf-8") as file:
        json.dump(runs, file, indent=1)
    per_minute = 60 / run["seconds"]
    switched = f", {run['variant']}" if variant else ""
    print(f"{run['program']} {state}{switched}: {run['cpu_seconds'] * per_minute:.3f} s CPU and "
          f"{run['wakeups'] * per_minute:.0f} wake-ups per minute")


if __name__ == "__main__":
    main(*sys.argv[1:])
