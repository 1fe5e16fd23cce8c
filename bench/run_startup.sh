#!/usr/bin/env bash
# Builds the release build and prints the start-up time of `tavrosine -v` next to a program
# that links only FreeImage. Usage: bench/run_startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DTAVROSINE_TESTS=OFF
/usr/bin/python3 bench/startup.py build-release "${1:-30}"
