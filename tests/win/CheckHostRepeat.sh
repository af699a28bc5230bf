#!/usr/bin/env bash
# A host keeps the library loaded all day: velmora-host runs the filter RUNS
# times in one process (dialog answered OK) and this checks that nothing
# piles up. After the last run the plug-in holds no handle besides the
# parameter record and no lock, its live owner counts are back where they
# were (and it must report them at all), and the resident memory of the
# host's Linux process grew by at most LIMIT_KB since the first run, which
# paid for everything loaded once.
#   CheckHostRepeat.sh EMULATOR BIN OUT [RUNS] [LIMIT_KB]
# The host waits at each report point (--rss-handshake) while we read VmRSS
# from /proc/PID/status: Wine's own memory counters answer 0.
set -uo pipefail
emulator=$1 bin=$2 out=$3 runs=${4:-100} limit_kb=${5:-8192}
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

"$emulator" "$bin/velmora-sample.exe" rgba "$out/in.png" 64 48 >/dev/null || fail "velmora-sample"

coproc HOST { exec "$emulator" "$bin/velmora-host.exe" "$bin/XVelmora.8bf" "$out/in.png" \
    "$out/out.png" --repeat "$runs" --rss-handshake --answer ok --delay 10 2>&1; }
pid=$HOST_PID
# Our own copies: bash drops the coproc's variables as soon as it ends.
exec {from_host}<&"${HOST[0]}" {to_host}>&"${HOST[1]}"
declare -A rss
log=""
while IFS= read -r -t 600 line <&"$from_host"; do
    line=${line%$'\r'}
    log+="$line"$'\n'
    if [[ $line =~ ^rss-point\ ([a-z]+)$ ]]; then
        # The process must be the host itself, not a wrapper around it.
        tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q velmora-host || fail "pid $pid is not velmora-host"
        rss[${BASH_REMATCH[1]}]=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
        echo go >&"$to_host"
    fi
done
wait "$pid"; rc=$?
exec {from_host}<&- {to_host}>&-
printf '%s' "$log" | grep -v '^dialog: "Velmora"$'
echo "dialogs answered: $(grep -c '^dialog: "Velmora"$' <<<"$log")"
echo "VmRSS: before ${rss[before]:-?} kB, after run 1 ${rss[first]:-?} kB, after run $runs ${rss[last]:-?} kB"

[ "$rc" -eq 0 ] || fail "velmora-host ended with $rc"
grep -q "^runs: $runs of $runs ended with noErr$" <<<"$log" || fail "not every run ended with noErr"
[ "$(grep -c '^dialog: "Velmora"$' <<<"$log")" -eq "$runs" ] || fail "not one dialog per run"

report() { grep "^repeat $1: " <<<"$log" | head -n 1; }
before=$(report before) first=$(report "after run 1") last=$(report "after run $runs")
[ -n "$before" ] && [ -n "$first" ] && [ -n "$last" ] || fail "a report is missing"
[[ $last =~ handles=0\ locks=0\ parameters=1\ owners: ]] ||
    fail "handles or locks left after the last run: $last"

# Owner counts: name=count pairs, whatever the names; the baseline is the
# count before the first run where the library reported one then, else after
# run 1.
owners() { sed -n 's/.* owners: //p' <<<"$1"; }
[[ $(owners "$last") != "not reported" ]] || fail "owners: not reported (VELMORA_LIVE_OWNERS absent)"
[[ $(owners "$last") =~ ^([a-z_]+=[0-9]+ ?)+$ ]] || fail "owner counts unreadable: $(owners "$last")"
base=$(owners "$before")
[[ $base == "not reported" ]] && base=$(owners "$first")
[ "$base" = "$(owners "$last")" ] || fail "owner counts moved: $base -> $(owners "$last")"

for k in before first last; do [ -n "${rss[$k]:-}" ] || fail "no VmRSS sample at $k"; done
growth=$(( rss[last] - rss[first] ))
echo "VmRSS growth from run 1 to run $runs: $growth kB (allowed $limit_kb kB)"
[ "$growth" -le "$limit_kb" ] || fail "resident memory grew by $growth kB"
echo "PASS"
