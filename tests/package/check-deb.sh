#!/usr/bin/env bash
# Makes the Debian package of the build and checks it as Debian would: lintian finds no error or
# warning (pedantic and informational tags are shown too), and its Depends name, in versions this
# system has, every library the programs need, libxlsxwriter included, which they load only when a
# workbook is written.
# Usage: check-deb.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$out/cpack.log")"
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb"
deb=${debs[0]}

lintian --pedantic --info --display-experimental --fail-on error,warning "$deb" ||
  fail "lintian finds errors or warnings in $(basename "$deb")"

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"

# The charts and the print dialog are in a module the program loads later: dpkg-shlibdeps reads it too.
for library in libqt6charts6 libqt6printsupport6; do
  [[ $depends =~ (^|, )$library ]] || fail "Depends does not name $library, which the module needs"
done

# Every dependency is one this system satisfies (the package would install here).
IFS=',' read -ra clauses <<<"$depends"
for clause in "${clauses[@]}"; do
  satisfied=0
  IFS='|' read -ra alternatives <<<"$clause"
  for alternative in "${alternatives[@]}"; do
    read -r name relation version <<<"$(sed -E 's/[()]/ /g' <<<"$alternative")"
    installed=$(dpkg-query --showformat='${Version}' --show "$name" 2>/dev/null) || continue
    [[ -n $installed ]] || continue
    if [[ -z ${relation:-} ]] || dpkg --compare-versions "$installed" "$relation" "$version"; then
      satisfied=1
    fi
  done
  ((satisfied)) || fail "dependency \"${clause# }\" is not satisfied by this system"
done

# The workbook writer's library: found by the name the program loads it by, owned by a package
# that Depends names with a version no newer than the one installed here. The program holds the
# name as a QString literal, stored as UTF-16. (sed -n 1p and awk read to the end: a reader that
# stops early would end the writer with SIGPIPE, which pipefail counts as a failure.)
soname=$(strings -a -e l "$build/pelmora-cli" | grep -oE 'libxlsxwriter\.so\.[0-9]+' | sed -n 1p)
[[ -n $soname ]] || fail "pelmora-cli names no libxlsxwriter.so.N to load"
library=$(ldconfig -p | awk -v name="$soname" '$1 == name && !found { print $NF; found = 1 }')
[[ -n $library ]] || fail "$soname is not installed"
owner=$(dpkg-query --search "$(realpath "$library")" | sed -n 1p)
owner=${owner%%:*}
[[ $depends =~ (^|, )$owner\ \(\>=\ ([^\)]+)\) ]] || fail "Depends does not name $owner (>= version)"
dpkg --compare-versions "$(dpkg-query --showformat='${Version}' --show "$owner")" ge "${BASH_REMATCH[2]}" ||
  fail "Depends asks for a newer $owner than the one installed"
echo "the Debian package passes lintian and depends on $owner"
