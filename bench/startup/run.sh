#!/usr/bin/env bash
# Start-up of Pelmora against an empty Qt window: median time to the first painted frame and
# median peak memory over N runs each, taken in turns, and their ratios (goal: both within 1.5).
#   bench/startup/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build-bench}
runs=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [[ ! -x "$build/bench/startup/bench-startup-pelmora" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BUILD_BENCH=ON -DPELMORA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target bench-startup-pelmora bench-startup-empty >/dev/null
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data"   # never touch the user's own database

launcher=()
if command -v xvfb-run >/dev/null 2>&1; then
  launcher=(xvfb-run -a -s "-screen 0 1280x1024x24")
else
  export QT_QPA_PLATFORM=offscreen
fi

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# One start of a program: "<first frame ms> <peak kB>".
once() {
  local line
  line=$("${launcher[@]}" "$1" 2>/dev/null | grep first_frame_ms)
  sed -E 's/.*first_frame_ms=([0-9.]+) peak_rss_kb=([0-9]+).*/\1 \2/' <<<"$line"
}

# The two programs take turns, so that both meet the same load of the machine.
p_times=() p_peaks=() e_times=() e_peaks=()
for ((i = 0; i < runs; i++)); do
  read -r t m < <(once "$build/bench/startup/bench-startup-pelmora")
  p_times+=("$t") p_peaks+=("$m")
  read -r t m < <(once "$build/bench/startup/bench-startup-empty")
  e_times+=("$t") e_peaks+=("$m")
done
p_time=$(printf '%s\n' "${p_times[@]}" | median)
p_peak=$(printf '%s\n' "${p_peaks[@]}" | median)
e_time=$(printf '%s\n' "${e_times[@]}" | median)
e_peak=$(printf '%s\n' "${e_peaks[@]}" | median)
echo "runs: $runs each ($([[ ${#launcher[@]} -gt 0 ]] && echo Xvfb || echo offscreen))"
printf 'pelmora: first frame %s ms, peak memory %s kB\n' "$p_time" "$p_peak"
printf 'empty:   first frame %s ms, peak memory %s kB\n' "$e_time" "$e_peak"
awk -v a="$p_time" -v b="$e_time" -v c="$p_peak" -v d="$e_peak" \
  'BEGIN { printf "ratio:   time %.2f, memory %.2f (goal: at most 1.5 each)\n", a / b, c / d }'
