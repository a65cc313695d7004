#!/usr/bin/env bash
# Sets up the machine, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test; then builds the few programs marked for it optimised, as the run command builds the
# application, and runs them under valgrind memcheck (faults the sanitizer build does not show);
# last, the decoders' fuzz targets for a short run each.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
jobs="$(nproc)"

# Line tables are all the sanitizer and valgrind reports need; full debug information would more
# than double what the compiler and linker write. The areas are shared libraries here: linked
# statically, every one of the several hundred test programs would carry its own copy of the
# application (over 100 MB each, tens of gigabytes in all).
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DKV_SANITIZE=ON -DKV_BUILD_TESTS=ON -DKV_SHARED_LIBS=ON
cmake --build "$build" --parallel "$jobs"

memcheck="$root/build/memcheck"
cmake -S "$root" -B "$memcheck" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DKV_BUILD_TESTS=ON -DKV_VALGRIND_TESTS=ON \
  -DKV_SHARED_LIBS=ON
cmake --build "$memcheck" --parallel "$jobs" --target kv_valgrind_tests

status=0
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 600) || status=1
(cd "$memcheck" && ctest --output-on-failure --parallel "$jobs" --label-regex '^valgrind$') || status=1
# The decoders' fuzz targets (clang), a short fixed run each over their seeds and regressions.
KV_JOBS="$jobs" bash "$root/scripts/fuzz.sh" || status=1
exit "$status"
