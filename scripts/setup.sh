#!/usr/bin/env bash
# Installs everything the build and the tests need, idempotently:
#   1. Debian packages (root only; skipped when all are present),
#   2. libpng and libjpeg-turbo built as static MinGW libraries from Debian's sources,
#      and googletest for both MinGW targets, into a cached prefix,
#   3. a Wine prefix that runs 32- and 64-bit programs, with no window manager waits.
#   With the argument `fuzz` (scripts/fuzz.sh) also:
#   4. zlib, libpng and libjpeg-turbo built natively with clang, libFuzzer's
#      coverage counters, ASan and UBSan, for the `fuzz` preset.
set -euo pipefail
. "$(dirname "$0")/env.sh"

PACKAGES="cmake ninja-build make g++ dpkg-dev clang libclang-rt-14-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nasm
  libpng-dev libjpeg62-turbo-dev zlib1g-dev googletest libgtest-dev libbenchmark-dev
  wine wine64 wine32:i386 fonts-wine xvfb xauth imagemagick clang-format fp-utils python3"

# What setup does to the Wine prefix; runs recopy their slots when it changes.
PREFIX_VERSION=2

install_packages() {
    local missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    log "installing packages:$missing"
    if [ "$(id -u)" != 0 ]; then log "need root to install packages"; exit 1; fi
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
    add_source_entries
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $PACKAGES >/dev/null
}

# apt-get source needs deb-src entries; derive them from the machine's own apt
# configuration so that no archive address is written down here.
add_source_entries() {
    local f out
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        case "$(basename "$f")" in velmora-src*) continue ;; esac
        grep -qE '^Types:.*\bdeb\b' "$f" || continue
        grep -qiE '^URIs:.*debian' "$f" || continue
        out=/etc/apt/sources.list.d/velmora-src-$(basename "$f" .sources).sources
        # Security suites publish binaries whose sources are not always served
        # there; the distribution's own suites are enough for apt-get source.
        [ -e "$out" ] || awk 'BEGIN { RS = ""; ORS = "\n\n" }
            /(^|\n)Types:[^\n]*deb/ && !/(^|\n)Suites:[^\n]*-security/ {
                sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" > "$out"
    done
    if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
        out=/etc/apt/sources.list.d/velmora-src.list
        [ -e "$out" ] || sed -nE '/security/d; s/^deb (.*)/deb-src \1/p' /etc/apt/sources.list > "$out"
    fi
}

fetch_sources() {
    local src=$VELMORA_CACHE/src
    if ls "$src"/libpng1.6-*/CMakeLists.txt >/dev/null 2>&1 &&
       ls "$src"/libjpeg-turbo-*/CMakeLists.txt >/dev/null 2>&1; then return 0; fi
    if [ "$(id -u)" = 0 ] && ! ls /etc/apt/sources.list.d/velmora-src* >/dev/null 2>&1; then
        add_source_entries
        apt-get update -q >/dev/null
    fi
    rm -rf "$src.new" && mkdir -p "$src.new"
    (cd "$src.new" && apt-get source -q libpng1.6 libjpeg-turbo >/dev/null)
    rm -rf "$src" && mv "$src.new" "$src"
}

# Bump when the dependency build below changes, so cached prefixes are rebuilt.
DEPS_RECIPE=1

build_deps() {
    local triple=$1 src=$VELMORA_CACHE/src tc key dest work
    tc=$VELMORA_ROOT/cmake/mingw.cmake
    key="$(cat "$src"/*.dsc | sha256sum | cut -c1-16) $("$triple-g++-posix" -dumpfullversion) \
$(sha256sum "$tc" | cut -c1-16) recipe-$DEPS_RECIPE \
$(dpkg-query -W -f='${Version}' googletest)"
    dest=$DEPS_ROOT/$triple
    [ -f "$dest/.stamp" ] && [ "$(cat "$dest/.stamp")" = "$key" ] && return 0
    log "building libpng, libjpeg-turbo and googletest for $triple"
    work=$VELMORA_CACHE/work/$triple
    rm -rf "$work" "$dest.new"; mkdir -p "$work"
    local common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$tc" -DCMAKE_BUILD_TYPE=Release
                  -DMINGW_TRIPLE="$triple" -DCMAKE_INSTALL_PREFIX="$dest.new" -DDEPS_ROOT="$DEPS_ROOT")
    cmake -S "$(ls -d "$src"/libpng1.6-*/ | head -1)" -B "$work/png" "${common[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_INCLUDE_DIR=/usr/$triple/include -DZLIB_LIBRARY=/usr/$triple/lib/libz.a >/dev/null
    cmake --build "$work/png" --target install >/dev/null
    cmake -S "$(ls -d "$src"/libjpeg-turbo-*/ | head -1)" -B "$work/jpeg" "${common[@]}" -Wno-dev \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON >/dev/null
    cmake --build "$work/jpeg" --target install >/dev/null
    cmake -S /usr/src/googletest -B "$work/gtest" "${common[@]}" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON >/dev/null
    cmake --build "$work/gtest" --target install >/dev/null
    echo "$key" > "$dest.new/.stamp"
    rm -rf "$dest" && mv "$dest.new" "$dest"
    rm -rf "$work"
}

