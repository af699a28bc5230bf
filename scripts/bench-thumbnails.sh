#!/usr/bin/env bash
# The thumbnail benchmark natively (native-bench, Release) and as a Windows
# program under Wine (win64): 50 photographs of 2 megapixels made into
# thumbnails beside bare libjpeg decoding of the same files, then the file
# preview's load of a large PNG and BMP. Expects setup.sh to have run.
#   bash scripts/bench-thumbnails.sh [passes]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"
cmake --preset native-bench >/dev/null
cmake --build build/native-bench --target velmora_thumbnail_bench >/dev/null
cmake --preset win64 >/dev/null
cmake --build build/win64 --target velmora_thumbnail_bench >/dev/null

echo "== native"
build/native-bench/bin/velmora_thumbnail_bench "$@"
trap stop_session EXIT
start_wine ""
echo "== win64 under Wine"
WINEDEBUG=-all "$(wine_loader win64)" build/win64/bin/velmora_thumbnail_bench.exe "$@"
