#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
# Quick and silent when everything is there. Sourced by ./run and ./test.
set -euo pipefail

NOG_PACKAGES=(
  cmake g++ pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev libcurl4-openssl-dev zlib1g-dev libpng-dev libpixman-1-dev
  libgtest-dev libbenchmark-dev
  sqlite3 python3 fonts-dejavu-core fonts-wqy-microhei fonts-symbola xdg-utils
  desktop-file-utils appstream dpkg-dev
)

nog_missing_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

nog_install() {
  local missing
  missing=$(nog_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    apt-get install -y -qq $missing >/dev/null 2>&1 || { apt-get update -qq && apt-get install -y -qq $missing; }
  else
    echo "These Debian packages are missing: $missing"
    echo "Install them with: sudo apt-get install $missing"
    exit 1
  fi
}

# Only for bench/frame_bench.py: LÖVE for the replicas it runs beside the game, xdotool for real
# pointer and key events in the game's window (`nog_install "${NOG_BENCH_PACKAGES[@]}"`).
NOG_BENCH_PACKAGES=(love xdotool xvfb)

nog_install "${NOG_PACKAGES[@]}"
