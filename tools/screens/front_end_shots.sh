#!/bin/sh
# Renders every front-end screen and dialog headless, in English, Arabic and Japanese, at
# 1280x720, 1920x1080, 800x600 and an upright 1080x1920, into one folder of PNGs named
# LANG-SIZE-SCREEN.png, for reviewing the layout by eye. Each language starts from a fresh saves folder, so the game takes
# it from the device language (LANGUAGE) as on a first run.
#
#   tools/screens/front_end_shots.sh [BUILD_DIR] [OUT_DIR] [SIZES]
#
# defaults: build, /tmp/sparkwheel-shots, "1280x720 1920x1080 800x600 1080x1920". The settings
# screen is also taken with the flag row lit and with the ghost's row lit and its message up.
set -eu
build=${1:-build}
out=${2:-/tmp/sparkwheel-shots}
sizes=${3:-"1280x720 1920x1080 800x600 1080x1920"}
bin="$build/sparkwheel"
[ -x "$bin" ] || { echo "no game binary at $bin (build first)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The title settles about a second after start; each screen change takes another second.
# name|input script (frames from 1, ";" between events)|frame to take
shots='intro||20
title||150
levelselect|100 key hold 2 Left; 110 key hold 2 Return|240
locked|100 key hold 2 Left; 110 key hold 2 Return; 240 key hold 2 Right; 250 key hold 2 Return|262
settings|100 key hold 2 Return|240
settings-flags|100 key hold 2 Return; 250 key hold 2 Up; 260 key hold 2 Up; 270 key hold 2 Up|330
settings-ghost|100 key hold 2 Return; 250 key hold 2 Down; 270 key hold 2 Left|330
instructions|100 key hold 2 Left; 104 key hold 2 Left; 110 key hold 2 Return|240
quit|100 key hold 2 Escape|140
rate|100 key hold 2 Right; 110 key hold 2 Return|150
consent|100 key hold 2 Right; 104 key hold 2 Right; 110 key hold 2 Return|150'

for lang in en ar ja; do
    for size in $sizes; do
        printf '%s\n' "$shots" | while IFS='|' read -r name script frame; do
            d="$work/$lang-$size-$name"
            mkdir -p "$d"
            printf '%s\n' "$script" | tr ';' '\n' > "$d/in.txt"
            LANGUAGE=$lang "$bin" --headless --mute --window "$size" --frames "$frame" --data-dir "$d/data" \
                --log "$d/log.txt" --input "$d/in.txt" --screenshot "$frame:$out/$lang-$size-$name.png" ||
                echo "$lang $size $name: the run failed (log in $d/log.txt)" >&2
        done
        # The house advert card, which needs adverts switched on for a headless run.
        d="$work/$lang-$size-advert"
        mkdir -p "$d/data"
        echo "adverts = on" > "$d/data/settings.txt"
        LANGUAGE=$lang "$bin" --headless --mute --scene AdvertPreview --window "$size" --frames 120 \
            --data-dir "$d/data" --log "$d/log.txt" --screenshot "120:$out/$lang-$size-advert.png" ||
            echo "$lang $size advert: the run failed" >&2
    done
done
echo "wrote $(ls "$out"/*.png | wc -l) screenshots to $out"
