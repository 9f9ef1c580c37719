#!/usr/bin/env bash
# Regenerates the SVG sources and renders them to the PNG names the program
# uses: resources/images/svg/*.svg -> resources/images/*.png (compiled in),
# resources/images/svg_res/*.svg -> resources/res/*.png (runtime folder).
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 tools/images/make_images.py
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target mirvo_svgrender >/dev/null
render=build/bin/mirvo_svgrender
[ -x "$render" ] || render=$(find build -name mirvo_svgrender -type f -perm -u+x | head -n1)
for svg in resources/images/svg/*.svg; do
  QT_QPA_PLATFORM=offscreen "$render" "$svg" "resources/images/$(basename "${svg%.svg}").png"
done
for svg in resources/images/svg_res/*.svg; do
  QT_QPA_PLATFORM=offscreen "$render" "$svg" "resources/res/$(basename "${svg%.svg}").png"
done
echo "rendered $(ls resources/images/svg/*.svg resources/images/svg_res/*.svg | wc -l) images"
