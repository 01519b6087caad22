#!/usr/bin/env bash
# Configures and builds into build/ (Release, with tests). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
if command -v ninja >/dev/null 2>&1 && [[ ! -f build/CMakeCache.txt ]]; then
  generator=(-G Ninja)
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPELMORA_BUILD_TESTS=ON "$@"
cmake --build build -j "$(nproc)"
