#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
#
# The program starts in the data folder's "projects" folder (under MIRVO_HOME
# when that is set, else ~/.local/share/MirvoRobot), never in this checkout:
# a first "Save As" offers the folder the program was started in, and
# projects belong with the user's data, not in the source tree.
set -euo pipefail
start_dir=$PWD
cd "$(dirname "$0")/.."
checkout=$PWD
bash tools/install-deps.sh
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/mirvo-ccache}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target MirvoRobot

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the editor is a desktop program and needs one (start it in a desktop session," >&2
  echo "or under a virtual display: xvfb-run -a -s '-screen 0 1600x1000x24' bash tools/run-editor.sh)." >&2
  exit 1
fi

if [ -n "${MIRVO_HOME:-}" ]; then
  case "$MIRVO_HOME" in /*) ;; *) MIRVO_HOME="$start_dir/$MIRVO_HOME" ;; esac
  export MIRVO_HOME
  data_root=$MIRVO_HOME
else
  data_root="${XDG_DATA_HOME:-${HOME:-/tmp}/.local/share}/MirvoRobot"
fi
projects="$data_root/projects"
mkdir -p "$projects"
case "$(cd "$projects" && pwd -P)/" in
  "$(pwd -P)"/*) projects=${HOME:-/tmp} ;; # a data folder inside the checkout: start from home instead
esac
cd "$projects"
echo "Starting MirvoRobot in $projects"
exec "$checkout/build/bin/MirvoRobot" "$@"
