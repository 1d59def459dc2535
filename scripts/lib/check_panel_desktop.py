"""check_panel_desktop.py ARCH PANEL WINDOW_PROBE LINUX_FOLDER SHOTS

The Windows panel PANEL (a tarvix-panel.exe for ARCH, x86_64 or i686, its virtual card
tarvixapi.dll beside it) on the virtual display DISPLAY names, which has a window manager, under
the Wine prefix of ARCH that scripts/lib/under-wine.sh puts in use:
 - the card's journal of a first start is the Linux panel's (LINUX_FOLDER/journal.txt), line for
   line;
 - the registry, read through the program's own view (a 32-bit program's HKLM\\Software is
   HKLM\\Software\\WOW6432Node on 64-bit Windows), holds what the Linux hive holds after it
   (LINUX_FOLDER/settings.txt, one "NAME TYPE TEXT" line per value), "Freq" and "Power" among it;
 - each view has its outer size as Windows reports it, and a screenshot of each, frame included,
   is saved in SHOTS as windows-ARCH-compact.png, windows-ARCH-expanded.png and
   windows-ARCH-expanded-rds.png;
 - closing with "Shut down at exit" on sends the one switch-off and ends with status 0.
WINDOW_PROBE is a 64-bit window_probe.exe: it and reg.exe run as 64-bit programs, natively even
where the panel is emulated, and read the 32-bit program's window and registry as well.

Every step waits for what it needs (the window, a journal line, a size, a stored value, a
repaint that has settled) instead of sleeping; the places it clicks come from the window's
layout source, app/TfoMainLayout.cpp.
"""

import os
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LAYOUT_SOURCE = ROOT / "app" / "TfoMainLayout.cpp"
TITLE = "Tarvix 2007+ v2 RDS"
SETTINGS_KEY = r"HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0"
WINE64 = "/usr/lib/wine/wine64"
# Under the emulation everything the panel does takes seconds, more on a busy machine: the
# waits are long, and cost only when something fails.
PATIENCE = 120.0
# No further card call within this time after the start-up sequence means there is none.
QUIET = 2.0


class CheckFailed(Exception):
    pass


def control_places(source: Path) -> dict[str, tuple[int, int, int, int]]:
    """Each control's name with its x, y, width and height, as the layout places it."""
    found = re.findall(
        r'"(Vr\w+)",\s*(-?\d+),\s*(-?\d+),\s*(\d+),\s*(\d+)', source.read_text(encoding="utf-8")
    )
    return {name: (int(x), int(y), int(w), int(h)) for name, x, y, w, h in found}


# How long a view's picture may keep changing before it is taken as it stands.
MOVING_SECONDS = 3


def poll_until(predicate, seconds: float = PATIENCE):
    """Polls predicate every tenth of a second until it returns something true; returns that,
    or None once the seconds have passed."""
    deadline = time.monotonic() + seconds
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def wait_until(what: str, predicate, seconds: float = PATIENCE):
    """poll_until that fails the check with `what` when the time runs out."""
    result = poll_until(predicate, seconds)
    if not result:
        raise CheckFailed(what)
    return result


def output_of(*command: str) -> str:
    done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, check=False)
    return done.stdout.decode("utf-8", "replace").replace("\r", "") if done.returncode == 0 else ""


