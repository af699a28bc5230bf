#!/usr/bin/env bash
# Benchmark of one navigation step in the dialog: a wheel notch in the
# "Preview" pane changes the transform, the processed preview is rendered
# again and the pane repainted. The reference host plays 300 steps at the
# dialog's own pane size and prints the median and 99th percentile of a step
# and of its two parts, beside a copy of the pane's pixels in the same run.
# Arguments: the preset (win64 by default), then the layer's width and height.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"
preset=${1:-win64}
width=${2:-3000}
height=${3:-2000}
loader=$(wine_loader "$preset") || { log "usage: bench-navigation.sh [win64|win32] [WIDTH HEIGHT]"; exit 2; }
bash "$here/setup.sh" >/dev/null
bash "$here/build.sh" "$preset" >/dev/null
bin=build/$preset/bin
out=build/bench-navigation
mkdir -p "$out"

trap stop_session EXIT
[ -n "${DISPLAY:-}" ] || start_display
start_wine ""
layer=$out/layer-${width}x$height.png
[ -f "$layer" ] || $loader "$bin/velmora-sample.exe" rgba "$layer" "$width" "$height"
printf 'wait 200\nbench 7001 300\nok\n' >"$out/steps.txt"
for run in 1 2; do
    $loader "$bin/velmora-host.exe" "$bin/XVelmora.8bf" "$layer" "$out/out.png" \
        --script "$out/steps.txt" | grep '^bench'
done
