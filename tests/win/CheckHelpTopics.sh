#!/usr/bin/env bash
# F1 over every control the user can focus opens a pop-up that the built help
# file has. The reference host runs the library with the starter catalogue
# beside it and walks the dialog with Tab: on the gradient page, on a picture
# category with a group, and on "<Custom>"; at each control it presses F1 and
# reads the call the library made (diagnostics on). Every control must ask
# for a help id, and every id must have a pop-up text in the .chm, read back
# with chmls.
#   CheckHelpTopics.sh EMULATOR BIN CATALOGUE OUT
set -uo pipefail
emulator=$1 bin=$2 catalogue=$3 out=$4
rm -rf "$out" && mkdir -p "$out/plug-in"
fail() { echo "FAIL: $*"; exit 1; }
cp "$bin/XVelmora.8bf" "$bin/XVelmora.chm" "$out/plug-in/" || fail "no library or help"
cp -r "$catalogue/Velmora" "$out/plug-in/" || fail "no catalogue"
"$emulator" "$bin/velmora-sample.exe" rgba "$out/in.png" 96 64 >/dev/null || fail "velmora-sample"

walk() { echo "helpwalk 40"; }  # Tab through every control, F1 on each
# The controls Tab does not reach: the second layout button (the arrows move
# within its group), the gradient strip and both previews.
direct() { for id in "$@"; do printf 'key %s f1\nfocus\nhelpcall\n' "$id"; done; }
{
    echo "wait 300"
    walk
    direct 11016 1009 7001 7002
    echo "key 10 right"; echo "wait 300"       # the first picture category
    walk
    echo "key 11004 down 20"; echo "wait 300"  # its "<Custom>" row, the last
    walk
    echo "ok"
} >"$out/walk.txt"
"$emulator" "$bin/velmora-host.exe" "$out/plug-in/XVelmora.8bf" "$out/in.png" "$out/out.png" \
    --parameters --answer ok --script "$out/walk.txt" >"$out/host.log" 2>&1 ||
    { cat "$out/host.log"; fail "the host run failed"; }

chmls extract "$bin/XVelmora.chm" /Text/VelmoraDialog.txt "$out/popups.txt" >/dev/null 2>&1 ||
    fail "cannot read the pop-up texts from $bin/XVelmora.chm"
bad=0; controls=""
focus=""
while IFS= read -r line; do
    line=${line%$'\r'}
    if [[ $line =~ ^focus:\ (-?[0-9]+)$ ]]; then focus=${BASH_REMATCH[1]}; continue; fi
    [[ $line =~ ^help: ]] || continue
    if [[ ! $line =~ control=(-?[0-9]+)\ help=([0-9]+) ]]; then
        echo "control $focus: F1 asked for no help ($line)"; bad=1; continue
    fi
    control=${BASH_REMATCH[1]} id=${BASH_REMATCH[2]}
    [ "$control" = "$focus" ] || { echo "control $focus: the help call named control $control"; bad=1; }
    if [ "$id" = 0 ]; then echo "control $control: no help id in its map"; bad=1; continue; fi
    grep -q "^\.topic $id\s*$" "$out/popups.txt" ||
        { echo "control $control: help id $id has no pop-up in the .chm"; bad=1; }
    controls="$controls $control:$id"
done <"$out/host.log"
grep -q "^script:" "$out/host.log" && { grep "^script:" "$out/host.log"; bad=1; }
echo "controls and their help ids:$(tr ' ' '\n' <<<"$controls" | sort -u | tr '\n' ' ')"
[ -n "$controls" ] || fail "no control was walked"
# Every control of the dialog and its pages that takes the focus (id:help id;
# two controls are 10: the source tabs and the thumbnails).
for expected in 7002:7002 7001:7001 7010:7010 3045:3045 3046:3046 3043:3043 3044:3044 \
    11014:11014 3022:3022 3047:3047 3048:3048 3049:3049 3050:3050 3041:3041 3042:3042 \
    3039:3039 3040:3040 11006:11006 11009:11009 11010:11010 11001:11001 1:1 2:2 7000:7000 \
    10:11005 11015:11015 11016:11016 1009:1009 1010:1010 1011:1011 1074:1074 11004:11004 \
    10:11003 1003:1003 1004:1004; do
    grep -qw -- "$expected" <<<"$controls" || { echo "control ${expected%%:*} was not reached (help id ${expected#*:})"; bad=1; }
done
[ $bad = 0 ] || fail "controls without a topic"
echo "every focused control has its topic in the help file"
