#!/usr/bin/env bash
# Fuzzes the readers of fuzz/ with libFuzzer under AddressSanitizer and UBSan: builds them with
# clang in build-fuzz/ (or $HORION_FUZZ_BUILD_DIR), runs each target for the given time on its
# corpus, and ends with a table of what each run did. New inputs that reach new code are kept in
# build-fuzz/corpus/<target>, findings in build-fuzz/findings/<target>, the logs in
# build-fuzz/logs. A finding is mended, then its input, made small with
#   build-fuzz/fuzz/fuzz_<target> -minimize_crash=1 -runs=10000 <input>
# goes into fuzz/corpus/<target>/, where the suite replays it ever after.
#
#   scripts/fuzz.sh [-t seconds per target, 600] [-j targets at a time, 4] [target ...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HORION_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds=600
jobs=4
while getopts "t:j:" opt; do
  case "$opt" in
    t) seconds="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    *) sed -n '2,11s/^# \?//p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$here"/fuzz/*.cpp; do
    name="$(basename "$f" .cpp)"
    [ "$name" = Replay ] || targets+=("$name")
  done
fi

# clang and its libFuzzer runtime are tools of the developer, not of the program's build: the CI
# replays the corpus in the normal build and needs neither.
"$here/scripts/install-deps.sh"
runtime() { [ -f "$(clang++ -print-resource-dir 2>/dev/null)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]; }
if ! command -v clang++ >/dev/null || ! runtime; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORION_LINE_TABLES_ONLY=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHORION_FUZZ=ON >/dev/null
cmake --build "$build" -j "${HORION_JOBS:-4}" --target "${targets[@]/#/fuzz_}"

# The readers that take a path write their inputs to files: in memory where the machine has a
# tmpfs, so that a million inputs wear no disk.
scratch="$(mktemp -d "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/horion-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/logs"
run() {
  local name="$1"
  mkdir -p "$build/corpus/$name" "$build/findings/$name" "$scratch/$name"
  # Qt and fontconfig keep caches to the end of the process, which the leak check would report.
  (cd "$build/findings/$name" &&
    TMPDIR="$scratch/$name" QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:symbolize=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name/" "$build/corpus/$name" "$here/fuzz/corpus/$name" \
    >"$build/logs/$name.log" 2>&1) && rc=0 || rc=$?
  # A target that could not start or ended in its set-up leaves no finding: its status tells.
  echo "$rc" >"$build/logs/$name.status"
  echo "$name finished"
}
running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run "$name" &
  running=$((running + 1))
done
wait

status=0
printf '%-16s %8s %12s %7s %7s %7s  %s\n' target seconds inputs cov ft corpus findings
for name in "${targets[@]}"; do
  log="$build/logs/$name.log"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  time="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)"
  last="$(grep -E '^#[0-9]+' "$log" | grep ' cov: ' | tail -1 || true)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
  corpus="$(find "$build/corpus/$name" -type f | wc -l)"
  findings="$(find "$build/findings/$name" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'leak-*' \) | wc -l)"
  [ "$findings" -gt 0 ] && status=1
  rc="$(cat "$build/logs/$name.status" 2>/dev/null || echo 1)"
  if [ "$rc" -ne 0 ] && [ "$findings" -eq 0 ]; then
    findings="exit $rc, see $log"
    status=1
  fi
  printf '%-16s %8s %12s %7s %7s %7s  %s\n' "$name" "${time:--}" "${execs:--}" "${cov:--}" "${ft:--}" "$corpus" "$findings"
done
exit "$status"
