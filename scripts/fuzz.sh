#!/usr/bin/env bash
# Builds the libFuzzer targets of the decoders with clang and runs their short CTest runs, which
# replay every seed and regression input and mutate a little. Longer runs are made by hand:
#   build/fuzz/tests/fuzz/<target> -runs=1000000 <scratch dir> tests/fuzz/corpus/<target>
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KV_FUZZ_BUILD_DIR:-$root/build/fuzz}"
jobs="${KV_JOBS:-3}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1

# The preset "fuzz" (CMakePresets.json), in the folder given above.
cd "$root"
cmake --preset fuzz -B "$build"
cmake --build "$build" --parallel "$jobs" --target kv_fuzz_targets
cd "$build"
ctest -L fuzz --output-on-failure --parallel "$jobs" "$@"
