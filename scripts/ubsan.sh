#!/usr/bin/env bash
# Builds the application and its tests with the undefined-behaviour sanitizer in build/ubsan and
# runs every test but the benchmarks; the first report stops its test program with a stack.
# Clang 19 (apt-get install clang-19 libclang-rt-19-dev lld-19): its -fsanitize=undefined holds the
# vptr check, which catches a member called on an object while it is destroyed, and it builds the
# widget kit, where Clang 14 stops at coroutine templates ("Cannot represent a difference across
# sections"). GCC 12 is refused by CMakeLists.txt. Nothing calls this script.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
flags="-fsanitize=undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build/ubsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$root/scripts/ubsan-clang++" \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=undefined \
  -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=undefined -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
  -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build build/ubsan -j"${JOBS:-2}"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir build/ubsan -j"${TEST_JOBS:-3}" -LE bench --output-on-failure "$@"