# zlib's sources live apart from the other two: the MinGW prefixes take zlib
# from Debian's package, and their key hashes every description in src/.
fetch_fuzz_sources() {
    local src=$VELMORA_CACHE/src-zlib
    ls "$src"/zlib-*/configure >/dev/null 2>&1 && return 0
    if [ "$(id -u)" = 0 ] && ! ls /etc/apt/sources.list.d/velmora-src* >/dev/null 2>&1; then
        add_source_entries
        apt-get update -q >/dev/null
    fi
    rm -rf "$src.new" && mkdir -p "$src.new"
    (cd "$src.new" && apt-get source -q zlib >/dev/null)
    rm -rf "$src" && mv "$src.new" "$src"
}

# Bump when the instrumented build below changes.
FUZZ_DEPS_RECIPE=1

# The decoding libraries as the fuzz targets link them: instrumented, so that
# libFuzzer is guided by the paths taken inside them and the sanitizers check
# their reads and writes. Their pixel arithmetic goes without coverage
# (tests/fuzz/coverage-ignore.txt). libjpeg-turbo goes without its assembly (SIMD), which
# neither the coverage counters nor ASan can see into. UBSan reports inside
# the libraries and carries on; our own code stops at the first (Flags.cmake).
build_fuzz_deps() {
    local src=$VELMORA_CACHE/src zsrc=$VELMORA_CACHE/src-zlib key dest work flags ignore
    ignore=$VELMORA_ROOT/tests/fuzz/coverage-ignore.txt
    flags="-g -O2 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined \
-fsanitize-coverage-ignorelist=$ignore"
    key="$(cat "$src"/*.dsc "$zsrc"/*.dsc "$ignore" | sha256sum | cut -c1-16) \
$(clang --version | head -n 1) recipe-$FUZZ_DEPS_RECIPE"
    dest=$DEPS_ROOT/fuzz-x86_64
    [ -f "$dest/.stamp" ] && [ "$(cat "$dest/.stamp")" = "$key" ] && return 0
    log "building instrumented zlib, libpng and libjpeg-turbo for fuzzing"
    work=$VELMORA_CACHE/work/fuzz-x86_64
    rm -rf "$work" "$dest.new"; mkdir -p "$work"
    cp -a "$(ls -d "$zsrc"/zlib-*/ | head -1)" "$work/zlib"
    (cd "$work/zlib" && CC=clang CFLAGS="$flags" ./configure --static --prefix="$dest.new" >/dev/null &&
        make -s libz.a >/dev/null && make -s install >/dev/null)
    local common=(-G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_COMPILER=clang "-DCMAKE_C_FLAGS=$flags"
                  -DCMAKE_INSTALL_PREFIX="$dest.new")
    cmake -S "$(ls -d "$src"/libpng1.6-*/ | head -1)" -B "$work/png" "${common[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_INCLUDE_DIR="$dest.new/include" -DZLIB_LIBRARY="$dest.new/lib/libz.a" >/dev/null
    cmake --build "$work/png" --target install >/dev/null
    cmake -S "$(ls -d "$src"/libjpeg-turbo-*/ | head -1)" -B "$work/jpeg" "${common[@]}" -Wno-dev \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF >/dev/null
    cmake --build "$work/jpeg" --target install >/dev/null
    echo "$key" > "$dest.new/.stamp"
    rm -rf "$dest" && mv "$dest.new" "$dest"
    rm -rf "$work"
}

setup_wine() {
    # Runs copy the prepared prefix under this lock (see session.sh).
    if [ "$WINEPREFIX" = "$VELMORA_WINE_MASTER" ]; then
        mkdir -p "$(dirname "$VELMORA_WINE_MASTER")"
        exec 9>"$VELMORA_WINE_MASTER.lock"
        flock 9
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        log "creating the Wine prefix $WINEPREFIX"
        mkdir -p "$(dirname "$WINEPREFIX")"
        wineboot -i </dev/null >/dev/null 2>&1 || true
        wineserver -w </dev/null >/dev/null 2>&1 || true
    fi
    # Without a window manager Wine waits ~2 s whenever a window hides, unless
    # its windows are unmanaged.
    if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
        wineserver -w </dev/null >/dev/null 2>&1 || true
    fi
    # A bare prefix has no Windows fonts: every face is drawn as a wider
    # substitute and the caption buttons as letters. Debian's fonts-wine has
    # them, in a folder this Wine does not search.
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    if [ ! -f "$fonts/tahoma.ttf" ] && ls /usr/share/wine/fonts/*.ttf >/dev/null 2>&1; then
        mkdir -p "$fonts"
        cp /usr/share/wine/fonts/*.ttf "$fonts/"
    fi
    echo "$PREFIX_VERSION" > "$WINEPREFIX/.velmora-prefix-version"
}

install_packages
fetch_sources
# The Wine prefix is prepared while the dependencies build: wineboot spends
# most of its time waiting for Wine's services.
setup_wine </dev/null &
wine_job=$!
for t in $TRIPLES; do build_deps "$t"; done
wait "$wine_job" || { log "preparing the Wine prefix failed"; exit 1; }
if [ "${1:-}" = fuzz ]; then
    fetch_fuzz_sources
    build_fuzz_deps
fi
log "setup complete"
