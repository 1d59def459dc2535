# 32-bit x86 programs (32-bit Wine among them) on a kernel that runs none itself: a private user
# and mount namespace whose own binfmt_misc instance (Linux 6.7 or newer) hands every i386 ELF
# program to qemu-i386's user-mode emulation. The machine's own binfmt table is not touched.
#
# Under it, 32-bit Wine (Debian 12: Wine 8.0, qemu 7.2):
#  - needs QEMU_RESERVED_VA, or it stops with "failed to map the shared user data: c0000018";
#    its size decides the speed of every start (3.4 s at 0x81000000, 47 s at 0xc0000000), and
#    0x81000000 is just over the 2 GiB that a 32-bit Windows program has;
#  - needs its prefix made inside, as a 64-bit prefix, so that its 32-bit half is set up (one
#    made outside lacks it; an all-32-bit prefix did not finish wineboot);
#  - crashes in Direct3D (wined3d, reached through d3d9 while a window is set up): programs that
#    do not use it run with both disabled in WINEDLLOVERRIDES.
# shellcheck shell=bash

I386_RESERVED_VA=0x81000000

# ensure_i386_wine: qemu's user-mode emulation and 32-bit Wine beside 64-bit Wine.
ensure_i386_wine() {
    ensure_packages qemu-user-static wine wine64
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
        # shellcheck disable=SC2034  # read by ensure_packages (common.sh): the new architecture needs an update
        APT_UPDATED=""
    fi
    ensure_packages wine32:i386
}

# in_i386_namespace COMMAND [ARG...]: runs COMMAND where i386 programs start through qemu. Root
# inside is the caller, so files keep their owners; what COMMAND starts shares the namespace, and
# finds TARVIX_I386_NAMESPACE set to 1.
in_i386_namespace() {
    local qemu
    qemu=$(command -v qemu-i386-static) || {
        echo "qemu-i386-static is missing (Debian package qemu-user-static)" >&2
        return 1
    }
    # The script expands its own arguments, inside the namespace; TARVIX_I386_NAMESPACE is read
    # by what runs in there.
    # shellcheck disable=SC2016,SC2034
    QEMU_RESERVED_VA="${QEMU_RESERVED_VA:-$I386_RESERVED_VA}" TARVIX_I386_NAMESPACE=1 \
        unshare --user --map-root-user --mount --fork bash -c '
        set -e
        mount -t binfmt_misc none /proc/sys/fs/binfmt_misc
        # i386 ELF executables and shared objects: class 32, little endian, machine 3.
        printf "%s" ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$0:F" \
            >/proc/sys/fs/binfmt_misc/register
        exec "$@"
    ' "$qemu" "$@"
}

# i386_probe FILE: writes the smallest 32-bit x86 program, a static ELF that only exits with
# status 0, to FILE.
i386_probe() {
    # ELF header, one loadable segment, then: mov $1,%eax; xor %ebx,%ebx; int $0x80
    local elf='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    elf+='\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00'
    elf+='\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00'
    elf+='\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00'
    elf+='\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80'
    printf '%b' "$elf" >"$1"
    chmod +x "$1"
}

# require_i386_emulation: fails, with the reason, where the namespace cannot run the probe.
require_i386_emulation() {
    local probe log status=0
    probe=$(mktemp)
    log=$(mktemp)
    i386_probe "$probe"
    in_i386_namespace "$probe" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "32-bit programs cannot run here, not even through qemu (status $status):" >&2
        cat "$log" >&2
        echo "This needs Linux 6.7 or newer (a binfmt_misc instance per user namespace)," \
            "unprivileged user namespaces, and Debian's qemu-user-static; the kernel is" \
            "$(uname -r)." >&2
    fi
    rm -f "$probe" "$log"
    return "$status"
}
