#!/usr/bin/env bash
# The real vondpack: its window under Xvfb (title, 640 x 480 client area), Esc from the
# title to the mission list and a second Esc to a clean exit; and the two start-up
# failures, run without a display so that no message box waits for a click.
set -uo pipefail
game="$(cd "$1" && pwd)"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

start_game() {  # sets pid and wid
  ./vondpack & pid=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(xdotool search --name '^  VONDpack  $' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  # Xvfb has no window manager: hand the focus over directly.
  [ -n "$wid" ] && xdotool windowfocus "$wid" 2>/dev/null
  sleep 1
}

# Leaves the title with the given xdotool action, then ends the program with Esc on the
# mission list; the title must not end the program, the list must, with status 0.
leave_title_then_escape() {
  start_game
  if [ -z "$wid" ]; then
    fail "no window appeared"
    kill $pid 2>/dev/null
    return
  fi
  xdotool "$@"
  sleep 1
  kill -0 $pid 2>/dev/null || fail "'$*' on the title ended the program"
  xdotool key Escape
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    fail "Esc after '$*' did not end the program: not on the mission list"
    kill $pid
  fi
  wait $pid
  status=$?
  [ $status = 0 ] || fail "exit status $status after Esc on the mission list"
}

if [ "${2:-}" = "--under-xvfb" ]; then
  cd "$game"
  start_game
  if [ -z "$wid" ]; then
    fail "no window appeared"
    kill $pid 2>/dev/null
    exit 1
  fi
  [ "$(xdotool getwindowname "$wid")" = "  VONDpack  " ] || fail "title is '$(xdotool getwindowname "$wid")'"
  info=$(xwininfo -id "$wid")
  grep -q "Width: 640$" <<<"$info" || fail "client width: $(grep Width <<<"$info")"
  grep -q "Height: 480$" <<<"$info" || fail "client height: $(grep Height <<<"$info")"
  kill $pid
  wait $pid 2>/dev/null

  leave_title_then_escape key Escape
  leave_title_then_escape key Return
  leave_title_then_escape mousemove 100 100 click 1  # the window sits at (0, 0)
  exit $((failures > 0))
fi

# --- start-up failures, without a display ---------------------------------------------
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A home of its own, so that a player's config.dat cannot stand in for the missing one.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"

run_without_display() {  # folder -> sets out and status
  out=$(cd "$1" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 ./vondpack 2>&1)
  status=$?
}

mkdir -p "$work/no_config/vond"
cp "$game/vondpack" "$game/ovda.so" "$work/no_config/"
run_without_display "$work/no_config"
grep -q "config vond open failed" <<<"$out" || fail "no config.dat: output was '$out'"
grep -q "no default $work/no_config/config.dat" <<<"$out" || fail "no config.dat: no cause given: '$out'"
[ $status -ne 0 ] && [ $status -lt 124 ] || fail "no config.dat: exit status $status"

mkdir -p "$work/no_ovda/vond"
cp "$game/vondpack" "$game/config.dat" "$work/no_ovda/"
run_without_display "$work/no_ovda"
grep -q "dll load failed" <<<"$out" || fail "no ovda.so: output was '$out'"
[ $status -ne 0 ] && [ $status -lt 124 ] || fail "no ovda.so: exit status $status"

# With a display too, a missing config.dat opens no game window before its message.
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    cd "$1"
    SDL_AUDIODRIVER=dummy timeout 20 ./vondpack >/dev/null 2>&1 & pid=$!
    for _ in $(seq 50); do
      xdotool search --name "^error$" >/dev/null 2>&1 && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    found=0
    xdotool search --name "VONDpack" >/dev/null 2>&1 && found=1
    box=$(xdotool search --name "^error$" 2>/dev/null | head -1)
    if [ -n "$box" ]; then xdotool windowfocus "$box" 2>/dev/null; sleep 0.3; xdotool key Return; fi
    wait $pid
    exit $found' _ "$work/no_config" || fail "a game window appeared although config.dat is missing"
fi

# --- the window ------------------------------------------------------------------------
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$game" --under-xvfb || failures=$((failures + 1))

[ $failures = 0 ] && echo "program: all checks passed"
exit $((failures > 0))
