#!/usr/bin/env bash
# Builds the Debian package from the sources given: configures <work>/build
# as Debian lays a game out (prefix /usr, the program in /usr/games), with
# Debian's own compiler and linker flags (dpkg-buildflags) and without the
# tests and benchmarks, builds it, makes the .deb with CPack in <work> and
# prints the .deb's path.
# Usage: build_deb.sh SOURCE WORK
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: build_deb.sh SOURCE WORK" >&2
    exit 2
fi
source=$(realpath "$1")
mkdir -p "$2"
work=$(realpath "$2")
build=$work/build

# Build type None: the optimisation and hardening come from dpkg-buildflags
# alone, as in a package built by Debian's own tools, with all of its
# hardening (bindnow too, which lintian asks for).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DZELVANE_TESTS=OFF -DZELVANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$build" >&2
# A .deb of an earlier version would stay beside the new one.
rm -f "$work"/*.deb
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >&2)
# CPack names the file package_version_architecture.deb.
debs=("$work"/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    echo "expected one .deb in $work, found: ${debs[*]}" >&2
    exit 1
fi
echo "${debs[0]}"
