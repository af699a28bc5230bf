#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the native tree (with
# AddressSanitizer and UBSan) and both Windows trees, and runs their tests,
# the Windows ones under Wine in a private Xvfb. Ends with "N passed, N failed".
#
# The Windows tests spend their time waiting for windows, timers and Wine and
# leave the processors mostly idle, so the builds overlap them: the x64 tree
# is built first, and while its tests run the x86 tree and then the native
# one are built, at a lower priority than the tests. The Windows tests share
# one display and the real input, so the x86 tests follow the x64 ones; the
# native tests, which need neither, run as soon as their tree is built. Each
# result is printed as it comes, marked with its tree; what the failing tests
# printed, each tree's summary and why a tree did not build or run come again
# at the end. Every tree keeps its logs in build/<preset>/ (build.log,
# ctest.log).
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

# Runs a built tree's tests, each result as it comes, marked with the tree.
test_tree() {
    local p=$1 t0 rc line total bad
    t0=$(date +%s)
    log "testing $p"
    touch "$run/$p.tested"
    ctest --preset "$p" 2>&1 | tee "build/$p/ctest.log" |
        grep --line-buffered -vE '^\s+Start ' | sed -u "s/^/[$p] /"
    rc=${PIPESTATUS[0]}
    log "tested $p ($(since "$t0"))"
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "build/$p/ctest.log" | tail -n 1)
    if [ -n "$line" ]; then
        total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
        bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
        count "$p" $((total - bad)) "$bad"
    elif [ "$rc" -ne 0 ]; then
        broken "$p"
        why "$p" "--- why $p's tests did not run (end of build/$p/ctest.log, exit code $rc):
$(tail -n 20 "build/$p/ctest.log")"
    fi
}

# The Windows tests need the Wine session, and the x64 tree's desktop holder.
test_windows_tree() {
    local p=$1
    if [ "$wine_ready" = 0 ]; then
        broken "$p"
        why "$p" "--- $p's tests did not run: the Wine session did not start"
        return
    fi
    [ -z "$SESSION_HOLDER_PID" ] && [ -e "$run/win64.built" ] && start_wine "build/win64/bin"
    test_tree "$p"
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

# The x64 tree builds while the display, the Wine session and the format
# check start (copying a Wine prefix is mostly waiting for the disk).
background build_tree win64
win64_job=$!
wine_ready=0
if start_display; then
    start_wine "" && check_wine && wine_ready=1
fi
# The sources as .clang-format lays them out: counted as one check.
if bash "$here/check-format.sh"; then count format 1 0; else count format 0 1; fi
wait "$win64_job"

# The x86 tree, then the native one, built at a lower priority than the x64
# tests that run meanwhile; the native tests follow their build at once.
build_others() {
    renice -n 10 -p "$BASHPID" >/dev/null
    build_tree win32
    touch "$run/win32.done"
    build_tree native-asan && test_tree native-asan
}
background build_others
others_job=$!

[ -e "$run/win64.built" ] && test_windows_tree win64
while [ ! -e "$run/win32.done" ] && kill -0 "$others_job" 2>/dev/null; do sleep 1; done
[ -e "$run/win32.built" ] && test_windows_tree win32
wait "$others_job"
jobs_to_stop=""

# Again at the end, where a reader of the last lines sees it: what the failing
# tests printed (ctest shows it under their result line), each tree's summary,
# and why a tree did not build or run.
for p in native-asan win64 win32; do
    [ -e "$run/$p.tested" ] || continue
    echo "=== $p"
    awk '/Test +#[0-9]+:/ { show = ($0 !~ / Passed /); n = 0 } show && n++ < 60 { print }' \
        "build/$p/ctest.log"
    grep -vE '^\s+Start ' "build/$p/ctest.log" | grep -A 25 'tests passed, ' | tail -n 25
done
passed=0; failed=0; unfinished=""
for p in format native-asan win64 win32; do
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
