#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there: both programs,
# a valid desktop entry whose command and icon are installed, and valid AppStream metainfo whose
# screenshots are pictures of docs/screenshots.
# Usage: check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

id=app.pelmora.Pelmora
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg

for program in pelmora pelmora-cli; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not installed"
done
for file in "$desktop" "$metainfo" "$icon" "$prefix/share/doc/pelmora/copyright"; do
  [[ -s $file ]] || fail "${file#"$prefix"/} is not installed"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate: $metainfo"

exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $prefix/bin/${exec_line%% *} ]] || fail "Exec=$exec_line names no installed program"
[[ $(sed -n 's/^Icon=//p' "$desktop") == "$id" ]] || fail "Icon= is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "no project license"

shots=$(sed -n 's:.*<image>.*/\([^/<]*\)</image>.*:\1:p' "$metainfo")
[[ -n $shots ]] || fail "the metainfo shows no screenshots"
for shot in $shots; do
  [[ -f $source/docs/screenshots/$shot ]] || fail "screenshot $shot is not in docs/screenshots"
done
echo "installed files are valid"
