#!/usr/bin/env bash
# A fuzz campaign over every target, as long as you like:
#
#   fuzz/campaign.sh SECONDS [JOBS]
#   fuzz/campaign.sh --merge
#
# Builds the targets (the `fuzz` preset), then runs them JOBS at a time
# (default 4), in rounds of JOBS targets, so that the whole campaign takes
# about SECONDS: each target gets SECONDS / rounds of one job. A target that
# finds a crash, leak or hang leaves the input in build-fuzz/campaign/
# TARGET/artifacts and starts again on its grown corpus until its share is
# used. At the end every corpus is merged into fuzz/corpus/TARGET: the
# inputs that reach edges the files already there do not join them (edges,
# not hit counts, so that the committed corpora stay small), and
# build-fuzz/campaign/summary.md lists per target the executions, exec/s,
# coverage, crashes and hangs. Commit fuzz/corpus afterwards.
#
# --merge does only the end: it merges and sums up the campaign in
# build-fuzz/campaign as it stands (one that was stopped early).
set -euo pipefail
cd "$(dirname "$0")/.."

merge_only=0
if [ "${1:-}" = --merge ]; then
  merge_only=1
elif [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/campaign.sh SECONDS [JOBS] | fuzz/campaign.sh --merge" >&2
  exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

root=$PWD
bin=$root/build-fuzz/bin
work=$root/build-fuzz/campaign

targets=()
for exe in "$bin"/kv9_fuzz_*; do
  name=${exe##*/kv9_fuzz_}
  [ "$name" = seeds ] || targets+=("$name")
done

# The data files the targets write go to memory rather than to disk.
[ -d /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# fuzz_one TARGET: runs the target until its share is used, restarting
# after each finding; each run's figures stay in TARGET/run-N.log.
fuzz_one() {
  local name=$1 dir=$work/$1
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp -r "$root/fuzz/corpus/$name/." "$dir/corpus/" 2>/dev/null || true
  cp -r "$root/build-fuzz/fuzz/seeds/$name/." "$dir/corpus/" 2>/dev/null || true
  local start=$SECONDS runs=0 left
  while left=$((share - (SECONDS - start))); [ "$left" -gt 0 ]; do
    runs=$((runs + 1))
    "$bin/kv9_fuzz_$name" -max_total_time="$left" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/run-$runs.log" 2>&1 || true
  done
}

if [ "$merge_only" = 0 ]; then
  seconds=$1
  jobs=${2:-4}
  rounds=$(((${#targets[@]} + jobs - 1) / jobs))
  share=$((seconds / rounds))
  [ "$share" -ge 1 ] || share=1
  echo "campaign: ${#targets[@]} targets, $jobs at a time, ${share} s each"
  rm -rf "$work"
  mkdir -p "$work"
  export -f fuzz_one
  export work root bin share
  printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'
fi

# Minimised corpora in the repository, and the figures.
summary=$work/summary.md
{
  echo "| target | executions | exec/s | coverage (edges) | crashes | hangs |"
  echo "|---|---:|---:|---:|---:|---:|"
} >"$summary"
for name in "${targets[@]}"; do
  dir=$work/$name
  [ -d "$dir/corpus" ] || continue
  # The magazine's own seeds count as covered but stay out of the
  # repository (the build cuts them anew).
  merged=$dir/merged
  rm -rf "$merged"
  mkdir -p "$merged" "fuzz/corpus/$name"
  cp -r "fuzz/corpus/$name/." "$merged/"
  cp -r "build-fuzz/fuzz/seeds/$name/." "$merged/" 2>/dev/null || true
  "$bin/kv9_fuzz_$name" -merge=1 -use_counters=0 -timeout=10 -rss_limit_mb=2048 "$merged" "$dir/corpus" \
    >"$dir/merge.log" 2>&1 || echo "campaign: merging $name failed, see $dir/merge.log" >&2
  for seed in "build-fuzz/fuzz/seeds/$name"/*; do
    if [ -e "$seed" ]; then rm -f "$merged/${seed##*/}"; fi
  done
  cp -r "$merged/." "fuzz/corpus/$name/"
  # Executions and time summed over the runs (time = executions / rate);
  # a run that found something reports its figures twice, the last count.
  executions=0 elapsed=0
  for log in "$dir"/run-*.log; do
    [ -e "$log" ] || continue
    read -r n rate < <(grep -a -E 'stat::(number_of_executed_units|average_exec_per_sec)' "$log" | tail -2 |
      awk '{print $2}' | paste -sd' ')
    executions=$((executions + ${n:-0}))
    [ "${rate:-0}" -gt 0 ] && elapsed=$((elapsed + ${n:-0} / rate))
  done
  coverage=$(cat "$dir"/run-*.log 2>/dev/null | grep -a -o 'cov: [0-9]*' | tail -1 | awk '{print $2}')
  crashes=$(find "$dir/artifacts" \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  hangs=$(find "$dir/artifacts" -name 'timeout-*' | wc -l)
  echo "| $name | $executions | $((executions / (elapsed > 0 ? elapsed : 1))) | ${coverage:-0} | $crashes | $hangs |" >>"$summary"
done
cat "$summary"
du -sh --apparent-size fuzz/corpus
