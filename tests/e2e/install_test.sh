#!/usr/bin/env bash
# The installed game as a player meets it: cmake --install into a temporary root, the
# desktop files checked by their validators, then the installed vondpack started from an
# unrelated folder with HOME and the XDG folders in a temporary home. It must show its
# window, reach the mission list, list and open an add-on from the player's own folder,
# end with status 0 on Esc Esc, and leave the player's config.dat made from the default.
# Without any data folder it must say where it looked and end with status 1.
set -uo pipefail
game="$(cd "$1" && pwd)"
build="$(dirname "$game")"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [ "${2:-}" = "--under-xvfb" ]; then
  # Runs inside xvfb-run with the temporary home already set up; $3 is the bin folder.
  bin="$3"
  cd "$HOME/elsewhere"
  export SDL_AUDIODRIVER=dummy
  "$bin/vondpack" & pid=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(xdotool search --name '^  VONDpack  $' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    fail "the installed vondpack opened no window"
    kill $pid 2>/dev/null
    exit 1
  fi
  xdotool windowfocus "$wid" 2>/dev/null
  sleep 1
  error_box() { xdotool search --name '^error$' >/dev/null 2>&1; }
  xdotool key Escape  # the title gives way to the mission list
  sleep 2
  kill -0 $pid 2>/dev/null || fail "Esc on the title ended the program"
  # The add-on list (the button under the list), then its first row: the player's add-on
  # sorts first. Its briefing picture, a plain magenta one from the player's folder,
  # shows that it was found there.
  xdotool mousemove 300 450 click 1
  sleep 1
  xdotool mousemove 300 182 click 1
  sleep 2
  import -window root "$HOME/briefing.png"
  pixel=$(convert "$HOME/briefing.png" -crop 1x1+120+255 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')
  r=$((16#${pixel:1:2})) g=$((16#${pixel:3:2})) b=$((16#${pixel:5:2}))
  [ $r -gt 180 ] && [ $g -lt 80 ] && [ $b -gt 180 ] ||
    fail "the player's add-on briefing picture is not on the screen (pixel $pixel)"
  # Its level, also from the player's folder, starts without an error.
  xdotool mousemove 320 300 click 1
  sleep 3
  error_box && fail "starting the player's add-on gave an error"
  kill -0 $pid 2>/dev/null || fail "the player's add-on ended the program"
  xdotool key Escape
  sleep 1
  xdotool key Escape
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    fail "Esc Esc did not end the program"
    kill $pid
  fi
  wait $pid
  status=$?
  [ $status = 0 ] || fail "exit status $status after Esc Esc"

  # A driver that offers only OpenGL 2.1: the game's own text, then the versions and
  # what to try.
  MESA_GL_VERSION_OVERRIDE=2.1 timeout 30 "$bin/vondpack" 2>"$HOME/gl.txt" & pid=$!
  for _ in $(seq 100); do
    box=$(xdotool search --name '^ERROR$' 2>/dev/null | head -1)
    if [ -n "$box" ]; then xdotool windowfocus "$box" 2>/dev/null; sleep 0.3; xdotool key Return; break; fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  wait $pid
  status=$?
  [ $status = 1 ] || fail "OpenGL 2.1: exit status $status"
  head -1 "$HOME/gl.txt" | grep -q "^ERROR: Direct3Dの初期化に失敗しました$" &&
    sed -n 2p "$HOME/gl.txt" | grep -q "needs OpenGL 3.3.*offers OpenGL 2.1.*LIBGL_ALWAYS_SOFTWARE=1" ||
    fail "OpenGL 2.1: $(cat "$HOME/gl.txt")"
  exit $((failures > 0))
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
usr="$root/usr"

# --- the layout -------------------------------------------------------------------------
for f in bin/vondpack bin/vondconfig bin/vondmap lib/vondpack/ovda.so \
         share/vondpack/config.dat share/vondpack/vond/char.dds \
         share/vondpack/vond/map9/temp.bd1 share/vondpack/addon/duel_night.mif \
         share/applications/vondpack.desktop share/metainfo/org.vondpack.VONDpack.metainfo.xml \
         share/man/man6/vondpack.6.gz share/man/man6/vondconfig.6.gz share/man/man6/vondmap.6.gz; do
  [ -f "$usr/$f" ] || fail "$f is not installed"
done
for size in 48 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/vondpack.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
cmp -s "$usr/share/vondpack/config.dat" "$game/config.dat" || fail "the shipped config.dat is not the default"

desktop-file-validate "$usr/share/applications/vondpack.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/org.vondpack.VONDpack.metainfo.xml" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "appstreamcli validate"; }
for page in vondpack vondconfig vondmap; do
  out=$(MANWIDTH=80 man -l "$usr/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "man page $page: $out"
  "$usr/bin/$page" --help | grep -q "^usage: $page" || fail "$page --help"
  [ "$("$usr/bin/$page" --version)" = "$page $(sed -n 's/^vondpack (\(.*\)).*/\1/p' "$(dirname "$0")/../../dist/changelog")" ] ||
    fail "$page --version: $("$usr/bin/$page" --version)"
done

# --- a player's home --------------------------------------------------------------------
home="$work/home"
mkdir -p "$home/elsewhere"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
       XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"
unset VONDPACK_DATA

# The player's own add-on, with its level and picture in its own folder.
mine="$XDG_DATA_HOME/vondpack/addon"
mkdir -p "$mine/raid"
cp "$usr/share/vondpack/vond/map9/"* "$mine/raid/"
convert -size 64x64 xc:magenta BMP3:"$mine/raid/picture.bmp"
printf '%s\r\n' "ALPHA RAID" "ALPHA RAID from the player's folder" 'addon\raid\temp.bd1' \
  'addon\raid\ext2.pd1' 0 0 '!' 'addon\raid\picture.bmp' '!' "Clear the arena." >"$mine/raid.mif"

[ "$(cd "$home/elsewhere" && "$usr/bin/vondconfig" --path)" = "$XDG_CONFIG_HOME/vondpack/config.dat" ] ||
  fail "vondconfig --path: $(cd "$home/elsewhere" && "$usr/bin/vondconfig" --path 2>&1)"
rm -rf "$XDG_CONFIG_HOME"  # the game itself must make it

if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$game" --under-xvfb "$usr/bin" || failures=$((failures + 1))
else
  fail "no xvfb-run"
fi
cmp -s "$XDG_CONFIG_HOME/vondpack/config.dat" "$usr/share/vondpack/config.dat" ||
  fail "~/.config/vondpack/config.dat is missing or not the default"

# --- no data anywhere -------------------------------------------------------------------
mkdir "$work/lonely"
cp "$usr/bin/vondpack" "$work/lonely/"
out=$(cd "$home/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$work/lonely/vondpack" 2>&1)
status=$?
[ $status = 1 ] || fail "without data: exit status $status"
grep -q "searched: $work/lonely, $work/share/vondpack" <<<"$out" || fail "without data: places not named: $out"
grep -q "VONDPACK_DATA" <<<"$out" || fail "without data: no word on how to name the folder: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY VONDPACK_DATA="$work/nowhere" timeout 20 "$usr/bin/vondpack" 2>&1)
[ $? = 1 ] && grep -q "searched: $work/nowhere\.$" <<<"$out" || fail "a wrong VONDPACK_DATA: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$usr/bin/vondpack" --data "$work/nowhere" 2>&1)
[ $? = 1 ] && grep -q "searched: $work/nowhere\.$" <<<"$out" || fail "a wrong --data: $out"
out=$("$usr/bin/vondpack" --frobnicate 2>&1)
[ $? = 2 ] && grep -q "unknown option --frobnicate" <<<"$out" || fail "a bad option: $out"

# --- no sound library ---------------------------------------------------------------------
rm "$usr/lib/vondpack/ovda.so"
out=$(cd "$home/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$usr/bin/vondpack" 2>&1)
status=$?
[ $status = 1 ] || fail "without ovda.so: exit status $status"
grep -q "^error: dll load failed$" <<<"$out" && grep -q "ovda.so is neither in $usr/bin nor in" <<<"$out" ||
  fail "without ovda.so: $out"

[ $failures = 0 ] && echo "install: all checks passed"
exit $((failures > 0))
