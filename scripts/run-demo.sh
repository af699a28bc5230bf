#!/usr/bin/env bash
# The demo: builds the plug-in and applies it, in the reference host, to a
# sample RGBA document that our own tool draws. The Velmora dialog opens.
# Without a display the command runs under a private Xvfb, answers OK after a
# moment and saves a screenshot of the dialog. Pass a preset to pick the
# library (win64, the default, or win32). With VELMORA_DPI (see session.sh) it
# runs at that DPI and writes into build/demo-<dpi>dpi/ instead of build/demo/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"
preset=${1:-win64}
loader=$(wine_loader "$preset") || { log "usage: run-demo.sh [win64|win32]"; exit 2; }
suffix=$(dpi_suffix) || exit 2

bash "$here/setup.sh"
# Only what the demo runs: the library and its help, the reference host, the
# sample's drawer and the starter catalogue.
VELMORA_BUILD_TARGETS="XVelmora velmora_help velmora-host velmora-sample velmora_catalogue" \
    bash "$here/build.sh" "$preset"
bin=build/$preset/bin
out=$VELMORA_ROOT/build/demo$suffix
mkdir -p "$out"
# The steps name their screenshots under build/demo/; a run at another DPI
# plays a copy that names them in its own folder.
steps=$here/demo-steps.txt
if [ -n "$suffix" ]; then
    steps=$out/demo-steps.txt
    sed "s#build/demo/#build/demo$suffix/#g" "$here/demo-steps.txt" >"$steps"
fi

answer=(--answer none)
trap stop_session EXIT
if [ -z "${DISPLAY:-}" ]; then
    # No one to use the dialog: a scripted run from fresh settings, with a
    # screenshot after each step.
    start_display
    rm -f "$out/parameters.bin" "$out"/step*.png
    answer=(--answer ok --screenshot "$out/dialog.png" --script "$steps")
fi
start_wine ""

# The library as a user installs it: its help and the starter catalogue
# beside it, where it looks for them.
plugin=$out/plug-in
rm -rf "$plugin" && mkdir -p "$plugin"
cp "$bin/XVelmora.8bf" "$bin/XVelmora.chm" "$plugin/"
cp -r "build/$preset/catalogue/Velmora" "$plugin/"

$loader "$bin/velmora-sample.exe" rgba "$out/sample.png" 480 360
set +e
$loader "$bin/velmora-host.exe" "$plugin/XVelmora.8bf" "$out/sample.png" "$out/result.png" \
    --parameters --params-file "$out/parameters.bin" "${answer[@]}"
rc=$?
set -e
echo "input image:  $out/sample.png"
echo "output image: $out/result.png"
[ -f "$out/dialog.png" ] && echo "screenshot:   $out/dialog.png"
for step in "$out"/step*.png; do [ -f "$step" ] && echo "step:         $step"; done
exit $rc
