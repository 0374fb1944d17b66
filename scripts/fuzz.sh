#!/usr/bin/env bash
# Runs every libFuzzer target for a bounded time, then the long key storm.
#   scripts/fuzz.sh            60 s a target (FUZZ_SECONDS=n to change), 1e6 storm keys
#   scripts/fuzz.sh --short    a few seconds a target and a shorter storm, for CI
# STORM_KEYS=n sets the storm's length, STORM_SEED=n its seed (--short: 1; otherwise
# the clock), BUILD_FUZZ the build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

short=0
[[ ${1:-} == --short ]] && short=1
if ((short)); then
  seconds=${FUZZ_SECONDS:-5}
  storm_keys=${STORM_KEYS:-100000}
  # CI's storm is the same every run, so that it passes or fails on the code alone.
  storm_seed=${STORM_SEED:-1}
else
  storm_seed=${STORM_SEED:-}
  seconds=${FUZZ_SECONDS:-60}
  storm_keys=${STORM_KEYS:-1000000}
fi
build=${BUILD_FUZZ:-build-fuzz}
targets=(parse_number_fuzzer format_using_fuzzer input_decoder_fuzzer line_entry_fuzzer
  program_fuzzer)

# libFuzzer comes with clang's runtime libraries.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  if [[ $(id -u) == 0 ]]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev </dev/null
  else
    echo "fuzz.sh: clang and libclang-rt-14-dev are needed (run as root to install them)" >&2
    exit 1
  fi
fi

if [[ ! -f $build/CMakeCache.txt ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALDOREX_FUZZ=ON \
    -DKALDOREX_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_targets -j "$(nproc 2>/dev/null || echo 2)"

summary=()
for target in "${targets[@]}"; do
  # New inputs go to a corpus in the build; the committed seeds stay as they are.
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  log=$build/fuzz-$target.log
  echo "== $target: $seconds s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "fuzz.sh: $target failed; the input is in $build/ (log: $log)" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary+=("$(printf '%-22s %10s executions in %s s' "$target" "${runs:-?}" "$seconds")")
done

echo "== key storm: $storm_keys keys"
"$build/fuzz/key_storm" "$storm_keys" $storm_seed | tee "$build/key-storm.log"

echo "== summary"
printf '%s\n' "${summary[@]}"
