#!/usr/bin/env bash
# The control gallery: every toolkit control in each of its states, in the
# plug-in dialog's colours, saved as build/gallery/gallery-<preset>.png. With a
# DISPLAY the window stays open until you close it; without one it runs under
# a private Xvfb and only saves the picture. With VELMORA_DPI (see session.sh)
# it runs at that DPI and saves gallery-<preset>-<dpi>dpi.png beside it.
#   [VELMORA_DPI=144] bash scripts/gallery.sh [win64|win32]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
cd "$VELMORA_ROOT"
preset=${1:-win64}
loader=$(wine_loader "$preset") || { log "usage: gallery.sh [win64|win32]"; exit 2; }
suffix=$(dpi_suffix) || exit 2

bash "$here/setup.sh"
VELMORA_BUILD_TARGETS="velmora-gallery XVelmora" bash "$here/build.sh" "$preset"
out=$VELMORA_ROOT/build/gallery
mkdir -p "$out"
wait=(--wait)
trap stop_session EXIT
if [ -z "${DISPLAY:-}" ]; then
    start_display 1280x2048  # the whole gallery, uncut
    wait=()
fi
start_wine ""
$loader "build/$preset/bin/velmora-gallery.exe" "$out/gallery-$preset$suffix.png" "${wait[@]}"
