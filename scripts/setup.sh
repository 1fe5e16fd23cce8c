#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the examples need.
# Safe to run again: only what is missing is installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang lld libclang-rt-14-dev clang-format
  libfreeimage-dev
  # ASTC: the reference codec decodes it; its command makes the test blocks
  libastcenc-dev astcenc
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libarchive-dev libpng-dev libjpeg62-turbo-dev libjpeg-turbo-progs
  # the console's --report lines
  nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fontconfig libfontconfig-dev
  python3
  # the package and its checks (scripts/package.sh, scripts/check_package.sh)
  desktop-file-utils appstream groff man-db lintian piuparts debootstrap dpkg-dev fakeroot
  bash-completion zsh
  # the test of the README's recipe for splitting a batch over many machines
  parallel
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
