# The Windows packages of the 32-bit panel, made from its build folder.
# shellcheck shell=bash

# project_version BUILD_DIR: the project's version, as the build was configured with it.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# build_msi WXS FOLDER VERSION OUTPUT: the installer of the files in FOLDER, as WXS describes it,
# of the given version. wixl names the files relative to the folder it runs in.
build_msi() {
    local wxs="$1" folder="$2" version="$3" output="$4"
    (cd "$folder" && wixl --arch x86 --define Version="$version" --output "$output" "$wxs")
}
