#!/usr/bin/env bash
# Records the help videos again from the program in the build tree:
#     bash videos/record-videos.sh <build folder> [video id...]
# Each video is played on a virtual display of its own, on a scratch copy of the bundled sample
# analysis, in a private home set up as "make run" sets up its own (no first-run set-up, the sample's
# checklist active), and written to resources/videos under the name the Help menu plays.
set -euo pipefail

build=$(realpath "$1")
shift
ids=("$@")
[ ${#ids[@]} -gt 0 ] || ids=(1 2 3 4 5 6 7 8 9 10)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
output="$source_dir/resources/videos"
checklist="quillestra short list.qvd"
risk_system="ANSI B11.0 Two Factor.rmd"
key='Tarrowmere\quillestra\9.0'

for tool in ffmpeg xvfb-run; do
    command -v "$tool" > /dev/null || { echo "record-videos: $tool is needed (bash scripts/install-deps.sh)" >&2; exit 1; }
done

# A fixed place, so that paths the windows show are the same from one recording to the next.
scratch="$build/help-videos"
mkdir -p "$output"
for id in "${ids[@]}"; do
    home="$scratch/$id"
    rm -rf "$home"
    mkdir -p "$home/config/Tarrowmere" "$home/data" "$home/cache" "$home/runtime" "$home/Library" "$home/video"
    # The default library and its Resources as the set-up lays them out, so that start-up finds a
    # library to work with and the Resources menu has its documents.
    cp -R "$build/app/Library/." "$home/Library/"
    cp -R "$build/app/Resources" "$home/Library/Resources"
    cp "$source_dir/resources/library/$checklist" "$home/Library/"
    cp "$source_dir/resources/samples/sample.qlx" "$home/sample.qlx"
    chmod u+w "$home/sample.qlx"
    printf '[Software]\n%s\\Options\\IgnoreFirstRun=dword:00000001\n%s\\Library\\Local%%20Path="%s"\n' \
        "$key" "$key" "$home/Library" > "$home/config/Tarrowmere/quillestra.conf"
    printf '%s\\Library\\Active%%20Dictionary=%s\n' "$key" "$checklist" >> "$home/config/Tarrowmere/quillestra.conf"
    # No check for product updates: the recording reaches no network.
    printf '%s\\Options\\UpdatesMode=dword:00000000\n' "$key" >> "$home/config/Tarrowmere/quillestra.conf"
    printf '%s\\Library\\Default%%20Risk%%20Model=%s\n' "$key" "$risk_system" >> "$home/config/Tarrowmere/quillestra.conf"
    echo "record-videos: $id" >&2
    # The whole run is bounded: a tutorial that hangs on an unexpected question fails instead.
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
        QUILLESTRA_RUNTIME_DIR="$home/runtime" QUILLESTRA_HOME="$build/app" LC_ALL=C.UTF-8 LANG=C.UTF-8 \
        QT_QPA_PLATFORM=xcb timeout 300 \
        xvfb-run -a -s "-screen 0 1024x704x24 -nolisten tcp" \
        "$build/videos/quill_record_video" "$id" "$home/sample.qlx" "$home/video" ||
        { echo "record-videos: video $id failed ($?)" >&2; exit 1; }
    # Moved into place whole: a recording that fails leaves the committed video as it was.
    mv "$home/video/"*.mp4 "$output/"
    rm -rf "$home"
done
