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
    local lock=(-o DPkg::Lock::Timeout=900)
    if [ -z "$APT_UPDATED" ]; then
        as_root apt-get "${lock[@]}" update -qq
        APT_UPDATED=1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# What building the panel and its tests needs.
# shellcheck disable=SC2034  # used by the scripts that source this file
BUILD_PACKAGES=(build-essential cmake pkg-config libsqlite3-dev libgtest-dev libgmock-dev
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev)
# What showing the panel on a virtual display needs.
# shellcheck disable=SC2034  # used by the scripts that source this file
DISPLAY_PACKAGES=(xvfb openbox x11-utils xdotool imagemagick fonts-dejavu-core)

# build_preset NAME [cmake options...]: configures and builds the configuration NAME of
# CMakePresets.json (in build-NAME unless the preset says otherwise).
build_preset() {
    local name="$1"
    shift
    (cd "$ROOT" && cmake --preset "$name" "$@" >/dev/null && cmake --build --preset "$name" --parallel "$(nproc)")
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
