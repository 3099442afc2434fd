#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them.
#   fuzz/run.sh smoke [SECONDS]             each target for SECONDS (default 60)
#   fuzz/run.sh campaign SECONDS [WORKERS]  each target for SECONDS on WORKERS
#                                           processes (default 3), keeping the
#                                           grown corpus in build-fuzz/corpus
#   fuzz/run.sh replay                      each input of the corpora once
#   fuzz/run.sh build                       only the build
# Findings are written to build-fuzz/findings/ and end the script with status 1;
# build-fuzz/fuzz/fuzz_run FILE reproduces one. PILEAXIAL_FUZZ_SANITIZE=OFF
# builds in build-fuzz-plain without the sanitizers, the build whose runs
# must each end within a second.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
mode=${1:-smoke}
sanitize=${PILEAXIAL_FUZZ_SANITIZE:-ON}
default_dir=build-fuzz
[ "$sanitize" = OFF ] && default_dir=build-fuzz-plain
dir=$(realpath -m "${PILEAXIAL_FUZZ_BUILD_DIR:-$default_dir}")
# Both builds grow and replay the one corpus.
corpora=$(realpath -m "${PILEAXIAL_FUZZ_CORPUS:-build-fuzz/corpus}")
bash .ci/setup fuzz
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DPILEAXIAL_FUZZ=ON -DPILEAXIAL_FUZZ_SANITIZE="$sanitize" \
  -DPILEAXIAL_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j"${PILEAXIAL_FUZZ_BUILD_JOBS:-3}" --target fuzz_reader fuzz_run
[ "$mode" = build ] && exit 0

case "$mode" in
  smoke) seconds=${2:-60}; workers=1 ;;
  replay) seconds=0; workers=0 ;;
  campaign) seconds=${2:?campaign needs SECONDS}; workers=${3:-3} ;;
  *) echo "usage: fuzz/run.sh smoke [SECONDS] | campaign SECONDS [WORKERS] | replay | build" >&2; exit 2 ;;
esac

status=0
for target in reader run; do
  corpus="$corpora/$target"
  findings="$dir/findings/$target"
  logs="$dir/logs/$target"
  mkdir -p "$corpus" "$findings" "$logs"
  rm -f "$logs"/fuzz-*.log
  # The run's fatal read failures and console lines go to stdout and
  # stderr; closing both keeps the logs to libFuzzer's own lines.
  options=(-dict="$root/fuzz/records.dict" -max_total_time="$seconds" -close_fd_mask=3 -timeout=10 -rss_limit_mb=2048
           -max_len=16384 -artifact_prefix="$findings/" -print_final_stats=1)
  if [ "$workers" -eq 0 ]; then
    "$dir/fuzz/fuzz_$target" "${options[@]}" -runs=0 "$corpus" "$root/fuzz/corpus/$target" 2>"$logs/replay.log" || status=1
    grep -E "^Done|ERROR|SUMMARY|finding" "$logs/replay.log" | sed "s/^/fuzz_$target: /" || true
  elif [ "$workers" -gt 1 ]; then
    # Independent jobs sharing the corpus; each writes fuzz-<n>.log.
    (cd "$logs" && "$dir/fuzz/fuzz_$target" "${options[@]}" -jobs="$workers" -workers="$workers" \
       "$corpus" "$root/fuzz/corpus/$target" >campaign.log 2>&1) || status=1
    grep -h "stat::number_of_executed_units" "$logs"/fuzz-*.log | awk -v t="$target" '{n += $2} END {print "fuzz_" t ": " n " executions"}'
  else
    "$dir/fuzz/fuzz_$target" "${options[@]}" "$corpus" "$root/fuzz/corpus/$target" 2>"$logs/smoke.log" || status=1
    grep -E "stat::number_of_executed_units|ERROR|SUMMARY|finding" "$logs/smoke.log" | sed "s/^/fuzz_$target: /" || true
  fi
  if [ -n "$(ls -A "$findings")" ]; then
    echo "fuzz_$target: findings in $findings:" >&2
    ls "$findings" >&2
    status=1
  fi
done
exit "$status"
