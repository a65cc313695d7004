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
# statically, every test executable would carry its own copy of the application.
# The presets "test" (build/test), "memcheck" (build/memcheck) and "fuzz" (build/fuzz) are in
# CMakePresets.json.
cd "$root"
cmake --preset test
cmake --build --preset test --parallel "$jobs"
cmake --preset memcheck
cmake --preset fuzz

# The sanitizer tests spend much of their time waiting on timers, sockets and child processes, so
# the optimised build and the fuzz build run beside them, at the lowest priority: they take only
# the processor time the tests leave, and the tests run as fast as they would alone.
other_builds() {
  nice -n 19 cmake --build --preset memcheck --parallel "$jobs" &&
    nice -n 19 cmake --build --preset fuzz --parallel "$jobs"
}
other_builds > "$root/build/other_builds.log" 2>&1 &
builds=$!

status=0
ctest --preset test --parallel "$jobs" || status=1
if ! wait "$builds"; then
  cat "$root/build/other_builds.log"
  echo "the memcheck or the fuzz build failed" >&2
  exit 1
fi
tail -n 2 "$root/build/other_builds.log"
ctest --preset memcheck --parallel "$jobs" || status=1
# The decoders' fuzz targets (clang), a short fixed run each over their seeds and regressions.
ctest --preset fuzz --parallel "$jobs" || status=1
exit "$status"
