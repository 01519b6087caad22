#!/usr/bin/env bash
# Peak memory and time of `pelmora-cli workbook read` on the workbooks at the reader's limits
# (bench/limit-workbooks.py): the goal is at most 600 MB for every one.
#   bench/workbook-memory.sh [BUILD_DIR] [WORKBOOK_DIR]
# The workbooks (about 500 MB) are made in WORKBOOK_DIR when missing, by default a temporary
# folder removed at the end. A read that takes longer than 10 minutes is stopped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
# A folder with only a pelmora-cli in it (an older build kept for comparison) is used as it is.
if [[ -f "$build/CMakeCache.txt" ]]; then
  cmake --build "$build" --target pelmora-cli >/dev/null
fi
if [[ -n "${2:-}" ]]; then
  books=$2
else
  books=$(mktemp -d)
  trap 'rm -rf "$books"' EXIT
fi
names=(stored-250mb deflated alike-strings long-string long-inline many-names)
for name in "${names[@]}"; do
  [[ -f "$books/$name.xlsx" ]] || "$root/bench/limit-workbooks.py" "$books" "$name" >/dev/null
done

printf '%-15s %9s %9s %8s %8s  %s\n' workbook "file MB" "peak MB" "CPU s" "wall s" result
for name in "${names[@]}"; do
  file=$books/$name.xlsx
  log=$(mktemp)
  set +e
  /usr/bin/time -v -o "$log" timeout 600 "$build/pelmora-cli" workbook read "$file" >"$log.out" 2>"$log.err"
  status=$?
  set -e
  peak=$(awk -F': ' '/Maximum resident set size/ {printf "%.0f", $2 / 1024}' "$log")
  cpu=$(awk -F': ' '/User time/ {u = $2} /System time/ {s = $2} END {printf "%.2f", u + s}' "$log")
  wall=$(awk '/Elapsed \(wall clock\)/ {n = split($NF, t, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i]; printf "%.2f", s}' "$log")
  if [[ $status -eq 0 ]]; then
    result="$(($(wc -l <"$log.out") - 5)) entries"
  elif [[ $status -eq 124 ]]; then
    result="stopped after 600 s"
  else
    result=$(head -c 90 "$log.err")
  fi
  size=$(du -m --apparent-size "$file" | cut -f1)
  printf '%-15s %9s %9s %8s %8s  %s\n' "$name" "$size" "$peak" "$cpu" "$wall" "$result"
  rm -f "$log" "$log.out" "$log.err"
done
