#!/usr/bin/env bash
# Rebuilds the action templates of the template dock's System tab into
# resources/templates/default/ with the editor's own template writer.
# Extra arguments go to the generator (for example --project try.mvox).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target mirvo_make_templates >/dev/null
tool=$(find build -name mirvo_make_templates -type f -perm -u+x | head -n1)
rm -f resources/templates/default/*.tpl
QT_QPA_PLATFORM=offscreen "$tool" resources/templates/default "$@"
ls resources/templates/default
