#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the checks of the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Includes point down the layers, and the sources are as clang-format writes them.
python3 scripts/check_layers.py
bash scripts/check_format.sh

run_suite() {
  local build_dir=$1
  shift
  bash scripts/build.sh "$build_dir" "$@"
  ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
}

run_suite build -DTAVROSINE_DESKTOP=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0" \
  run_suite build-asan -DTAVROSINE_SANITIZE=address,undefined -DTAVROSINE_BENCH=OFF \
    -DTAVROSINE_DESKTOP=ON

# The parallel worker under ThreadSanitizer, in a build without the desktop front end: the
# engine and the console program must never need Qt Widgets.
bash scripts/build.sh build-tsan -DTAVROSINE_SANITIZE=thread -DTAVROSINE_BENCH=OFF \
  -DTAVROSINE_DESKTOP=OFF
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/tests/tavrosine_tests --gtest_filter='WorkerTest.*'

# Every fuzz harness briefly (seconds each); the long campaigns are run by hand.
if [ -x fuzz/run.sh ]; then
  bash fuzz/run.sh "${TAVROSINE_FUZZ_SECONDS:-20}"
fi

# The Debian package: built from build-pkg/, then the desktop entry, AppStream metadata, manual
# page, lintian and an install and purge in a clean Debian 12 chroot (piuparts).
# TAVROSINE_SKIP_PIUPARTS=1 leaves out the chroot for a quick local run; CI refuses it.
bash scripts/check_package.sh ${TAVROSINE_SKIP_PIUPARTS:+--skip-piuparts}

# Every suite above passed (set -e stops at the first failure).
total=$(ctest --test-dir build -N | sed -n 's/^Total Tests: //p')
echo "tests: ${total} passed, 0 failed"
