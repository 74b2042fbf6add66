#!/usr/bin/env bash
# Sets up a fresh machine, builds every suite and runs it: Linux, sanitizers, Windows under Wine.
# Usage: tools/test.sh [linux|asan|windows|releases|tsan|fuzz|setup]...   (default: all but setup)
# setup: only install what is missing.
# releases: the module, the host layer and their release-specific tests for every host release
# but the default one (27000), which the other suites cover in full.
# tsan: the concurrency test under clang's thread sanitizer.
# fuzz: each libFuzzer target (clang, address and undefined-behaviour sanitizers) for
# OSTREL_FUZZ_SECONDS (default 60), all at once, from its seeds in fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

packages=(cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
          libnoise-dev libglm-dev g++-mingw-w64-x86-64-posix wine wine64 libcli11-dev
          nlohmann-json3-dev libtbb-dev libopenexr-dev zlib1g-dev libz-mingw-w64-dev xvfb xauth
          clang-16 libclang-rt-16-dev llvm-16)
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
((${#suites[@]})) || suites=(linux asan windows releases tsan fuzz)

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

# The sanitizers' reports name functions and lines through clang's own symbolizer.
clang_build() { CC=clang-16 CXX=clang++-16 PATH=/usr/lib/llvm-16/bin:$PATH "$@"; }

run_tsan() {
  local dir=$root/build/tsan
  echo "=== tsan ==="
  clang_build cmake -S "$root" -B "$dir" -G Ninja -DOSTREL_TSAN=ON || return 1
  cmake --build "$dir" -j "$jobs" --target test_concurrency || return 1
  TSAN_OPTIONS=halt_on_error=1 clang_build ctest --test-dir "$dir" --output-on-failure -R '^concurrency$' || return 1
}

# New inputs go to the build folder; the seeds in the repository stay as they are.
fuzz_targets=(scene_bytes scene_edits tile_pattern map_eval)
run_fuzz() {
  local dir=$root/build/fuzz target seeds failed=0
  local seconds=${OSTREL_FUZZ_SECONDS:-60}
  echo "=== fuzz ==="
  clang_build cmake -S "$root" -B "$dir" -G Ninja -DOSTREL_SANITIZE=ON -DOSTREL_FUZZ=ON -DBUILD_TESTING=OFF || return 1
  cmake --build "$dir" -j "$jobs" --target "${fuzz_targets[@]/#/fuzz_}" || return 1
  for target in "${fuzz_targets[@]}"; do
    seeds=$root/fuzz/corpus/${target/scene_*/scene}
    mkdir -p "$dir/corpus/$target" "$dir/artifacts"
    clang_build "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/$target-" "$dir/corpus/$target" "$seeds" >"$dir/$target.log" 2>&1 &
  done
  for target in "${fuzz_targets[@]}"; do
    if wait -n; then :; else failed=1; fi
  done
  for target in "${fuzz_targets[@]}"; do
    if grep -q '^Done [0-9]* runs' "$dir/$target.log"; then
      echo "fuzz_$target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/$target.log") executions in ${seconds} s, no failure"
    else
      failed=1
      echo "fuzz_$target failed; its input is in $dir/artifacts:" >&2
      tail -n 40 "$dir/$target.log" >&2
    fi
  done
  return $failed
}

status=0
for s in "${suites[@]}"; do
  case $s in
    linux)   run_suite linux -DOSTREL_BENCH=ON || status=1 ;;
    asan)    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
               run_suite asan -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON || status=1 ;;
    windows) export WINEPREFIX=$root/build/wineprefix WINEDEBUG=-all
             [ -d "$WINEPREFIX" ] || { wineboot --init >/dev/null 2>&1; wineserver -w; } || true
             # Wine opens windows only on a display: a virtual one, at 24 bits a pixel so that
             # the tests read colours back exactly, and tall enough for the editor's screenshots
             # of a map with every rollout open.
             test_runner=(xvfb-run -a -s "-screen 0 1280x2048x24")
             run_suite windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" || status=1
             test_runner=() ;;
    releases) run_releases || status=1 ;;
    tsan)    run_tsan || status=1 ;;
    fuzz)    run_fuzz || status=1 ;;
    setup) ;;
    *) echo "unknown suite: $s" >&2; exit 2 ;;
  esac
done
exit $status
