#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the native tree (with
# AddressSanitizer and UBSan) and both Windows trees, and runs their tests,
# the Windows ones under Wine in a private Xvfb. Ends with "N passed, N failed".
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"

started=$(date +%s)
bash "$here/setup.sh" || { echo "0 passed, 1 failed"; exit 1; }
trap stop_session EXIT
start_display || { echo "0 passed, 1 failed"; exit 1; }
wine_ready=0
start_wine "" && check_wine && wine_ready=1

passed=0; failed=0; broken=""; why=""
# The sources as .clang-format lays them out: counted as one check.
if bash "$here/check-format.sh"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
for p in native-asan win64 win32; do
    mkdir -p "build/$p"
    built=0
    bash "$here/build.sh" "$p" 2>&1 | tee "build/$p/build.log" && built=1
    if [ $built = 0 ]; then
        # Once more, on its own, for a compiler killed by the machine rather
        # than by our sources; a real error fails again and is reported.
        log "building $p failed; building it once more"
        cp "build/$p/build.log" "build/$p/build-first.log"
        bash "$here/build.sh" "$p" 2>&1 | tee "build/$p/build.log" && built=1
        [ $built = 1 ] && why="$why
--- $p built only the second time; the first time ended (build/$p/build-first.log):
$(grep -E -A12 '^FAILED:|CMake Error|error:|Killed' "build/$p/build-first.log" | head -n 30)
$(tail -n 8 "build/$p/build-first.log")"
    fi
    if [ $built = 0 ]; then
        broken="$broken $p"; failed=$((failed + 1))
        # Repeated at the end, where a reader of the last lines sees it.
        why="$why
--- why $p did not build, twice (build/$p/build-first.log, build/$p/build.log):
$(grep -E -A12 '^FAILED:|CMake Error|error:' "build/$p/build-first.log" | head -n 20)
--- the second time:
$(grep -E -A12 '^FAILED:|CMake Error|error:' "build/$p/build.log" | head -n 40)
$(tail -n 8 "build/$p/build.log")"
        continue
    fi
    if [ "$p" != native-asan ] && [ $wine_ready = 0 ]; then
        broken="$broken $p"; failed=$((failed + 1))
        why="$why
--- $p's tests did not run: the Wine session did not start"
        continue
    fi
    if [ "$p" = win64 ] && [ -z "$SESSION_HOLDER_PID" ]; then start_wine "build/win64/bin"; fi
    log "testing $p"
    # Each result as it comes (a run stopped by a time limit shows where it
    # was); the whole log is kept.
    ctest --preset "$p" 2>&1 | tee "build/$p/ctest.log" | grep --line-buffered -vE '^\s+Start '
    rc=${PIPESTATUS[0]}
    out=$(cat "build/$p/ctest.log")
    # What the failing tests printed (ctest shows it under their result
    # line), then the summary again.
    printf '%s\n' "$out" | awk '/Test +#[0-9]+:/ { show = ($0 !~ / Passed /); n = 0 }
        show && n++ < 60 { print }'
    printf '%s\n' "$out" | grep -vE '^\s+Start ' | grep -A 25 'tests passed, ' | tail -n 25
    line=$(printf '%s\n' "$out" | grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' | tail -n 1)
    if [ -n "$line" ]; then
        total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
        bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
        passed=$((passed + total - bad)); failed=$((failed + bad))
    elif [ $rc -ne 0 ]; then
        broken="$broken $p"; failed=$((failed + 1))
        why="$why
--- why $p's tests did not run (end of build/$p/ctest.log, exit code $rc):
$(printf '%s\n' "$out" | tail -n 20)"
    fi
done
[ -n "$why" ] && printf '%s\n' "$why"
[ -n "$broken" ] && log "did not build or run:$broken"
log "took $(( $(date +%s) - started )) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
