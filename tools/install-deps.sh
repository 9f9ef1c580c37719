#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev libqt5svg5-dev
  qtmultimedia5-dev libqt5multimedia5-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qttools5-dev-tools qttools5-dev
  fonts-wqy-microhei
  libmpg123-dev libsndfile1-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dri
  libjsoncpp-dev libassimp-dev qtkeychain-qt5-dev libzip-dev
  clang libclang-rt-14-dev
  # Programs the tests and benchmarks start, by name:
  #   xvfb-run and Xvfb (xvfb, xauth) the display of the gui and gl tests,
  #   xdotool the keys and clicks sent to the started program,
  #   python3 the local account service, openssl the test server's certificate,
  #   sox and lame the MP3 fixtures, mpg123 and time the music benchmark.
  xvfb xauth xdotool x11-utils
  python3 openssl
  sox lame mpg123 time
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
