#!/usr/bin/env bash
# Pictures of every preferences page at 100 % and 200 % display scale, without a display.
# Usage: scripts/preferences_pictures.sh [OUTPUT_FOLDER]   (default: out/preferences)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/preferences}
mkdir -p "$out"
bash scripts/build.sh build -DTAVROSINE_DESKTOP=ON
for scale in 1 2; do
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale ./build/bin/preferences_pictures "$out"
done
