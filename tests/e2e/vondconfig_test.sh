#!/usr/bin/env bash
# vondconfig in a folder of its own: defaults, showing in words, changing one setting,
# and bad input that must leave config.dat as it was.
set -uo pipefail
game="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# Working on ./config.dat here, not on the game's own file.
mkdir "$work/.bin"
tool="$work/.bin/vondconfig"
printf '#!/bin/sh\nexec "%s" --file config.dat "$@"\n' "$game/vondconfig" >"$tool"
chmod +x "$tool"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Without --file it works on the game's file: in the build folder, a portable copy,
# that folder's own config.dat.
[ "$("$game/vondconfig" --path)" = "$game/config.dat" ] || fail "--path: $("$game/vondconfig" --path 2>&1)"

# No file yet: a clear message and a non-zero exit.
if out=$("$tool" 2>&1); then fail "showing a missing file succeeded"; fi
grep -q "config.dat" <<<"$out" || fail "no word about config.dat: $out"

"$tool" --default || fail "--default failed"
[ "$(stat -c %s config.dat)" = 47 ] || fail "config.dat is not 47 bytes"
shown=$("$tool") || fail "show failed"
for line in "forward +W" "backward +S" "strafe_left +A" "strafe_right +D" "fire +MouseLeft" \
            "zoom +MouseRight" "reload +R" "sensitivity +40" "fullscreen +off" "sound +on"; do
  grep -Eq "^$line( |\$)" <<<"$shown" || fail "default lacks '$line'"
done

# One setting at a time, by name and in any letter case.
"$tool" set forward Up >/dev/null || fail "set forward Up"
"$tool" set SENSITIVITY 55 >/dev/null || fail "set sensitivity 55"
"$tool" set fullscreen on >/dev/null || fail "set fullscreen on"
"$tool" set key_fire none >/dev/null || fail "set key_fire none"
bytes=$(od -An -tu1 -v config.dat | tr -s ' \n' ' ')
read -r -a b <<<"$bytes"
[ "${b[4]}" = 0 ] || fail "forward byte is ${b[4]}, not 0 (Up)"
[ "${b[18]}" = 55 ] || fail "sensitivity byte is ${b[18]}"
[ "${b[19]}" = 1 ] || fail "full-screen byte is ${b[19]}"
[ "${b[17]}" = 255 ] || fail "fire byte is ${b[17]}"
[ "${b[5]}" = 50 ] || fail "backward changed to ${b[5]}"
"$tool" | grep -Eq "^fire +none" || fail "an unbound key is not shown as none"

# The display and controller settings, in words and in bytes 26..40.
shown=$("$tool")
for line in "window_scale +auto" "display_mode +auto" "wide +off" "window_size +none" \
            "pad_fire +RightTrigger \(default\)" "pad_jump +A \(default\)"; do
  grep -Eq "^$line" <<<"$shown" || fail "default lacks '$line'"
done
"$tool" set display_mode sharp >/dev/null || fail "set display_mode sharp"
"$tool" set wide on >/dev/null || fail "set wide on"
"$tool" set pad_jump LB >/dev/null || fail "set pad_jump LB"
"$tool" set pad_reload none >/dev/null || fail "set pad_reload none"
"$tool" set window_scale 3 >/dev/null || fail "set window_scale 3"
read -r -a b <<<"$(od -An -tu1 -v config.dat | tr -s ' \n' ' ')"
[ "${b[26]}" = 3 ] || fail "window_scale byte is ${b[26]}"
[ "${b[27]}" = 2 ] || fail "display_mode byte is ${b[27]}"
[ "${b[28]}" = 1 ] || fail "wide byte is ${b[28]}"
[ "${b[35]}" = 10 ] || fail "pad_jump byte is ${b[35]}, not 10 (LeftShoulder)"
[ "${b[36]}" = 255 ] || fail "pad_reload byte is ${b[36]}"
"$tool" | grep -Eq "^pad_reload +none" || fail "an unbound controller action is not shown as none"
if "$tool" set display_mode blurry 2>/dev/null; then fail "display_mode blurry was taken"; fi
if "$tool" set pad_fire Z 2>/dev/null; then fail "pad_fire Z was taken"; fi
"$tool" set display_mode auto >/dev/null
"$tool" set wide off >/dev/null

# Bad input: message on stderr, non-zero exit, file untouched, no stray temporary file.
before=$(md5sum config.dat)
for args in "set nosuch 1" "set forward NoSuchKey" "set sensitivity 256" "set sensitivity -1" \
            "set fullscreen maybe" "set crosshair 3" "set forward" "frobnicate"; do
  # shellcheck disable=SC2086
  if err=$("$tool" $args 2>&1 >/dev/null); then fail "'$args' succeeded"; fi
  [ -n "$err" ] || fail "'$args' said nothing"
done
[ "$(md5sum config.dat)" = "$before" ] || fail "bad input changed config.dat"
[ "$(ls | wc -l)" = 1 ] || fail "stray files: $(ls)"

# An unreadable file and a folder that cannot be written.
if [ "$(id -u)" != 0 ]; then
  chmod 000 config.dat
  if "$tool" >/dev/null 2>&1; then fail "an unreadable file was shown"; fi
  chmod 644 config.dat
fi
mkdir sub && cp config.dat sub/ && chmod 555 sub
if [ "$(id -u)" != 0 ]; then
  if (cd sub && "$tool" set jump Q >/dev/null 2>&1); then fail "write into a read-only folder succeeded"; fi
  cmp -s config.dat sub/config.dat || fail "failed write changed the file"
fi
chmod 755 sub

# A short file shows with its missing bytes as 0.
head -c 10 config.dat >short && mv short config.dat
"$tool" | grep -q "holds 10 bytes" || fail "short file not reported"
"$tool" | grep -Eq "^sensitivity +0" || fail "missing bytes not shown as 0"

[ $failures = 0 ] && echo "vondconfig: all checks passed"
exit $((failures > 0))
