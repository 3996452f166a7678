#!/usr/bin/env bash
# Installs what building and running the client need (only what is missing), then configures
# and builds. With --tests it also installs what the tests, the package check and the fuzz
# targets need. Packages named as further arguments are installed too (the screenshot script's
# window manager, the benchmark's other clients).
# It never stops or disables a service it did not start: the tests start their own servers on
# free loopback ports, so a server the machine already ran is left alone. Only an IRC server
# package that this run installed, whose installation started it system-wide, is stopped again.
set -euo pipefail
cd "$(dirname "$0")/.."
# The build, and what the program needs to run: a virtual X server where there is no display,
# a font, and xdg-open for the web links.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev xvfb xauth
  fonts-dejavu-core xdg-utils)
# The integration tests' IRC servers, the package check's tools, the X helpers the scripts drive
# the program with, clang-14 with its runtime libraries for the fuzz targets (libFuzzer and the
# sanitizers), and ccache for the three builds the tests make.
test_packages=(ngircd inspircd dpkg-dev file lintian appstream desktop-file-utils x11-utils xdotool clang-14
  libclang-rt-14-dev ccache)
if [ "${1:-}" = --tests ]; then
  shift
  packages+=("${test_packages[@]}")
fi
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
  for server in ngircd inspircd; do
    [[ " ${missing[*]} " == *" $server "* ]] || continue
    if command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then
      systemctl disable --now "$server" >/dev/null 2>&1 || true
    elif command -v service >/dev/null 2>&1; then
      service "$server" stop >/dev/null 2>&1 || true
    fi
  done
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"
