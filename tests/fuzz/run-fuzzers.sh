#!/usr/bin/env bash
# Runs libFuzzer programs one after the other, each for a set time.
# Usage: run-fuzzers.sh <build folder> <seconds per target> <target>...
# Each target starts from its corpus in tests/fuzz/corpus/<target>/ and from the inputs it found on
# earlier runs (<build folder>/fuzz-corpus/<target>/, where it also keeps new ones). Inputs that crash,
# leak or hang are saved to <build folder>/fuzz-findings/<target>/; fix the reader, then add the input
# to the target's corpus as "crash-<what>" so that every test run replays it.
set -uo pipefail

build=$1
seconds=$2
shift 2
source_corpus=$(cd "$(dirname "$0")" && pwd)/corpus
# The targets write their input to a scratch file and save it again on every run: in memory, that
# costs no disk flushes.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
# Leaks inside libgsf on damaged compound files are its own (see the file).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-suppressions.txt:fast_unwind_on_malloc=0"

failed=()
for target in "$@"; do
    work="$build/fuzz-corpus/$target"
    findings="$build/fuzz-findings/$target"
    mkdir -p "$work" "$findings"
    echo "== fuzz_$target for ${seconds}s"
    if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$source_corpus/$target"; then
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "findings in: ${failed[*]} (inputs under $build/fuzz-findings/)" >&2
    exit 1
fi
