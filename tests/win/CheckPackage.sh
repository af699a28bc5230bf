#!/usr/bin/env bash
# A release package works where a user unpacks it: the zip is unpacked into a
# fresh folder (with a space in its name, as plug-ins folders often have),
# velmora-host loads the library from there, runs the filter with the dialog
# answered OK, and must report the catalogue exactly as the zip holds it and
# the help file found beside the library. The guide must carry the registry
# key and the libraries' licence notices.
#   CheckPackage.sh EMULATOR BIN ZIP OUT
set -uo pipefail
emulator=$1 bin=$2 zip=$3 out=$4
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$zip" ] || fail "no package $zip (the velmora_package target builds it)"
rm -rf "$out" && mkdir -p "$out"
dest="$out/Plug-ins folder"
python3 -m zipfile -e "$zip" "$dest" || fail "cannot unpack $zip"
top="$dest/$(basename "$zip" .zip)"
for f in XVelmora.8bf XVelmora.chm Velmora-Guide.html; do
    [ -f "$top/$f" ] || fail "no $f in the package"
done
for notice in 'Software\Corvath\Velmora\Additional' Folder1 'PNG Reference Library License' \
    'Independent JPEG Group' 'libjpeg-turbo Licenses' 'Jean-loup Gailly and Mark Adler'; do
    grep -qF "$notice" "$top/Velmora-Guide.html" || fail "the guide lacks \"$notice\""
done

# What the zip holds: files per Velmora/<Category>/<Group>/.
expected=$(python3 - "$zip" <<'PY' | sort
import collections, sys, zipfile
counts = collections.Counter()
for name in zipfile.ZipFile(sys.argv[1]).namelist():
    parts = name.split("/")
    if len(parts) == 5 and parts[1] == "Velmora" and parts[4]:
        counts[parts[2] + "/" + parts[3]] += 1
for group, n in counts.items():
    print("catalogue: %s: %d" % (group, n))
PY
)
[ "$(wc -l <<<"$expected")" -ge 6 ] || fail "the package holds too small a catalogue:"$'\n'"$expected"

"$emulator" "$bin/velmora-sample.exe" rgba "$out/in.png" 64 48 >/dev/null || fail "velmora-sample"
log=$("$emulator" "$bin/velmora-host.exe" "$top/XVelmora.8bf" "$out/in.png" "$out/out.png" \
    --answer ok --delay 10 --list-catalogue 2>&1 | tr -d '\r')
echo "$log"
grep -q '^result: 0 (noErr)$' <<<"$log" || fail "the run did not end with noErr"
seen=$(grep '^catalogue: ' <<<"$log" | sort)
[ "$seen" = "$expected" ] || fail "the library saw another catalogue; the zip holds:"$'\n'"$expected"
grep -qE '^help file: .*Plug-ins folder\\[^\\]+\\XVelmora\.chm \(found\)$' <<<"$log" ||
    fail "the help file was not found beside the unpacked library"
echo "package checked: $(wc -l <<<"$seen") groups"
