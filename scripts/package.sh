#!/usr/bin/env bash
# Builds the Debian package: a Release build with Debian's hardening flags in build-pkg/,
# then CPack. Usage: scripts/package.sh [BUILD_DIR]   -> BUILD_DIR/tavrosine_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=${1:-build-pkg}

# Debian's own compiler and linker flags: fortified functions, stack protector, format
# checks, read-only relocations bound at start-up; GCC builds position-independent
# executables by default on Debian.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Data copied into the build tree by earlier builds could outlive its source; the package
# takes share/tavrosine/ as it is, so it is laid out anew.
rm -rf "$build_dir/share" "$build_dir"/_CPack_Packages "$build_dir"/tavrosine_*.deb

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DTAVROSINE_DESKTOP=ON -DTAVROSINE_TESTS=OFF -DTAVROSINE_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "${TAVROSINE_PACKAGE_JOBS:-2}"
(cd "$build_dir" && cpack -G DEB >/dev/null)
# CPack does not stop on a failed post-build script: make sure the package has no
# maintainer scripts (see cmake/DropLdconfigScripts.cmake).
for deb in "$build_dir"/tavrosine_*.deb; do
  scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '(pre|post)(inst|rm)$' || true)
  if [[ -n $scripts ]]; then
    echo "package.sh: $deb has maintainer scripts: $scripts" >&2
    exit 1
  fi
  echo "$deb"
done
