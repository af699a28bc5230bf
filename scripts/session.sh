# A headless Windows session for the tests and the demo; sourced.
#   start_display [WxH]  an Xvfb of our own (1280x1024 unless given, both
#                     scaled by the session's DPI over 96, as a denser screen
#                     has more pixels) on the display number it picks (DISPLAY set)
#   start_wine BIN    a Wine prefix and wineserver of this run's own (see
#                     claim_prefix), warmed with its output detached, and the
#                     desktop holder from BIN (see DesktopHolder.cpp)
#   check_wine        whether a Windows program runs and prints in the session
#   stop_session      ends what the two started; installed as an EXIT trap
#
# Wine prefixes. A wineserver serves one prefix, and stop_session ends ours
# with `wineserver -k`: two runs sharing a prefix would kill each other's
# programs. So every run holds a prefix of its own, under an flock, for as
# long as it lives (the lock goes with the last process holding the file, so a
# killed run frees it too):
#   - a WINEPREFIX the caller exported is used as given; a second run on the
#     same prefix waits for the first;
#   - otherwise the run takes the first free slot under $VELMORA_CACHE/wine-slots,
#     a copy of the prepared prefix made once (cp --reflink=auto -a) and reused.
#     The test run and the demo side by side get two slots, so two servers.
#     Kept slots beat a fresh copy per run because the prefix is over a
#     gigabyte. A slot whose version stamp differs from the prepared prefix's
#     (setup.sh writes it) is copied again.
#
# The DPI. VELMORA_DPI (dots per inch, 96 when unset) is the DPI Wine gives
# the session's programs; it is written into the prefix before the first of
# them starts. Runs at 96 use the slots above, which are never given another
# DPI. Runs at another DPI take their slots from wine-slots-<dpi>dpi, set to
# that DPI once when copied; a prefix the caller exported gets the DPI for the
# run and its own values back when the session ends (or, if that run was
# killed, when the next run in it starts).
SESSION_XVFB_PID=""
SESSION_HOLDER_PID=""
SESSION_PREFIX_FD=""
SESSION_SLOTS=4
SESSION_DPI_RESTORE=""

