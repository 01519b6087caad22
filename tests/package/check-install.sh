#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there: both programs,
# a valid desktop entry whose command and icon are installed, valid AppStream metainfo whose
# screenshots are pictures of docs/screenshots and whose release is the project's, man pages
# whose command-line synopsis is the one `pelmora-cli --help` prints, and a bash completion that
# offers the commands and options that usage names.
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
# The charts and printing module sits where the program looks for it: a path from the program's
# folder, held as a QString literal (UTF-16).
relative=$(strings -a -e l "$prefix/bin/pelmora" | grep -E '^\.\./.*/pelmora$' | sed -n 1p)
[[ -n $relative ]] || fail "bin/pelmora names no folder for its module"
[[ -f $prefix/bin/$relative/pelmora-ondemand.so ]] || fail "the module is not installed in bin/$relative"
doc=$prefix/share/doc/pelmora
man=$prefix/share/man/man1
completion=$prefix/share/bash-completion/completions/pelmora-cli
for file in "$desktop" "$metainfo" "$icon" "$doc/copyright" "$doc/changelog.gz" "$man/pelmora.1.gz" \
  "$man/pelmora-cli.1.gz" "$completion"; do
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
# The release in the metainfo is the project's version, dated as the changelog dates it.
version=$(sed -n 's/^project(Pelmora VERSION \([^ ]*\) .*/\1/p' "$source/CMakeLists.txt")
release_date=$(sed -n 's/^set(PELMORA_RELEASE_DATE \([0-9-]*\))/\1/p' "$source/CMakeLists.txt")
[[ -n $version && -n $release_date ]] || fail "no version or release date in CMakeLists.txt"
grep -q "<release version=\"$version\" date=\"$release_date\"/>" "$metainfo" ||
  fail "the metainfo's release is not $version of $release_date"
zcat "$doc/changelog.gz" | sed -n 1p | grep -q "^pelmora ($version) " || fail "the changelog's last entry is not $version"
changelog_date=$(zcat "$doc/changelog.gz" | sed -n 's/^ -- .*>  //p' | sed -n 1p)
[[ $(date -u -d "$changelog_date" +%F) == "$release_date" ]] || fail "the changelog is dated $changelog_date"

# The man page lists each command as `pelmora-cli --help` does, and describes each of them.
# col reads the page as UTF-8 in any locale (in the C locale it would escape the Russian words).
render() { zcat "$1" | groff -k -man -Tutf8 -P-c -rLL=300n 2>/dev/null | LC_ALL=C.UTF-8 col -b; }
section() { awk -v name="$1" '/^[A-Z]/ { on = ($0 == name); next } on && NF { sub(/^ +/, ""); print }'; }
help=$("$prefix/bin/pelmora-cli" --help | sed -n 's/^  \(.*\)/pelmora-cli \1/p')
[[ -n $help ]] || fail "pelmora-cli --help lists no commands"
synopsis=$(render "$man/pelmora-cli.1.gz" | section SYNOPSIS | grep -v -e ' --help$' -e ' --version$')
[[ $synopsis == "$help" ]] || fail "the man page's synopsis differs from --help:
$(diff <(echo "$synopsis") <(echo "$help"))"
described=$(render "$man/pelmora-cli.1.gz" | section COMMANDS | awk '$1 ~ /^[a-z]+$/ { print $1 }' | sort -u)
[[ $described == "$(awk '{ print $2 }' <<<"$help" | sort -u)" ]] ||
  fail "the man page describes the commands: $described"
render "$man/pelmora.1.gz" | section SYNOPSIS | grep -qx pelmora || fail "the pelmora man page has no synopsis"

# The completion, as bash runs it: the first word is a command of --help (or --help, --version);
# after each form of a command, "--" offers the options its usage names, and --help.
bash_completion=/usr/share/bash-completion/bash_completion
[[ -f $bash_completion ]] || fail "bash-completion is not installed (scripts/install-deps.sh)"
bash -n "$completion" || fail "the completion is no bash script"
complete_words() {
  bash -c 'source "$1" && source "$2" && shift 2 && COMP_WORDS=("$@") && COMP_CWORD=$(($# - 1)) &&
    COMP_LINE="$*" && COMP_POINT=${#COMP_LINE} && _pelmora_cli pelmora-cli "${COMP_WORDS[-1]}" &&
    printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_completion" "$completion" "$@" | sort -u
}
[[ $(complete_words pelmora-cli "") == "$( (awk '{ print $2 }' <<<"$help"; echo --help; echo --version) | sort -u)" ]] ||
  fail "the completion offers other commands than --help: $(complete_words pelmora-cli "" | tr '\n' ' ')"
while read -r _ command second rest; do
  words=(pelmora-cli "$command")
  [[ $second =~ ^[a-z]+$ ]] && words+=("$second")
  expected=$( (grep -oE -- '--[a-z0-9]+' <<<"$second $rest" || true; echo --help) | sort -u)
  offered=$(complete_words "${words[@]}" --)
  [[ $offered == "$expected" ]] || fail "completing \"${words[*]} --\" offers $(tr '\n' ' ' <<<"$offered")" \
    "instead of $(tr '\n' ' ' <<<"$expected")"
done <<<"$help"
echo "installed files are valid"
