#!/usr/bin/env bash
# Installs the build into a temporary folder under another prefix than the one it was
# configured with, then checks what landed where and that the installed program runs and
# finds its data from there.
# Usage: install_tree_test.sh BUILD_DIR SOURCE_DIR DATA_PROBE APP_ID VERSION desktop|console
set -uo pipefail
build_dir=$1
source_dir=$2
data_probe=$3
app_id=$4
version=$5
front_ends=$6

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
prefix=/opt/tavro-test
root=$stage$prefix

DESTDIR=$stage cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
}

# Nothing is installed outside the prefix.
outside=$(cd "$stage" && find . -mindepth 1 \( -type f -o -type l \) ! -path ".$prefix/*")
[[ -z $outside ]] || fail "installed outside the prefix: $outside"

expected=(
  bin/tavrosine
  share/tavrosine/help/index.html
  share/tavrosine/help/manual.css
  share/doc/tavrosine/copyright
  share/doc/tavrosine/changelog.gz
  share/doc/tavrosine/html/index.html
  share/man/man1/tavrosine.1.gz
  share/bash-completion/completions/tavrosine
  share/zsh/vendor-completions/_tavrosine
  share/lintian/overrides/tavrosine
)
icon_sizes=(16 22 24 32 48 64 128 256)
if [[ $front_ends == desktop ]]; then
  expected+=(
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg"
  )
  for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
  done
fi
# The build tree's data and modules are installed as the build lays them out.
while IFS= read -r file; do
  expected+=("${file#"$build_dir"/}")
done < <(find "$build_dir/share/tavrosine" "$build_dir/lib/tavrosine" -type f 2>/dev/null | sort)
for file in "${expected[@]}"; do
  [[ -f $root/$file ]] || fail "not installed: $file"
done
[[ -x $root/bin/tavrosine ]] || fail "bin/tavrosine is not executable"

# Every file is readable by all, and nothing but the program is executable.
while IFS= read -r file; do
  mode=$(stat -c %a "$file")
  case $file in
    "$root/bin/tavrosine") [[ $mode == 755 ]] ;;
    *) [[ $mode == 644 ]] ;;
  esac || fail "${file#"$root"/} has mode $mode"
done < <(find "$root" -type f)

# The documentation's html is a relative link to the manual the program opens.
link=$(readlink "$root/share/doc/tavrosine/html")
[[ $link == ../../tavrosine/help ]] || fail "share/doc/tavrosine/html links to '$link'"

# Compressed files are valid; the changelog's newest entry is this version.
for file in share/doc/tavrosine/changelog.gz share/man/man1/tavrosine.1.gz; do
  gzip -t "$root/$file" 2>/dev/null || fail "$file is no valid gzip file"
done
head=$(zcat "$root/share/doc/tavrosine/changelog.gz" | head -n 1)
[[ $head == "tavrosine ($version) "* ]] || fail "changelog starts with '$head'"
zcat "$root/share/man/man1/tavrosine.1.gz" | grep -q "^\.TH TAVROSINE 1 \"[0-9-]*\" \"Zelmorith $version\"" ||
  fail "the manual page's title line does not name version $version"

if [[ $front_ends == desktop ]]; then
  # Each PNG icon has the size of its folder (the PNG header stores width and height).
  for size in "${icon_sizes[@]}"; do
    png=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [[ -f $png ]] || continue
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ $dims == "$size $size" ]] || fail "${size}x$size icon is $dims"
  done
  grep -qx "Exec=tavrosine %F" "$root/share/applications/$app_id.desktop" || fail "desktop entry Exec"
  grep -qx "Icon=$app_id" "$root/share/applications/$app_id.desktop" || fail "desktop entry Icon"
  grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" \
    "$root/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo release is not $version"
  grep -q "<id>$app_id</id>" "$root/share/metainfo/$app_id.metainfo.xml" || fail "metainfo id"
fi

# The installed program runs from the staged prefix and tells its version.
shown=$("$root/bin/tavrosine" -v 2>&1) || fail "tavrosine -v failed"
[[ $shown == *"$version"* ]] || fail "tavrosine -v prints '$shown', not version $version"

# It converts a texture.
mkdir -p "$work/in" "$work/out"
cp "$source_dir/examples/dxt1_64x64.dds" "$work/in/"
"$root/bin/tavrosine" -i "$work/in/dxt1_64x64.dds" -o "$work/out" -q >"$work/run.log" 2>&1 ||
  fail "the installed program did not convert: $(cat "$work/run.log")"
[[ -s $work/out/dxt1_64x64.jpg ]] || fail "no JPEG written by the installed program"

if [[ $front_ends == desktop ]]; then
  # Its window draws (screenshot mode works with no display).
  mkdir -p "$work/shots"
  "$root/bin/tavrosine" -T "$work/shots" >"$work/shots.log" 2>&1 ||
    fail "tavrosine -T failed: $(cat "$work/shots.log")"
  [[ -s $work/shots/tavrosine1.jpg ]] || fail "tavrosine -T wrote no tavrosine1.jpg"
fi

# Its data lookup finds the installed manual beside bin/, not the build tree's copy: the
# probe searches with the engine's code from the folder it sits in, as the program does.
cp "$data_probe" "$root/bin/data_probe"
found=$(env -u TAVROSINE_DATA_DIR XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/none" \
  "$root/bin/data_probe" help/index.html)
[[ $(realpath -m "$found") == "$root/share/tavrosine/help/index.html" ]] ||
  fail "the manual was looked up as '$found'"
if [[ -d $build_dir/share/tavrosine/gfx ]]; then
  found=$(env -u TAVROSINE_DATA_DIR "$root/bin/data_probe" gfx)
  [[ $(realpath -m "$found") == "$root/share/tavrosine/gfx" ]] || fail "themes looked up as '$found'"
fi
# TAVROSINE_DATA_DIR comes first, and the XDG data folders serve a program without its tree.
mkdir -p "$work/override/help" "$work/xdg/tavrosine/help"
touch "$work/override/help/index.html" "$work/xdg/tavrosine/help/index.html"
found=$(TAVROSINE_DATA_DIR="$work/override" "$root/bin/data_probe" help/index.html)
[[ $(realpath -m "$found") == "$work/override/help/index.html" ]] ||
  fail "TAVROSINE_DATA_DIR was not searched first: '$found'"
mkdir -p "$work/alone"
cp "$data_probe" "$work/alone/data_probe"
found=$(env -u TAVROSINE_DATA_DIR XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/xdg" \
  "$work/alone/data_probe" help/index.html)
case $(realpath -m "$found") in
  "$work/xdg/tavrosine/help/index.html" | */share/tavrosine/help/index.html) ;;
  *) fail "a program without its tree found '$found'" ;;
esac

if ((failures)); then
  echo "$failures install check(s) failed"
  exit 1
fi
echo "install tree: ${#expected[@]} files in place under $prefix; the installed program runs and finds its data"
