#!/usr/bin/env bash
# One search from the command line over 1,000,000 own products and the shipped base catalogue:
# `pelmora-cli search` against the sqlite3 shell running the search's plain query (stock upper()
# and LIKE, which fold ASCII letters only) on the same file. Wall time by hyperfine (mean of 20
# runs after 3 warm-ups), peak memory by GNU time (largest of 5 runs).
#   bench/search/cli-vs-sqlite3.sh [BUILD_DIR]    (PELMORA_CLI=FILE measures another build's command)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cmake --build "$build" --target pelmora-cli >/dev/null
cli=${PELMORA_CLI:-$build/pelmora-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

db=$work/products.db
cp "$build/generated/assets/b4.db" "$db"
sqlite3 "$db" <"$root/bench/search/million-products.sql" >/dev/null

# The plain query of scope 0 («Везде») with both words as its LIKE patterns.
plain() {
  local first="%$1%" second="%$2%" part sql=""
  for part in "1 as id,name,prote,fat,carb,calo from name4" "2 as id,name,prote,fat,carb,calo from food2" \
    "3 as id,name,prote,fat,carb,calo from food"; do
    [[ -n $sql ]] && sql+=" union all "
    sql+="select $part where UPPER(name) like '$first' and UPPER(name) LIKE '$second' "
  done
  echo "$sql order by name limit 50"
}

peak_kb() {
  local most=0 kb
  for _ in 1 2 3 4 5; do
    kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1)
    ((kb > most)) && most=$kb
  done
  echo "$most"
}

printf '%-22s %14s %14s %7s %12s %12s\n' query "pelmora-cli ms" "sqlite3 ms" ratio "cli MB" "sqlite3 MB"
for query in "" "Молоко" "фермерский 77" "щавель"; do
  read -r first second <<<"$query" || true
  hyperfine -N -w 3 -r 20 --export-json "$work/run.json" \
    "$cli search --db $db -- $query" "sqlite3 $db \"$(plain "$first" "${second:-}")\"" >/dev/null
  read -r ours theirs < <(python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print(r[0]["mean"] * 1000, r[1]["mean"] * 1000)' "$work/run.json")
  # shellcheck disable=SC2086 # the words are split as a user types them
  cli_kb=$(peak_kb "$cli" search --db "$db" -- $query)
  sqlite_kb=$(peak_kb sqlite3 "$db" "$(plain "$first" "${second:-}")")
  awk -v q="«$query»" -v a="$ours" -v b="$theirs" -v c="$cli_kb" -v d="$sqlite_kb" \
    'BEGIN { printf "%-22s %14.1f %14.1f %7.2f %12.1f %12.1f\n", q, a, b, a / b, c / 1024, d / 1024 }'
done
