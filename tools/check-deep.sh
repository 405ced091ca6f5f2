#!/usr/bin/env bash
# The deeper checks that CI runs after `make test` (`make check-deep`), each
# in a build directory of its own:
#   build-asan     the whole suite under AddressSanitizer and
#                  UndefinedBehaviorSanitizer (clang), any finding fatal;
#   build-assert   the whole suite with the library's own checks
#                  (_GLIBCXX_ASSERTIONS: bounds of [], front() of an empty
#                  container, ...), and with the plain C++ twin of the
#                  SSE2 byte steps (KX_PLAIN_SIMD, src/cli/byte_scan.h),
#                  which every processor without SSE2 runs;
#   build-fuzz     a fuzz smoke: every target in fuzz/ for FUZZ_SECONDS
#                  (60 unless set), all at once, on its committed seed
#                  corpus (fuzz/corpus/<target>) with its dictionary
#                  (fuzz/<name>.dict) where there is one, and its own
#                  limits per run (fuzz/<target>.options) where it has
#                  them. An input that fails is copied to
#                  fuzz/regressions/<target>/, which
#                  ctest replays from then on: commit it with its fix.
# Both suites include the seeded random key sessions (tests/random_sessions_test.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG=${CLANG:-clang++-14}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-$(nproc)}
SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}

if ! command -v "$CLANG" >/dev/null; then
  echo "check-deep needs $CLANG with its sanitizer and fuzzer runtimes (Debian: clang-14 libclang-rt-14-dev)" >&2
  exit 1
fi

step() { printf '\n== %s (%s)\n' "$1" "$(date +%T)"; }

suite() {  # suite DIR CMAKE-ARGS...
  local dir=$1
  shift
  # Configured each time, so that a setting added here reaches a directory
  # made before it (the compiler stays the one it was made with).
  cmake -S . -B "$dir" -G Ninja -DKX_WERROR=ON "$@"
  cmake --build "$dir" -j "$JOBS"
  # The page's test in the browser (label browser) runs in make test only:
  # the server's own tests run here.
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" -LE browser)
}

step "suite under ASan + UBSan"
CXX=$CLANG suite build-asan -DCMAKE_CXX_FLAGS="$SANITIZE" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"

step "suite under _GLIBCXX_ASSERTIONS, with the plain byte steps"
suite build-assert -DCMAKE_CXX_FLAGS="-D_GLIBCXX_ASSERTIONS" -DKX_PLAIN_SIMD=ON

step "fuzz smoke, ${FUZZ_SECONDS} s per target"
[ -f build-fuzz/build.ninja ] || CXX=$CLANG cmake -S . -B build-fuzz -G Ninja -DKX_FUZZ=ON
targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j "$JOBS" --target "${targets[@]}"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/artifacts/$t"
  rm -f "build-fuzz/artifacts/$t"/*
  dict=()
  [ -f "fuzz/${t%_fuzz}.dict" ] && dict=("-dict=fuzz/${t%_fuzz}.dict")
  # A target's own limits per run (fuzz/<target>.options) come after the
  # common ones and win.
  own=()
  [ -f "fuzz/$t.options" ] && read -r -a own < "fuzz/$t.options"
  # New inputs go to the first corpus directory (the build's own); the
  # committed seeds are only read.
  "build-fuzz/$t" -max_total_time="$FUZZ_SECONDS" -timeout=2 -max_len=8192 -rss_limit_mb=2048 \
    -print_final_stats=1 "${dict[@]}" "${own[@]}" -artifact_prefix="build-fuzz/artifacts/$t/" \
    "build-fuzz/corpus/$t" "fuzz/corpus/$t" > "build-fuzz/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    failed=1
    mkdir -p "fuzz/regressions/$t"
    cp "build-fuzz/artifacts/$t"/* "fuzz/regressions/$t/" 2>/dev/null || true
    echo "FAIL: $t (build-fuzz/$t.log); the input is kept in fuzz/regressions/$t/" >&2
    tail -30 "build-fuzz/$t.log" >&2
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$t.log")
  printf '%-20s %10s runs in %s s\n' "$t" "${runs:-?}" "$FUZZ_SECONDS"
done
exit "$failed"
