#!/usr/bin/env bash
# Renders the project's SVG drawings to the PNG images the style sheets,
# forms and code name (run after changing a drawing):
#   tools/svgrender/render.sh          resources/images/svg/*.svg -> resources/images/*.png,
#                                      and the download animation
#   tools/svgrender/render.sh DIR      DIR/src/*.svg -> DIR/*.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
bin=$(mktemp -d)/svgrender
trap 'rm -rf "$(dirname "$bin")"' EXIT
g++ -std=c++17 -fPIC -O1 "$here/svgrender.cpp" -o "$bin" $(pkg-config --cflags --libs Qt5Svg Qt5Gui)

render_folder() { # source folder, target folder
  local args=() svg
  for svg in "$1"/*.svg; do
    args+=("$svg" "$2/$(basename "${svg%.svg}").png")
  done
  QT_QPA_PLATFORM=offscreen "$bin" "${args[@]}"
}

if [ $# -eq 0 ]; then
  render_folder resources/images/svg resources/images
  python3 tools/svgrender/download_gif.py resources/images/btn_download.gif
else
  render_folder "$1/src" "$1"
fi
