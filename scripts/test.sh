#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the native tree (with
# AddressSanitizer and UBSan) and both Windows trees, and runs their tests,
# the Windows ones under Wine in a private Xvfb. Ends with "N passed, N failed".
#
# The Windows tests spend their time waiting for windows, timers and Wine and
# leave the processors mostly idle, so the builds overlap them: the x64 tree
# is built first, and while its tests run the x86 tree and then the native
# one are built, at a lower priority than the tests. A Windows session (a
# display, its real input and a wineserver) runs one window test at a time,
# so each Windows tree's tests are dealt into two shares run side by side in
# two sessions, and the x86 tests follow the x64 ones; the native tests, which
# need no session, run as soon as their tree is built. Each result is printed
# as it comes, marked with its tree and share (win64:2); what the failing
# tests printed, each share's summary and why a tree did not build or run
# come again at the end. Every tree keeps its logs in build/<preset>/
# (build.log; ctest-<share>.log and all of them in ctest.log).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"

started=$(date +%s)
bash "$here/setup.sh" || { echo "0 passed, 1 failed"; exit 1; }

# What each part of the run found, in files, as background jobs report it:
# <part>.count holds "PASSED FAILED", <part>.why what to repeat at the end;
# <preset>.built, .tested and .broken mark a tree that built, ran its tests,
# or did not build or run.
run=build/test-run
rm -rf "$run" && mkdir -p "$run"
count() { echo "$2 $3" >"$run/$1.count"; }
why() { printf '%s\n' "$2" >>"$run/$1.why"; }
broken() { count "$1" 0 1; touch "$run/$1.broken"; }
since() { echo "$(($(date +%s) - $1)) s"; }

# Configures and builds a tree, once more when that fails.
build_tree() {
    local p=$1 t0
    t0=$(date +%s)
    mkdir -p "build/$p"
    log "building $p"
    if bash "$here/build.sh" "$p" >"build/$p/build.log" 2>&1; then
        log "built $p ($(since "$t0"))"
        touch "$run/$p.built"
        return 0
    fi
    # Once more, on its own, for a compiler killed by the machine rather than
    # by our sources; a real error fails again and is reported.
    log "building $p failed; building it once more"
    cp "build/$p/build.log" "build/$p/build-first.log"
    if bash "$here/build.sh" "$p" >"build/$p/build.log" 2>&1; then
        log "built $p the second time ($(since "$t0"))"
        touch "$run/$p.built"
        why "$p" "--- $p built only the second time; the first time ended (build/$p/build-first.log):
$(grep -E -A12 '^FAILED:|CMake Error|error:|Killed' "build/$p/build-first.log" | head -n 30)
$(tail -n 8 "build/$p/build-first.log")"
        return 0
    fi
    log "building $p failed twice (build/$p/build.log)"
    broken "$p"
    why "$p" "--- why $p did not build, twice (build/$p/build-first.log, build/$p/build.log):
$(grep -E -A12 '^FAILED:|CMake Error|error:' "build/$p/build-first.log" | head -n 20)
--- the second time:
$(grep -E -A12 '^FAILED:|CMake Error|error:' "build/$p/build.log" | head -n 40)
$(tail -n 8 "build/$p/build.log")"
    return 1
}

# Runs tests of a built tree, each result as it comes, marked with LABEL;
# the arguments after LOG go to ctest. ctest's output goes to LOG, its exit
# code to LOG.rc.
run_tests() {
    local p=$1 label=$2 out=$3
    shift 3
    rm -f "$out" "$out.rc"
    ctest --preset "$p" "$@" 2>&1 | tee "$out" |
        grep --line-buffered -vE '^\s+Start ' | sed -u "s/^/[$label] /"
    echo "${PIPESTATUS[0]}" >"$out.rc"
}

