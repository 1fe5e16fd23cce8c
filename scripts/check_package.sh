#!/usr/bin/env bash
# Builds the Debian package and checks it as Debian would: the desktop entry, the AppStream
# metadata, the manual page, lintian, the hardening of the program, and piuparts installing
# and purging it in a clean Debian 12 chroot.
# Usage: scripts/check_package.sh [--skip-piuparts]
#   --skip-piuparts  leaves out the chroot test, for a quick local run (refused when CI=true)
# The chroot's base tarball is cached in build-cache/piuparts/ (PIUPARTS_CACHE overrides it).
set -euo pipefail
cd "$(dirname "$0")/.."

skip_piuparts=false
for arg in "$@"; do
  case $arg in
    --skip-piuparts) skip_piuparts=true ;;
    *)
      echo "usage: $0 [--skip-piuparts]" >&2
      exit 2
      ;;
  esac
done
if $skip_piuparts && [[ ${CI:-} == true ]]; then
  echo "check_package: piuparts is not skipped in CI" >&2
  exit 2
fi

app_id=example.quorvane.tavrosine
build_dir=build-pkg
started=$SECONDS
failures=0
step() { printf '\n== %s\n' "$*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Runs a validator; its whole output is shown, and any output at all counts as a failure
# when the tool reports warnings only by printing them.
quiet_validator() {
  local name=$1 out
  shift
  if out=$("$@" 2>&1) && [[ -z $out ]]; then
    echo "$name: no warnings"
  else
    echo "$out"
    fail "$name"
  fi
}

bash scripts/package.sh "$build_dir" >/dev/null
debs=("$build_dir"/tavrosine_*.deb)
((${#debs[@]} == 1)) || {
  echo "check_package: expected one package, found: ${debs[*]}" >&2
  exit 1
}
deb=${debs[0]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
root=$work/root

step "package: $deb"
dpkg-deb --field "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Section) == graphics ]] || fail "Section is not graphics"
[[ $(field Priority) == optional ]] || fail "Priority is not optional"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is no 'Name <address>'"
depends=$(field Depends)
for needed in libqt6svg6 libqt6widgets6 libqt6gui6 libfreeimage3 libc6; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
maintainer_scripts=$(cd "$work/control" && ls preinst postinst prerm postrm config 2>/dev/null || true)
[[ -z $maintainer_scripts ]] || fail "maintainer scripts in the package: $maintainer_scripts"
outside=$(cd "$root" && find . -mindepth 1 ! -path './usr' ! -path './usr/*')
[[ -z $outside ]] || fail "files outside /usr: $outside"

step "hardening of /usr/bin/tavrosine"
exe=$root/usr/bin/tavrosine
header=$(readelf -h "$exe")
dynamic=$(readelf -d "$exe")
segments=$(readelf -lW "$exe")
symbols=$(readelf --dyn-syms -W "$exe")
[[ $header == *"DYN (Position-Independent Executable file)"* ]] || fail "not a PIE"
grep -q GNU_RELRO <<<"$segments" || fail "no RELRO segment"
grep -Eq 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "not bound at start-up (-z now)"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -Eq '__[a-z0-9_]+_chk@' <<<"$symbols" || fail "no fortified functions"
grep -q 'GNU_STACK.*RW ' <<<"$segments" || fail "executable stack"
! grep -Eq 'R(UN)?PATH' <<<"$dynamic" || fail "the program keeps a library search path"
echo "PIE, RELRO, BIND_NOW, stack protector, fortified functions, no RPATH"
for module in "$root"/usr/lib/tavrosine/*.so; do
  [[ -e $module ]] || continue
  step "hardening of ${module#"$root"}"
  segments=$(readelf -lW "$module")
  dynamic=$(readelf -d "$module")
  grep -q GNU_RELRO <<<"$segments" || fail "${module#"$root"}: no RELRO segment"
  grep -Eq 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "${module#"$root"}: not -z now"
  grep -q 'GNU_STACK.*RW ' <<<"$segments" || fail "${module#"$root"}: executable stack"
  ! grep -Eq 'R(UN)?PATH' <<<"$dynamic" || fail "${module#"$root"}: keeps a library search path"
  echo "RELRO, BIND_NOW, no RPATH"
done

step "desktop-file-validate"
quiet_validator desktop-file-validate \
  desktop-file-validate "$root/usr/share/applications/$app_id.desktop"

step "appstreamcli validate --strict --no-net"
# The application id is the reverse of the maker's domain, quorvane.example; the validator
# knows no ".example" top-level domain and says the id may not be reverse-DNS
# (cid-maybe-not-rdns, an info). Only that remark is lowered to a pedantic hint: every other
# remark, infos included, still fails the check.
appstream_args=(--strict --no-net --override=cid-maybe-not-rdns=pedantic)
if appstreamcli validate "${appstream_args[@]}" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1; then
  cat "$work/appstream.log"
else
  cat "$work/appstream.log"
  fail "appstreamcli validate"
fi
# The installed tree as a software centre reads it: the metadata's desktop entry is there.
if appstreamcli validate-tree "${appstream_args[@]}" "$root" >"$work/appstream-tree.log" 2>&1; then
  cat "$work/appstream-tree.log"
else
  cat "$work/appstream-tree.log"
  fail "appstreamcli validate-tree"
fi

step "manual page"
zcat "$root/usr/share/man/man1/tavrosine.1.gz" >"$work/tavrosine.1"
quiet_validator "groff -ww -man" sh -c "groff -ww -man -Tutf8 '$work/tavrosine.1' >/dev/null"
quiet_validator "man --warnings" sh -c \
  "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l '$work/tavrosine.1' >/dev/null"
whatis=$(lexgrog "$work/tavrosine.1") || fail "lexgrog finds no NAME line"
echo "$whatis"
[[ $whatis == *'"tavrosine - '* ]] || fail "lexgrog: $whatis"
# What a user sees with 'man tavrosine' (the page as installed, from the package's tree).
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/tavrosine.1.gz" | col -b)
for heading in NAME SYNOPSIS OPTIONS "EXIT STATUS" FILES; do
  grep -qx "$heading" <<<"$rendered" || fail "the rendered page has no $heading"
done
echo "man renders $(wc -l <<<"$rendered") lines"

step "lintian"
lintian_version=$(lintian --version)
if lintian --fail-on error,warning --display-info --info "$deb" >"$work/lintian.log" 2>&1; then
  echo "$lintian_version: no error and no warning; remarks below that level:"
  grep -v 'root privileges is not recommended' "$work/lintian.log" || echo "(none)"
else
  cat "$work/lintian.log"
  fail "lintian"
fi

step "piuparts"
if $skip_piuparts; then
  echo "skipped (--skip-piuparts)"
else
  cache=${PIUPARTS_CACHE:-build-cache/piuparts}
  mkdir -p "$cache"
  base=$(realpath "$cache")/debian12-base.tar.gz
  mirror=http://deb.debian.org/debian
  if [[ -s $base ]]; then
    base_args=(--basetgz="$base")
  else
    # The first run makes the clean chroot with debootstrap and keeps it for later runs.
    base_args=(--save="$base")
  fi
  # After installing, the packaged program converts a texture inside the chroot.
  scripts=$work/piuparts-scripts
  mkdir -p "$scripts"
  cp packaging/tests/piuparts_post_install.sh "$scripts/post_install_tavrosine_runs"
  chmod +x "$scripts/post_install_tavrosine_runs"
  if piuparts --distribution=bookworm --mirror="$mirror main" "${base_args[@]}" \
    --scriptsdir="$scripts" --no-upgrade-test \
    "$deb" >"$work/piuparts.log" 2>&1; then
    grep -E '^  tavrosine|PASS|FAIL|ERROR' "$work/piuparts.log" | tail -n 15
  else
    tail -n 60 "$work/piuparts.log"
    fail "piuparts"
  fi
fi

echo
echo "check_package: $((SECONDS - started)) s"
if ((failures)); then
  echo "check_package: $failures check(s) failed"
  exit 1
fi
echo "check_package: the package passed every check"
