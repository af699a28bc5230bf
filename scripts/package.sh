#!/usr/bin/env bash
# Builds the release packages, one per architecture:
#   build/package/velmora-<version>-x86.zip   (the win32 tree)
#   build/package/velmora-<version>-x64.zip   (the win64 tree)
# Each holds, in a folder named like the zip, XVelmora.8bf, its help
# XVelmora.chm, the starter catalogue in Velmora\ and Velmora-Guide.html. The
# version is the project version of the top-level CMakeLists.txt; each tree's
# velmora_package target (tools/package) makes its zip.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
cd "$VELMORA_ROOT"

bash "$here/setup.sh"
rm -rf build/package && mkdir -p build/package
for pair in win32:x86 win64:x64; do
    preset=${pair%%:*} arch=${pair#*:}
    log "packing $arch"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target velmora_package
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$preset/CMakeCache.txt")
    cp "build/$preset/package/velmora-$version-$arch.zip" build/package/
done
ls -l build/package/*.zip
