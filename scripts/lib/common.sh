# Shared by the scripts: error reports, package installation and the build.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# A failing command names itself before the script ends, also inside functions and subshells.
set -E
# shellcheck disable=SC2154  # status is assigned inside the trap's own text
trap 'status=$?; echo "${BASH_SOURCE[0]##*/}:$LINENO: \"$BASH_COMMAND\" failed with status $status" >&2' ERR

# as_root COMMAND...: runs the command as root, through sudo when not root already.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

APT_UPDATED=""
# Installs the Debian packages that are not installed yet. Waits for another installation
# that holds the package lock instead of failing.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # The stages of scripts/test.sh run side by side, and apt takes one caller at a time: each
    # waits for the other here rather than failing on apt's lock.
    local lock=(-o DPkg::Lock::Timeout=900)
    (
        flock 9
        if [ -z "$APT_UPDATED" ]; then as_root apt-get "${lock[@]}" update -qq; fi
        as_root env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq \
            --no-install-recommends "${missing[@]}" >/dev/null
    ) 9>"${TMPDIR:-/tmp}/tarvix-apt.lock"
    APT_UPDATED=1
}

# What every build needs, whatever it compiles: the generator, the compiler cache and the faster
# linker.
BUILD_TOOL_PACKAGES=(cmake ninja-build ccache mold)
# What building the panel and its tests needs.
# shellcheck disable=SC2034  # used by the scripts that source this file
BUILD_PACKAGES=(build-essential pkg-config libsqlite3-dev libgtest-dev libgmock-dev
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev tzdata "${BUILD_TOOL_PACKAGES[@]}")

# The user's cache of this project, outside every work tree, so that it outlives a clone: the
# toolkits (scripts/build-qt-windows.sh), the compiler cache and the fuzzers' corpora.
TARVIX_CACHE="${TARVIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvix}"
export TARVIX_CACHE
# Every configuration compiles through ccache, the cross and clang builds included. Paths below
# the work tree are hashed relative to it and the build folder's own path not at all, so that a
# clone in another folder hits what an earlier one compiled; the precompiled headers are cached
# too (their defines and times are the build's own, not the cache's concern).
export CCACHE_DIR="${CCACHE_DIR:-$TARVIX_CACHE/ccache}"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
# What showing the panel on a virtual display needs.
# shellcheck disable=SC2034  # used by the scripts that source this file
DISPLAY_PACKAGES=(xvfb openbox x11-utils xdotool imagemagick fonts-dejavu-core)

# build_preset NAME [cmake options...]: configures and builds the configuration NAME of
# CMakePresets.json (in build-NAME unless the preset says otherwise).
build_preset() {
    local name="$1"
    shift
    ensure_packages "${BUILD_TOOL_PACKAGES[@]}"
    (cd "$ROOT" && cmake --preset "$name" "$@" >/dev/null && cmake --build --preset "$name" --parallel "$(nproc)")
}

# build_preset_targets CONFIGURE_PRESET BUILD_PRESET: builds BUILD_PRESET, whose configuration
# CONFIGURE_PRESET shares its build folder with other build presets.
build_preset_targets() {
    ensure_packages "${BUILD_TOOL_PACKAGES[@]}"
    (cd "$ROOT" && cmake --preset "$1" >/dev/null && cmake --build --preset "$2" --parallel "$(nproc)")
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
    local dir="$1"
    shift
    ensure_packages "${BUILD_TOOL_PACKAGES[@]}"
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
