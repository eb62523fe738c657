#!/usr/bin/env bash
# A fuzz campaign over every target, as long as you like:
#
#   fuzz/campaign.sh SECONDS [TARGET...]
#   fuzz/campaign.sh --merge
#
# Builds the targets (the `fuzz` preset), then runs every target (or the
# ones named) for the whole of SECONDS, all at the same time. A target runs
# as many workers on its one corpus as fuzz/campaign_workers.txt (or the
# file KV9_CAMPAIGN_WORKERS names) gives it
# (1 if it is not listed), at the nice value given there: libFuzzer's
# workers read each other's new inputs from the shared corpus folder. A worker that finds a crash, leak or hang
# leaves the input in build-fuzz/campaign/TARGET/artifacts and starts again
# on the grown corpus until the time is used. Inputs stay within 4 KiB, or
# the size campaign_workers.txt gives (a font file is 5 KiB).
#
# At the end every corpus is minimised into fuzz/corpus/TARGET: the
# committed files, the magazine's seeds and the campaign's inputs are
# merged by edges (not hit counts) into a fresh folder, the seeds are left
# out (the build cuts them anew), and the result replaces the committed
# files; files with names of their own (not a hash) are always kept. build-fuzz/campaign/summary.md lists per target the workers,
# executions (summed over the workers), executions per second, coverage
# (edges and features), crashes and hangs. Commit fuzz/corpus afterwards.
#
# Pin the campaign to cores of its own: `taskset -c 0-8 fuzz/campaign.sh 3600`.
# A target named again runs anew; the others keep their results.
#
# --merge does only the end, for the campaign in build-fuzz/campaign as it
# stands (one that was stopped early).
set -euo pipefail
cd "$(dirname "$0")/.."

merge_only=0
if [ "${1:-}" = --merge ]; then
  merge_only=1
elif [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/campaign.sh SECONDS [TARGET...] | fuzz/campaign.sh --merge" >&2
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

# workers_of / nice_of / max_len_of TARGET: its line in the shares file.
shares=${KV9_CAMPAIGN_WORKERS:-$root/fuzz/campaign_workers.txt}
workers_of() {
  local n
  n=$(awk -v t="$1" '$1 == t { print $2 }' "$shares" 2>/dev/null)
  echo "${n:-1}"
}
nice_of() {
  local n
  n=$(awk -v t="$1" '$1 == t { print $3 }' "$shares" 2>/dev/null)
  echo "${n:-0}"
}
max_len_of() {
  local n
  n=$(awk -v t="$1" '$1 == t { print $4 }' "$shares" 2>/dev/null)
  echo "${n:-4096}"
}

# fuzz_worker TARGET W: one worker until the time is used, restarting after
# each finding; each run's figures stay in TARGET/run-W-N.log.
fuzz_worker() {
  local name=$1 w=$2 dir=$work/$1
  local start=$SECONDS runs=0 left
  while left=$((seconds - (SECONDS - start))); [ "$left" -gt 0 ]; do
    runs=$((runs + 1))
    nice -n "$(nice_of "$name")" "$bin/kv9_fuzz_$name" -max_total_time="$left" -max_len="$(max_len_of "$name")" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/run-$w-$runs.log" 2>&1 || true
  done
}

if [ "$merge_only" = 0 ]; then
  seconds=$1
  shift
  chosen=("$@")
  [ ${#chosen[@]} -gt 0 ] || chosen=("${targets[@]}")
  mkdir -p "$work"
  pids=()
  total=0
  for name in "${chosen[@]}"; do
    [ -x "$bin/kv9_fuzz_$name" ] || { echo "campaign: no target $name" >&2; exit 2; }
    dir=$work/$name
    rm -rf "$dir"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    cp -r "$root/fuzz/corpus/$name/." "$dir/corpus/" 2>/dev/null || true
    cp -r "$root/build-fuzz/fuzz/seeds/$name/." "$dir/corpus/" 2>/dev/null || true
    workers=$(workers_of "$name")
    echo "$workers" >"$dir/workers"
    echo "$seconds" >"$dir/seconds"
    for ((w = 1; w <= workers; w++)); do
      fuzz_worker "$name" "$w" &
      pids+=($!)
    done
    total=$((total + workers))
  done
  echo "campaign: ${#chosen[@]} targets, $total workers, ${seconds} s each"
  # A worker stopped by hand (to give its core to another target) must not
  # end the campaign before the corpora are merged.
  wait "${pids[@]}" || true
fi

# last_figure FIELD LOG: the last `FIELD: N` of a libFuzzer log.
last_figure() { grep -a -o "$1: [0-9]*" "$2" | tail -1 | awk '{print $2}'; }

# Minimised corpora in the repository, and the figures.
summary=$work/summary.md
{
  echo "| target | workers | executions | exec/s | edges (cov) | features (ft) | crashes | hangs |"
  echo "|---|---:|---:|---:|---:|---:|---:|---:|"
} >"$summary"
for name in "${targets[@]}"; do
  dir=$work/$name
  [ -d "$dir/corpus" ] || continue
  merged=$dir/merged
  rm -rf "$merged"
  mkdir -p "$merged" "fuzz/corpus/$name"
  sources=("fuzz/corpus/$name" "$dir/corpus")
  [ -d "build-fuzz/fuzz/seeds/$name" ] && sources+=("build-fuzz/fuzz/seeds/$name")
  "$bin/kv9_fuzz_$name" -merge=1 -use_counters=0 -max_len="$(max_len_of "$name")" -timeout=10 -rss_limit_mb=2048 "$merged" \
    "${sources[@]}" >"$dir/merge.log" 2>&1 ||
    { echo "campaign: merging $name failed, see $dir/merge.log" >&2; continue; }
  # The magazine's own seeds count as covered but stay out of the
  # repository (the build cuts them anew).
  for seed in "build-fuzz/fuzz/seeds/$name"/*; do
    if [ -e "$seed" ]; then rm -f "$merged/${seed##*/}"; fi
  done
  # Files with a name of their own (made by hand or by other tools) stay
  # as they are; a copy of one under its hash does not.
  for kept in "fuzz/corpus/$name"/*; do
    [ -f "$kept" ] || continue
    [[ ${kept##*/} =~ ^[0-9a-f]{40}$ ]] && continue
    rm -f "$merged/$(sha1sum "$kept" | cut -d' ' -f1)"
    cp "$kept" "$merged/"
  done
  rm -rf "fuzz/corpus/$name"
  cp -r "$merged" "fuzz/corpus/$name"
  # Executions summed over the workers and their runs; a run that found
  # something reports its figures twice, the last count.
  executions=0 edges=0 features=0
  for log in "$dir"/run-*.log; do
    [ -e "$log" ] || continue
    n=$(grep -a 'stat::number_of_executed_units' "$log" | tail -1 | awk '{print $2}')
    [ -n "$n" ] || n=$(grep -a -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    executions=$((executions + ${n:-0}))
    e=$(last_figure cov "$log") f=$(last_figure ft "$log")
    [ "${e:-0}" -gt "$edges" ] && edges=$e
    [ "${f:-0}" -gt "$features" ] && features=$f
  done
  seconds_run=$(cat "$dir/seconds" 2>/dev/null || echo 1)
  crashes=$(find "$dir/artifacts" \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  hangs=$(find "$dir/artifacts" -name 'timeout-*' | wc -l)
  echo "| $name | $(cat "$dir/workers" 2>/dev/null || echo 1) | $executions | $((executions / seconds_run)) |" \
    "$edges | $features | $crashes | $hangs |" >>"$summary"
done
cat "$summary"
du -sh --apparent-size fuzz/corpus
