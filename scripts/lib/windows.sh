# Checks of Windows binaries read off the files.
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
        # shellcheck disable=SC2016  # "$0x8" is the disassembler's text, not an expansion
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
