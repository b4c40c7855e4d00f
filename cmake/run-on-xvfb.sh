#!/bin/sh
# Runs a command on a virtual X server of its own: Xvfb picks a free display (so any number of these
# run side by side under "ctest -j"), the command gets it as DISPLAY with Qt's xcb platform, and the
# server ends with the command. Without Xvfb the run fails rather than passing untested. The screen is
# 1280 x 1024 unless QUILL_XVFB_SCREEN names another (<width>x<height>x<depth>).
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "run-on-xvfb: Xvfb is not installed; scripts/install-deps.sh installs it" >&2
    exit 1
fi
if ! command -v xprop >/dev/null 2>&1; then
    echo "run-on-xvfb: xprop is not installed; scripts/install-deps.sh installs it (x11-utils)" >&2
    exit 1
fi
dir=$(mktemp -d) || exit 1
server=
command=
stop() {
    for pid in $command $server; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$dir"
}
trap stop EXIT
trap 'exit 1' HUP INT TERM
# A server that took a display number just given up by another may lose its socket to that server's
# exit: one that no client reaches within a few seconds is replaced by a new one, at most three times.
for attempt in 1 2 3; do
    rm -f "$dir/display"
    mkfifo "$dir/display" || exit 1
    # 24-bit colour: the server's default of 8 bits gives Qt a palette visual.
    Xvfb -displayfd 3 -screen 0 "${QUILL_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
    server=$!
    # Xvfb writes the display number once it accepts clients; the pipe ends empty when it fails to start.
    if ! read -r display <"$dir/display" || [ -z "$display" ]; then
        echo "run-on-xvfb: Xvfb did not start:" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    for _ in $(seq 50); do
        xprop -display ":$display" -root >/dev/null 2>&1 && break 2
        sleep 0.1
    done
    echo "run-on-xvfb: no client reaches display :$display (attempt $attempt); starting another server" >&2
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
    [ "$attempt" = 3 ] && exit 1
done
# In the background so that a signal to this script ends both at once rather than after the command.
# No session bus either: a desktop's (accessibility, portals) would change what the tests see, and
# without one libdbus would try to start one through the X server.
DISPLAY=":$display" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus" "$@" &
command=$!
wait "$command"
status=$?
command=
exit "$status"
