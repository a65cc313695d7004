#!/usr/bin/env bash
# Sets up the machine, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test; then runs the few programs marked for it under valgrind memcheck in an optimised build
# without the sanitizers (faults the sanitizer build does not show: reads of memory never written);
# last, the decoders' fuzz targets for a short run each. The optimised builds use -O1: code as an
# optimising compiler lays it out, for a fifth less compile time than -O2.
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
cmake --preset memcheck
cmake --preset fuzz

# The optimised build and the fuzz build run beside the sanitizer build and its tests, at the
# lowest priority: they take only the processor time those leave (the tests spend much of theirs
# waiting on timers, sockets and child processes), so the sanitizer build and tests go as fast as
# they would alone and no processor idles while anything is left to compile.
# Their own session, so that a failed sanitizer build stops them too.
export jobs
setsid bash -c 'nice -n 19 cmake --build --preset memcheck --parallel "$jobs" &&
  nice -n 19 cmake --build --preset fuzz --parallel "$jobs"' > "$root/build/other_builds.log" 2>&1 &
builds=$!
# A session of its own is a scheduling group of its own where the kernel groups by session; that
# group gets the lowest priority too, or it would share the processors evenly with this one.
leads_own_session() { [[ "$(ps -o sid= -p "$builds" 2>/dev/null | tr -d ' ')" == "$builds" ]]; }
for _ in $(seq 50); do
  leads_own_session && break
  sleep 0.1
done
leads_own_session && { echo 19 > "/proc/$builds/autogroup"; } 2>/dev/null || true
trap 'kill -- "-$builds" 2>/dev/null || true' EXIT

status=0
cmake --build --preset test --parallel "$jobs"
ctest --preset test --parallel "$jobs" || status=1
if ! wait "$builds"; then
  cat "$root/build/other_builds.log"
  echo "the memcheck or the fuzz build failed" >&2
  exit 1
fi
trap - EXIT
tail -n 2 "$root/build/other_builds.log"
ctest --preset memcheck --parallel "$jobs" || status=1
# The decoders' fuzz targets (clang), a short fixed run each over their seeds and regressions.
ctest --preset fuzz --parallel "$jobs" || status=1
exit "$status"
