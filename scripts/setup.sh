#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its benchmarks need.
# Only missing packages are installed, so a second run costs a few dpkg queries.
set -euo pipefail

# OpenAL Soft is for the sound backend to come; no target links it yet.
# The text is drawn with FreeType from two fonts found by path (src/host/ui/font_files.cpp):
# DejaVu Sans for Latin and Cyrillic, WenQuanYi Micro Hei (1.6 MB) for Chinese, kana and Hangul.
packages=(
  build-essential cmake ninja-build pkg-config clang
  libsdl2-dev libepoxy-dev libglm-dev libfreetype-dev libstb-dev libopenal-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-wqy-microhei
  libgl1-mesa-dri libegl-mesa0
)
if [ "${1:-}" = "--tests" ]; then
  # clang-format and python3 run the format and include checks of scripts/test.sh.
  packages+=(xvfb xauth xdotool imagemagick sox clang-format python3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
