#!/usr/bin/env bash
# Writes the seeds of the paste target into corpus/paste/ with the program the build makes for it.
# Usage: make_paste_corpus.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
"$build/tests/fuzz/make_paste_corpus" "$here/corpus/paste"