# Counts what a tree's ctest logs report. A log without ctest's summary means
# its tests did not run, or did not finish: one failure, and its end is
# repeated.
count_tests() {
    local p=$1 good=0 bad=0 out rc line total failures
    shift
    for out in "$@"; do
        rc=$(cat "$out.rc" 2>/dev/null || echo "none")
        line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$out" 2>/dev/null | tail -n 1)
        if [ -n "$line" ]; then
            total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
            failures=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
            good=$((good + total - failures)); bad=$((bad + failures))
        else
            touch "$run/$p.broken"; bad=$((bad + 1))
            why "$p" "--- $p's tests did not run or did not finish (end of $out, exit code $rc):
$(tail -n 20 "$out" 2>/dev/null)"
        fi
    done
    count "$p" "$good" "$bad"
}

test_native_tree() {
    local t0
    t0=$(date +%s)
    log "testing native-asan"
    touch "$run/native-asan.tested"
    echo build/native-asan/ctest.log >"$run/native-asan.logs"
    run_tests native-asan native-asan build/native-asan/ctest.log
    log "tested native-asan ($(since "$t0"))"
    count_tests native-asan build/native-asan/ctest.log
}

# The window tests share a session's display and real input, so a session
# runs one test at a time. A Windows tree's tests are therefore dealt out
# into shares (ctest -I k,,shares: every second test), each run at the same
# time in a session of its own (Xvfb, Wine prefix and wineserver): share 1
# in the run's own session, the others in sessions they start. The x64
# tree's desktop holder serves both trees. A WINEPREFIX given by the caller
# is the one prefix there is: one share then.
shares=2
[ -n "$VELMORA_PREFIX_GIVEN" ] && shares=1
# A session of this subshell's own: the next free Wine slot (the run holds
# its own), another display; ended when the subshell exits.
own_session() {
    trap stop_session EXIT
    trap 'exit 143' TERM
    SESSION_XVFB_PID="" SESSION_HOLDER_PID="" SESSION_PREFIX_FD="" SESSION_DPI_RESTORE=""
    start_display && start_wine "$1" && check_wine
}
# Runs share K of a tree's tests; a background job, like every share.
test_share() {
    # The log's name from $1 and $2: `local` expands all its words before it
    # sets any, so $p and $k there would still be the caller's.
    local p=$1 k=$2 out=build/$1/ctest-$2.log
    if [ "$k" -gt 1 ] && ! own_session "$holder_bin"; then
        rm -f "$out.rc"
        echo "the Wine session of share $k did not start" >"$out"
        return
    fi
    run_tests "$p" "$p:$k" "$out" -I "$k,,$shares"
}

test_windows_tree() {
    local p=$1 t0 k share_jobs="" logs=""
    if [ "$wine_ready" = 0 ]; then
        broken "$p"
        why "$p" "--- $p's tests did not run: the Wine session did not start"
        return
    fi
    t0=$(date +%s)
    log "testing $p"
    touch "$run/$p.tested"
    [ -e "$run/win64.built" ] && holder_bin=build/win64/bin
    [ -z "$SESSION_HOLDER_PID" ] && start_wine "$holder_bin"
    for k in $(seq "$shares"); do logs="$logs build/$p/ctest-$k.log"; done
    echo "$logs" >"$run/$p.logs"
    # Google Test's lists of the programs' tests are written into the tree
    # when ctest first reads it: once, before the shares read them together.
    ctest --preset "$p" -N >/dev/null 2>&1
    for k in $(seq "$shares"); do
        background test_share "$p" "$k"
        share_jobs="$share_jobs $!"
    done
    for k in $share_jobs; do wait "$k"; done
    # shellcheck disable=SC2086
    cat $logs >"build/$p/ctest.log" 2>/dev/null
    log "tested $p ($(since "$t0"))"
    # shellcheck disable=SC2086
    count_tests "$p" $logs
}

