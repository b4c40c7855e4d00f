#!/usr/bin/env bash
# Writes the seeds of the "analysis" target: the bundled sample, analyses of the generator (one with
# attachments) and each of them cut short. Needs a build (default: build/).
# Usage: tests/fuzz/make_analysis_corpus.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
out=$here/corpus/analysis
mkdir -p "$out"
cp "$here/../../resources/samples/sample.qlx" "$out/seed-sample.qlx"
"$build/bench/genanalysis" --hazards 3 --seed 1 --attachments "$out/seed-generated-attachments.qlx"
"$build/bench/genanalysis" --hazards 12 --seed 2 "$out/seed-generated-12.qlx"
for seed in sample generated-attachments generated-12; do
    size=$(stat -c %s "$out/seed-$seed.qlx")
    head -c $((size / 2)) "$out/seed-$seed.qlx" > "$out/broken-$seed-cut-short.qlx"
done
