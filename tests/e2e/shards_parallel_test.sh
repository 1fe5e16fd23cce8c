#!/usr/bin/env bash
# The README's recipe for many machines, run on this one: GNU parallel starts N = 3 shards
# of one batch through an ssh login file whose only login is ":" (this machine, no ssh),
# and the union of their outputs must equal a single run's, file for file and byte for byte.
# Usage: shards_parallel_test.sh TAVROSINE EXAMPLES_DIR
set -euo pipefail
tavrosine=$1
examples=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Eighteen textures in a tree: the example textures under new names, in three folders.
for folder in tree tree/sub tree/sub/deeper; do
  mkdir -p "$folder"
  n=0
  for texture in "$examples"/*.dds "$examples"/more/*.dds; do
    n=$((n + 1))
    cp "$texture" "$folder/t${n}_$(basename "$texture")"
  done
done
mkdir single shards

"$tavrosine" -q -i tree -o single

echo ":" >logins
# parallel exits with the number of jobs that failed.
parallel --will-cite --sshloginfile logins \
  "$tavrosine" -q -i tree -o shards --shard={}/3 ::: 1 2 3

listing() { (cd "$1" && find . -type f | LC_ALL=C sort); }
if ! diff <(listing single) <(listing shards); then
  echo "FAIL: the shards' outputs differ from a single run's (above: < single, > shards)"
  exit 1
fi
count=0
while read -r file; do
  cmp -s "single/$file" "shards/$file" || {
    echo "FAIL: $file differs between the single run and the shards"
    exit 1
  }
  count=$((count + 1))
done < <(listing single)
[ "$count" -eq 18 ] || {
  echo "FAIL: $count outputs, 18 expected"
  exit 1
}
echo "3 shards through GNU parallel wrote the same $count files as one run"
