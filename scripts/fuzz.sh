#!/usr/bin/env bash
# Fuzzes the decoders with libFuzzer (clang, ASan, UBSan; the `fuzz` preset),
# with zlib, libpng and libjpeg-turbo instrumented too (setup.sh fuzz).
#   bash scripts/fuzz.sh TARGET [SECONDS]   TARGET: one of tests/fuzz/targets.txt or all;
#                                           SECONDS per target, default 60
#   bash scripts/fuzz.sh pick TARGET [COUNT] copies up to COUNT (default 200) small
#                                           inputs of the kept corpus that reach
#                                           code the committed seeds do not
#                                           into tests/fuzz/seeds/found/TARGET
#   bash scripts/fuzz.sh seeds              rewrites tests/fuzz/seeds from MakeSeeds.cpp
# A run starts from the committed seeds, the saved crashers and the corpus
# kept from earlier runs (~/.cache/velmora/fuzz-corpus/TARGET); new inputs go
# to build/fuzz/run/TARGET/corpus, and at the end the kept corpus is replaced
# by a minimised merge of itself and the new inputs, so coverage grows from
# run to run. Coverage (cov: edges, ft: features) is shown at the start and
# the end of each run, with the last input that found any: equal numbers, or
# nothing new for most of the run, mean a plateau.
# Findings (crash-*, leak-*, timeout-*, oom-*) land in
# build/fuzz/run/TARGET/findings/; a real one is minimised (the command is
# printed) and kept, named after its defect, in tests/fuzz/crashers/TARGET/,
# where the replay tests pick it up. UBSan reports from inside the libraries
# do not stop the run (they are built to carry on); they are listed.
# Exits non-zero when anything was found.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
cd "$VELMORA_ROOT"

all_targets=$(sed -nE 's/^([a-z_]+)[[:space:]].*/\1/p' tests/fuzz/targets.txt | xargs)
is_target() { [ -n "$1" ] && [[ " $all_targets " == *" $1 "* ]]; }
what=${1:-}
case "$what" in
    all) targets=$all_targets ;;
    seeds) targets=$what ;;
    pick)
        targets=${2:-}
        is_target "$targets" || what=""
        ;;
    *) targets=$what; is_target "$what" || what="" ;;
esac
if [ -z "$what" ]; then
    echo "usage: $0 {${all_targets// /|}|all} [SECONDS] | $0 pick TARGET [COUNT] | $0 seeds" >&2
    exit 2
fi
if [ "$what" = pick ]; then seconds=0; count=${3:-200}; else seconds=${2:-60}; count=0; fi
[[ "$seconds$count" =~ ^[0-9]+$ ]] || { echo "SECONDS and COUNT must be whole numbers" >&2; exit 2; }

if [ "$what" = seeds ]; then
    bash "$here/setup.sh"
    cmake --preset native >/dev/null
    cmake --build --preset native --target make_fuzz_seeds
    build/native/bin/make_fuzz_seeds tests/fuzz/seeds
    exit 0
fi

