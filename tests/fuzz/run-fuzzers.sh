#!/usr/bin/env bash
# Runs libFuzzer programs one after the other, each for a set time.
# Usage: run-fuzzers.sh <build folder> <seconds per target> <target>...
# Every input must be read within 2 seconds and 1 GB. Each target first reads one input of 10 MB made
# of its seeds (<build folder>/fuzz-large/<target>), then fuzzes from its corpus in
# tests/fuzz/corpus/<target>/ and from the inputs it found on earlier runs
# (<build folder>/fuzz-corpus/<target>/, where it also keeps new ones) with inputs of up to 64 KB:
# larger ones would make each run slower without reaching other paths. Inputs that crash, leak or
# hang are saved to <build folder>/fuzz-findings/<target>/; fix the reader, then add the input to the
# target's corpus as "crash-<what>" so that every test run replays it.
set -uo pipefail

build=$1
seconds=$2
shift 2
source_corpus=$(cd "$(dirname "$0")" && pwd)/corpus
seconds_per_input=2
limits=(-timeout=$seconds_per_input -rss_limit_mb=1024)
large_size=$((10 * 1024 * 1024))
# The targets write their input to a scratch file and save it again on every run: in memory, that
# costs no disk flushes.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
# Leaks inside libgsf on damaged compound files are its own (see the file).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-suppressions.txt:fast_unwind_on_malloc=0"

# Writes <file>: the target's seeds one after the other, repeated up to 10 MB.
make_large_input() {
    local target=$1 file=$2
    local seeds=("$source_corpus/$target"/seed-*)
    [ -e "${seeds[0]}" ] || seeds=("$source_corpus/$target"/*)
    cat "${seeds[@]}" >"$file"
    [ -s "$file" ] || return
    while [ "$(stat -c %s "$file")" -lt "$large_size" ]; do
        cat "$file" "$file" >"$file.next" && mv "$file.next" "$file"
    done
    truncate -s "$large_size" "$file"
}

failed=()
for target in "$@"; do
    program="$build/tests/fuzz/fuzz_$target"
    work="$build/fuzz-corpus/$target"
    findings="$build/fuzz-findings/$target"
    large="$build/fuzz-large/$target"
    mkdir -p "$work" "$findings" "$(dirname "$large")"
    echo "== fuzz_$target: one input of 10 MB"
    make_large_input "$target" "$large"
    large_ok=1
    # libFuzzer's -timeout looks at a run only every second or two, so a run of nearly twice the
    # limit passes it: the time of the run (with the reading of the file) is taken from libFuzzer's
    # own line. Its leak check would run the input a second time whenever the first run left memory
    # behind (the entries' statics do), and that second run is no cost of the input: it is left to
    # the sanitizer's check at the end of the program, which fails the run all the same.
    log="$large.log"
    "$program" "${limits[@]}" -detect_leaks=0 -artifact_prefix="$findings/" "$large" 2>&1 | tee "$log" || large_ok=0
    took=$(sed -n 's/^Executed .* in \([0-9]*\) ms$/\1/p' "$log")
    if [ -z "$took" ]; then
        echo "fuzz_$target: the input of 10 MB ($large) was not read to its end" >&2
        large_ok=0
    elif [ "$took" -gt $((seconds_per_input * 1000)) ]; then
        printf 'fuzz_%s: the input of 10 MB (%s) took %d.%03d s, more than the limit of %d s\n' \
            "$target" "$large" $((took / 1000)) $((took % 1000)) "$seconds_per_input" >&2
        large_ok=0
    fi
    echo "== fuzz_$target for ${seconds}s"
    # In a child process per job, so that an input beyond the limits is saved and the run goes on to
    # the set time; a crash or a leak still ends it.
    fuzz_ok=1
    "$program" -fork=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" "${limits[@]}" \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$source_corpus/$target" ||
        fuzz_ok=0
    [ -z "$(ls -A "$findings")" ] || fuzz_ok=0
    [ $large_ok = 1 ] && [ $fuzz_ok = 1 ] || failed+=("$target")
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]} (the lines above say why; inputs under $build/fuzz-findings/)" >&2
    exit 1
fi
