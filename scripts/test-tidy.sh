#!/usr/bin/env bash
# Static analysis: clang-tidy with the checks of .clang-tidy over the project's own sources in
# a Linux build, in parallel on every core; any finding fails. Only what Linux compiles is
# read: the Windows sources of platform/ are not in a Linux build's compile database.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" clang-14 clang-tidy-14

build="$ROOT/build-tidy"
echo "== Configure the build that clang-tidy reads"
# Compiled by clang, so that the compile database holds only flags clang-tidy knows (a
# GCC-only flag would stop it). No precompiled headers: clang-tidy cannot read GCC's, and it
# would report into them. Only the toolkit's code generators run (the libraries are not
# compiled): their output is all that a source can include from the build folder.
cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
    -DCMAKE_AUTOGEN_ORIGIN_DEPENDS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarvix_app_autogen tarvix_ico_file_autogen

echo "== clang-tidy, $(nproc) files at a time"
sources="^$ROOT/(app|card|settings|platform|playout|schedule|sim|rds|tools)/"
# run-clang-tidy colours its output whatever it writes to; the log is read as plain text.
run-clang-tidy-14 -quiet -p "$build" -j "$(nproc)" -header-filter="$sources" "$sources" |
    sed -u 's/\x1b\[[0-9;]*m//g'
