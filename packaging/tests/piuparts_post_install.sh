#!/bin/bash
# Runs inside piuparts' clean Debian chroot once the package is installed: the program
# starts, converts a texture and draws its window with nothing but its dependencies.
set -euo pipefail

# A 2x2 uncompressed 32-bit DDS texture: "DDS ", the 124-byte header, 16 bytes of pixels.
le32() {
  local v=$(($1))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) \
    $((v >> 16 & 255)) $((v >> 24 & 255)))"
}
work=$(mktemp -d)
{
  printf 'DDS '
  le32 124; le32 0x100F; le32 2; le32 2; le32 8; le32 0; le32 0
  for _ in 1 2 3 4 5 6 7 8 9 10 11; do le32 0; done
  le32 32; le32 0x41; le32 0; le32 32
  le32 0x00FF0000; le32 0x0000FF00; le32 0x000000FF; le32 0xFF000000
  le32 0x1000; le32 0; le32 0; le32 0; le32 0
  for _ in 1 2 3 4; do le32 0xFF3080C0; done
} >"$work/texture.dds"

echo "tavrosine -v: $(tavrosine -v)"
tavrosine -i "$work/texture.dds" -o "$work" -q
test -s "$work/texture.jpg"
echo "tavrosine converted a texture in the clean chroot"
mkdir "$work/shots"
QT_QPA_PLATFORM=offscreen tavrosine -T "$work/shots" >/dev/null
test -s "$work/shots/tavrosine1.jpg"
echo "tavrosine drew its window in the clean chroot"
rm -rf "$work"
