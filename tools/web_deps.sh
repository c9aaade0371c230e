#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages with Debian's
# emscripten, into a cache outside the clone, and prints the cache's install prefix on its last
# line (progress goes to stderr). A second run with the same package versions, emscripten and this script finds the
# finished prefix and returns at once.
#
#   tools/web_deps.sh            build what is missing, print the prefix
#   tools/web_deps.sh --prefix   print the prefix only if it is complete (exit 1 otherwise)
#
# Nothing is downloaded but Debian's packages: emscripten's ports are never used. Every library is
# static and single-threaded: a page served by any static host has no cross-origin isolation, so
# browser threads (SharedArrayBuffer) are not to be had there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/deps.sh"

# Raised whenever a change below builds the libraries differently, so that caches built the old
# way are not taken.
NOG_WEB_RECIPE=3

# Debian source package of each library, in build order (zlib and FreeType feed the later ones).
NOG_WEB_SOURCES=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d sqlite3 pixman)

nog_web_tools() {
  # tcl generates SQLite's single-file source; node-acorn is what emcc's JavaScript optimiser loads.
  nog_install emscripten node-acorn dpkg-dev tcl xz-utils
}

# Adds a deb-src twin of the Debian archive the machine already uses (deb822 or one-line form), so
# `apt-get source` fetches from the same mirror and suites. The security archive is left out:
# mirrors of it often carry no sources, and a 404 there would fail the whole fetch.
nog_web_enable_sources() {
  local list=/etc/apt/sources.list.d/noggintrap-src.sources
  [ -f "$list" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Source packages are not enabled; as root this script adds $list" >&2
    exit 1
  fi
  local out
  out=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" = "$list" ] && continue
    # One stanza per blank-line separated block; copy the Debian ones that carry binaries.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /URIs:[^\n]*\/debian\/?([ \n]|$)/ && !/deb-src/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$out"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^#]*/debian/? ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$list.tmp" || true
    if [ -s "$list.tmp" ]; then
      mv "$list.tmp" /etc/apt/sources.list.d/noggintrap-src.list
    fi
    rm -f "$list.tmp"
  fi
  if [ ! -s "$out" ] && [ ! -f /etc/apt/sources.list.d/noggintrap-src.list ]; then
    echo "No Debian archive found in the apt sources to take source packages from" >&2
    rm -f "$out"
    exit 1
  fi
  mv "$out" "$list"
  chmod 644 "$list"
  apt-get update -qq
}

# The version apt would fetch for a source package, read from the name of its .dsc.
nog_web_source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | awk '/\.dsc/ { gsub(/\x27/, "", $2); print $2; exit }' |
    sed -E 's/^[^_]+_(.*)\.dsc$/\1/'
}

nog_web_key() {
  local desc=""
  for s in "${NOG_WEB_SOURCES[@]}"; do
    local v
    v=$(nog_web_source_version "$s")
    if [ -z "$v" ]; then
      apt-get update -qq
      v=$(nog_web_source_version "$s")
    fi
    [ -n "$v" ] || { echo "No source package $s in the apt sources" >&2; exit 1; }
    desc+="$s=$v "
  done
  desc+="emcc=$(dpkg-query -W -f='${Version}' emscripten) recipe=$NOG_WEB_RECIPE"
  echo "$desc" | sha256sum | cut -c1-16
}

cache_root=${NOG_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/noggintrap-web}

if [ "${1:-}" = "--prefix" ]; then
  key_file="$cache_root/current"
  if [ -f "$key_file" ] && [ -f "$cache_root/$(cat "$key_file")/complete" ]; then
    echo "$cache_root/$(cat "$key_file")/prefix"
    exit 0
  fi
  exit 1
fi

nog_web_tools
nog_web_enable_sources
key=$(nog_web_key)
root="$cache_root/$key"
prefix="$root/prefix"
if [ -f "$root/complete" ]; then
  echo "$key" >"$cache_root/current"
  echo "$prefix"
  exit 0
fi

mkdir -p "$root/src" "$root/build" "$prefix/lib/pkgconfig" "$prefix/include"
# Debian's emscripten comes with its C and C++ runtime built (a frozen cache); nothing is added to it.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
# The browser build is size-bound: the libraries are optimised for size and carry no debug info.
export CFLAGS="-Os" CXXFLAGS="-Os"
jobs=${NOG_WEB_JOBS:-$(nproc)}
echo "Building the browser libraries into $root (log per library in $root/build/)" >&2
started=$(date +%s)

