#!/usr/bin/env bash
# Installs, with apt, whatever the build and the tests need and the machine lacks.
# Safe to run again: it asks apt only when a package is missing.
set -euo pipefail

# librtmidi-dev must come in the same apt call as jackd2 and the jackd2 headers;
# alone it pulls the JACK 1 headers, and a later jackd2 install would remove it.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  librtmidi-dev jackd2 libjack-jackd2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev lld clang-format
  xvfb openbox xdotool x11-utils libxcb1-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# jackd2 asks about real-time priority; the preset answer keeps apt quiet.
echo "jackd2 jackd/tweak_rt_limits boolean false" | $SUDO debconf-set-selections
$SUDO apt-get install -y -qq --no-install-recommends \
  librtmidi-dev jackd2 libjack-jackd2-dev "${missing[@]}"
