#!/usr/bin/env bash
# The window on a 1920 x 1080 desktop under Xvfb, with a new config.dat: the size it
# opens at, the picture after a resize (bars for 4:3, filled when wide), Alt+Enter to
# full screen and back, the sizes kept for the next start, and the screenshot key.
# The pictures are kept in build/display/ for a person to look at.
set -uo pipefail
game="$(cd "$1" && pwd)"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

if [ "${2:-}" = "--under-xvfb" ]; then
  work="$3"
  shots="$game/../display"
  mkdir -p "$shots"
  cd "$work"

  start_game() {  # sets pid and wid
    ./vondpack --data "$work" 2>>stderr.txt & pid=$!
    wid=""
    for _ in $(seq 150); do
      wid=$(xdotool search --name '^  VONDpack  $' 2>/dev/null | head -1)
      [ -n "$wid" ] && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$wid" ] && xdotool windowfocus "$wid" 2>/dev/null
    sleep 2
  }
  stop_game() {
    # Title -> list -> exit; on a loaded machine two quick presses can fall into one
    # frame, so a press is repeated while the program still runs.
    for _ in 1 2 3 4; do
      kill -0 $pid 2>/dev/null || break
      xdotool key Escape
      for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    done
    kill -0 $pid 2>/dev/null && { fail "Esc Esc did not end the program ($1)"; kill $pid; }
    wait $pid 2>/dev/null
  }
  size_of() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
  # Mean brightness (0..1) of a rectangle of a picture: WxH+X+Y.
  mean() { convert "$1" -crop "$2" +repage -colorspace Gray -format "%[fx:mean]" info:; }
  dark() { awk -v m="$(mean "$1" "$2")" 'BEGIN { exit !(m < 0.02) }'; }
  lit() { awk -v m="$(mean "$1" "$2")" 'BEGIN { exit !(m > 0.05) }'; }
  shoot() { sleep 1.5; xwd -silent -id "$wid" | convert xwd:- "$shots/$1.png"; }

  # 1. A new config: the largest whole multiple of 640 x 480 with room for a frame.
  start_game
  [ -n "$wid" ] || { echo "FAIL: no window appeared"; exit 1; }
  [ "$(size_of)" = 1280x960 ] || fail "new config opened at $(size_of), not 1280x960"
  shoot classic_1280x960

  # 2. Resized to 1600 x 900: the 4:3 picture fills the height, bars left and right.
  xdotool windowsize "$wid" 1600 900
  shoot classic_1600x900
  [ "$(size_of)" = 1600x900 ] || fail "window is $(size_of) after windowsize 1600 900"
  dark "$shots/classic_1600x900.png" 190x900+0+0 || fail "classic 1600x900: no bar on the left"
  dark "$shots/classic_1600x900.png" 190x900+1410+0 || fail "classic 1600x900: no bar on the right"
  # (The title has black bands of its own over its top and bottom 40 of 480 rows.)
  lit "$shots/classic_1600x900.png" 1200x20+200+80 || fail "classic 1600x900: the top is not picture"
  lit "$shots/classic_1600x900.png" 1200x20+200+800 || fail "classic 1600x900: the bottom is not picture"

  # 3. Alt+Enter: the whole desktop, and back to the window's size.
  xdotool key alt+Return
  shoot classic_full_screen
  [ "$(size_of)" = 1920x1080 ] || fail "Alt+Enter gave $(size_of), not 1920x1080"
  dark "$shots/classic_full_screen.png" 230x1080+0+0 || fail "full screen: no bar on the left"
  lit "$shots/classic_full_screen.png" 1440x20+240+95 || fail "full screen: the top is not picture"
  xdotool key alt+Return
  sleep 1
  [ "$(size_of)" = 1600x900 ] || fail "the second Alt+Enter gave $(size_of), not 1600x900"

  # 4. The screenshot key: a PNG at the window's real size beside the game (this HOME
  # has no pictures folder).
  xdotool key F10
  shot=""
  for _ in $(seq 100); do
    shot=$(ls vondpack-*.png 2>/dev/null | head -1)
    [ -n "$shot" ] && break
    sleep 0.1
  done
  sleep 0.5  # written whole
  if [ -z "$shot" ]; then
    fail "F10 saved no picture"
  else
    [ "$(identify -format %wx%h "$shot")" = 1600x900 ] || fail "screenshot is $(identify -format %wx%h "$shot")"
    lit "$shot" 1200x900+200+0 || fail "the screenshot shows no picture"
  fi
  stop_game "resized, full screen and back"
  read -r -a b <<<"$(od -An -tu1 -v config.dat | tr -s ' \n' ' ')"
  [ "$((b[29] + 256 * b[30]))x$((b[31] + 256 * b[32]))" = 1600x900 ] || fail "window size not kept: ${b[*]:29:4}"
  [ "${b[19]}" = 0 ] || fail "full-screen byte is ${b[19]} after going back to the window"

  # 5. Wide: the same 1600 x 900 window (kept from the last run) is filled edge to edge.
  ./vondconfig --file config.dat set wide on >/dev/null || fail "vondconfig set wide on"
  start_game
  [ "$(size_of)" = 1600x900 ] || fail "the kept size was not used: $(size_of)"
  shoot wide_1600x900
  lit "$shots/wide_1600x900.png" 100x700+0+100 || fail "wide 1600x900: the left edge is not picture"
  lit "$shots/wide_1600x900.png" 100x700+1500+100 || fail "wide 1600x900: the right edge is not picture"
  # Full screen is kept for the next start.
  xdotool key alt+Return
  shoot wide_full_screen
  lit "$shots/wide_full_screen.png" 100x800+0+120 || fail "wide full screen: the left edge is not picture"
  stop_game "wide"
  read -r -a b <<<"$(od -An -tu1 -v config.dat | tr -s ' \n' ' ')"
  [ "${b[19]}" = 1 ] || fail "full-screen byte is ${b[19]} after Alt+Enter"
  start_game
  [ "$(size_of)" = 1920x1080 ] || fail "the full-screen choice was not kept: $(size_of)"
  stop_game "kept full screen"

  # 6. Sharp, in a window again: 4:3 with bars like classic.
  ./vondconfig --file config.dat set wide off >/dev/null
  ./vondconfig --file config.dat set fullscreen off >/dev/null
  ./vondconfig --file config.dat set display_mode sharp >/dev/null || fail "vondconfig set display_mode sharp"
  start_game
  xdotool windowsize "$wid" 1600 900
  shoot sharp_1600x900
  dark "$shots/sharp_1600x900.png" 190x900+0+0 || fail "sharp 1600x900: no bar on the left"
  lit "$shots/sharp_1600x900.png" 1200x20+200+800 || fail "sharp 1600x900: the bottom is not picture"
  stop_game "sharp"
  exit $((failures > 0))
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$game/vondpack" "$game/ovda.so" "$game/vond" "$game/addon" "$work/"
cp "$game/vondconfig" "$work/"
(cd "$work" && ./vondconfig --file config.dat --default) || fail "vondconfig --default"
mkdir "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$game" --under-xvfb "$work" || failures=$((failures + 1))
[ $failures = 0 ] && echo "display: all checks passed"
exit $((failures > 0))
