#!/usr/bin/env bash
# Builds the libFuzzer targets of the decoders with clang and runs their short CTest runs, which
# replay every seed and regression input and mutate a little. Longer runs are made by hand:
#   build/fuzz/tests/fuzz/<target> -runs=1000000 <scratch dir> tests/fuzz/corpus/<target>
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${KV_JOBS:-3}"

# The preset "fuzz" (CMakePresets.json), in build/fuzz.
cd "$root"
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$jobs"
ctest --preset fuzz --parallel "$jobs" "$@"
