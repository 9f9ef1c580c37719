#!/usr/bin/env bash
# Renders the SVG drawings under resources/images/svg/ to the PNG images of
# the same base name in resources/images/, and draws the download animation
# (run after changing a drawing).
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++17 -fPIC -o "$tool/svgrender" tools/svgrender/svgrender.cpp \
  $(pkg-config --cflags --libs Qt5Svg Qt5Gui)
for svg in resources/images/svg/*.svg; do
  QT_QPA_PLATFORM=offscreen "$tool/svgrender" "$svg" "resources/images/$(basename "${svg%.svg}").png"
done
python3 tools/svgrender/download_gif.py resources/images/btn_download.gif
