#!/usr/bin/env bash
# Tries the README's two commands on a clean Debian 12, as a new user's machine would have them:
# a clean export of the checked-out commit (git archive) is built and tested there from nothing,
# so a package missing from scripts/install-deps.sh, or a test leaning on something only the
# development machine has, shows up here. Needs root, debootstrap, git and the network mirror;
# takes a while (the build is at the README's -j2). Not part of the test suite.
#
#   tools/check-fresh.sh [--ci] [WORK_DIR] [MIRROR]
#
# In order: install-deps.sh as a plain user on the bare system (which has no sudo) must stop
# with the apt-get line to run; the test command exactly as the README has it, as root, must
# install everything, build and pass every test; install-deps.sh must then do nothing as the
# plain user; the start command must build and bring the game up on its title in a window on
# Xvfb, with no sound device, and keep it running until it is stopped. --ci runs .ci/run there
# too (the sanitizer build; long). WORK_DIR (default /tmp/sparkwheel-check-fresh) keeps the
# pristine tree and the logs; the run's tree is removed after a pass (KEEP_ROOT=1 keeps it).
set -euo pipefail

RUN_CI=0
if [ "${1:-}" = --ci ]; then
    RUN_CI=1
    shift
fi
WORK=${1:-/tmp/sparkwheel-check-fresh}
MIRROR=${2:-http://deb.debian.org/debian}
REPO=$(cd "$(dirname "$0")/.." && pwd)

say() { printf '%s\n' "check-fresh: $*"; }
fail() {
    printf '%s\n' "check-fresh: FAILED: $*" >&2
    exit 1
}

[ "$(id -u)" = 0 ] || fail "run as root (debootstrap and chroot need it)"
command -v debootstrap >/dev/null || fail "debootstrap is missing (apt-get install debootstrap)"
git -C "$REPO" rev-parse --verify -q HEAD >/dev/null || fail "$REPO is not a git checkout"

# The two commands, taken from the README itself so the check can never drift from what a new
# user reads: the indented line ending in the game, and the one ending in ctest.
CMD_START=$(grep -E '^    \./scripts/install-deps\.sh && .* && \./build/sparkwheel$' "$REPO/README.md" | sed 's/^    //')
CMD_TEST=$(grep -E '^    \./scripts/install-deps\.sh && .* && ctest .*$' "$REPO/README.md" | sed 's/^    //')
[ "$(printf '%s\n' "$CMD_START" | wc -l)" = 1 ] && [ -n "$CMD_START" ] || fail "no single start command in README.md"
[ "$(printf '%s\n' "$CMD_TEST" | wc -l)" = 1 ] && [ -n "$CMD_TEST" ] || fail "no single test command in README.md"

# Each line of a command's output with the seconds since the epoch in front, so the log shows
# how long each step took.
stamp() { while IFS= read -r line; do printf '%(%s)T %s\n' -1 "$line"; done; }
# Seconds from the log's first line to the first line matching the pattern ("" when none).
at() { grep -m1 -E "^[0-9]+ $2" "$1" | cut -d' ' -f1; }

start=$(date +%s)
. "$REPO/tools/debian-chroot.sh"
trap chroot_umount EXIT INT TERM

t0=$(date +%s)
chroot_fresh
say "clean tree ready in $(($(date +%s) - t0)) s"

# The project as a clone of this commit would have it, with the shared folder beside it.
export_to() {
    mkdir -p "$ROOT/$1"
    git -C "$REPO" archive --format=tar HEAD | tar -x -C "$ROOT/$1"
    if [ -d "$REPO/../shared" ]; then cp -a "$REPO/../shared" "$ROOT/$1/../shared"; fi
}
in_root useradd -m -s /bin/bash player
export_to root/sparkwheel
export_to home/player/sparkwheel
in_root chown -R player:player /home/player
# A login as the player, with the environment a login gives and nothing of this shell's.
as_player() { in_root su - player -c "$1"; }

say "install-deps.sh as a plain user on the bare system"
in_root sh -c 'command -v sudo' >/dev/null && fail "the bare tree has sudo; this step expects none"
set +e
as_player 'cd sparkwheel && ./scripts/install-deps.sh' >"$WORK/nosudo.log" 2>&1
status=$?
set -e
cat "$WORK/nosudo.log"
[ "$status" = 1 ] || fail "install-deps.sh without root or sudo exited $status, not 1"
grep -q 'not root (and no sudo)' "$WORK/nosudo.log" || fail "install-deps.sh did not say why it stopped"
line=$(grep -E '^  apt-get update && apt-get install --no-install-recommends [a-z0-9]' "$WORK/nosudo.log") || fail "install-deps.sh printed no apt-get line"
for p in cmake libsdl2-dev xvfb fonts-noto-core; do
    printf '%s\n' "$line" | grep -qw -- "$p" || fail "the apt-get line leaves out $p"
done

say "the README's test command, as root: $CMD_TEST"
set +e
in_root bash -c "cd /root/sparkwheel && $CMD_TEST" 2>&1 | stamp >"$WORK/test-command.log"
status=${PIPESTATUS[0]}
set -e
log=$WORK/test-command.log
t_begin=$(head -n1 "$log" | cut -d' ' -f1)
t_conf=$(at "$log" '-- The C(XX)? compiler')
t_build=$(at "$log" '\[ *[0-9]+%\]')
t_tests=$(at "$log" 'Test project ')
t_end=$(tail -n1 "$log" | cut -d' ' -f1)
tail -n 15 "$log" | cut -d' ' -f2-
[ "$status" = 0 ] || fail "the test command exited $status (see $log)"
grep -qE '^[0-9]+ 100% tests passed, 0 tests failed out of [0-9]+' "$log" || fail "not every test passed (see $log)"
say "times: install ${t_begin:+$((t_conf - t_begin))} s, configure $((t_build - t_conf)) s," \
    "build $((t_tests - t_build)) s, tests $((t_end - t_tests)) s"

say "install-deps.sh as the plain user once everything is there"
as_player 'cd sparkwheel && ./scripts/install-deps.sh' >"$WORK/present.log" 2>&1 ||
    fail "install-deps.sh failed with every package present: $(cat "$WORK/present.log")"
grep -qx 'install-deps: all packages present' "$WORK/present.log" || fail "install-deps.sh did not say all were present"

say "the README's start command, as root, in a window on Xvfb with no sound device"
[ -e /dev/snd ] && say "note: this machine has /dev/snd; the tree sees it too"
# xvfb-run gives it a virtual X server (as it would a developer's windowed sanitizer run); the
# game gets some seconds there and is then stopped as a window manager would close it.
t0=$(date +%s)
set +e
in_root bash -c 'rm -rf /root/.local/state/sparkwheel && cd /root/sparkwheel &&
    xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" timeout -s TERM 25 bash -c "$1"' \
    check "$CMD_START" >"$WORK/start-command.log" 2>&1
status=$?
set -e
tail -n 5 "$WORK/start-command.log"
[ "$status" = 124 ] || fail "the game did not keep running until stopped (status $status; see $WORK/start-command.log)"
game_log=$ROOT/root/.local/state/sparkwheel/sparkwheel.log
[ -f "$game_log" ] || fail "the game wrote no log"
cp "$game_log" "$WORK/game.log"
grep -q '^\[Scene\] loaded "IntroScreen"' "$game_log" || fail "the game did not reach its title (see $WORK/game.log)"
grep -qE '^\[App\] finished after [0-9]+ frames' "$game_log" || fail "the game did not close cleanly when stopped"
grep -q '^ERROR' "$game_log" && fail "errors in the game's log: $(grep '^ERROR' "$game_log")"
grep -m1 '^\[Audio\]' "$game_log" || true
grep -m1 '^\[App\] finished' "$game_log"
say "the game started and ran $(($(date +%s) - t0)) s (start command included)"

if [ "$RUN_CI" = 1 ]; then
    say "CI's own script, .ci/run"
    t0=$(date +%s)
    in_root bash -c 'cd /root/sparkwheel && CI=true bash .ci/run </dev/null' >"$WORK/ci.log" 2>&1 || {
        tail -n 30 "$WORK/ci.log" >&2
        fail ".ci/run (see $WORK/ci.log)"
    }
    say ".ci/run passed in $(($(date +%s) - t0)) s"
fi

chroot_umount
if [ "${KEEP_ROOT:-0}" != 1 ]; then rm -rf "$ROOT"; fi
say "passed in $(($(date +%s) - start)) s (logs in $WORK)"
