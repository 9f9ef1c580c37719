#!/bin/bash
# Renders every drawing of a folder's src/ subfolder to a PNG beside it:
#   tools/svgrender/render.sh login/resources/images
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:?image folder}
bin=$(mktemp -d)/svgrender
trap 'rm -rf "$(dirname "$bin")"' EXIT
g++ -std=c++17 -fPIC -O1 "$here/svgrender.cpp" -o "$bin" $(pkg-config --cflags --libs Qt5Svg Qt5Gui)
args=()
for svg in "$dir"/src/*.svg; do
  args+=("$svg" "$dir/$(basename "${svg%.svg}").png")
done
QT_QPA_PLATFORM=offscreen "$bin" "${args[@]}"
