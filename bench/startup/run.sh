#!/usr/bin/env bash
# Start-up as the user sees it, measured from outside the process by startup-probe under Xvfb:
# Pelmora until it shows today's day with its entries (a database with a day of entries today),
# against an empty Qt Widgets window, a window with one Russian label and a window that paints the
# day's texts alone in the program's fonts (the floor of that screen), taken in turns.
# Medians of CPU time, wall time and peak memory at the moment the window's pixels equal the
# settled frame, and Pelmora's ratios to the empty window's first paint (goal: at most 1.5).
#   bench/startup/run.sh [BUILD_DIR] [RUNS]
# FRAMES=DIR keeps the settled frame of each program (PPM); PELMORA=FILE measures another build;
# BEFORE=FILE measures one more (an earlier build) in the same turns. The first start of a day
# makes the day's automatic copy: FRESH_COPY=1 removes the copies before each start of Pelmora, so
# that every start counted makes one; DIARY_DAYS=N gives the database a diary of N days more.
set -euo pipefail
build=$(realpath "${1:-build-bench}")
runs=${2:-21}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [[ -z "${PELMORA_STARTUP_XVFB:-}" ]]; then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BUILD_BENCH=ON \
      -DPELMORA_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$build" --target bench-startup >/dev/null
  # One X server for the whole run, so that every start meets the same one.
  export PELMORA_STARTUP_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" # never touch the user's own database
unset QT_QPA_PLATFORM
bin="$build/bench/startup"
database=$("$bin/bench-startup-today" --days "${DIARY_DAYS:-0}")
copies="$(dirname "$database")/backups"

declare -A programs=([pelmora]="${PELMORA:-$build/pelmora}" [empty]="$bin/bench-startup-empty"
  [label]="$bin/bench-startup-label" [texts]="$bin/bench-startup-texts")
names=(pelmora empty label texts)
if [[ -n "${BEFORE:-}" ]]; then
  programs[before]=$BEFORE
  names+=(before)
fi
declare -A figures

once() {
  local frame=()
  [[ -n "${FRAMES:-}" ]] && frame=(--frame "$FRAMES/$1.ppm")
  [[ "$1" == pelmora && -n "${FRESH_COPY:-}" ]] && rm -rf "$copies"
  "$bin/startup-probe" "${frame[@]}" -- "${programs[$1]}"
}

# A start of each first, not counted: the files are in the page cache for all of them alike.
for name in "${names[@]}"; do once "$name" >/dev/null; done
for ((i = 0; i < runs; i++)); do
  for name in "${names[@]}"; do
    figures[$name]+="$(once "$name")"$'\n'
  done
done

# median NAME FIELD
median() {
  grep -o "$2=[0-9.]*" <<<"${figures[$1]}" | cut -d= -f2 | sort -n |
    awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'
}

echo "runs: $runs of each, in turns, under Xvfb; medians; database $(($(stat -c %s "$database") / 1024)) kB"
printf '%-8s %12s %12s %12s %12s %12s %10s\n' program "paint cpu" "shown cpu" "paint wall" "shown wall" \
  "shown peak" frames
for name in "${names[@]}"; do
  printf '%-8s %9s ms %9s ms %9s ms %9s ms %9s kB %10s\n' "$name" "$(median "$name" paint_cpu_ms)" \
    "$(median "$name" shown_cpu_ms)" "$(median "$name" paint_ms)" "$(median "$name" shown_ms)" \
    "$(median "$name" shown_peak_kb)" "$(median "$name" frames)"
done
for name in "${names[@]}"; do
  [[ "$name" == empty ]] && continue
  awk -v n="$name" -v c="$(median "$name" shown_cpu_ms)" -v e="$(median empty shown_cpu_ms)" \
    -v w="$(median "$name" shown_ms)" -v f="$(median empty shown_ms)" \
    -v m="$(median "$name" shown_peak_kb)" -v k="$(median empty shown_peak_kb)" \
    'BEGIN { printf "%s / empty: CPU %.2f, wall %.2f, peak memory %.2f\n", n, c / e, w / f, m / k }'
done
echo "goal: pelmora / empty at most 1.5 in CPU time and in peak memory"
