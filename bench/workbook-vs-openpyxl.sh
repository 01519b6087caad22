#!/usr/bin/env bash
# Writing and reading the list workbook of 20,000 products: pelmora (bench/workbook_bench.cpp)
# against Debian's python3-openpyxl doing the same work on the same file (bench/openpyxl_workbook.py).
# Both figures are the best CPU milliseconds in process of several runs (openpyxl 3, pelmora 5),
# so Python's start-up is not counted against it and the machine's other work counts least.
#   bench/workbook-vs-openpyxl.sh [BUILD_DIR]     (BUILD_DIR configured with -DPELMORA_BUILD_BENCH=ON)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
python=/usr/bin/python3 # Debian's, with python3-openpyxl

cmake --build "$build" --target pelmora_bench_workbook pelmora-cli >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The file both read: the products written by pelmora in the list layout.
"$python" "$root/bench/openpyxl_workbook.py" tsv 20000 >"$work/list.tsv"
"$build/pelmora-cli" workbook write --layout list "$work/list.xlsx" <"$work/list.tsv" >/dev/null

"$build/bench/pelmora_bench_workbook" --benchmark_filter='List20000' --benchmark_repetitions=5 \
  --benchmark_format=json >"$work/pelmora.json"
openpyxl_write=$("$python" "$root/bench/openpyxl_workbook.py" write 20000 "$work/openpyxl.xlsx")
openpyxl_read=$("$python" "$root/bench/openpyxl_workbook.py" read "$work/list.xlsx")

"$python" - "$work/pelmora.json" "$openpyxl_write" "$openpyxl_read" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
def best(name):
    return min(r["cpu_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6}[r["time_unit"]]
               for r in runs if r["name"] == name and r.get("run_type") == "iteration")
ours = {"write": best("writeList20000"), "read": best("readList20000")}
theirs = {"write": float(sys.argv[2]), "read": float(sys.argv[3])}
print("list of 20,000 products, CPU ms    pelmora   openpyxl   ratio")
for work in ("write", "read"):
    print("%-34s %8.1f %10.1f %6.1fx" % (work, ours[work], theirs[work], theirs[work] / ours[work]))
PY
