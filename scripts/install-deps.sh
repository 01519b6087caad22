#!/usr/bin/env bash
# The one list of Debian packages Pelmora needs to build, test and run.
# Idempotent: installs only what is missing, runs `apt-get update` at most once.
# Usage: scripts/install-deps.sh [--bench]   (--bench adds the benchmark comparison tools and
# what scripts/window-on-screen.sh needs)
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # Qt 6 Widgets, its platform plugins (xcb, offscreen) and Qt's own Russian translation
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  # the statistics charts; Qt Charts' CMake package needs Qt6OpenGL, which Debian does not pull in
  qt6-charts-dev libqt6opengl6-dev
  # storage and workbooks
  libsqlite3-dev libsqlitecpp-dev libxlsxwriter-dev libminizip-dev zlib1g-dev
  # fonts bundled into the resources at build time
  fonts-roboto-unhinted fonts-material-design-icons-iconfont fonts-dejavu-core
  # tests, and the checks of the installed desktop entry, metainfo and bash completion
  libgtest-dev libgmock-dev desktop-file-utils appstream bash-completion
  # the Debian package's own checks
  lintian
  # the printed pages read back as text
  poppler-utils
  # the exported diary read back as spreadsheet users' scripts read it
  python3-openpyxl python3-pandas
)

if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev hyperfine time xvfb xauth sqlite3
             libx11-dev libxdamage-dev
             # the window in a real window manager (scripts/window-on-screen.sh)
             openbox xdotool x11-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