# The display-scaling test again at the other DPIs users run (125, 150 and
# 200 %), each in a session at that DPI, for each Windows tree that built.
dpi_runs=""
test_dpi() {
    local dpi=$1 p out
    for p in win64 win32; do
        [ -e "$run/$p.built" ] || continue
        out=build/$p/ctest-${dpi}dpi.log
        dpi_runs="$dpi_runs $out"
        (VELMORA_DPI=$dpi own_session "$holder_bin" &&
            run_tests "$p" "$p@${dpi}dpi" "$out" -R '^DisplayScaling\.') ||
            echo "the Wine session at $dpi dpi did not start" >>"$out"
    done
}

# Background jobs run in process groups of their own, so that a run stopped
# early stops their compilers and tests too.
jobs_to_stop=""
background() {
    set -m
    "$@" </dev/null &
    set +m
    jobs_to_stop="$jobs_to_stop $!"
}
trap 'for j in $jobs_to_stop; do kill -- "-$j" 2>/dev/null; done; stop_session' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The x64 tree builds while the display, the Wine sessions and the format
# check start (copying a Wine prefix is mostly waiting for the disk): the
# run's own session, and a slot of its own prepared for each further share.
background build_tree win64
win64_job=$!
holder_bin=""
wine_ready=0
if start_display; then
    start_wine "" && check_wine && wine_ready=1
fi
slot_jobs=""
for k in $(seq 2 "$shares"); do
    background own_session ""
    slot_jobs="$slot_jobs $!"
done
# The sources as .clang-format lays them out: counted as one check.
if bash "$here/check-format.sh"; then count format 1 0; else count format 0 1; fi
for j in $slot_jobs; do wait "$j" || shares=1; done
wait "$win64_job"

# The x86 tree, then the native one, built at the lowest priority while the
# x64 tests run; the native tests follow their build at once.
build_others() {
    renice -n 19 -p "$BASHPID" >/dev/null
    build_tree win32
    touch "$run/win32.done"
    build_tree native-asan && test_native_tree
}
background build_others
others_job=$!

[ -e "$run/win64.built" ] && test_windows_tree win64
while [ ! -e "$run/win32.done" ] && kill -0 "$others_job" 2>/dev/null; do sleep 1; done
[ -e "$run/win32.built" ] && test_windows_tree win32
wait "$others_job"
if [ "$wine_ready" = 1 ]; then
    touch "$run/dpi.tested"
    for dpi in 120 144 192; do test_dpi "$dpi"; done
    echo "$dpi_runs" >"$run/dpi.logs"
    # shellcheck disable=SC2086
    count_tests dpi $dpi_runs
fi
jobs_to_stop=""

# Again at the end, where a reader of the last lines sees it: what the failing
# tests printed (ctest shows it under their result line), each share's summary,
# and why a tree did not build or run.
for p in native-asan win64 win32 dpi; do
    [ -e "$run/$p.tested" ] || continue
    read -r logs <"$run/$p.logs"
    for out in $logs; do
        [ -f "$out" ] || continue
        echo "=== $p ($out)"
        grep -vE '^\s+Start ' "$out" |
            awk '/Test +#[0-9]+:/ { show = ($0 !~ / Passed /); n = 0 }
                 /tests passed, / { show = 0 }
                 show && n++ < 60 { print }'
        grep -vE '^\s+Start ' "$out" | sed -n '/tests passed, /,$p' | head -n 40
    done
done
passed=0; failed=0; unfinished=""
for p in format native-asan win64 win32 dpi; do
    [ -e "$run/$p.why" ] && cat "$run/$p.why"
    # A part that never reported (its job ended early) counts as one failure.
    [ -e "$run/$p.count" ] || broken "$p"
    [ -e "$run/$p.broken" ] && unfinished="$unfinished $p"
    read -r good bad <"$run/$p.count"
    passed=$((passed + good)); failed=$((failed + bad))
done
[ -n "$unfinished" ] && log "did not build or run:$unfinished"
log "took $(since "$started")"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