bash "$here/setup.sh" fuzz
log "building the fuzz targets"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The fuzz programs lower the image limits at start-up (tests/fuzz/FuzzLimits.cpp,
# shown at the top of each log); one allocation beyond 64 MiB, or a run beyond
# 2 GiB, is a finding.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64)

fuzz_stat() { sed -nE "s/^stat::$1: *([0-9]+).*/\1/p" "$2" | tail -n 1; }
# "cov/ft" of the first libFuzzer status line with the given tag (INITED, DONE).
coverage() {
    sed -nE "s/^#[0-9]+[[:space:]]+$1[[:space:]]+cov: ([0-9]+) ft: ([0-9]+).*/\1\/\2/p" "$2" | head -n 1
}
# The folders an input set of TARGET is read from: seeds, found seeds, crashers.
committed() {
    local d
    for d in tests/fuzz/seeds/"$1" tests/fuzz/seeds/found/"$1" tests/fuzz/crashers/"$1"; do
        [ -d "$d" ] && echo "$d"
    done
    return 0
}

if [ "$what" = pick ]; then
    t=$targets
    kept=$VELMORA_CACHE/fuzz-corpus/$t
    pick=build/fuzz/pick/$t
    rm -rf "$pick" && mkdir -p "$pick/small" "$pick/base"
    # Small inputs only: the seeds are committed, and a few hundred bytes
    # reach as far as a large file in most branches.
    [ -d "$kept" ] && find "$kept" -type f -size -1025c -exec cp {} "$pick/small/" \;
    # shellcheck disable=SC2046
    cp -r $(committed "$t" | sed 's|$|/.|') "$pick/base/" 2>/dev/null || true
    find "$pick/base" -type f | sort > "$pick/before"
    # Edges only (no hit counts), and the fewest inputs that reach them all.
    build/fuzz/bin/fuzz_"$t" -set_cover_merge=1 -use_counters=0 "${limits[@]}" "$pick/base" \
        "$pick/small" >"$pick/log.txt" 2>&1
    find "$pick/base" -type f | sort | comm -13 "$pick/before" - > "$pick/new"
    mkdir -p tests/fuzz/seeds/found/"$t"
    n=0
    while read -r f; do
        [ "$n" -lt "$count" ] || break
        cp "$f" tests/fuzz/seeds/found/"$t"/"$(sha1sum "$f" | cut -c1-16)"
        n=$((n + 1))
    done < <(xargs -r ls -S -r < "$pick/new")
    echo "$t: $(wc -l < "$pick/new") kept inputs reach new coverage; $n copied to tests/fuzz/seeds/found/$t"
    exit 0
fi

found=0
for t in $targets; do
    run=build/fuzz/run/$t
    kept=$VELMORA_CACHE/fuzz-corpus/$t
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/findings" "$kept"
    case $t in
        load_memory) cat tests/fuzz/dict/{png,jpeg,bmp}.dict > "$run/dict" ;;
        *) cp tests/fuzz/dict/"$t".dict "$run/dict" ;;
    esac
    # shellcheck disable=SC2207
    inputs=("$run/corpus" "$kept" $(committed "$t"))
    log "fuzzing $t for $seconds s"
    set +e
    build/fuzz/bin/fuzz_"$t" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=1 \
        -dict="$run/dict" -artifact_prefix="$run/findings/" "${inputs[@]}" >"$run/log.txt" 2>&1
    rc=$?
    set -e
    # The kept corpus becomes the smallest set of its own and the new inputs
    # that reaches all their coverage; a failed merge leaves it as it was.
    rm -rf "$run/merged" && mkdir -p "$run/merged"
    if build/fuzz/bin/fuzz_"$t" -merge=1 "${limits[@]}" "$run/merged" "$kept" "$run/corpus" \
        >"$run/merge.txt" 2>&1; then
        rm -rf "$kept.old" && mv "$kept" "$kept.old" && mv "$run/merged" "$kept" && rm -rf "$kept.old"
    else
        log "merging the corpus failed (see $run/merge.txt); the kept corpus is unchanged"
    fi
    execs=$(fuzz_stat number_of_executed_units "$run/log.txt")
    rate=$(fuzz_stat average_exec_per_sec "$run/log.txt")
    peak=$(fuzz_stat peak_rss_mb "$run/log.txt")
    last=$(sed -nE 's/^#([0-9]+)[[:space:]]+NEW.*/\1/p' "$run/log.txt" | tail -n 1)
    printf '%-12s %10s execs  %6s exec/s  cov/ft %s -> %s  last new at #%s  kept corpus %d  peak RSS %s MB  exit %d\n' \
        "$t" "${execs:-?}" "${rate:-?}" "$(coverage INITED "$run/log.txt")" \
        "$(coverage DONE "$run/log.txt")" "${last:-none}" "$(ls "$kept" | wc -l)" "${peak:-?}" "$rc"
    findings=$(ls "$run/findings")
    libraryReports=$(grep -E 'runtime error' "$run/log.txt" | sort -u || true)
    if [ -n "$libraryReports" ]; then
        found=1
        echo "  UBSan reports:"
        echo "$libraryReports" | head -n 10 | sed 's/^/    /'
    fi
    if [ -n "$findings" ] || [ "$rc" -ne 0 ]; then
        found=1
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*fuzz check failed)' "$run/log.txt" | head -n 5 || true
        for f in $findings; do
            echo "  finding: $run/findings/$f"
            echo "  minimise: build/fuzz/bin/fuzz_$t -minimize_crash=1 -runs=10000 \\"
            echo "      -exact_artifact_path=$run/minimised-$f $run/findings/$f"
        done
        echo "  log: $run/log.txt"
    fi
done
exit $found
