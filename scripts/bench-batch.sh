#!/usr/bin/env bash
# Benchmark of velmora-host --batch: COUNT layers of 2 megapixels (1600 x
# 1250, RGBA with grain: velmora-sample photo) through the plug-in with
# --jobs 1 and --jobs 2, beside the same batch with --no-filter, which reads
# and writes every file the same way and leaves the plug-in out. Prints images
# per second for each and the ratio of the filtered rate to the bare one at
# the same number of jobs.
# Arguments: the preset (win64 by default), then COUNT (100).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"
preset=${1:-win64}
count=${2:-100}
loader=$(wine_loader "$preset") || { log "usage: bench-batch.sh [win64|win32] [COUNT]"; exit 2; }
bash "$here/setup.sh" >/dev/null
bash "$here/build.sh" "$preset" >/dev/null
bin=build/$preset/bin
out=build/bench-batch
mkdir -p "$out/in"

trap stop_session EXIT
[ -n "${DISPLAY:-}" ] || start_display
start_wine ""
# One generated layer, copied: every file costs the same to decode and encode.
layer=$out/photo-1600x1250.png
[ -f "$layer" ] || $loader "$bin/velmora-sample.exe" photo "$layer" 1600 1250
rm -f "$out"/in/*.png
for ((i = 1; i <= count; ++i)); do cp "$layer" "$(printf '%s/in/layer%03d.png' "$out" "$i")"; done

# The rate from the batch's own summary line (first file started to last written).
rate() {
    local dir=$out/out-$1-$2
    rm -rf "$dir"
    $loader "$bin/velmora-host.exe" "$bin/XVelmora.8bf" --batch --out-dir "$dir" --jobs "$2" \
        $3 "$out/in" 2>/dev/null | tr -d '\r' | sed -n 's/^batch: .* \([0-9.]*\) files\/s$/\1/p'
}
printf '%-8s %14s %14s %8s\n' jobs "filtered img/s" "bare img/s" ratio
for jobs in 1 2; do
    filtered=$(rate filtered "$jobs" "")
    bare=$(rate bare "$jobs" --no-filter)
    printf '%-8s %14s %14s %8s\n' "$jobs" "$filtered" "$bare" \
        "$(awk -v f="$filtered" -v b="$bare" 'BEGIN { printf "%.2f", (b > 0 ? f / b : 0) }')"
done
