# Shared by the scripts of this folder: paths, package installation, Wine set-up.
# shellcheck shell=bash
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}  # JOBS=N keeps a build to N compilers

log() { printf '\n== %s\n' "$*"; }

# Installs the Debian packages that are missing; a no-op when all are there.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "missing packages: ${missing[*]} (run as root, or install them)" >&2
    return 1
  fi
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

BUILD_PACKAGES=(cmake make g++ googletest libbenchmark-dev g++-mingw-w64-x86-64-posix
  wine wine64 locales clang libclang-rt-14-dev xvfb xauth fonts-ipafont-gothic imagemagick zip libgmp-dev
  librsvg2-bin libxml2-utils)

# configure_tree DIR [cmake args...]: configures once; afterwards only when the
# arguments or the compiler changed. Edits of the CMakeLists.txt files, where
# every source file is listed, are picked up by the build itself.
configure_tree() {
  local dir=$1; shift
  local stamp="$dir/q729-configure-args" wanted
  wanted="${CXX:-} ${CC:-} $*"
  if [ -f "$dir/CMakeCache.txt" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    return 0
  fi
  cmake -S "$ROOT" -B "$dir" "$@" >/dev/null || return 1
  printf '%s' "$wanted" > "$stamp"
}

build_tree() { cmake --build "$1" --parallel "$JOBS" "${@:2}"; }

# The trees of the test command treat warnings as errors (Q729_WERROR).
configure_native() { configure_tree "$BUILD/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQ729_WERROR=ON; }
configure_asan() {
  configure_tree "$BUILD/asan" -DCMAKE_BUILD_TYPE=Debug -DQ729_SANITIZE=ON -DQ729_BENCH=OFF -DQ729_WERROR=ON
}
configure_win64() {
  configure_tree "$BUILD/win64" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DQ729_BENCH=OFF -DQ729_WERROR=ON
}
configure_fuzz() {
  CXX=clang++ CC=clang configure_tree "$BUILD/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQ729_FUZZ=ON -DQ729_TESTS=OFF -DQ729_BENCH=OFF -DQ729_WERROR=ON
}

# Wine with a private prefix under build/ (or the prefix given), a Japanese ANSI code page (932) and no
# questions about Mono or Gecko. LANG alone leaves the code page at 1252.
# The Japanese locale is compiled into a private LOCPATH: without it Wine falls
# back to ASCII for Unix file names and cannot open a path with Japanese in it.
wine_env() {
  export WINEPREFIX="${1:-$BUILD/wineprefix}"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LOCPATH="$BUILD/locale"
  if [ ! -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$LOCPATH"
    localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >/dev/null 2>&1
    [ -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ] ||
      echo "warning: no ja_JP.UTF-8 locale; Japanese file names will fail under Wine" >&2
  fi
  export LC_ALL=ja_JP.UTF-8 2>/dev/null  # bash itself cannot see LOCPATH; Wine can
  export WINEARCH=win64
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "creating the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
}

# A private X server for windows under Wine: start_xvfb picks a free display
# number itself and exports DISPLAY; stop_xvfb stops that server only.
start_xvfb() {
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$numberFile" ] && break
    sleep 0.1
  done
  if [ ! -s "$numberFile" ]; then
    rm -f "$numberFile"
    stop_xvfb
    return 1
  fi
  export DISPLAY=":$(head -n1 "$numberFile")"
  rm -f "$numberFile"
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

# bench_earlier WORK: with BEFORE=FOLDER, puts FOLDER's q729 and WORK's preset
# file in WORK/earlier and sets `earlier` (hyperfine arguments that time its
# selection run beside this tree's) and `prepare` (restores the exchange file
# in WORK, and in WORK/earlier too); without BEFORE, `earlier` is empty.
bench_earlier() {
  local work=$1
  earlier=() prepare="cp $work/input.txt $work/JWC_TEMP.TXT"
  [ -n "${BEFORE:-}" ] || return 0
  mkdir -p "$work/earlier"
  cp "$BEFORE/q729" "$work/q729.dat" "$work/earlier"/
  earlier=(--command-name "earlier" "$work/earlier/q729 select")
  prepare="sh -c '$prepare && cp $work/input.txt $work/earlier/JWC_TEMP.TXT'"
}
