#!/bin/sh
# Checks a built Debian package: its polkit action (check-polkit-action.sh), then with lintian,
# Debian's package checker: any error fails, warnings are shown. Where lintian is not installed
# (scripts/install-deps.sh installs it) the lintian check is skipped with a note, so that a machine
# without it can still build the package.
#   check-package.sh PACKAGE.deb [LINTIAN-OPTION]...
set -eu

package="$1"
shift
sh "$(dirname "$0")/check-polkit-action.sh" "$package"
if ! command -v lintian >/dev/null 2>&1; then
    echo "lintian is not installed: the package was not checked (scripts/install-deps.sh installs it)"
    exit 0
fi
lintian --fail-on error "$@" "$package"