class PanelCheck:
    def __init__(self, arch: str, panel: str, window_probe: str, linux: Path, shots: Path):
        if arch not in ("x86_64", "i686"):
            raise SystemExit(f"unknown architecture '{arch}': x86_64 or i686")
        self.arch = arch
        self.panel = panel
        self.window_probe = window_probe
        self.linux = linux
        self.shots = shots
        self.view = "/reg:64" if arch == "x86_64" else "/reg:32"
        self.other_view = "" if arch == "x86_64" else "/reg:64"
        self.work = Path(tempfile.mkdtemp())
        self.journal = self.work / "journal.txt"
        self.places = control_places(LAYOUT_SOURCE)
        self.process: subprocess.Popen | None = None
        self.window = ""

    # --- what the check reads
    def journal_lines(self) -> list[str]:
        if not self.journal.exists():
            return []
        return self.journal.read_text(encoding="utf-8", errors="replace").splitlines()

    def settings_in(self, view: str) -> list[str]:
        listing = output_of(WINE64, "reg", "query", SETTINGS_KEY, view)
        lines = []
        for line in listing.splitlines():
            fields = line.split("    ")
            if len(fields) == 4 and fields[0] == "":
                lines.append(" ".join(fields[1:]))
        return sorted(lines)

    def settings_key_in(self, view: str) -> bool:
        return subprocess.run([WINE64, "reg", "query", SETTINGS_KEY, view],
                              stdin=subprocess.DEVNULL, capture_output=True).returncode == 0

    def window_report(self) -> str:
        return output_of(WINE64, self.window_probe, TITLE).strip()

    def find_window(self) -> str:
        found = output_of("xdotool", "search", "--name", "^" + re.escape(TITLE) + "$").split()
        return found[0] if found else ""

    def pixels(self) -> bytes:
        done = subprocess.run(["import", "-frame", "-window", self.window, "rgb:-"],
                              capture_output=True, check=False)
        return done.stdout if done.returncode == 0 else b""

    # --- what the check does
    def click(self, control: str) -> None:
        x, y, width, height = self.places[control]
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x + width // 2),
                        str(y + height // 2), "click", "1"], check=True)

    def fail(self, message: str) -> None:
        print(message, file=sys.stderr)
        print("The card's journal:", file=sys.stderr)
        print("\n".join(self.journal_lines()), file=sys.stderr)
        print("The panel's output:", file=sys.stderr)
        log = self.work / "panel.log"
        print(log.read_text(errors="replace") if log.exists() else "", file=sys.stderr)
        self.shots.mkdir(parents=True, exist_ok=True)
        failure = self.shots / f"windows-{self.arch}-failure.png"
        if subprocess.run(["import", "-window", "root", str(failure)]).returncode == 0:
            print(f"The screen: {failure}", file=sys.stderr)

    def start(self) -> None:
        # The prefix is shared with the other stages: a first start is one without settings.
        if self.settings_key_in(self.view):
            subprocess.run([WINE64, "reg", "delete", SETTINGS_KEY, self.view, "/f"],
                           stdin=subprocess.DEVNULL, check=True)
        environment = dict(os.environ)
        environment.update(
            TARVIX_SIM_JOURNAL="Z:" + str(self.journal).replace("/", "\\"),
            TARVIX_SIM_STATE="Z:" + str(self.work / "card-state.txt").replace("/", "\\"),
            TARVIX_SIM_PRESENT="1",
        )
        # The program starts from a folder of its own, so the library it loads is the one beside
        # it.
        with open(self.work / "panel.log", "wb") as log:
            self.process = subprocess.Popen([os.environ["WINELOADER"], self.panel], cwd=self.work,
                                            env=environment, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT)
        self.window = wait_until("the panel's window did not appear", self.find_window,
                                 PATIENCE * 2)

    def check_first_start(self) -> None:
        print("-- First start: the card's journal and the stored settings")
        linux_journal = (self.linux / "journal.txt").read_text(encoding="utf-8").splitlines()
        wait_until("the start-up sequence did not reach the card",
                   lambda: len(self.journal_lines()) >= len(linux_journal))
        # Any further call would show within the quiet time: the journal must hold still.
        settled = [self.journal_lines(), time.monotonic()]

        def journal_settled() -> bool:
            now = self.journal_lines()
            if now != settled[0]:
                settled[:] = [now, time.monotonic()]
            return time.monotonic() - settled[1] >= QUIET

        wait_until("the card's journal did not settle", journal_settled)
        windows_journal = self.journal_lines()
        if windows_journal != linux_journal:
            subprocess.run(["diff", str(self.linux / "journal.txt"), str(self.journal)])
            raise CheckFailed("the journal of the first start differs from the Linux one "
                              "(above: Linux, then Windows)")
        for line in windows_journal:
            print(f"  {line}")
        settings = self.settings_in(self.view)
        linux_settings = sorted((self.linux / "settings.txt").read_text().splitlines())
        if settings != linux_settings:
            print("Linux:", *linux_settings, "Windows:", *settings, sep="\n  ", file=sys.stderr)
            raise CheckFailed(f"the registry's {self.view} view holds other settings than the "
                              "Linux hive")
        for name in ("Freq", "Power"):
            if not any(line.startswith(f"{name} REG_SZ ") for line in settings):
                raise CheckFailed(f'no "{name}" in the registry\'s {self.view} view')
        for line in settings:
            print(f"  {line}")
        if self.other_view:
            if self.settings_key_in(self.other_view):
                raise CheckFailed(f"the settings key is in the registry's {self.other_view} view "
                                  "too, not only in the program's own")
            print(f"  (in the registry's {self.view} view only, as a {self.arch} program's)")

    def expect_view(self, name: str, size: str) -> None:
        if not poll_until(lambda: self.window_report().startswith(f"outer {size} ")):
            raise CheckFailed(f"the {name} view is not {size}: {self.window_report()}")
        print(f"  {name} view: {self.window_report()}")

    def screenshot(self, name: str) -> None:
        """The window with its frame, once its repaint after the resize has settled."""
        # Settled is a picture seen before among the last two: a blinking text cursor
        # alternates between two.
        recent: list[bytes] = []

        def repainted() -> bool:
            now = self.pixels()
            seen = bool(now) and now in recent
            recent[:] = (recent + [now])[-2:]
            return seen

        if not poll_until(repainted, seconds=MOVING_SECONDS):
            # The expanded view's banner scrolls by itself, so its picture never repeats: once
            # the repaint after the resize has had its time, the view is taken as it stands.
            print(f"  {name} view still moving (its banner scrolls): taken as it stands")
        self.shots.mkdir(parents=True, exist_ok=True)
        shot = self.shots / f"windows-{self.arch}-{name}.png"
        subprocess.run(["import", "-frame", "-window", self.window, str(shot)], check=True)
        print(f"  screenshot: {shot}")

    def check_views(self) -> None:
        print("-- The views")
        if not self.window_report().endswith(" maximize 0 resize 0"):
            raise CheckFailed(f"the window offers maximising or resizing: {self.window_report()}")
        self.expect_view("compact", "235x160")
        self.screenshot("compact")
        self.click("VrArrow1")
        self.expect_view("expanded", "392x160")
        self.screenshot("expanded")
        self.click("VrCheckLed7")  # "RDS"
        wait_until("switching RDS on sent nothing",
                   lambda: 'SetRDS "PWR" "1"' in self.journal_lines())
        self.click("VrArrow1")
        self.expect_view("compact", "235x160")
        self.click("VrArrow1")
        self.expect_view("expanded-rds", "392x618")
        self.screenshot("expanded-rds")
        extents = output_of("xprop", "-id", self.window, "_NET_FRAME_EXTENTS").split(" = ")[-1]
        print(f"  the window manager's frame (left, right, top, bottom): {extents.strip()}")

    def check_close(self) -> None:
        print('-- Closing with "Shut down at exit" on')
        self.click("VrCheckLed3")  # "Shut down at exit"
        wait_until('"Shut down at exit" was not stored',
                   lambda: "ShutDownAtExit REG_SZ Yes" in self.settings_in(self.view))
        before_close = len(self.journal_lines())
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window, "key",
                        "--clearmodifiers", "alt+F4"], check=True)
        assert self.process is not None
        try:
            status = self.process.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the panel did not end when closed") from None
        if status != 0:
            raise CheckFailed(f"the panel ended with status {status}")
        after_close = self.journal_lines()[before_close:]
        if after_close != ["SetFrequency 86000 0"]:
            raise CheckFailed(f"closing sent {after_close}, not the one switch-off")
        print(f"  the close sent: {after_close[0]}; exit status 0")

    def run(self) -> int:
        try:
            self.start()
            self.check_first_start()
            self.check_views()
            self.check_close()
            return 0
        except CheckFailed as failure:
            self.fail(str(failure))
            return 1
        finally:
            # A panel still running ends before the folder it writes into goes.
            if self.process is not None and self.process.poll() is None:
                subprocess.run(["wineserver", "-k"])
                self.process.wait()
            subprocess.run(["rm", "-rf", str(self.work)])


def main() -> int:
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    arch, panel, window_probe, linux, shots = sys.argv[1:]
    return PanelCheck(arch, panel, window_probe, Path(linux), Path(shots)).run()


if __name__ == "__main__":
    sys.exit(main())
