"""The Windows panel's playout link, reached from Linux while the panel runs under Wine.

    check_playout_wine.py ARCH PANEL

PANEL is a tarvix-panel.exe for ARCH (x86_64 or i686), its virtual card tarvixapi.dll beside
it. Run inside the Wine prefix of ARCH that scripts/lib/under-wine.sh puts in use, on the
virtual display DISPLAY names, which has a window manager. The panel starts from settings
stored in the registry in the program's own view, as a station's would: the link on, a port
chosen now, no radiotext hold. Then, from this side:
  - over TCP, a radiotext in UTF-8 is answered "OK" and reaches the card in the card's code
    page, and a programme service name is answered "ERR refused" and reaches nothing;
  - a UDP datagram of two lines reaches the card unanswered;
  - the card got nothing else after the start-up sequence, which ended with the panel's own
    items; the link's log names what came from whom;
  - closed while a playout connection is still open, the panel ends with status 0.
The settings key is deleted before and after, so that no later program in the shared prefix
starts with the link on.
"""
import os
import socket
import subprocess
import sys
import tempfile
import time

from loopback_port import free_port

TITLE = "Tarvix 2007+ v2 RDS"
SETTINGS_KEY = r"HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0"
WINE64 = "/usr/lib/wine/wine64"
# Under the emulation everything the panel does takes seconds, more on a busy machine: the waits
# are long, and cost only when something fails.
PATIENCE_SECONDS = 240

# "Café" in UTF-8 on the wire; the card gets it in its 8-bit code page, where "é" is 0xE9 (in
# Windows-1252 as in Latin-1), and the journal writes that byte as \xE9.
SONG = "Café del Mar - Sunset"
SONG_ON_CARD = 'SetRDS "RT" "Caf\\xE9 del Mar - Sunset"'
DATAGRAM = b"RT1=Over UDP\r\nTA=1\r\n"
# Each item reaches the card at most once a second: the datagram's radiotext waits for its turn
# after the song's, while its TA goes at once.
DATAGRAM_ON_CARD = ['SetRDS "TA" "1"', 'SetRDS "RT" "Over UDP"']


class CheckFailed(Exception):
    pass


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def reg(*arguments, check=True):
    return subprocess.run([WINE64, "reg", *arguments], stdin=subprocess.DEVNULL,
                          capture_output=True, check=check)


def delete_settings(view):
    if reg("query", SETTINGS_KEY, view, check=False).returncode == 0:
        reg("delete", SETTINGS_KEY, view, "/f")


def store_settings(view, values):
    for name, value in values.items():
        reg("add", SETTINGS_KEY, view, "/v", name, "/t", "REG_SZ", "/d", value, "/f")


