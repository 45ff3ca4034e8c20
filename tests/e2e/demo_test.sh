#!/usr/bin/env bash
# The three demo modes of the real vondpack under Xvfb: a short session recorded with
# scripted keys and mouse (--record), played back with matching checksums (--play, which
# ends by itself where the recording ended), timed (--timedemo, one line of figures),
# and a journal with one altered checksum refused with the frame where it parts.
set -uo pipefail
game="$(cd "$1" && pwd)"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

if [ "${2:-}" = "--under-xvfb" ]; then
  work="$3"
  cd "$game"
  ./vondpack --record "$work/short.txt" 2>"$work/record.err" & pid=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(xdotool search --name '^  VONDpack  $' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    fail "no window appeared"
    kill $pid 2>/dev/null
    exit 1
  fi
  xdotool windowfocus "$wid" 2>/dev/null
  sleep 1
  xdotool key Return  # the title gives way to the mission list
  sleep 1
  # The first row of the list (the training yard) opens its briefing: recording starts.
  xdotool mousemove 300 182 click 1
  sleep 1
  xdotool mousemove 320 240 click 1  # the briefing's click starts the mission
  sleep 1
  xdotool keydown w; sleep 0.6; xdotool keyup w
  xdotool mousemove 300 240; sleep 0.2
  xdotool mousedown 1; sleep 0.5; xdotool mouseup 1
  xdotool keydown d; sleep 0.4; xdotool keyup d
  xdotool key r; sleep 0.3
  xdotool key Escape; sleep 1  # back to the mission list
  xdotool key Escape           # and out
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    fail "the recording session did not end"
    kill $pid
  fi
  wait $pid
  status=$?
  [ $status = 0 ] || fail "--record: exit status $status ($(cat "$work/record.err"))"
  [ -s "$work/short.txt" ] || { fail "--record wrote no journal: $(cat "$work/record.err")"; exit 1; }
  grep -q '^check ' "$work/short.txt" || fail "the recorded journal has no check lines"
  grep -qE '^[0-9]+ [0-9]+ [0-9]+ .*\bW\b' "$work/short.txt" || fail "the held W key is not in the journal"
  grep -qE 'LBUTTON' "$work/short.txt" || fail "the mouse button is not in the journal"

  timeout 120 ./vondpack --play "$work/short.txt" >"$work/play.out" 2>&1
  status=$?
  [ $status = 0 ] || fail "--play: exit status $status: $(cat "$work/play.out")"

  timeout 120 ./vondpack --timedemo "$work/short.txt" >"$work/time.out" 2>"$work/time.err"
  status=$?
  [ $status = 0 ] || fail "--timedemo: exit status $status: $(cat "$work/time.err")"
  line=$(cat "$work/time.out")
  echo "$line"
  frames=$(grep -c '' <<<"$line")
  [ "$frames" = 1 ] || fail "--timedemo printed $frames lines"
  grep -qE '^timedemo .*: [0-9]+ frames, [0-9.]+ s, [0-9.]+ fps, median [0-9.]+ ms, p99 [0-9.]+ ms, start-up [0-9]+ ms, mission start [0-9.]+ ms' <<<"$line" ||
    fail "--timedemo line: '$line'"

  # One checksum altered: the run stops there and says so.
  check=$(grep -m1 '^check ' "$work/short.txt")
  frame=$(cut -d' ' -f2 <<<"$check")
  awk -v f="$frame" '$1 == "check" && $2 == f { s = $3; c = substr(s, 16, 1); $3 = substr(s, 1, 15) (c == "0" ? "1" : "0") } { print }' \
    "$work/short.txt" >"$work/bad.txt"
  timeout 120 ./vondpack --timedemo "$work/bad.txt" >"$work/bad.out" 2>&1
  status=$?
  [ $status = 1 ] || fail "an altered checksum: exit status $status"
  grep -q "frame $frame:" "$work/bad.out" || fail "an altered checksum at frame $frame: '$(cat "$work/bad.out")'"
  exit $((failures > 0))
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Command-line mistakes are refused before any window opens.
out=$(cd "$game" && env -u DISPLAY ./vondpack --play 2>&1)
[ $? -ne 0 ] && grep -q "needs a file name" <<<"$out" || fail "--play without a file: '$out'"
out=$(cd "$game" && env -u DISPLAY ./vondpack --play "$work/none.txt" 2>&1)
[ $? = 1 ] && grep -q "cannot open" <<<"$out" || fail "--play of a missing file: '$out'"

xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$game" --under-xvfb "$work" || failures=$((failures + 1))

[ $failures = 0 ] && echo "demo: all checks passed"
exit $((failures > 0))
