#!/usr/bin/env bash
# Sets up a fresh machine, builds every suite and runs it: Linux, sanitizers, Windows under Wine.
# Usage: tools/test.sh [linux|asan|windows|releases|setup]...   (default: the first four)
# setup: only install what is missing.
# releases: the module, the host layer and their release-specific tests for every host release
# but the default one (27000), which the other suites cover in full.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

packages=(cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
          libnoise-dev libglm-dev g++-mingw-w64-x86-64-posix wine wine64 libcli11-dev
          nlohmann-json3-dev libtbb-dev libopenexr-dev zlib1g-dev libz-mingw-w64-dev xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" != 0 ]; then
    echo "Missing packages. As root, run: apt-get update && $line" >&2
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive $line
fi

jobs=$(nproc)
test_runner=()
suites=("$@")
((${#suites[@]})) || suites=(linux asan windows releases)

run_suite() {
  local name=$1; shift
  local dir=$root/build/$name
  echo "=== $name ==="
  # Called under ||, where errexit does not apply: each step returns on failure itself.
  cmake -S "$root" -B "$dir" -G Ninja "$@" || return 1
  cmake --build "$dir" -j "$jobs" || return 1
  # test_runner: what the tests run under (the Windows suite's windows need an X display).
  "${test_runner[@]}" ctest --test-dir "$dir" -j "$jobs" --output-on-failure || return 1
}

# What differs between host releases, built and tested for each of the other releases.
release_targets=(OstrelNoise ostrel ostrel_test_maps test_framework test_host test_render)
release_tests='^(framework|host|render|module_exports|ostrel_.*)$'
run_releases() {
  local release dir
  for release in 23000 24000 25000 26000; do
    dir=$root/build/release-$release
    echo "=== release $release ==="
    cmake -S "$root" -B "$dir" -G Ninja -DOSTREL_HOST_RELEASE=$release || return 1
    cmake --build "$dir" -j "$jobs" --target "${release_targets[@]}" || return 1
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure -R "$release_tests" || return 1
  done
}

status=0
for s in "${suites[@]}"; do
  case $s in
    linux)   run_suite linux -DOSTREL_BENCH=ON || status=1 ;;
    asan)    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
               run_suite asan -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON || status=1 ;;
    windows) export WINEPREFIX=$root/build/wineprefix WINEDEBUG=-all
             [ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
             # Wine opens windows only on a display: a virtual one, at 24 bits a pixel so that
             # the tests read colours back exactly, and tall enough for the editor's screenshots
             # of a map with every rollout open.
             test_runner=(xvfb-run -a -s "-screen 0 1280x2048x24")
             run_suite windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" || status=1
             test_runner=() ;;
    releases) run_releases || status=1 ;;
    setup) ;;
    *) echo "unknown suite: $s" >&2; exit 2 ;;
  esac
done
exit $status
