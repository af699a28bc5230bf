# Shared settings for the project's scripts; sourced, never run.
# Everything that is built or fetched once lives under one cache folder, so that
# repeated runs reuse it and a fresh machine rebuilds it from scratch.

VELMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# CI may start us without HOME; the user's home from the password database then.
HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
export HOME
# Exported for the build too: the trees share one drawing of the starter
# catalogue kept here (tools/catalogue/make_catalogue.py).
export VELMORA_CACHE=${VELMORA_CACHE:-$HOME/.cache/velmora}
# <triple>/{include,lib} per MinGW target, and fuzz-x86_64; the presets take
# it from here.
export DEPS_ROOT=$VELMORA_CACHE/deps
# The prefix setup.sh prepares. Runs that start Wine use a copy of it of
# their own unless the caller exported WINEPREFIX (see session.sh).
VELMORA_WINE_MASTER=$VELMORA_CACHE/wineprefix
VELMORA_PREFIX_GIVEN=${WINEPREFIX:+1}
export WINEPREFIX=${WINEPREFIX:-$VELMORA_WINE_MASTER}
export WINEDEBUG=${WINEDEBUG:--all,err+module}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}   # no Mono/Gecko prompts
TRIPLES="i686-w64-mingw32 x86_64-w64-mingw32"

log() { printf '[velmora] %s\n' "$*" >&2; }

# The Wine loader for a Windows preset's programs, called directly (the wine
# wrapper script would start the 32-bit loader first); fails for any other
# preset.
wine_loader() {
    case "$1" in
        win32) echo /usr/lib/wine/wine ;;
        win64) echo /usr/lib/wine/wine64 ;;
        *) return 1 ;;
    esac
}
