#!/bin/sh
# Runs one benchmark executable as a check that it runs cleanly, not as a measure: one iteration of each
# benchmark (the repetitions a benchmark asks for stay), no generated input of more than
# QUILL_BENCH_SIZE_LIMIT items (200 unless set; see bench/BenchSize.h), and a home of its own, so that
# nothing of the developer's settings or library is read or written. The sanitizer build makes a test of
# each benchmark this way ("make test-asan"); the leaks it does not report are in lsan-suppressions.txt. Usage: run-once.sh BENCHMARK [ARGUMENT...]
set -u
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
for folder in config machine data cache runtime; do
    mkdir -p "$home/$folder" || exit 1
done
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CONFIG_DIRS="$home/machine" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" QUILLESTRA_RUNTIME_DIR="$home/runtime" \
    QUILL_BENCH_SIZE_LIMIT="${QUILL_BENCH_SIZE_LIMIT:-200}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan-suppressions.txt" \
    "$@" --benchmark_min_time=0
