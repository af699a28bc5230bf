# A headless Windows session for the tests and the main job; sourced.
#   start_display     an Xvfb of our own on a free display number (DISPLAY set)
#   start_wine BIN    a persistent wineserver, warmed with its output detached,
#                     and the desktop holder from BIN (see DesktopHolder.cpp)
#   stop_session      ends what the two started; installed as an EXIT trap
SESSION_XVFB_PID=""
SESSION_HOLDER_PID=""

start_display() {
    local n=99
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    SESSION_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
    log "Xvfb did not start on $DISPLAY"; return 1
}

start_wine() {
    local bin=$1
    # Wine services started by the first program would otherwise inherit the
    # output pipe of whatever runs it (ctest, ninja) and hold it open.
    wineserver -p </dev/null >/dev/null 2>&1 || true
    /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 || true
    if [ -n "$bin" ] && [ -f "$bin/velmora-desktop-holder.exe" ]; then
        setsid /usr/lib/wine/wine64 "$bin/velmora-desktop-holder.exe" </dev/null >/dev/null 2>&1 &
        SESSION_HOLDER_PID=$!
    fi
}

stop_session() {
    [ -n "$SESSION_HOLDER_PID" ] && kill "$SESSION_HOLDER_PID" 2>/dev/null
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    [ -n "$SESSION_XVFB_PID" ] && kill "$SESSION_XVFB_PID" 2>/dev/null
    SESSION_HOLDER_PID=""; SESSION_XVFB_PID=""
}
