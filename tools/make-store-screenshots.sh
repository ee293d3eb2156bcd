#!/bin/sh
# Draws the store screenshots named in the metainfo with the game itself, headless and seeded, so
# they show the game as it is: the title with a high score, a ride on level 2 and a tally board.
# Run it after a change to the art and commit the pictures (packaging/screenshots/).
#
#   tools/make-store-screenshots.sh [GAME_BINARY]
set -eu
GAME=${1:-build/sparkwheel}
OUT=$(dirname "$0")/../packaging/screenshots
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
run() { SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$GAME" --headless --mute --seed 1 --window 1280x720 "$@"; }

mkdir -p "$OUT"
printf '150 key hold 400 Right\n' >"$TMP/ride.txt"
run --level 2 --frames 560 --data-dir "$TMP/ride" --log "$TMP/ride.log" --input "$TMP/ride.txt" \
    --screenshot 540:"$OUT/ride.png"
# Level 1 ridden by its stored solution; the tally is counting the fuse left at frame 1700.
run --level 1 --frames 1800 --data-dir "$TMP/saves" --log "$TMP/tally.log" \
    --input "$(dirname "$0")/../assets/levels/LevelMap09.solution.txt" --screenshot 1700:"$OUT/tally.png"
# The next start shows that ride's score on the title.
run --frames 200 --data-dir "$TMP/saves" --log "$TMP/title.log" --screenshot 190:"$OUT/title.png"
echo "wrote $OUT/ride.png $OUT/tally.png $OUT/title.png"
