#!/usr/bin/env bash
# Fuzzes the decoders with libFuzzer (clang, ASan, UBSan; the `fuzz` preset).
#   bash scripts/fuzz.sh TARGET [SECONDS]   TARGET: bmp, png, jpeg, load_memory or all;
#                                           SECONDS per target, default 60
#   bash scripts/fuzz.sh seeds              rewrites tests/fuzz/seeds from MakeSeeds.cpp
# Each target runs on a scratch copy of its seeds and saved crashers under
# build/fuzz/run/TARGET/, so the committed seeds never change. Findings
# (crash-*, leak-*, timeout-*, oom-*) land in build/fuzz/run/TARGET/findings/;
# a real one is minimised (the command is printed) and kept, named after its
# defect, in tests/fuzz/crashers/TARGET/, where the replay tests pick it up.
# Exits non-zero when anything was found.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
cd "$VELMORA_ROOT"

all_targets="bmp png jpeg load_memory"
what=${1:-}
seconds=${2:-60}
case "$what" in
    all) targets=$all_targets ;;
    bmp | png | jpeg | load_memory | seeds) targets=$what ;;
    *) echo "usage: $0 {bmp|png|jpeg|load_memory|all} [SECONDS] | $0 seeds" >&2; exit 2 ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "SECONDS must be a whole number" >&2; exit 2; }

bash "$here/setup.sh"

if [ "$what" = seeds ]; then
    cmake --preset native -DDEPS_ROOT="$DEPS_ROOT" >/dev/null
    cmake --build --preset native --target make_fuzz_seeds
    build/native/bin/make_fuzz_seeds tests/fuzz/seeds
    exit 0
fi

log "building the fuzz targets"
cmake --preset fuzz -DDEPS_ROOT="$DEPS_ROOT" >/dev/null
cmake --build --preset fuzz

fuzz_stat() { sed -nE "s/^stat::$1: *([0-9]+).*/\1/p" "$2" | tail -n 1; }

found=0
for t in $targets; do
    run=build/fuzz/run/$t
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/findings"
    cp tests/fuzz/seeds/"$t"/* "$run/corpus/"
    [ -d tests/fuzz/crashers/"$t" ] && cp tests/fuzz/crashers/"$t"/* "$run/corpus/"
    case $t in
        load_memory) cat tests/fuzz/dict/png.dict tests/fuzz/dict/jpeg.dict > "$run/dict" ;;
        *) cp tests/fuzz/dict/"$t".dict "$run/dict" ;;
    esac
    before=$(ls "$run/corpus" | wc -l)
    log "fuzzing $t for $seconds s"
    set +e
    # No single allocation beyond the largest picture (1 GiB) and a little more.
    build/fuzz/bin/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=1280 -print_final_stats=1 -dict="$run/dict" \
        -artifact_prefix="$run/findings/" "$run/corpus" >"$run/log.txt" 2>&1
    rc=$?
    set -e
    after=$(ls "$run/corpus" | wc -l)
    execs=$(fuzz_stat number_of_executed_units "$run/log.txt")
    rate=$(fuzz_stat average_exec_per_sec "$run/log.txt")
    peak=$(fuzz_stat peak_rss_mb "$run/log.txt")
    findings=$(ls "$run/findings")
    printf '%-12s %10s execs  %6s exec/s  corpus %d -> %d  peak RSS %s MB  exit %d\n' \
        "$t" "${execs:-?}" "${rate:-?}" "$before" "$after" "${peak:-?}" "$rc"
    if [ -n "$findings" ] || [ "$rc" -ne 0 ]; then
        found=1
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|.*fuzz check failed)' "$run/log.txt" |
            head -n 5 || true
        for f in $findings; do
            echo "  finding: $run/findings/$f"
            echo "  minimise: build/fuzz/bin/fuzz_$t -minimize_crash=1 -runs=10000 \\"
            echo "      -exact_artifact_path=$run/minimised-$f $run/findings/$f"
        done
        echo "  log: $run/log.txt"
    fi
done
exit $found
