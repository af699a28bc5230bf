#!/usr/bin/env bash
# velmora-host --batch and --print-params from the command line: one line per
# file, failures named and passed over, the exit code, inputs and existing
# outputs never replaced without --overwrite, the settings applied exactly as
# a single run applies them, and --jobs giving the same files as one process.
#   CheckHostBatch.sh EMULATOR BIN OUT
set -uo pipefail
emulator=$1 bin=$2 out=$3
rm -rf "$out" && mkdir -p "$out/in"
fail() { echo "FAIL: $*"; exit 1; }
# Windows programs end their lines with CR LF.
host() {
    "$emulator" "$bin/velmora-host.exe" "$@" 2>"$out/stderr.txt" | tr -d '\r'
    return "${PIPESTATUS[0]}"
}
plugin="$bin/XVelmora.8bf"
sums() { (cd "$1" && md5sum -- *.png); }

for name in b1 b2 b3; do
    "$emulator" "$bin/velmora-sample.exe" rgba "$out/in/$name.png" 160 120 >/dev/null || fail "velmora-sample"
done
"$emulator" "$bin/velmora-sample.exe" rgb "$out/in/flat.png" 40 30 >/dev/null || fail "velmora-sample"
echo "not a picture" >"$out/in/broken.png"
inputs=$(sums "$out/in")

# Settings: printed, edited, checked.
host --print-params --set strength=50 --set "transform.m[0][2]=0.25" --save "$out/s.bin" >"$out/p.txt" ||
    fail "--print-params --save: $(cat "$out/stderr.txt")"
[[ $(stat -c %s "$out/s.bin") == 1168 ]] || fail "the settings file is not the 1168-byte record"
host --print-params "$out/s.bin" >"$out/p2.txt" || fail "--print-params FILE"
grep -qx 'strength = 50' "$out/p2.txt" && grep -qx 'transform.m\[0\]\[2\] = 0.25' "$out/p2.txt" &&
    grep -qx 'gradient.handles\[1\].opacity = 0' "$out/p2.txt" || fail "dump: $(cat "$out/p2.txt")"
while IFS='|' read -r assignment message; do
    host --print-params "$out/s.bin" --set "$assignment" >/dev/null
    rc=$?
    [[ $rc == 2 ]] && grep -q -- "$message" "$out/stderr.txt" ||
        fail "--set $assignment: exit $rc, $(cat "$out/stderr.txt")"
done <<'CASES'
colour=1|unknown field 'colour'
blendMode=3|outside 0..2
contrast=-300|outside -255..255
showNavigation=2|outside 0..1
transform.m[1][1]=nan|not a finite number
CASES
host --print-params "$out/in/b1.png" >/dev/null && fail "a PNG was read as settings"

# A batch over the folder: three written, two failures named, exit 1.
host "$plugin" --batch --out-dir "$out/one" --params-file "$out/s.bin" "$out/in" >"$out/log1.txt"
rc=$?
cat "$out/log1.txt"
[[ $rc == 1 ]] || fail "exit code $rc with failures"
[[ $(grep -c '^\[[1-5]/5\] ' "$out/log1.txt") == 5 ]] || fail "not one line per file"
grep -Eq '^\[[0-9]/5\] b2.png ok [0-9.]+ s' "$out/log1.txt" || fail "no progress line for b2.png"
grep -q 'broken.png FAILED: ' "$out/log1.txt" || fail "the broken file was not named"
grep -q 'flat.png FAILED: .*userCanceledErr' "$out/log1.txt" || fail "the RGB file was not named"
[[ $(ls "$out/one") == $'b1.png\nb2.png\nb3.png' ]] || fail "outputs: $(ls "$out/one")"

# The batch applies the settings as a single run with the same file does.
cp "$out/s.bin" "$out/single.bin"
"$emulator" "$bin/velmora-host.exe" "$plugin" "$out/in/b2.png" "$out/single.png" \
    --params-file "$out/single.bin" --delay 10 >/dev/null 2>&1 || fail "single run"
cmp -s "$out/single.png" "$out/one/b2.png" || fail "the batch output differs from a single run"
host "$plugin" --batch --out-dir "$out/defaults" "$out/in/b2.png" >/dev/null || fail "defaults batch"
cmp -s "$out/defaults/b2.png" "$out/one/b2.png" && fail "the settings were not applied"

# Nothing is replaced without --overwrite: existing outputs, inputs.
before=$(sums "$out/one")
host "$plugin" --batch --out-dir "$out/one" "$out/in/b1.png" "$out/in/b3.png" >"$out/log2.txt"
[[ $? == 1 ]] || fail "refused outputs did not fail the batch"
[[ $(grep -c 'exists (--overwrite replaces it)' "$out/log2.txt") == 2 ]] || fail "$(cat "$out/log2.txt")"
host "$plugin" --batch --out-dir "$out/in" "$out/in/b1.png" >"$out/log3.txt"
[[ $? == 1 ]] && grep -q 'would replace the input' "$out/log3.txt" || fail "$(cat "$out/log3.txt")"
[[ $(sums "$out/one") == "$before" && $(sums "$out/in") == "$inputs" ]] || fail "a file was replaced"
host "$plugin" --batch --out-dir "$out/one" --overwrite --params-file "$out/s.bin" "$out/in/b1.png" "$out/in/b3.png" >/dev/null ||
    fail "--overwrite did not replace the outputs"
[[ $(sums "$out/one") == "$before" ]] || fail "rerun with the same settings changed the outputs"

# Two worker processes write the same files as one process.
host "$plugin" --batch --out-dir "$out/two" --params-file "$out/s.bin" --jobs 2 "$out/in" >"$out/log4.txt"
rc=$?
cat "$out/log4.txt"
[[ $rc == 1 ]] || fail "--jobs 2: exit code $rc with failures"
[[ $(grep -c '^\[[1-5]/5\] ' "$out/log4.txt") == 5 ]] || fail "--jobs 2: not one line per file"
[[ $(sums "$out/two") == "$(sums "$out/one")" ]] || fail "--jobs 2 wrote other files"
host "$plugin" --batch --out-dir "$out/three" --jobs 2 "$out/in/b1.png" "$out/in/b3.png" >/dev/null ||
    fail "--jobs 2 without failures did not exit 0"
echo "batch checks passed"
