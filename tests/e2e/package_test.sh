#!/usr/bin/env bash
# The Debian package: built by CPack from this build, with the right fields, and free of
# lintian errors (its warnings are printed for the record).
set -uo pipefail
game="$(cd "$1" && pwd)"
build="$(dirname "$game")"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/vondpack_*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  fail "no package was made"
  exit 1
fi
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section: $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 fonts-dejavu-core; do
  grep -q "$p" <<<"$depends" || fail "Depends lacks $p: $depends"
done
files=$(dpkg-deb -c "$deb")
for f in ./usr/games/vondpack ./usr/games/vondconfig ./usr/games/vondmap ./usr/lib/vondpack/ovda.so ./usr/share/vondpack/config.dat \
         ./usr/share/applications/vondpack.desktop ./usr/share/icons/hicolor/48x48/apps/vondpack.png; do
  grep -q " $f\$" <<<"$files" || fail "$f is not in the package"
done
# Unpacked, the programs in /usr/games find the data and the library.
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
[ "$(HOME="$work/home" XDG_CONFIG_HOME= "$usr/games/vondconfig" --path)" = "$work/home/.config/vondpack/config.dat" ] ||
  fail "the packaged vondconfig finds no data: $(HOME="$work/home" "$usr/games/vondconfig" --path 2>&1)"
cmp -s "$work/home/.config/vondpack/config.dat" "$usr/share/vondpack/config.dat" || fail "no default config.dat made"
out=$(HOME="$work/home" env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$usr/games/vondpack" 2>&1)
grep -q "dll load failed" <<<"$out" && fail "the packaged vondpack finds no ovda.so: $out"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian found errors"
cat "$work/lintian.log"
[ $failures = 0 ] && echo "package: all checks passed"
exit $((failures > 0))
