#!/usr/bin/env bash
# Benchmarks of the blend: the kernels natively (Google Benchmark, each beside
# memcpy of the same bytes, per kernel set), the whole run natively through
# the host simulation split into its parts, then the whole run through the
# reference host under Wine on an 8192 x 8192 RGBA layer with the default
# blend, timing the selectors, and the part from the dialog's OK to Finish.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"
bash "$here/setup.sh" >/dev/null
cmake --preset native-bench >/dev/null
cmake --build build/native-bench --target velmora_render_bench velmora_run_bench velmora-sample >/dev/null
bash "$here/build.sh" win64 >/dev/null

./build/native-bench/bin/velmora_render_bench --benchmark_min_time=1
./build/native-bench/bin/velmora_run_bench 3

layer=build/native-bench/layer-8192.png
[ -f "$layer" ] || ./build/native-bench/bin/velmora-sample rgba "$layer" 8192 8192
trap stop_session EXIT
[ -n "${DISPLAY:-}" ] || start_display
start_wine ""
# The dialog is answered once it has settled (its first previews drawn), as a
# user presses OK; the second line is the run from that answer to the end of
# Finish: closing the dialog, preparing the blend and every tile.
for run in 1 2 3; do
    "$(wine_loader win64)" build/win64/bin/velmora-host.exe build/win64/bin/XVelmora.8bf "$layer" \
        build/native-bench/layer-out.png --time --answer ok --delay 800 | grep -E "selectors|answer to"
done
