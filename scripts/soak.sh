#!/usr/bin/env bash
# Many seeds of the dialog soak (random real input anywhere in the dialog, then
# OK; see tools/refhost/DialogSoak.h): each seed must end noErr, give back every
# window-system object and leave the engine's output for the record it left.
#   bash scripts/soak.sh [win64|win32] [FIRST-LAST] [ACTIONS]    (default win64 1-20 80)
# One process a seed; a failing seed's log is kept in build/<preset>/soak/.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"
preset=${1:-win64}
range=${2:-1-20}
actions=${3:-80}
loader=$(wine_loader "$preset") || { log "usage: soak.sh [win64|win32] [FIRST-LAST] [ACTIONS]"; exit 2; }
first=${range%-*}; last=${range#*-}

bash "$here/setup.sh" && VELMORA_BUILD_TARGETS="XVelmora soak_tests velmora_catalogue" \
    bash "$here/build.sh" "$preset" || exit 1
trap stop_session EXIT
start_display || exit 1
start_wine "build/$preset/bin"
logs=build/$preset/soak
mkdir -p "$logs"
failed=0; passed=0; started=$(date +%s)
for seed in $(seq "$first" "$last"); do
    t0=$(date +%s)
    if (cd "build/$preset/bin" && VELMORA_SOAK_SEEDS=$seed VELMORA_SOAK_ACTIONS=$actions \
        "$loader" soak_tests.exe >"$VELMORA_ROOT/$logs/seed-$seed.log" 2>&1); then
        passed=$((passed + 1)); echo "seed $seed: ok ($(( $(date +%s) - t0 )) s)"
        rm -f "$logs/seed-$seed.log"
    else
        failed=$((failed + 1)); echo "seed $seed: FAILED, see $logs/seed-$seed.log"
    fi
done
echo "$preset: $passed seeds passed, $failed failed, $actions actions each, $(( $(date +%s) - started )) s"
[ "$failed" -eq 0 ]
