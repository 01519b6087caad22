#!/usr/bin/env bash
# Starts Pelmora in a real window on a virtual screen under a window manager (openbox, with its
# title bar), as on a small laptop or a scaled screen, and tells where the window and its tab bar
# are; then closes it and starts it again, to see it come back where it was. Screenshots of the
# screen go to OUT_DIR. Needs the packages of `scripts/install-deps.sh --bench` and a build in
# build/ (the script builds the screen grabber).
# Usage: scripts/window-on-screen.sh [WIDTHxHEIGHT] [SCALE] [OUT_DIR]
#   e.g. scripts/window-on-screen.sh 1366x768 1 /tmp/fit
#        scripts/window-on-screen.sh 1280x1024 2 /tmp/fit-2
set -euo pipefail

size=${1:-1366x768}
scale=${2:-1}
out=${3:-$(mktemp -d)}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
mkdir -p "$out"
cmake --build "$build" --target pelmora pelmora-grab-screen >/dev/null

display=:$((90 + RANDOM % 100))
data=$(mktemp -d)
cleanup() {
  [[ -n ${app:-} ]] && kill "$app" 2>/dev/null || true
  [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null || true
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

export XDG_DATA_HOME=$data QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale
start() {
  "$build/pelmora" >>"$out/log.txt" 2>&1 &
  app=$!
  for _ in $(seq 100); do
    window=$(xdotool search --sync --onlyvisible --name '^Pelmora$' 2>/dev/null | head -1) && break
    sleep 0.1
  done
  sleep 1.5 # the first frame and the window manager's frame
}
where() {
  # The window with the window manager's frame, in the screen's pixels.
  local x y w h
  read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4}
    /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  local l=0 r=0 t=0 b=0
  read -r l r t b < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}') || true
  echo "$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b)) (frame $l $r $t $b)"
}
echo "screen $size at scale $scale"
start
echo "first start: window with frame at $(where)"
"$build/tools/pelmora-grab-screen" "$out/first-start.png"
echo "  $out/first-start.png"

# The day menu, from the menu button at the right end of the app bar.
read -r cx cy cw < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4}
  /Absolute upper-left Y/{y=$4} /Width:/{w=$2} END{print x, y, w}')
xdotool mousemove $((cx + cw - $(awk "BEGIN{print int(25 * $scale)}"))) $((cy + $(awk "BEGIN{print int(28 * $scale)}"))) click 1
sleep 1
"$build/tools/pelmora-grab-screen" "$out/day-menu.png"
echo "the day menu: $out/day-menu.png"
xdotool key Escape
sleep 0.3

# Another size and place, kept when the window closes.
xdotool windowsize "$window" 700 600 windowmove "$window" 100 50
sleep 1
echo "moved and resized: $(where)"
xdotool windowactivate --sync "$window" key alt+F4
wait "$app" || true
app=
start
echo "second start: window with frame at $(where)"
"$build/tools/pelmora-grab-screen" "$out/second-start.png"
echo "  $out/second-start.png"

# As wide as the screen: the wider classes in a real window.
xdotool windowsize "$window" 100% 100% windowmove "$window" 0 0
sleep 1.5
echo "as wide as the screen: $(where)"
"$build/tools/pelmora-grab-screen" "$out/wide.png"
echo "  $out/wide.png"
