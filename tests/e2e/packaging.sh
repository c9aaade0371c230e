#!/usr/bin/env bash
# The .deb of this build: CPack makes it, it is unpacked into a temporary root, its desktop entry
# and metainfo pass the freedesktop validators, its icons have their sizes, its dependencies name
# the Debian packages of every library the binary needs, and the unpacked binary, started from
# another folder, reaches the main menu and draws it exactly as the build's binary does.
set -u
source "$(dirname "$0")/lib.bash" "$@"
build=${NOG_BUILD_DIR:-$(dirname "$bin")}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/pkg" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  fail "cpack could not make the package"
  finish packaging
fi
deb=$(ls "$out"/pkg/*.deb)
root=$out/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"

# One desktop entry; its name is the id that the icon, the metainfo and the launchable share.
entries=("$root"/usr/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] || fail "expected one desktop entry, found ${entries[*]}"
id=$(basename "${entries[0]}" .desktop)
desktop-file-validate "${entries[0]}" || fail "desktop-file-validate"
grep -qx "Icon=$id" "${entries[0]}" || fail "the desktop entry's icon is not $id"
grep -qx "Terminal=false" "${entries[0]}" || fail "the desktop entry opens a terminal"
grep -qE "^Categories=(.*;)?Game;" "${entries[0]}" || fail "the desktop entry is not in the Game category"
meta=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$meta" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "metainfo does not launch $id.desktop"

icons=$root/usr/share/icons/hicolor
for n in 16 24 32 48 64 128 256 512; do
  f=$icons/${n}x$n/apps/$id.png
  size=$(python3 "$here/pngs.py" size "$f")
  [ "$size" = "${n}x$n" ] || fail "icon $f is ${size:-missing}, not ${n}x$n"
done
[ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"

# Every library the binary needs comes from a package that Depends names; the game's own
# libraries are among them.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
owner() { # the package that holds a library file, under any of its names (merged /usr or not)
  local f real hit
  real=$(readlink -f "$1")
  for f in "$1" "$real" "${1#/usr}" "${real#/usr}" "/usr$1" "/usr$real"; do
    hit=$(dpkg -S "$f" 2>/dev/null | head -1) && [ -n "$hit" ] && { echo "${hit%%:*}"; return; }
  done
}
installed=$root/usr/bin/noggintrap
for lib in $(readelf -d "$installed" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
  pkg=$(owner "$(ldd "$installed" | awk -v l="$lib" '$1 == l { print $3 }')")
  grep -qxF -- "${pkg:-?}" <<<"$names" || fail "$lib (package '${pkg:-?}') is not in Depends: $depends"
done
for pkg in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libsqlite3-0 libcurl4; do
  grep -qxF "$pkg" <<<"$names" || fail "Depends lacks $pkg: $depends"
done
apt-get -s install "$deb" >"$out/apt.log" 2>&1 || { cat "$out/apt.log"; fail "the package's dependencies cannot be met"; }

# Started through PATH from an unrelated folder, with no hint where its assets are.
mkdir -p "$out/elsewhere" "$out/build-run"
(cd "$out/elsewhere" && env -u NOG_ASSETS PATH="$root/usr/bin:$PATH" noggintrap --headless --wall-clock 1700000000 \
  --data-dir data --script "$here/packaging_menu.txt" --promo-server http://127.0.0.1:9 2>installed.err) ||
  { cat "$out/elsewhere/installed.err"; fail "the installed game did not reach the menu"; }
run "$out/build-run" data packaging_menu.txt
cmp -s "$out/elsewhere/menu.png" "$out/build-run/menu.png" ||
  fail "the installed game draws the menu otherwise than the build (assets or font not found?)"
finish packaging
