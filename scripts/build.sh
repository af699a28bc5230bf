#!/usr/bin/env bash
# Configures and builds the given presets (default: native-asan win32 win64).
# Used by the test command and the main job; expects setup.sh to have run.
set -euo pipefail
. "$(dirname "$0")/env.sh"
cd "$VELMORA_ROOT"
presets=${*:-native-asan win32 win64}
for p in $presets; do
    log "building $p"
    cmake --preset "$p" -DDEPS_ROOT="$DEPS_ROOT" >/dev/null
    cmake --build --preset "$p"
done