def wait_for(what, condition, panel):
    """Runs the condition every tenth of a second until it gives something; fails when the
    panel ends first or the patience runs out."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        if panel.poll() is not None:
            raise CheckFailed(f"the panel ended with status {panel.returncode} before {what}")
        time.sleep(0.1)
    raise CheckFailed(f"no {what} within {PATIENCE_SECONDS} s")


def read_lines(path):
    try:
        with open(path, encoding="ascii", errors="replace") as file:
            return file.read().splitlines()
    except FileNotFoundError:
        return []


def connect(port):
    try:
        return socket.create_connection(("127.0.0.1", port), timeout=PATIENCE_SECONDS)
    except OSError:
        return None


def receive_lines(connection, count):
    received = b""
    while received.count(b"\n") < count:
        chunk = connection.recv(4096)
        if not chunk:
            break
        received += chunk
    return received


def panel_window():
    found = subprocess.run(["xdotool", "search", "--name", f"^{TITLE.replace('+', '[+]')}$"],
                           capture_output=True, text=True, check=False).stdout.split()
    return found[0] if found else None


def check(arch, panel, work):
    view = {"x86_64": "/reg:64", "i686": "/reg:32"}[arch]
    journal = os.path.join(work, "journal.txt")
    log = os.path.join(work, "playout.log")
    port = free_port()
    delete_settings(view)
    store_settings(view, {"PlayoutLink": "Yes", "PlayoutPort": str(port), "PlayoutHold": "0"})
    print(f"  stored: PlayoutLink Yes, PlayoutPort {port}, PlayoutHold 0 ({view})")

    env = dict(os.environ, TARVIX_SIM_PRESENT="1",
               TARVIX_SIM_JOURNAL=windows_path(journal),
               TARVIX_SIM_STATE=windows_path(os.path.join(work, "card-state.txt")),
               TARVIX_PLAYOUT_LOG=windows_path(log))
    with open(os.path.join(work, "panel.log"), "wb") as output:
        # From a folder of its own, so that the card library it loads is the one beside it.
        process = subprocess.Popen([os.environ["WINELOADER"], panel], cwd=work, env=env,
                                   stdin=subprocess.DEVNULL, stdout=output, stderr=output)
    try:
        # The link starts at the end of the start-up sequence, which then sends the panel's own
        # items, "MS" last.
        own_items_sent = lambda: any(line.startswith('SetRDS "MS" ') for line in
                                     read_lines(journal))
        wait_for("start-up sequence with the panel's own items", own_items_sent, process)
        started = len(read_lines(journal))
        connection = wait_for(f"connection on the link's TCP port {port}", lambda: connect(port),
                              process)
        with connection:
            connection.sendall(f"TEXT={SONG}\r\nPS=HIJACKED\r\n".encode("utf-8"))
            answer = receive_lines(connection, 2)
            if answer != b"OK\r\nERR refused\r\n":
                raise CheckFailed(f"TCP answer {answer!r}, not b'OK\\r\\nERR refused\\r\\n'")
            print(f"  TCP: TEXT= and PS= answered {answer!r}")
            wait_for(f"{SONG_ON_CARD} in the journal",
                     lambda: SONG_ON_CARD in read_lines(journal)[started:], process)
            with socket.socket(type=socket.SOCK_DGRAM) as udp:
                udp.sendto(DATAGRAM, ("127.0.0.1", port))
            expected = [SONG_ON_CARD, *DATAGRAM_ON_CARD]
            wait_for("datagram's items in the journal",
                     lambda: len(read_lines(journal)) >= started + len(expected), process)
            time.sleep(1)  # time for any further call to show
            after_start = read_lines(journal)[started:]
            if after_start != expected:
                raise CheckFailed(f"after the start the card got {after_start}")
            print("  UDP: RT1= and TA= reached the card; after the start the card got only:")
            for line in after_start:
                print(f"    {line}")
            logged = "\n".join(read_lines(log))
            for part in ("127.0.0.1 TCP: TEXT=Caf", "127.0.0.1 TCP: PS=HIJACKED -> ERR refused",
                         "127.0.0.1 UDP: RT1=Over UDP"):
                if part not in logged:
                    raise CheckFailed(f"the link's log lacks '{part}'")
            print("  the link's log names each line's sender and answer")

            window = wait_for("window of the panel", panel_window, process)
            subprocess.run(["xdotool", "windowactivate", "--sync", window, "key",
                            "--clearmodifiers", "alt+F4"], check=True, timeout=60)
            status = process.wait(timeout=PATIENCE_SECONDS)
        if status != 0:
            raise CheckFailed(f"the panel ended with status {status}")
        print("  closed with a playout connection open: status 0")
    finally:
        if process.poll() is None:
            subprocess.run(["wineserver", "-k"], check=False)
            process.wait()
        delete_settings(view)


def main(arch, panel):
    with tempfile.TemporaryDirectory() as work:
        try:
            check(arch, panel, work)
        except (CheckFailed, subprocess.SubprocessError) as failure:
            print(f"The {arch} panel's playout link under Wine: {failure}", file=sys.stderr)
            for name in ("journal.txt", "playout.log", "panel.log"):
                print(f"{name}:", file=sys.stderr)
                for line in read_lines(os.path.join(work, name)):
                    print(f"  {line}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
