#!/bin/sh
# Installs the game's .deb into a clean Debian 12 and checks it there as a new player's machine
# would have it: apt resolves the package's dependencies from the mirror, the installed game runs
# headless and finds its assets from /usr, and the menu entry, icons and metainfo are where a
# desktop looks for them. Needs root, debootstrap and the network mirror; takes a few minutes.
# Not part of the test suite.
#
#   tools/check-deb.sh [BUILD_DIR] [WORK_DIR] [MIRROR]
#
# BUILD_DIR (default build) must hold a configured and built tree; the .deb is made there with
# CPack. WORK_DIR (default /tmp/sparkwheel-check-deb) receives the Debian 12 tree, made once and
# kept as a pristine copy so later runs start clean without fetching it again. MIRROR defaults to
# the Debian mirror.
set -eu

BUILD=${1:-build}
WORK=${2:-/tmp/sparkwheel-check-deb}
MIRROR=${3:-http://deb.debian.org/debian}
APP_ID=io.github.sparkwheel.Sparkwheel

say() { printf '%s\n' "check-deb: $*"; }
fail() {
    printf '%s\n' "check-deb: FAILED: $*" >&2
    exit 1
}

[ "$(id -u)" = 0 ] || fail "run as root (debootstrap and chroot need it)"
command -v debootstrap >/dev/null || fail "debootstrap is missing (apt-get install debootstrap)"
[ -f "$BUILD/CPackConfig.cmake" ] || fail "$BUILD is not a configured build folder"

start=$(date +%s)
mkdir -p "$WORK"
. "$(dirname "$0")/debian-chroot.sh"
trap chroot_umount EXIT INT TERM

say "building the package with CPack"
rm -rf "$BUILD/package"
cpack --config "$BUILD/CPackConfig.cmake" -B "$BUILD/package" >"$WORK/cpack.log" 2>&1 || {
    cat "$WORK/cpack.log" >&2
    fail "cpack"
}
DEB=$(ls "$BUILD"/package/sparkwheel_*_"$(dpkg --print-architecture)".deb)
say "package: $DEB"
# Debian's package checker, where it is installed. The game stays in /usr/bin (on every user's
# PATH, root's included) rather than /usr/games, which is all lintian says against a games package.
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 || true
    grep -v -e 'package-section-games-but-contains-no-game' -e 'root privileges' "$WORK/lintian.log" |
        grep '^[EW]:' && fail "lintian (see $WORK/lintian.log)"
    say "lintian: nothing but the /usr/bin note"
fi

chroot_fresh
cp "$DEB" "$ROOT/tmp/"

say "installing it with apt, which fetches its dependencies"
in_root apt-get update >"$WORK/apt.log" 2>&1 || fail "apt-get update (see $WORK/apt.log)"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends /tmp/sparkwheel_*.deb' \
    >>"$WORK/apt.log" 2>&1 || {
    tail -30 "$WORK/apt.log" >&2
    fail "apt-get install of the package (see $WORK/apt.log)"
}
in_root ldd /usr/bin/sparkwheel | grep 'not found' && fail "libraries the package does not pull in"

say "running the installed game headless, as a plain user, from /"
in_root useradd -m player 2>/dev/null || true
in_root su player -s /bin/sh -c 'cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy sparkwheel --headless --verbose --level 1 --frames 240 --screenshot 200:/tmp/ride.png' \
    >"$WORK/run.log" 2>&1 || {
    cat "$WORK/run.log" >&2
    fail "the installed game did not run"
}
grep -q '^\[App\] assets from /usr/share/sparkwheel/assets$' "$WORK/run.log" || fail "assets not found from the prefix"
grep -q '^\[Render\] sprite atlas from /usr/share/sparkwheel/art$' "$WORK/run.log" || fail "atlas not found from the prefix"
grep -q '^\[Scene\] loaded "Level01"' "$WORK/run.log" || fail "the level did not load"
! grep -q '^ERROR:' "$WORK/run.log" || fail "errors in the run: $(grep '^ERROR:' "$WORK/run.log")"
[ -s "$ROOT/tmp/ride.png" ] || fail "no screenshot drawn"
[ -f "$ROOT/home/player/.local/share/sparkwheel/savedat.dat" ] || fail "no save file in the player's data folder"
cp "$ROOT/tmp/ride.png" "$WORK/ride.png"

say "playing as a new player: choose the female rider, quit through the Yes/No dialog, start again"
printf '%s\n' '100 key hold 2 Return' '200 key hold 2 Up' '210 key hold 2 Right' '300 key hold 2 Escape' \
    '400 key hold 2 Escape' '430 key hold 2 Left' '440 key hold 2 Return' >"$ROOT/tmp/quit.txt"
chmod 644 "$ROOT/tmp/quit.txt"
in_root su player -s /bin/sh -c 'cd / && sparkwheel --headless --verbose --frames 2000 --input /tmp/quit.txt' \
    >"$WORK/quit.log" 2>&1 || {
    cat "$WORK/quit.log" >&2
    fail "the session did not end cleanly"
}
grep -q 'Rider Gender changed - saving data' "$WORK/quit.log" || fail "the rider choice was not saved"
grep -q 'Quitting application' "$WORK/quit.log" || fail "the Yes/No dialog did not quit"
grep -q 'finished after 2000 frames' "$WORK/quit.log" && fail "the game did not quit on the Yes"
in_root su player -s /bin/sh -c 'cd / && sparkwheel --headless --verbose --frames 30' >"$WORK/again.log" 2>&1 ||
    fail "the second start failed"
grep -q 'Found Persistent Data File 1' "$WORK/again.log" || fail "the second start found no progress"
grep -q 'Rider Gender changed' "$WORK/again.log" && fail "the second start lost the rider choice"

say "checking what the desktop menu and software centres read"
for f in "usr/share/applications/$APP_ID.desktop" "usr/share/metainfo/$APP_ID.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" "usr/share/man/man6/sparkwheel.6.gz"; do
    [ -f "$ROOT/$f" ] || fail "missing /$f"
done
for size in 16 22 24 32 48 64 128 256 512; do
    [ -f "$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" ] || fail "missing the ${size}px icon"
done
grep -qx "Icon=$APP_ID" "$ROOT/usr/share/applications/$APP_ID.desktop" || fail "the menu entry names another icon"
grep -qx "Exec=sparkwheel" "$ROOT/usr/share/applications/$APP_ID.desktop" || fail "the menu entry starts something else"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo names another menu entry"
in_root sh -c 'test -x "$(command -v sparkwheel)"' || fail "sparkwheel is not on the PATH"
# Debian's own validators, installed into the tree only now so the game's install above saw a
# clean system.
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends desktop-file-utils appstream' \
    >>"$WORK/apt.log" 2>&1 || fail "installing the validators (see $WORK/apt.log)"
in_root desktop-file-validate "/usr/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
in_root appstreamcli validate --no-net "/usr/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream.log" 2>&1 || {
    cat "$WORK/appstream.log" >&2
    fail "appstreamcli validate"
}

say "removing it leaves nothing of it behind"
in_root apt-get remove -y sparkwheel >>"$WORK/apt.log" 2>&1 || fail "apt-get remove"
[ ! -e "$ROOT/usr/bin/sparkwheel" ] && [ ! -e "$ROOT/usr/share/sparkwheel" ] || fail "files left after removal"

say "passed in $(($(date +%s) - start)) s (logs in $WORK)"
