# Shared settings for the project's scripts; sourced, never run.
# Everything that is built or fetched once lives under one cache folder, so that
# repeated runs reuse it and a fresh machine rebuilds it from scratch.

VELMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# CI may start us without HOME; the user's home from the password database then.
HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
export HOME
VELMORA_CACHE=${VELMORA_CACHE:-$HOME/.cache/velmora}
DEPS_ROOT=$VELMORA_CACHE/deps                 # <triple>/{include,lib} per MinGW target
# The prefix setup.sh prepares. Runs that start Wine use a copy of it of
# their own unless the caller exported WINEPREFIX (see session.sh).
VELMORA_WINE_MASTER=$VELMORA_CACHE/wineprefix
VELMORA_PREFIX_GIVEN=${WINEPREFIX:+1}
export WINEPREFIX=${WINEPREFIX:-$VELMORA_WINE_MASTER}
export WINEDEBUG=${WINEDEBUG:--all,err+module}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}   # no Mono/Gecko prompts
TRIPLES="i686-w64-mingw32 x86_64-w64-mingw32"

log() { printf '[velmora] %s\n' "$*" >&2; }
