#!/bin/sh
# Runs the updater tests once more as an unprivileged user (uid and gid 65534, no other groups) when
# they run as root: the updater programs run as root for a plain user, and what they do must hold when
# that user runs them too. The test program and the files it uses are copied into a scratch folder the
# user can reach, wherever the build tree lies; the user gets a scratch home there.
# Arguments: the test program, the updater and pre-updater test programs, the package tool, README.md,
# the mutex holder, the program side of a hand-over, and the updater and pre-updater over their windows.
# Exit code 77 (skipped) when the run is not root's or the user cannot run programs there.
set -u
if [ "$(id -u)" != 0 ]; then
    echo "[  SKIPPED ] these tests ran as the plain user $(id -un) already"
    exit 77
fi
if ! command -v setpriv > /dev/null; then
    echo "[  SKIPPED ] setpriv (util-linux) is not installed: no plain user to run as"
    exit 77
fi
scratch=$(mktemp -d /tmp/quill-plain-user.XXXXXX) || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/home" || exit 1
for file in "$@"; do
    cp "$file" "$scratch/bin/" || exit 1
done
# A leak suppression file of the sanitizer build is the user's to read as well.
suppressions=$(printf '%s\n' "${LSAN_OPTIONS-}" | sed -n 's/.*suppressions=\([^:]*\).*/\1/p')
if [ -n "$suppressions" ]; then
    cp "$suppressions" "$scratch/bin/lsan-suppressions.txt" || exit 1
    LSAN_OPTIONS=$(printf '%s\n' "$LSAN_OPTIONS" | sed "s|suppressions=[^:]*|suppressions=$scratch/bin/lsan-suppressions.txt|")
    export LSAN_OPTIONS
fi
chmod 755 "$scratch" "$scratch/bin"
chown 65534:65534 "$scratch/home"
chmod 700 "$scratch/home"
as_user() {
    setpriv --reuid 65534 --regid 65534 --clear-groups env HOME="$scratch/home" TMPDIR="$scratch/home" \
        XDG_RUNTIME_DIR="$scratch/home" "$@"
}
program="$scratch/bin/$(basename "$1")"
if ! as_user test -x "$program" || ! as_user "$program" --gtest_list_tests > /dev/null 2>&1; then
    echo "[  SKIPPED ] uid 65534 cannot run $program (is /tmp mounted noexec?)"
    exit 77
fi
cd "$scratch/home" || exit 1
as_user QUILL_TEST_UPDATER="$scratch/bin/$(basename "$2")" QUILL_TEST_TREVALON="$scratch/bin/$(basename "$3")" \
    QUILL_PACKAGE_TOOL="$scratch/bin/$(basename "$4")" QUILL_README="$scratch/bin/$(basename "$5")" \
    QUILL_MUTEX_HOLDER="$scratch/bin/$(basename "$6")" QUILL_TEST_HANDOVER="$scratch/bin/$(basename "$7")" \
    QUILL_TEST_UPDATER_WINDOWS="$scratch/bin/$(basename "$8")" QUILL_TEST_TREVALON_WINDOWS="$scratch/bin/$(basename "$9")" \
    "$program" --gtest_brief=1