# Unpacks a source package once (without Debian's build dependencies) and prints its folder.
fetch() {
  local pkg=$1 dir="$root/src/$1"
  set -e
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    if ! (cd "$dir" && apt-get source -qq "$pkg" >&2); then
      # A mirror that lacks a package's Debian changes still served its upstream tarball, checked
      # against the .dsc's hash: built from that, without Debian's patches.
      local orig
      orig=$(find "$dir" -maxdepth 1 -name "*.orig.tar.*" ! -name "*.asc" | head -n1)
      [ -n "$orig" ] || { echo "apt-get source $pkg failed" >&2; return 1; }
      echo "apt-get source $pkg fetched only $(basename "$orig"); building it without Debian's patches" >&2
      tar -xf "$orig" -C "$dir"
    fi
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

cmake_lib() {
  local name=$1 src=$2
  shift 2
  local b="$root/build/$name"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$b" -j "$jobs"
  cmake --install "$b"
}

step() {
  local name=$1
  shift
  if [ -f "$root/build/$name.done" ]; then
    return 0
  fi
  local t0
  t0=$(date +%s)
  echo "-- $name" >&2
  if ! "$@" >"$root/build/$name.log" 2>&1; then
    echo "Building $name failed; the last lines of $root/build/$name.log:" >&2
    tail -n 30 "$root/build/$name.log" >&2
    exit 1
  fi
  echo "   $name: $(($(date +%s) - t0)) s" >&2
  touch "$root/build/$name.done"
}

# write_pc NAME DESCRIPTION VERSION: a pkg-config file for a library whose build writes none.
write_pc() {
  printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: %s\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include\n' \
    "$prefix" "$1" "$2" "$3" "$1" >"$prefix/lib/pkgconfig/$1.pc"
}

build_zlib() {
  local src b="$root/build/zlib"
  src=$(fetch zlib)
  rm -rf "$b" && cp -a "$src" "$b"
  (cd "$b" && CHOST="" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install-libs install-headers 2>/dev/null ||
    { cp libz.a "$prefix/lib/" && cp zlib.h zconf.h "$prefix/include/" &&
      sed -e "s|@prefix@|$prefix|;s|@exec_prefix@|$prefix|;s|@libdir@|$prefix/lib|;s|@sharedlibdir@|$prefix/lib|;s|@includedir@|$prefix/include|;s|@VERSION@|$(sed -n 's/#define ZLIB_VERSION "\(.*\)"/\1/p' zlib.h)|" zlib.pc.in >"$prefix/lib/pkgconfig/zlib.pc"; })
  [ -f "$prefix/lib/pkgconfig/zlib.pc" ] || cp "$b/zlib.pc" "$prefix/lib/pkgconfig/"
}

# The engine decodes PNG pictures with libpng itself (SDL_image keeps its own decoder).
build_libpng() {
  cmake_lib libpng "$(fetch libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix" -DSKIP_INSTALL_PROGRAMS=ON
}

# On the zlib built above: without one, FreeType compiles in a copy of its own, whose symbols then
# clash with it.
build_freetype() {
  cmake_lib freetype "$(fetch freetype)" -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BZIP2=TRUE \
    -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_BROTLI=TRUE -DFT_REQUIRE_ZLIB=TRUE
}

build_sdl2() {
  cmake_lib sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_sdl2_image() {
  cmake_lib sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_FREETYPE=ON
}

build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
}

build_box2d() {
  cmake_lib box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
  # Debian's desktop build finds it through pkg-config; the browser build does too.
  local v
  v=$(sed -n 's/^project(box2d VERSION \([0-9.]*\).*/\1/p' "$(fetch box2d)/CMakeLists.txt")
  write_pc box2d "2D physics engine" "${v:-2.4.1}"
}

build_sqlite() {
  local src b="$root/build/sqlite"
  src=$(fetch sqlite3)
  rm -rf "$b" && mkdir -p "$b"
  # The single-file source is generated by host tools (lemon, tclsh), then compiled by emcc.
  (cd "$b" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make -j "$jobs" sqlite3.c)
  local defs=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0)
  emcc -Os "${defs[@]}" -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
  local v
  v=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$b/sqlite3.h")
  write_pc sqlite3 "SQL database engine" "$v"
}

build_pixman() {
  local src b="$root/build/pixman"
  src=$(fetch pixman)
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && emconfigure "$src/configure" --prefix="$prefix" --host=wasm32-unknown-emscripten \
    --disable-shared --enable-static --disable-openmp --disable-gtk --disable-libpng \
    --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd \
    --disable-arm-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-loongson-mmi \
    --disable-timers &&
    emmake make -j "$jobs" -C pixman && emmake make -C pixman install && emmake make install-pkgconfigDATA)
}

step zlib build_zlib
step libpng build_libpng
step freetype build_freetype
step sdl2 build_sdl2
step sdl2_image build_sdl2_image
step sdl2_ttf build_sdl2_ttf
step sdl2_mixer build_sdl2_mixer
step box2d build_box2d
step sqlite build_sqlite
step pixman build_pixman

echo "Browser libraries built in $(($(date +%s) - started)) s" >&2
touch "$root/complete"
echo "$key" >"$cache_root/current"
echo "$prefix"
