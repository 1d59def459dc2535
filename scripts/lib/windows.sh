# Checks of Windows binaries read off the files, and what running 32-bit Windows programs needs.
# shellcheck shell=bash

# check_exports LIBRARY NAME...: the library exports exactly these names, none decorated.
check_exports() {
    local library="$1"
    shift
    local table exported expected
    table=$(export_names "$library")
    if grep -q '@' <<<"$table"; then
        echo "Decorated export names in $library:" >&2
        echo "$table" >&2
        return 1
    fi
    exported=$(awk '{print $2}' <<<"$table" | sort)
    expected=$(printf '%s\n' "$@" | sort)
    if [ "$exported" != "$expected" ]; then
        echo "$library exports:" >&2
        echo "$exported" >&2
        echo "expected exactly:" >&2
        echo "$expected" >&2
        return 1
    fi
    echo "$library exports exactly: $*"
}

# export_names LIBRARY: one line per exported name, "ORDINAL_INDEX NAME".
export_names() {
    i686-w64-mingw32-objdump -p "$1" |
        sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p'
}

# check_callee_pops LIBRARY NAME=BYTES...: every return of each named 32-bit entry point removes
# exactly BYTES bytes of arguments ("ret $0x8" for two 32-bit arguments, a plain "ret" for none),
# as the Windows API convention demands. Read from the disassembly, starting at the address
# the export table gives, up to the next symbol.
check_callee_pops() {
    local library="$1"
    shift
    local image_base names addresses disassembly failed=0
    image_base=$(i686-w64-mingw32-objdump -p "$library" | awk '$1 == "ImageBase" {print $2}')
    names=$(export_names "$library")
    addresses=$(i686-w64-mingw32-objdump -p "$library" |
        sed -n '/Export Address Table -- Ordinal Base/,/^$/p' |
        sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] +base\[ *[0-9]*\] \([0-9a-f]*\) Export RVA$/\1 \2/p')
    disassembly=$(i686-w64-mingw32-objdump -d --no-show-raw-insn "$library")
    for entry_point in "$@"; do
        local name="${entry_point%=*}" bytes="${entry_point#*=}" index rva address returns expected
        index=$(awk -v n="$name" '$2 == n {print $1}' <<<"$names")
        rva=$(awk -v i="$index" '$1 == i {print $2}' <<<"$addresses")
        if [ -z "$index" ] || [ -z "$rva" ]; then
            echo "$library: no export $name" >&2
            failed=1
            continue
        fi
        address=$(printf '%08x' $((0x$image_base + 0x$rva)))
        returns=$(awk -v start="$address" '
            $1 == start && $2 ~ /^</ {inside = 1; next}
            inside && /^[0-9a-f]+ </ {exit}
            inside && $2 == "ret" {print $3 == "" ? "ret" : "ret " $3}' <<<"$disassembly" |
            sort -u)
        expected="ret"
        [ "$bytes" -ne 0 ] && expected=$(printf 'ret $0x%x' "$bytes")
        if [ "$returns" != "$expected" ]; then
            echo "$library: $name returns with '${returns:-nothing found}', expected '$expected'" >&2
            failed=1
        else
            echo "$library: $name returns with '$expected'"
        fi
    done
    return "$failed"
}

# runs_32_bit_programs: true when this machine starts a 32-bit x86 program. Asked of the
# machine itself, with the smallest such program: a static ELF that only exits with status 0.
runs_32_bit_programs() {
    local probe
    probe=$(mktemp)
    # ELF header, one loadable segment, then: mov $1,%eax; xor %ebx,%ebx; int $0x80
    local elf='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    elf+='\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00'
    elf+='\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00'
    elf+='\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00'
    elf+='\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80'
    printf '%b' "$elf" >"$probe"
    chmod +x "$probe"
    local status=0
    "$probe" 2>/dev/null || status=$?
    rm -f "$probe"
    return "$status"
}

# ensure_i386_wine: 32-bit Wine, from Debian's i386 architecture.
ensure_i386_wine() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
        APT_UPDATED=""
    fi
    ensure_packages wine32:i386
}

# start_wine FOLDER LOADER WINEARCH: a fresh Wine prefix in FOLDER, exported with what every
# program run in it shares: no debug output, no Mono or Gecko installers (they would ask), no
# menu entries. Its server and Wine's own services start here, once: a service started by the
# first program would hold that program's output open. Wine's desktop process starts here too,
# on the display DISPLAY names (none when unset), and every window of the prefix goes there.
start_wine() {
    export WINEPREFIX="$1" WINELOADER="$2" WINEARCH="$3" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    timeout 300 "$WINELOADER" wineboot -i </dev/null >/dev/null 2>&1
}

# stop_wine: ends the server of the exported prefix and every program in it.
stop_wine() {
    wineserver -k 2>/dev/null || true
}
