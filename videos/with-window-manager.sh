#!/usr/bin/env bash
# Runs a command on the display of DISPLAY with openbox managing its windows, as a desktop would:
#     bash videos/with-window-manager.sh <openbox configuration> <command> [argument...]
# The command starts once openbox has taken the display, and openbox ends with it.
set -uo pipefail

config=$1
shift
openbox --sm-disable --config-file "$config" &
manager=$!
# A window manager announces itself on the root window; until then no window would get a title bar.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' ||
    { echo "with-window-manager: openbox did not start" >&2; kill $manager; exit 1; }
"$@"
status=$?
kill $manager 2> /dev/null
wait $manager 2> /dev/null
exit $status
