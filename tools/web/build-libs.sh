#!/usr/bin/env bash
# Builds the libraries the web build links, from Debian's own source
# packages, with emscripten, into PREFIX. Runs inside the web toolchain's
# Debian root (scripts/web makes it); every library is built with the same
# exception and longjmp model as the game (native WebAssembly exceptions),
# because a library built otherwise turns the first thrown or longjmp'd error
# into an abort of the whole page.
#   build-libs.sh SRC_DIR PREFIX JOBS
set -euo pipefail
src="$1" prefix="$2" jobs="${3:-2}"
flags="-O2 -fwasm-exceptions -sSUPPORT_LONGJMP=wasm"
export CFLAGS="$flags" CXXFLAGS="$flags" LDFLAGS="$flags"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
mkdir -p "$prefix" "$src/build"
cd "$src"
rm -rf work && mkdir work
for t in *.orig.tar.*; do
  case "$t" in *ft2demos*|*ft2docs*|*orig-www*|*.asc) continue ;; esac
  tar -C work -xf "$t"
done
cd work

cm() {  # cm DIR [cmake args...]: configure, build and install one CMake project
  local dir="$1"; shift
  emcmake cmake -S "$dir" -B "$dir/_b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir.log" 2>&1 \
    || { tail -40 "$dir.log"; exit 1; }
  cmake --build "$dir/_b" -j "$jobs" >>"$dir.log" 2>&1 || { tail -40 "$dir.log"; exit 1; }
  cmake --install "$dir/_b" >>"$dir.log" 2>&1 || { tail -40 "$dir.log"; exit 1; }
  echo "web libs: $dir"
}

# zlib through its own configure script (its CMake file builds a shared
# library emscripten cannot make).
( cd zlib-* && emconfigure ./configure --static --prefix="$prefix" >../zlib.log 2>&1 \
  && emmake make -j "$jobs" libz.a >>../zlib.log 2>&1 && emmake make install >>../zlib.log 2>&1 ) \
  || { tail -40 zlib.log; exit 1; }
echo "web libs: zlib"

cm libpng-* -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_TOOLS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"

cm freetype-* -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"

cm SDL2-2.* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

cm SDL2_ttf-* -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

cm SDL2_image-* -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG=OFF

cm SDL2_mixer-* -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_VORBIS=STB

# SQLite: its single-file source is generated from the source tree by its
# own makefile (a host compiler and tclsh), then compiled for the web.
( cd sqlite3-* && mkdir -p _host && cd _host && env -u CFLAGS -u CXXFLAGS -u LDFLAGS ../configure >../../sqlite.log 2>&1 \
  && env -u CFLAGS -u CXXFLAGS -u LDFLAGS make -j "$jobs" sqlite3.c >>../../sqlite.log 2>&1 ) || { tail -40 sqlite.log; exit 1; }
s=$(echo sqlite3-*/_host)
emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1 \
  -c "$s/sqlite3.c" -o "$s/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$s/sqlite3.o"
cp "$s/sqlite3.h" "$s/sqlite3ext.h" "$prefix/include/"
v=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$s/sqlite3.h")
cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine
Version: $v
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
echo "web libs: sqlite $v"
