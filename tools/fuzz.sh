#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for N seconds each and prints
# one line a target and a summary line.
#
#   tools/fuzz.sh [seconds] [target...]      seconds defaults to 60
#
# Needs the fuzz preset built first:
#   WITH_FUZZ=1 ./tools/install-deps.sh
#   cmake --preset fuzz && cmake --build --preset fuzz
#
# Each target runs on a scratch copy of its seed corpus, so what the fuzzer
# finds never floods the committed corpus. A failing input is kept as an
# artifact next to the run's log; copy it into tests/fuzz/corpus/<reader>/
# once the fault it shows is fixed, so the corpus replay keeps it fixed.
#
# Environment:
#   FUZZ_JOBS   targets run at once (default 1)
#   FUZZ_BUILD  the fuzz build directory (default build/fuzz)
#   FUZZ_OUT    where corpus copies, logs and artifacts go
#               (default <FUZZ_BUILD>/fuzz-runs)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=60
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
jobs=${FUZZ_JOBS:-1}
build=${FUZZ_BUILD:-$root/build/fuzz}
out=${FUZZ_OUT:-$build/fuzz-runs}

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for src in "$root"/tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("$name")
  done
fi
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets found" >&2
  exit 2
fi
mkdir -p "$out"

# Undefined behaviour is a fault like any other: stop on the first report.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# Reports name functions and lines only with a symbolizer the sanitizers
# find; they look for a versioned name the system may not have.
if [[ -z ${ASAN_SYMBOLIZER_PATH:-} ]]; then
  for name in llvm-symbolizer-19 llvm-symbolizer; do
    if command -v "$name" >/dev/null; then
      export ASAN_SYMBOLIZER_PATH=$(command -v "$name")
      break
    fi
  done
fi

# What a libFuzzer log says went wrong, in a few words; empty when nothing.
# Logs are read as text even where they echo an input's raw bytes.
failure_of() {
  local log=$1 line
  line=$(grep -a -m1 -oE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer|UndefinedBehaviorSanitizer): [^(]*" "$log")
  if [[ -z $line ]]; then
    line=$(grep -a -m1 -oE "runtime error: .*" "$log")
  fi
  if [[ -z $line ]] && grep -aq "==ERROR\|deadly signal" "$log"; then
    line="crash"
  fi
  echo "${line% }"
}

run_one() {
  local target=$1
  local reader=${target%_fuzz}
  local exe=$build/$target
  local dir=$out/$target
  local status inputs failure artifact
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  if [[ ! -x $exe ]]; then
    printf '%-28s %12s inputs  FAILED: not built (%s)\n' "$target" 0 "$exe"
    echo fail >"$dir/result"
    return
  fi
  if [[ -d $root/tests/fuzz/corpus/$reader ]]; then
    cp -r "$root/tests/fuzz/corpus/$reader/." "$dir/corpus/"
  fi
  # A hard stop well past the run's own limit, should the process wedge.
  timeout --kill-after=30 $((seconds + 300)) "$exe" "$dir/corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" >"$dir/log" 2>&1
  status=$?
  inputs=$(grep -aoE "stat::number_of_executed_units: *[0-9]+" "$dir/log" | grep -oE "[0-9]+$" | tail -1)
  if [[ -z $inputs ]]; then
    inputs=$(grep -aoE "^#[0-9]+" "$dir/log" | tail -1 | tr -d '#')
  fi
  inputs=${inputs:-0}
  failure=$(failure_of "$dir/log")
  if [[ $status == 0 && -z $failure ]]; then
    printf '%-28s %12s inputs  clean\n' "$target" "$inputs"
    echo clean >"$dir/result"
  else
    [[ -z $failure ]] && failure="exit status $status"
    artifact=$(ls "$dir/artifacts" 2>/dev/null | head -1)
    printf '%-28s %12s inputs  FAILED: %s%s\n' "$target" "$inputs" "$failure" \
      "${artifact:+ (input: $dir/artifacts/$artifact)}"
    echo fail >"$dir/result"
  fi
}

running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n
    ((running--))
  fi
  run_one "$target" &
  ((running++))
done
wait

clean=0
for target in "${targets[@]}"; do
  [[ $(cat "$out/$target/result" 2>/dev/null) == clean ]] && ((clean++))
done
echo "$clean of ${#targets[@]} fuzz targets clean"
[[ $clean == "${#targets[@]}" ]]
