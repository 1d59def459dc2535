#!/usr/bin/env bash
# Provides the static Qt 5.15 for MinGW-w64 that the Windows panel is built against, once per
# machine, in a cache folder outside the work tree; later runs reuse it.
#  - unpacked from the packed toolkit of its architecture in ../shared/toolkits beside the
#    project, after its sha256 is checked, when that is there;
#  - otherwise built from Debian's own source package of qtbase with Debian's MinGW-w64
#    posix-thread compilers, trimmed to what the panel uses (about 35 minutes on 2 cores).
# Usage: scripts/build-qt-windows.sh [x86_64|i686]   (default x86_64)
# Progress goes to standard error; the one line on standard output, and so the last line, is
# the toolkit's install prefix, for CMAKE_PREFIX_PATH with cmake/toolchain-<arch>-mingw32.cmake.
# TARVIX_CACHE names the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/tarvix);
# TARVIX_TOOLKITS the folder of packed toolkits (default ../shared/toolkits beside the project).
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

arch="${1:-x86_64}"
# The packed toolkits: file name, the folder it unpacks to, and its sha256.
case "$arch" in
    x86_64)
        compiler_package=g++-mingw-w64-x86-64-posix
        packed_name=mingw64
        packed_sha256=c763652b7a3f7aa28bff6d323865d72f7a5d1225a38603c9fb1aca51732444cb
        ;;
    i686)
        compiler_package=g++-mingw-w64-i686-posix
        packed_name=mingw32
        packed_sha256=e8ddcbb3d8cdbc17a5b6891b0e6889cd744866459330cdf4fdecf0655188662e
        ;;
    *)
        echo "unknown architecture '$arch': x86_64 or i686" >&2
        exit 2
        ;;
esac
triple="$arch-w64-mingw32"

qt_version=5.15.8
packed="${TARVIX_TOOLKITS:-$ROOT/../shared/toolkits}/qt$qt_version-$packed_name-static-network.tar.xz"
cache="$TARVIX_CACHE"

progress() { echo "build-qt-windows: $*" >&2; }

# unpack_packed PREFIX: the packed toolkit, checked, unpacked so that its files end up in PREFIX.
unpack_packed() {
    local prefix="$1" sum
    progress "checking $packed"
    sum=$(sha256sum "$packed" | awk '{print $1}')
    if [ "$sum" != "$packed_sha256" ]; then
        echo "$packed has sha256 $sum, expected $packed_sha256" >&2
        return 1
    fi
    progress "unpacking it into $prefix"
    local staging="$prefix.partial"
    rm -rf "$staging"
    mkdir -p "$staging"
    tar -xJf "$packed" -C "$staging"
    mv "$staging/qt5-$packed_name" "$prefix"
    rm -rf "$staging"
}

# debian_source FOLDER: the unpacked upstream source of Debian's qtbase package, in FOLDER.
debian_source() {
    local folder="$1"
    ensure_packages dpkg-dev xz-utils
    # Source packages come from the same suites as the binary ones.
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/; then
        progress "adding Debian's source packages to apt's sources"
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
        as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
    fi
    progress "fetching Debian's source of qtbase"
    (cd "$folder" && apt-get source --download-only qtbase-opensource-src >/dev/null)
    tar -xJf "$folder"/qtbase-opensource-src_"$qt_version"+dfsg.orig.tar.xz -C "$folder"
}

# build_from_source PREFIX: Debian's qtbase built static for $triple and installed into PREFIX,
# with what the panel and its tests need: Core, Gui, Widgets, Test, Network (sockets, no TLS);
# the Windows, offscreen and minimal platform plugins; the Windows styles.
build_from_source() {
    local prefix="$1" work
    ensure_packages "$compiler_package" make perl
    work=$(mktemp -d)
    # apt fetches source packages as its own unprivileged user, into this folder.
    chmod 755 "$work"
    debian_source "$work"
    # qmake's win32-g++ mkspec calls the compilers by their plain names; here those names lead to
    # the posix-thread ones, without changing the machine's choice of them.
    mkdir "$work/compilers"
    ln -s "$(command -v "$triple-gcc-posix")" "$work/compilers/$triple-gcc"
    ln -s "$(command -v "$triple-g++-posix")" "$work/compilers/$triple-g++"
    mkdir "$work/build"
    progress "configuring Qt $qt_version for $triple (log: $work/build/configure.log)"
    # Debian's source lacks the tablet header (wintab.h), hence no tablet events.
    (cd "$work/build" && PATH="$work/compilers:$PATH" \
        "$work/qtbase-everywhere-src-$qt_version/configure" -xplatform win32-g++ \
        -device-option CROSS_COMPILE="$triple-" -prefix "$prefix" \
        -opensource -confirm-license -release -static -static-runtime \
        -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-fontconfig \
        -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-harfbuzz -qt-freetype -no-direct2d \
        -no-openssl -no-feature-sql -no-feature-tabletevent \
        -no-feature-concurrent -no-feature-xml -no-feature-printer \
        >configure.log 2>&1) || {
        tail -n 40 "$work/build/configure.log" >&2
        return 1
    }
    progress "building it with $(nproc) jobs (log: $work/build/make.log)"
    (cd "$work/build" && PATH="$work/compilers:$PATH" make -j"$(nproc)" >make.log 2>&1) || {
        tail -n 40 "$work/build/make.log" >&2
        return 1
    }
    progress "installing it into $prefix"
    (cd "$work/build" && make install >install.log 2>&1) || {
        tail -n 40 "$work/build/install.log" >&2
        return 1
    }
    rm -rf "$work"
}

if [ -f "$packed" ]; then
    prefix="$cache/qt$qt_version-$triple-packed-${packed_sha256:0:12}"
else
    prefix="$cache/qt$qt_version-$triple-network-source"
fi

mkdir -p "$cache"
# One provider at a time: another run on this machine may be making the same toolkit.
exec 9>"$cache/.toolkit.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    progress "reusing $prefix"
else
    # What an interrupted run left is not a toolkit.
    rm -rf "$prefix"
    if [ -f "$packed" ]; then
        unpack_packed "$prefix"
    else
        progress "no packed toolkit for $triple: building it from source, once for this machine"
        build_from_source "$prefix"
    fi
    touch "$prefix/.complete"
fi
flock -u 9
echo "$prefix"
