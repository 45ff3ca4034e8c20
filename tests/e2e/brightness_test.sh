#!/usr/bin/env bash
# The brightness setting (byte 22 of config.dat) lightens the screens outside the
# mission too: the real vondpack under Xvfb, once with brightness 0 and once with 10,
# a screenshot of the title and one of the mission list each. With 10 every picture ends
# with a white overlay of alpha 50, so no pixel of it is darker than 50 of 255, and the
# title's letterbox bars, black with 0, turn grey. The mean brightness of each pair is
# printed; it is not compared, because the scene behind the title and the list differs
# from one start to the next (tests/screen compares the means over identical frames).
set -uo pipefail
game="$(cd "$1" && pwd)"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

mean() { identify -format '%[fx:mean]' "$1"; }                          # 0..1
darkest() { identify -format '%[fx:minima]' "$1"; }                     # of any channel
bars() { convert "$1" -crop 640x40+0+0 +repage -format '%[fx:mean]' info:; }  # the top bar
more_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Takes screenshots of window $1 into $2 until the picture settles: the title fades in
# over its first 64 frames, the list over its first few, and the frame rate of a software
# renderer on a busy machine is anyone's guess.
settled_shot() {
  local last=-1 now
  for _ in $(seq 40); do
    import -window "$1" "$2" 2>/dev/null || return
    now=$(mean "$2")
    awk -v a="$now" -v b="$last" 'BEGIN { exit !(a - b < 0.004 && b - a < 0.004) }' && return
    last=$now
    sleep 0.4
  done
}

# Runs the game in a folder of its own whose config.dat has the given brightness and
# leaves title<b>.png and list<b>.png in $work.
shoot() {
  local b=$1 dir="$work/game$1" wid="" pid
  mkdir -p "$dir"
  for f in "$game"/*; do [ "$(basename "$f")" = config.dat ] || ln -s "$f" "$dir/"; done
  cp "$game/config.dat" "$dir/config.dat"
  printf "\\x$(printf %02x "$b")" | dd of="$dir/config.dat" bs=1 seek=22 conv=notrunc status=none
  (cd "$dir" && exec ./vondpack --data "$dir" >"$work/game$b.log" 2>&1) & pid=$!
  for _ in $(seq 300); do
    wid=$(xdotool search --name '^  VONDpack  $' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    fail "brightness $b: no window appeared ($(kill -0 $pid 2>/dev/null && echo running || echo ended): $(tail -3 "$work/game$b.log"))"
    kill $pid 2>/dev/null
    return
  fi
  xdotool windowfocus "$wid" 2>/dev/null
  sleep 0.5
  settled_shot "$wid" "$work/title$b.png"
  xdotool key Escape
  sleep 0.5
  settled_shot "$wid" "$work/list$b.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
}

if [ "${2:-}" = "--under-xvfb" ]; then
  work="$3"
  shoot 0
  shoot 10
  exit $((failures > 0))
fi

work="$(mktemp -d)"
[ -n "${VOND_KEEP_SHOTS:-}" ] && echo "screenshots in $work" || trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$game" --under-xvfb "$work" || failures=$((failures + 1))

for screen in title list; do
  [ -f "$work/${screen}0.png" ] && [ -f "$work/${screen}10.png" ] || { fail "no $screen screenshots"; continue; }
  echo "$screen: mean brightness $(mean "$work/${screen}0.png") with brightness 0, $(mean "$work/${screen}10.png") with 10"
  low=$(darkest "$work/${screen}10.png")
  more_than "$low" 0.18 || fail "$screen with brightness 10 has pixels darker than the overlay allows ($low)"
done
if [ -f "$work/title0.png" ] && [ -f "$work/title10.png" ]; then
  dark=$(bars "$work/title0.png") light=$(bars "$work/title10.png")
  echo "title bars: $dark with brightness 0, $light with 10 (alpha 50 of white is 0.196)"
  more_than 0.02 "$dark" || fail "title bars with brightness 0 are not black ($dark)"
  more_than "$light" 0.17 && more_than 0.22 "$light" || fail "title bars with brightness 10: $light"
fi
[ $failures = 0 ] && echo "brightness: all checks passed"
exit $((failures > 0))
