#!/bin/sh
# Checks the polkit action of a built Debian package: a root update runs the pre-updater through
# pkexec, which keeps the display only when the action of the program it runs allows it. The package
# must hold an action file under /usr/share/polkit-1/actions whose org.freedesktop.policykit.exec.path
# is a program the package installs, and whose org.freedesktop.policykit.exec.allow_gui is true.
#   check-polkit-action.sh PACKAGE.deb
set -eu

package="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"

fail() {
    echo "check-polkit-action: $*" >&2
    exit 1
}
set -- "$root"/usr/share/polkit-1/actions/*.policy
[ -f "$1" ] || fail "the package installs no polkit action under /usr/share/polkit-1/actions"
for action in "$@"; do
    name=$(basename "$action")
    annotation() {
        sed -n "s|.*<annotate key=\"$1\">\([^<]*\)</annotate>.*|\1|p" "$action"
    }
    path=$(annotation org.freedesktop.policykit.exec.path)
    [ -n "$path" ] || fail "$name names no org.freedesktop.policykit.exec.path"
    case "$path" in
        /*) ;;
        *) fail "$name: the exec.path $path is not absolute" ;;
    esac
    if [ -L "$root$path" ] || [ ! -f "$root$path" ] || [ ! -x "$root$path" ]; then
        fail "$name: the exec.path $path is not a program the package installs"
    fi
    [ "$(annotation org.freedesktop.policykit.exec.allow_gui)" = true ] ||
        fail "$name: org.freedesktop.policykit.exec.allow_gui is not true, so pkexec clears the display"
    echo "$name: pkexec runs $path and keeps the display"
done
