#!/usr/bin/env bash
# Builds the fuzz harnesses with clang, AddressSanitizer and UBSan in build-fuzz/, then
# fuzzes each for SECONDS (default 60), or only the ones named, starting from its seeds:
#   dds            the shared corpus, the regression fixtures, the examples and fuzz/seeds/
#   every other    fuzz/corpus/NAME/ (real examples of what that parser reads)
# Crashes land in build-fuzz/fuzz-artifacts/NAME/; keep each one as a named fixture with a
# test (DDS ones under tests/engine/dds/regressions/, the others under fuzz/regressions/NAME/).
#   fuzz/run.sh [SECONDS [NAME...]]
set -euo pipefail

seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
all=(dds profile config_ini list_file mask command_line theme update_answer)
targets=("${@:-${all[@]}}")

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVROSINE_FUZZ=ON -DTAVROSINE_SANITIZE=address,undefined -DTAVROSINE_TESTS=OFF \
  -DTAVROSINE_BENCH=OFF >/dev/null
ninja -C "$build" -j2 $(printf 'fuzz_%s ' "${targets[@]}")

for target in "${targets[@]}"; do
  work="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  options=(-max_total_time="$seconds" -timeout=10 -artifact_prefix="$artifacts"
           -print_final_stats=1)
  if [ "$target" = dds ]; then
    for folder in "${TAVROSINE_CORPUS_DIR:-$root/../shared/corpus/dds}" \
                  "$root/tests/engine/dds/regressions" "$root/examples" "$root/fuzz/seeds"; do
      [ -d "$folder" ] || continue
      find "$folder" -type f -name '*.dds' -exec cp -n {} "$work/" \;
    done
    options+=(-dict="$root/fuzz/dds.dict" -max_len=8192)
  else
    for folder in "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target"; do
      [ -d "$folder" ] && cp -n "$folder"/* "$work/" 2>/dev/null || true
    done
    options+=(-max_len=65536)
  fi
  echo "== fuzz_$target for ${seconds}s"
  "$build/fuzz/fuzz_$target" "$work" "${options[@]}"
done
