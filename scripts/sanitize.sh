#!/usr/bin/env bash
# Builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test headless. Any report fails the run, also one from a program a test starts (the command line,
# the window): reports go to files, which are printed at the end.
# Extra arguments go to ctest (say -R Workbook to run some tests only).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build-sanitize
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
generator=()
if command -v ninja >/dev/null 2>&1 && [[ ! -f $build/CMakeCache.txt ]]; then
  generator=(-G Ninja)
fi
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DPELMORA_BUILD_TESTS=ON \
  -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers"
cmake --build "$build" -j "$(nproc)"

reports=$PWD/$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"

status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@") || status=$?

if compgen -G "$reports/*" >/dev/null; then
  cat "$reports"/*
  echo "The sanitizers reported faults: see above, or the files in $reports." >&2
  exit 1
fi
if ((status != 0)); then
  echo "Tests failed under the sanitizers." >&2
  exit "$status"
fi
echo "Every test passes under AddressSanitizer and UndefinedBehaviorSanitizer."
