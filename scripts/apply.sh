#!/usr/bin/env bash
# Applies the Velmora blend to a PNG with the reference host and the x64
# library: bash scripts/apply.sh INPUT.png OUTPUT.png [velmora-host options]
# Without a display it runs under a private Xvfb and confirms the dialog;
# with one, the dialog waits for you (pass --answer ok to confirm it at once).
# The settings are kept in build/apply/parameters.bin between runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/session.sh"
if [ $# -lt 2 ]; then
    echo "usage: bash scripts/apply.sh INPUT.png OUTPUT.png [velmora-host options]" >&2
    exit 2
fi
input=$(realpath "$1"); output=$(realpath -m "$2"); shift 2
cd "$VELMORA_ROOT"
bash "$here/setup.sh" >/dev/null
bash "$here/build.sh" win64 >/dev/null
mkdir -p build/apply
answer=()
trap stop_session EXIT
if [ -z "${DISPLAY:-}" ]; then
    start_display
    answer=(--answer ok)
fi
start_wine ""
"$(wine_loader win64)" build/win64/bin/velmora-host.exe build/win64/bin/XVelmora.8bf "$input" "$output" \
    --params-file build/apply/parameters.bin "${answer[@]}" "$@"
