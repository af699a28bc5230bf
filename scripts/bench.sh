#!/usr/bin/env bash
# Builds the benchmarks in the native Release tree (the native-bench preset)
# and runs them: PNG and JPEG decoding at 4096 x 4096 beside the bare libraries
# on the same bytes, and palette reduction with dithering. Prints a table in
# Mpx/s, then the ratio of our decode time to the bare library's.
#   bash scripts/bench.sh [benchmark options]   e.g. --benchmark_filter=jpeg
# Run it on an otherwise idle machine: the ratios compare runs that share it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
cd "$VELMORA_ROOT"

bash "$here/setup.sh"
cmake --preset native-bench >/dev/null
cmake --build --preset native-bench
# Repetitions in random order, so that a burst of other work on the machine
# falls on ours and on the bare library alike; ratios use the medians.
build/native-bench/bin/velmora_bench --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"
