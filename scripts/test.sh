#!/usr/bin/env bash
# Runs every test: the native suite, a program built on the installed exchange
# library, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Windows suite under Wine, and each fuzz target for a bounded time.
# Installs what is missing, builds what is stale, exits non-zero when anything
# fails and ends with one summary line. FUZZ_SECONDS=0 builds the fuzz targets
# without running them.
set -uo pipefail
. "$(dirname "$0")/lib.sh"

FUZZ_SECONDS=${FUZZ_SECONDS:-30}
passed=0 failed=0 broken=()

ensure_packages "${BUILD_PACKAGES[@]}" || exit 1
mkdir -p "$BUILD/logs"

# run_suite NAME COMMAND...: runs one GoogleTest executable and adds up its counts.
run_suite() {
  local name=$1; shift
  local out="$BUILD/logs/$name.log"
  log "tests: $name"
  "$@" --gtest_brief=1 2>&1 | tee "$out"
  local status=${PIPESTATUS[0]}
  local p f
  p=$(grep -oE '^\[  PASSED  \] [0-9]+' "$out" | grep -oE '[0-9]+$' | tail -n1)
  f=$(grep -oE '^\[  FAILED  \] [0-9]+ tests?,' "$out" | grep -oE '[0-9]+' | tail -n1)
  passed=$((passed + ${p:-0})); failed=$((failed + ${f:-0}))
  if [ "$status" != 0 ] || [ -z "$p" ]; then broken+=("$name"); fi
}

# run_check NAME COMMAND...: one check that counts as one test; shows its log's end when it fails.
run_check() {
  local name=$1; shift
  local out="$BUILD/logs/$name.log"
  if "$@" > "$out" 2>&1; then
    tail -n 1 "$out"
    passed=$((passed + 1))
  else
    tail -n 20 "$out"
    broken+=("$name")
  fi
}

# build_step NAME COMMAND...: builds quietly; shows the log's end when it fails.
build_step() {
  local name=$1; shift
  local out="$BUILD/logs/build-$name.log"
  log "build: $name"
  if ! "$@" > "$out" 2>&1; then
    tail -n 60 "$out"
    broken+=("build-$name")
    return 1
  fi
}

if build_step native bash -c ". '$ROOT/scripts/lib.sh'; configure_native && build_tree '$BUILD/native'"; then
  run_suite native "$BUILD/native/tests/q729_tests"
  log "install: a program built on the installed exchange library"
  run_check install bash "$ROOT/scripts/install_check.sh"
fi

if build_step asan bash -c ". '$ROOT/scripts/lib.sh'; configure_asan && build_tree '$BUILD/asan'"; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite asan "$BUILD/asan/tests/q729_tests"
fi

if build_step win64 bash -c ". '$ROOT/scripts/lib.sh'; configure_win64 && build_tree '$BUILD/win64'"; then
  rm -f "$BUILD/logs/wine.counts"
  (
    wine_env
    # On a private X server, so that the dialog's tests use real windows and input.
    start_xvfb || echo "no X server: the dialog tests on real windows are skipped"
    run_suite wine wine "$BUILD/win64/tests/q729_tests.exe"
    wineserver -k 2>/dev/null || true
    stop_xvfb
    echo "$passed $failed ${broken[*]}" > "$BUILD/logs/wine.counts"
  )
  if [ -f "$BUILD/logs/wine.counts" ]; then
    read -r passed failed rest < "$BUILD/logs/wine.counts"
  else
    broken+=("wine")
  fi
  [ -n "${rest:-}" ] && read -r -a broken <<< "$rest"

  log "dialog screenshot"
  run_check dialog-screenshot bash "$ROOT/scripts/dialog_screenshot.sh"
fi

# fuzz_seeds NAME: the seed folders of one target. The reader's also get a large
# file made of its small seeds, so that its inputs reach their full size at once.
fuzz_seeds() {
  local name=$1 dir="$ROOT/fuzz/corpus/${1%_fuzz}" large="$BUILD/fuzz/seeds/${1%_fuzz}"
  [ -d "$dir" ] && echo "$dir"
  if [ "$name" = reader_fuzz ]; then
    mkdir -p "$large"
    if [ ! -s "$large/large.txt" ]; then
      local part=("$dir/entities-cp932.txt" "$dir/edges.txt" "$dir/points.txt" "$dir/font-long.txt")
      for _ in $(seq 1 110); do cat "${part[@]}"; done > "$large/large.txt"
    fi
    echo "$large"
  fi
}

# fuzz_options NAME: what one target needs beyond the common options. libFuzzer
# raises its length limit only slowly, and the reader's inputs then stayed
# below some 9 KB for 40 minutes: its limit is lifted from the start.
fuzz_options() {
  case $1 in
    reader_fuzz) echo -len_control=0 ;;
  esac
}

if build_step fuzz bash -c ". '$ROOT/scripts/lib.sh'; configure_fuzz && build_tree '$BUILD/fuzz'"; then
  for target in "$BUILD"/fuzz/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    # libFuzzer reads a time limit of 0 as "no limit": 0 here means built, not run.
    [ "$FUZZ_SECONDS" -gt 0 ] 2>/dev/null || { log "fuzz: $(basename "$target") built, not run"; continue; }
    name=$(basename "$target")
    corpus="$BUILD/fuzz/corpus/$name"
    mkdir -p "$corpus"
    log "fuzz: $name for ${FUZZ_SECONDS}s"
    mapfile -t seeds < <(fuzz_seeds "$name")
    # shellcheck disable=SC2046
    if "$target" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 $(fuzz_options "$name") \
        -artifact_prefix="$BUILD/fuzz/" "$corpus" "${seeds[@]}" \
        > "$BUILD/logs/$name.log" 2>&1; then
      # The executions, and the largest input the runs so far have kept.
      echo "$(tail -n 1 "$BUILD/logs/$name.log"); largest input kept: $(find "$corpus" -type f -printf '%s\n' |
        sort -n | tail -n 1) bytes"
    else
      tail -n 40 "$BUILD/logs/$name.log"
      broken+=("$name")
    fi
  done
fi

echo
if [ ${#broken[@]} -gt 0 ]; then
  echo "failed steps: ${broken[*]}"
  [ "$failed" = 0 ] && failed=${#broken[@]}
fi
echo "total: $passed passed, $failed failed"
[ ${#broken[@]} -eq 0 ]
