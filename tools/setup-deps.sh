#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need.
# As root it installs what is missing; otherwise it prints the one line to run.
set -euo pipefail
packages=(cmake make g++ pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev
          fonts-terminus-otb fonts-dejavu-core fontconfig libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth xdotool x11-utils x11-apps sox)
# The fuzz targets need clang with its libFuzzer runtime.
[ "${1:-}" = fuzz ] && packages=(clang libclang-rt-dev)
# The script benchmark's reference interpreter.
[ "${1:-}" = bench ] && packages=(lua5.4)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || true
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