# The run's DPI, from VELMORA_DPI; fails, saying why, on anything but a
# whole number in a range Windows offers (its scaling goes from 100 % to 500 %).
session_dpi() {
    local dpi=${VELMORA_DPI:-96}
    if ! [[ $dpi =~ ^[0-9]{2,3}$ ]] || ((10#$dpi < 96 || 10#$dpi > 480)); then
        log "VELMORA_DPI must be whole dots per inch from 96 to 480, not '$dpi'"
        return 1
    fi
    echo $((10#$dpi))
}

# What a run's outputs carry in their names at its DPI: nothing at 96, so that
# those stay as they were, "-144dpi" at 144.
dpi_suffix() {
    local dpi
    dpi=$(session_dpi) || return 1
    [ "$dpi" = 96 ] || echo "-${dpi}dpi"
}

# Where this Wine reads the DPI: HKCU\Control Panel\Desktop LogPixels first,
# the fonts key of the current hardware profile when that value is absent (as
# in a new prefix, which holds 96 there). Both are written, so that nothing
# reading either one sees another DPI.
SESSION_DPI_KEYS=('HKCU\Control Panel\Desktop'
    'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts')

# PREFIX's LogPixels under key I of SESSION_DPI_KEYS, in decimal; "none" when
# the value is absent.
read_prefix_dpi() {
    local out
    out=$(WINEPREFIX=$1 "$(wine_loader win64)" reg query "${SESSION_DPI_KEYS[$2]}" /v LogPixels \
        </dev/null 2>/dev/null | tr -d '\r')
    if [[ $out =~ LogPixels[[:space:]]+REG_DWORD[[:space:]]+0x([0-9a-fA-F]+) ]]; then
        echo $((16#${BASH_REMATCH[1]}))
    else
        echo none
    fi
}

# Writes PREFIX's LogPixels, one value per key ("none" deletes it), and checks
# what the registry then holds. No Wine program may be running on PREFIX.
write_prefix_dpi() {
    local prefix=$1 loader i value
    shift
    loader=$(wine_loader win64)
    for i in "${!SESSION_DPI_KEYS[@]}"; do
        value=${1:-none}
        shift
        if [ "$value" = none ]; then
            WINEPREFIX=$prefix "$loader" reg delete "${SESSION_DPI_KEYS[$i]}" /v LogPixels /f \
                </dev/null >/dev/null 2>&1
        else
            WINEPREFIX=$prefix "$loader" reg add "${SESSION_DPI_KEYS[$i]}" /v LogPixels \
                /t REG_DWORD /d "$value" /f </dev/null >/dev/null 2>&1
        fi
        if [ "$(read_prefix_dpi "$prefix" "$i")" != "$value" ]; then
            log "cannot set LogPixels to $value under ${SESSION_DPI_KEYS[$i]} in $prefix"
            WINEPREFIX=$prefix wineserver -w </dev/null >/dev/null 2>&1
            return 1
        fi
    done
    WINEPREFIX=$prefix wineserver -w </dev/null >/dev/null 2>&1 || true
}

# A prefix the caller exported: its own DPI values back if a run that changed
# them did not give them back, then the run's DPI, the values it held kept
# beside it until stop_session.
apply_given_prefix_dpi() {
    local dpi=$1 mark=$WINEPREFIX/.velmora-dpi-restore saved
    if [ -f "$mark" ]; then
        read -r -a saved <"$mark"
        log "giving $WINEPREFIX back the DPI values a stopped run changed"
        write_prefix_dpi "$WINEPREFIX" "${saved[@]}" || return 1
        rm -f "$mark"
    fi
    [ "$dpi" = 96 ] && return 0
    saved=("$(read_prefix_dpi "$WINEPREFIX" 0)" "$(read_prefix_dpi "$WINEPREFIX" 1)")
    echo "${saved[*]}" >"$mark"
    SESSION_DPI_RESTORE=$mark
    write_prefix_dpi "$WINEPREFIX" "$dpi" "$dpi"
}

start_display() {
    # Xvfb picks a free number itself and writes it, with a newline, to the
    # given descriptor once it accepts connections: no race with other servers.
    local dir n="" size=${1:-1280x1024} dpi
    dpi=$(session_dpi) || return 1
    size="$((${size%x*} * dpi / 96))x$((${size#*x} * dpi / 96))"
    dir=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" </dev/null >/dev/null 2>&1 &
    SESSION_XVFB_PID=$!
    for _ in $(seq 100); do
        if ! kill -0 "$SESSION_XVFB_PID" 2>/dev/null; then
            log "Xvfb exited before it was ready"; SESSION_XVFB_PID=""; break
        fi
        # The file may not be there yet: Xvfb's shell creates it after the fork.
        if read -r n 2>/dev/null <"$dir/display" && [[ $n =~ ^[0-9]+$ ]]; then
            rm -rf "$dir"
            export DISPLAY=":$n"
            return 0
        fi
        sleep 0.1
    done
    rm -rf "$dir"
    log "Xvfb did not start"; return 1
}

claim_prefix() {
    [ -n "$SESSION_PREFIX_FD" ] && return 0
    local dpi
    dpi=$(session_dpi) || return 1
    if [ -n "$VELMORA_PREFIX_GIVEN" ]; then
        exec {SESSION_PREFIX_FD}>"$WINEPREFIX/.velmora-run.lock"
        if ! flock -n "$SESSION_PREFIX_FD"; then
            log "waiting for another run in $WINEPREFIX"
            flock "$SESSION_PREFIX_FD"
        fi
        apply_given_prefix_dpi "$dpi" && return 0
        exec {SESSION_PREFIX_FD}>&-; SESSION_PREFIX_FD=""
        return 1
    fi
    local slots=$VELMORA_CACHE/wine-slots n
    [ "$dpi" = 96 ] || slots=$VELMORA_CACHE/wine-slots-${dpi}dpi
    mkdir -p "$slots"
    for n in $(seq "$SESSION_SLOTS") wait; do
        if [ "$n" = wait ]; then
            n=1
            log "all $SESSION_SLOTS Wine slots are in use; waiting for slot 1"
            exec {SESSION_PREFIX_FD}>"$slots/$n.lock"
            flock "$SESSION_PREFIX_FD"
            break
        fi
        exec {SESSION_PREFIX_FD}>"$slots/$n.lock"
        flock -n "$SESSION_PREFIX_FD" && break
        exec {SESSION_PREFIX_FD}>&-
    done
    # A slot copied before setup last changed the prepared prefix is copied again.
    if [ ! -f "$slots/$n/system.reg" ] ||
        ! cmp -s "$slots/$n/.velmora-prefix-version" "$VELMORA_WINE_MASTER/.velmora-prefix-version"; then
        log "copying the Wine prefix into slot $n"
        rm -rf "$slots/$n" "$slots/$n.new"
        # setup.sh changes the prepared prefix under the same lock.
        (flock 9 && cp --reflink=auto -a "$VELMORA_WINE_MASTER" "$slots/$n.new") 9>"$VELMORA_WINE_MASTER.lock" ||
            { log "cannot copy the Wine prefix"; exec {SESSION_PREFIX_FD}>&-; SESSION_PREFIX_FD=""; return 1; }
        rm -f "$slots/$n.new/.velmora-run.lock"
        # Set before the slot takes its name, so that a run stopped halfway
        # leaves only the .new copy, which the next one makes again.
        if [ "$dpi" != 96 ] && ! write_prefix_dpi "$slots/$n.new" "$dpi" "$dpi"; then
            exec {SESSION_PREFIX_FD}>&-; SESSION_PREFIX_FD=""; return 1
        fi
        mv "$slots/$n.new" "$slots/$n"
    fi
    export WINEPREFIX=$slots/$n
}

start_wine() {
    local bin=$1
    claim_prefix || return 1
    # Wine services started by the first program would otherwise inherit the
    # output pipe of whatever runs it (ctest, ninja) and hold it open.
    wineserver -p </dev/null >/dev/null 2>&1 || true
    "$(wine_loader win64)" cmd /c exit </dev/null >/dev/null 2>&1 || true
    if [ -n "$bin" ] && [ -f "$bin/velmora-desktop-holder.exe" ]; then
        setsid "$(wine_loader win64)" "$bin/velmora-desktop-holder.exe" </dev/null >/dev/null 2>&1 &
        SESSION_HOLDER_PID=$!
    fi
}

# Whether a Windows program runs in this session and prints: a server that
# did not start would otherwise fail every Windows test one by one, slowly.
check_wine() {
    local out
    out=$(timeout 120 "$(wine_loader win64)" cmd /c echo velmora-wine-ready </dev/null 2>/dev/null)
    [[ $out == *velmora-wine-ready* ]] && return 0
    log "the Wine session did not start (WINEPREFIX=$WINEPREFIX, DISPLAY=${DISPLAY:-})"
    return 1
}

stop_session() {
    [ -n "$SESSION_HOLDER_PID" ] && kill "$SESSION_HOLDER_PID" 2>/dev/null
    # Only a prefix this run holds: anyone else's server is not ours to end.
    if [ -n "$SESSION_PREFIX_FD" ]; then
        wineserver -k </dev/null >/dev/null 2>&1 || true
        wineserver -w </dev/null >/dev/null 2>&1 || true
        if [ -n "$SESSION_DPI_RESTORE" ] && [ -f "$SESSION_DPI_RESTORE" ]; then
            local saved
            read -r -a saved <"$SESSION_DPI_RESTORE"
            write_prefix_dpi "$WINEPREFIX" "${saved[@]}" && rm -f "$SESSION_DPI_RESTORE"
        fi
        exec {SESSION_PREFIX_FD}>&-
    fi
    [ -n "$SESSION_XVFB_PID" ] && kill "$SESSION_XVFB_PID" 2>/dev/null
    SESSION_HOLDER_PID=""; SESSION_XVFB_PID=""; SESSION_PREFIX_FD=""; SESSION_DPI_RESTORE=""
}
