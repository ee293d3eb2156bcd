# Shared by the tools that try the game on a clean Debian 12 (check-deb.sh, check-fresh.sh):
# makes a minimal bookworm tree once, keeps it as a pristine copy so later runs start from a clean
# system without fetching it again, and gives each run a fresh copy with /proc, /dev, /dev/pts and
# its own /dev/shm mounted, as a booted machine has them. Sourced, not run; POSIX sh.
#
# The caller sets WORK (the folder for the trees and logs) and MIRROR (the Debian mirror) and
# defines say and fail; ROOT (the run's tree, $WORK/root) is set here. The caller traps
# chroot_umount on EXIT INT TERM so a failed run never leaves the mounts behind.

ROOT=$WORK/root

chroot_umount() {
    for m in "$ROOT/dev/shm" "$ROOT/dev/pts" "$ROOT/dev" "$ROOT/proc"; do
        if mountpoint -q "$m" 2>/dev/null; then umount "$m" || umount -l "$m"; fi
    done
}

# Makes $ROOT a fresh copy of the pristine tree (making that first when it is missing) and mounts
# what programs inside expect.
chroot_fresh() {
    mkdir -p "$WORK"
    if [ ! -d "$WORK/pristine" ]; then
        say "making a clean Debian 12 (bookworm, minbase) from $MIRROR"
        rm -rf "$WORK/pristine.new"
        debootstrap --variant=minbase bookworm "$WORK/pristine.new" "$MIRROR" >"$WORK/debootstrap.log" 2>&1 || {
            tail -20 "$WORK/debootstrap.log" >&2
            fail "debootstrap could not make the tree (see $WORK/debootstrap.log)"
        }
        mv "$WORK/pristine.new" "$WORK/pristine"
    fi
    chroot_umount
    rm -rf "$ROOT"
    cp -a "$WORK/pristine" "$ROOT"
    mount -t proc proc "$ROOT/proc"
    mount --bind /dev "$ROOT/dev"
    # Private, so the shared-memory folder mounted below never shows through on the host's /dev.
    mount --make-private "$ROOT/dev"
    mount --bind /dev/pts "$ROOT/dev/pts"
    # A plain bind of /dev leaves the host's /dev/shm behind; a machine has a writable one.
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$ROOT/dev/shm"
    cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null || true
}

# Runs a command as root inside the tree with a clean environment, as a login would give it.
in_root() { chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
