#!/usr/bin/env bash
# Renders the project's SVG drawings to the PNG names the style sheets, forms
# and code use (the PNGs are committed; run after changing a drawing):
#   tools/images/render-images.sh       everything:
#     resources/images/svg/*.svg, resources/images/src/*.svg -> resources/images/*.png (compiled in)
#     resources/images/svg_res/*.svg                          -> resources/res/*.png (runtime folder)
#     login/resources/images/src/*.svg                        -> login/resources/images/*.png
#     and the download button's animation
#   tools/images/render-images.sh DIR   DIR/src/*.svg -> DIR/*.png only
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target mirvo_svgrender >/dev/null
render=build/bin/mirvo_svgrender
[ -x "$render" ] || render=$(find build -name mirvo_svgrender -type f -perm -u+x | head -n1)

count=0
render_folder() { # source folder, target folder
  local svg
  for svg in "$1"/*.svg; do
    [ -e "$svg" ] || continue
    QT_QPA_PLATFORM=offscreen "$render" "$svg" "$2/$(basename "${svg%.svg}").png"
    count=$((count + 1))
  done
}

if [ $# -gt 0 ]; then
  render_folder "$1/src" "$1"
else
  python3 tools/images/make_images.py
  render_folder resources/images/svg resources/images
  render_folder resources/images/src resources/images
  render_folder resources/images/svg_res resources/res
  render_folder login/resources/images/src login/resources/images
  python3 tools/images/download_gif.py resources/images/btn_download.gif
fi
echo "rendered $count images"
