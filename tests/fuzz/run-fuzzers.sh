#!/usr/bin/env bash
# Runs libFuzzer programs one after the other, each for a set time.
# Usage: run-fuzzers.sh <build folder> <seconds per target> <target>...
# Every input must be read within 2 seconds of CPU time and 1 GB. Each target first reads one input of
# 10 MB made of its seeds (<build folder>/fuzz-large/<target>; allowed more time, as the instrumented
# build reads slower than the program), then fuzzes from its corpus in
# tests/fuzz/corpus/<target>/ and from the inputs it found on earlier runs
# (<build folder>/fuzz-corpus/<target>/, where it also keeps new ones) with inputs of up to 64 KB:
# larger ones would make each run slower without reaching other paths. Inputs that crash, leak or
# hang are saved to <build folder>/fuzz-findings/<target>/; fix the reader, then add the input to the
# target's corpus as "crash-<what>" so that every test run replays it. An input that libFuzzer saved
# but that passes when read alone (the empty leftovers of fork-mode jobs, an input that was slow only
# because the machine was busy) is no finding: it goes to <build folder>/fuzz-passed/<target>/.
set -uo pipefail

build=$1
seconds=$2
shift 2
source_corpus=$(cd "$(dirname "$0")" && pwd)/corpus
seconds_per_input=2
cpu_limit_ms=$((seconds_per_input * 1000))
# libFuzzer's -timeout counts wall-clock time, which a loaded machine stretches many times over: it
# only picks out the inputs to read again alone, where their CPU time is what counts. A run alone
# is stopped after this long, as a hang, however busy the machine.
hang_seconds=600
limits=(-timeout=$seconds_per_input -rss_limit_mb=1024)
large_size=$((10 * 1024 * 1024))
# The fuzz build reads under AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage,
# which make a read many times slower than the program's (the qvd reader took 22 s of CPU time on
# 10 MB here). The input of 10 MB is allowed the limit times this factor; a reader whose time grows
# with the square of its input takes hours on it, far past that.
instrumentation_factor=50
large_cpu_limit_ms=$((cpu_limit_ms * instrumentation_factor))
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

# Reads one input alone with the program: <program> <input> <log> [libFuzzer option...]. Passes when
# the program ends well within the memory limit and the hang time; sets cpu_ms to the CPU time (user
# and system) that the run took, start and end of the program included.
read_alone() {
    local program=$1 input=$2 log=$3
    shift 3
    /usr/bin/time -f '%U %S' -o "$log.time" \
        "$program" -timeout=$hang_seconds -rss_limit_mb=1024 "$@" "$input" >"$log" 2>&1
    local status=$?
    cpu_ms=$(tail -n 1 "$log.time" | awk '{ printf "%d", ($1 + $2) * 1000 }')
    return $status
}

# CPU time in seconds, as "1.234".
seconds_of() {
    printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000))
}

# The CPU time that reading an input took, less the program's own start and end (start_ms).
reading_ms() {
    echo $((cpu_ms > start_ms ? cpu_ms - start_ms : 0))
}

# Whether an input that libFuzzer saved to the findings is one: it fails when read alone, or its
# reading takes more than the limit of CPU time. Sets why to say which.
is_finding() {
    local program=$1 input=$2 log=$3
    if ! read_alone "$program" "$input" "$log"; then
        why="fails when read alone"
        return 0
    fi
    local took
    took=$(reading_ms)
    why="takes $(seconds_of "$took") s of CPU time when read alone, more than the limit of $seconds_per_input s"
    [ "$took" -gt $cpu_limit_ms ]
}

failed=()
for target in "$@"; do
    program="$build/tests/fuzz/fuzz_$target"
    work="$build/fuzz-corpus/$target"
    findings="$build/fuzz-findings/$target"
    passed="$build/fuzz-passed/$target"
    logs="$build/fuzz-logs/$target"
    large="$build/fuzz-large/$target"
    mkdir -p "$work" "$findings" "$passed" "$logs" "$(dirname "$large")"
    echo "== fuzz_$target: one input of 10 MB"
    make_large_input "$target" "$large"
    large_ok=1
    # The program's own start and end (libFuzzer's tables, the sanitizers' last leak check) are no cost
    # of an input: the CPU time of the empty input, which every reader must take, is taken off.
    : >"$logs/empty"
    if ! read_alone "$program" "$logs/empty" "$logs/empty.log"; then
        cat "$logs/empty.log" >&2
        echo "fuzz_$target: the empty input was not read to its end (above)" >&2
        failed+=("$target")
        continue
    fi
    start_ms=$cpu_ms
    # Its leak check would run the input a second time whenever the first run left memory behind
    # (the entries' statics do), and that second run is no cost of the input: it is left to the
    # sanitizer's check at the end of the program, which fails the run all the same.
    if ! read_alone "$program" "$large" "$logs/large.log" -detect_leaks=0 -artifact_prefix="$findings/"; then
        cat "$logs/large.log" >&2
        echo "fuzz_$target: the input of 10 MB ($large) was not read to its end (above)" >&2
        large_ok=0
    else
        took=$(reading_ms)
        echo "fuzz_$target: the input of 10 MB took $(seconds_of "$took") s of CPU time"
        if [ "$took" -gt $large_cpu_limit_ms ]; then
            echo "fuzz_$target: that is more than the limit of $(seconds_of $large_cpu_limit_ms) s ($large)" >&2
            large_ok=0
        fi
    fi
    echo "== fuzz_$target for ${seconds}s"
    # In a child process per job, so that an input beyond the limits is saved and the run goes on to
    # the set time; a crash or a leak still ends it, and libFuzzer's exit status tells.
    fuzz_ok=1
    "$program" -fork=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" "${limits[@]}" \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$source_corpus/$target" ||
        fuzz_ok=0
    for input in "$findings"/*; do
        [ -f "$input" ] || continue
        name=$(basename "$input")
        if is_finding "$program" "$input" "$logs/$name.log"; then
            echo "fuzz_$target: $input $why (see $logs/$name.log)" >&2
            fuzz_ok=0
        else
            mv "$input" "$passed/"
            echo "fuzz_$target: $name passes when read alone (no finding; kept in $passed)"
        fi
    done
    [ $large_ok = 1 ] && [ $fuzz_ok = 1 ] || failed+=("$target")
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]} (the lines above say why; inputs under $build/fuzz-findings/)" >&2
    exit 1
fi
