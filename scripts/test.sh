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
# The presets "test" (build/test) and "memcheck" (build/memcheck) are in CMakePresets.json.
cd "$root"
cmake --preset test
cmake --build --preset test --parallel "$jobs"

cmake --preset memcheck
cmake --build --preset memcheck --parallel "$jobs"

status=0
ctest --preset test --parallel "$jobs" || status=1
ctest --preset memcheck --parallel "$jobs" || status=1
# The decoders' fuzz targets (clang), a short fixed run each over their seeds and regressions.
KV_JOBS="$jobs" bash "$root/scripts/fuzz.sh" || status=1
exit "$status"
