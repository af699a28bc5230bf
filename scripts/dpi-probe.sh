#!/usr/bin/env bash
# The DPI probe (tools/dpiprobe): what a dialog gets in each DPI awareness mode,
# a line per mode, in a session at VELMORA_DPI (96 when unset).
#   [VELMORA_DPI=144] bash scripts/dpi-probe.sh [win64|win32] [MODE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"
preset=${1:-win64}
loader=$(wine_loader "$preset") || { log "usage: dpi-probe.sh [win64|win32] [MODE]"; exit 2; }
session_dpi >/dev/null || exit 2

bash "$here/setup.sh"
VELMORA_BUILD_TARGETS="velmora-dpi-probe velmora-dpi-probe-unaware velmora-dpi-probe-system
    velmora-dpi-probe-permonitor2" bash "$here/build.sh" "$preset"
trap stop_session EXIT
start_display
start_wine ""
$loader "build/$preset/bin/velmora-dpi-probe.exe" ${2:+"$2"}
