#!/usr/bin/env bash
# Builds every fuzz harness with clang, AddressSanitizer and UBSan in build-fuzz/, then fuzzes
# each for SECONDS (default 60) starting from its seeds. The DDS reader starts from the shared
# corpus, the regression fixtures, the examples and fuzz/seeds/*.dds; every other harness from
# fuzz/seeds/NAME/ and the fixtures in fuzz/regressions/NAME/. Crashes land in
# build-fuzz/fuzz-artifacts/NAME/; keep each as a fixture (tests/engine/dds/regressions/ for
# the DDS reader, fuzz/regressions/NAME/ for the others).
#   fuzz/run.sh [SECONDS] [NAME...]      names: the harnesses below; all when none is given
set -euo pipefail

seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
all=(dds command_line settings_file profile output_name list_file theme_archive update_answer)
if [ $# -gt 0 ]; then targets=("$@"); else targets=("${all[@]}"); fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVROSINE_FUZZ=ON -DTAVROSINE_SANITIZE=address,undefined -DTAVROSINE_TESTS=OFF \
  -DTAVROSINE_BENCH=OFF -DTAVROSINE_DESKTOP=ON >/dev/null
ninja -C "$build" -j2 "${targets[@]/#/fuzz_}"

# The corpus each harness starts from, gathered into its own folder.
gather() {
  local target=$1 work=$2
  if [ "$target" = dds ]; then
    for folder in "${TAVROSINE_CORPUS_DIR:-$root/../shared/corpus/dds}" \
                  "$root/tests/engine/dds/regressions" "$root/examples" "$root/fuzz/seeds"; do
      [ -d "$folder" ] || continue
      find "$folder" -maxdepth 3 -type f -name '*.dds' -exec cp -n {} "$work/" \;
    done
  else
    for folder in "$root/fuzz/seeds/$target" "$root/fuzz/regressions/$target"; do
      [ -d "$folder" ] && cp -n "$folder"/* "$work/" 2>/dev/null || true
    done
  fi
}

for target in "${targets[@]}"; do
  work="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$work" "$artifacts"
  gather "$target" "$work"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
           -artifact_prefix="$artifacts/" -print_final_stats=1)
  case "$target" in
    dds) options+=(-dict="$root/fuzz/dds.dict" -max_len=8192) ;;
    theme_archive) options+=(-max_len=65536) ;;
    *) options+=(-max_len=4096) ;;
  esac
  echo "== fuzz_$target: $seconds s"
  # Each harness runs in a scratch folder of its own, which it may fill.
  (cd "$(mktemp -d)" && "$build/fuzz/fuzz_$target" "$work" "${options[@]}" 2>&1 |
     grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==ERROR|SUMMARY|INFO: Running)' || true)
  [ -z "$(ls -A "$artifacts")" ] || { echo "fuzz_$target found inputs to keep: $artifacts" >&2; exit 1; }
done
