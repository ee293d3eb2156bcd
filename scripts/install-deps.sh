#!/usr/bin/env bash
# Installs the Debian packages Sparkwheel needs to build, run and test, but only those missing.
# Safe to run again: when everything is present it does nothing and needs no root.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev libopenal-dev libpugixml-dev libfribidi-dev
  librsvg2-dev libcairo2-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-droid-fallback
  clang libclang-rt-dev
  desktop-file-utils appstream dpkg-dev
  xvfb xauth file
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: missing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  # The same two steps as below, for whoever can become root (su -, or a login as root).
  echo "install-deps: these packages are missing and this is not root (and no sudo); as root, run:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
