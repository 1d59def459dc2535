#!/usr/bin/env bash
# The RDS encoder checked by a decoder written elsewhere: GNU Radio's RDS blocks (gr-rds, as
# Debian packages them). A journal sets up a station; tarvix-rds replays it; gr-rds's decoder
# and parser must report the PI, the PS names, the radiotext, the programme type and the
# alternative frequency that the journal set, and no other PI, programme type or frequency.
# Each way of handing the air to gr-rds is one decode_* function writing the parser's reports
# to a file; check_reports holds every way to the same expectations.
# Usage: tests/scripts/rds-interop-test.sh TARVIX_RDS   (a CTest test, label "interop", of a build
# with TARVIX_INTEROP_TESTS on; scripts/test-rds-interop.sh installs gr-rds and runs it)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"

tool="$1"
# Debian's own Python, which has the GNU Radio modules, whatever else is first on PATH.
python=/usr/bin/python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

journal="$work/journal.txt"
cat >"$journal" <<'JOURNAL'
IsTarvix2007
SetFrequency 100000 2
SetStereo
SetRDS "PWR" "1"
SetRDS "PS00" "YLE X3M "
SetRDS "PS01" "ROCK"
SetRDS "PD00" "2"
SetRDS "PD01" "3"
SetRDS "RT" "Interop check: all of this text"
SetRDS "PTY" "09"
SetRDS "CCAC" "098"
SetRDS "PREF" "004"
SetRDS "AF0" "\xE5"
SetRDS "AF1" "\x81"
SetRDS "ECC" "\x06"
JOURNAL
# PTY 9 is "Varied" in the European list the parser uses; the AF byte 0x81 is code 125, 100.0 MHz.
expected=("PI 6204" "PS YLE X3M " "PS ROCK    " "RT Interop check: all of this text"
    "PTY Varied" "AF 100.00MHz")
# Kinds the parser reports whole each time: any line of these that is not expected is wrong.
# PS names also come partly received, and a radiotext may come before its end, so those are
# only looked for.
whole_kinds=(PI PTY AF)

echo "Decoder: gr-rds $(dpkg-query -W -f='${Version}' gr-rds) (rds.decoder, rds.parser)" \
    "on GNU Radio $("$python" -c 'from gnuradio import gr; print(gr.version())')"

# decode_bit_stream REPORTS: the groups as the bits that go on the air, checkwords included,
# straight into the decoder.
decode_bit_stream() {
    "$tool" --journal "$journal" --seconds 30 --bits |
        "$python" "$ROOT/scripts/lib/gr_rds_reports.py" >"$1"
}

# decode_multiplex REPORTS: the FM multiplex, demodulated by a flowgraph of GNU Radio's blocks,
# then into the decoder.
decode_multiplex() {
    "$tool" --journal "$journal" --seconds 30 --mpx - |
        "$python" "$ROOT/scripts/lib/gr_rds_multiplex.py" |
        "$python" "$ROOT/scripts/lib/gr_rds_reports.py" >"$1"
}

# is_expected LINE: whether LINE is one of the expectations.
is_expected() {
    local wanted
    for wanted in "${expected[@]}"; do
        [ "$wanted" = "$1" ] && return 0
    done
    return 1
}

# check_reports WAY REPORTS: every expectation is among the parser's reports, and every report
# of a whole kind is expected.
check_reports() {
    local way="$1" reports="$2" missing=0 kind line
    for line in "${expected[@]}"; do
        if grep -qxF -- "$line" "$reports"; then
            echo "  $way: reported \"$line\""
        else
            echo "  $way: gr-rds did not report \"$line\"" >&2
            missing=1
        fi
    done
    for kind in "${whole_kinds[@]}"; do
        while IFS= read -r line; do
            if ! is_expected "$line"; then
                echo "  $way: gr-rds reported \"$line\", which the journal did not set" >&2
                missing=1
            fi
        done < <(grep -- "^$kind " "$reports" || true)
    done
    if [ "$missing" -ne 0 ]; then
        echo "gr-rds reported from the $way:" >&2
        cat "$reports" >&2
        return 1
    fi
}

decode_bit_stream "$work/bit-stream.txt"
check_reports "bit stream" "$work/bit-stream.txt"
decode_multiplex "$work/multiplex.txt"
check_reports "multiplex" "$work/multiplex.txt"
echo "gr-rds reads the PI, the PS names, the radiotext, the programme type and the alternative" \
    "frequency the journal set"
