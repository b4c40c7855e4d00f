#!/bin/sh
# Checks a built Debian package with lintian, Debian's package checker: any error fails, warnings
# are shown. Where lintian is not installed (scripts/install-deps.sh installs it) the check is skipped
# with a note, so that a machine without it can still build the package.
#   check-package.sh PACKAGE.deb [LINTIAN-OPTION]...
set -eu

package="$1"
shift
if ! command -v lintian >/dev/null 2>&1; then
    echo "lintian is not installed: the package was not checked (scripts/install-deps.sh installs it)"
    exit 0
fi
lintian --fail-on error "$@" "$package"
