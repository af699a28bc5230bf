#!/usr/bin/env bash
# Configures and builds the given presets (default: native-asan win32 win64).
# Used by the test command and the demo; expects setup.sh to have run.
# VELMORA_BUILD_TARGETS, when set, names the only targets to build (the demo
# builds what it runs, not every test).
set -euo pipefail
. "$(dirname "$0")/env.sh"
cd "$VELMORA_ROOT"
presets=${*:-native-asan win32 win64}
# As many compilers as the processors keep busy, but no more than the memory
# holds: one test source with googletest takes over half a gigabyte to compile,
# and a compiler killed for memory fails the whole build.
cores=$(nproc)
memory_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || echo 0)
jobs=$((cores + 2))
if [ "${memory_mb:-0}" -gt 0 ] && [ $((memory_mb / 700)) -lt "$jobs" ]; then
    jobs=$((memory_mb / 700))
fi
[ "$jobs" -ge 1 ] || jobs=1
for p in $presets; do
    log "building $p"
    cmake --preset "$p" >/dev/null
    if [ -n "${VELMORA_BUILD_TARGETS:-}" ]; then
        # shellcheck disable=SC2086
        cmake --build --preset "$p" -j "$jobs" --target $VELMORA_BUILD_TARGETS
    else
        cmake --build --preset "$p" -j "$jobs"
    fi
done
