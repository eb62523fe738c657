#!/usr/bin/env bash
# The starter chain in a real (SDL) window on a private Xvfb display, ended
# from outside while the reader runs. After each fault no process of the run
# may be left 2 s later, and where the window went away the starter ends
# cleanly (exit 0, no X error):
#   windowclose   another client destroys the window (xdotool windowclose)
#   windowkill    the window's connection is killed (xdotool windowkill)
#   kill9         the starter is killed with SIGKILL
#   stopclose     the reader is stopped (SIGSTOP), then the window is closed
#   stopterm      the reader is stopped, then the starter gets SIGTERM (exit 143)
# Usage: process_faults_test.sh MAGAZINE STARTER READER CLOSE_WINDOW
set -uo pipefail
magazine=$1 starter=$2 reader=$3 close_window=$(realpath "$4")

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 77; }

work=$(mktemp -d)
xvfb_pid= starter_pid= child=
cleanup() {
  [ -n "$child" ] && kill -9 "$child" 2>/dev/null
  [ -n "$starter_pid" ] && kill -9 "$starter_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL ($fault): $*"; failures=$((failures + 1)); }

source "$(dirname "$0")/xvfb_display.sh"
start_xvfb || { echo "Xvfb did not start"; exit 1; }
unset COMSPEC KV9_HOST KV9_SCRIPT KV9_DEVICE_FD KV9_MACHINE

magazine_with_starter || { echo "no magazine folder"; exit 1; }

window=
child_started() { child=$(pgrep -P "$starter_pid" | head -1); [ -n "$child" ]; }
# Gone, or a zombie nobody has reaped yet: either way no longer running.
gone() { local s; s=$(ps -o stat= -p "$1" 2>/dev/null); [ -z "$s" ] || [[ $s == Z* ]]; }

for fault in windowclose windowkill kill9 stopclose stopterm; do
  ./starter >"$work/$fault.txt" 2>&1 &
  starter_pid=$!
  child=
  if ! eventually find_window; then fail "no window appeared"; continue; fi
  sleep 1
  xdotool windowfocus --sync "$window" key 2
  if ! eventually child_started; then fail "key 2 started no reader"; kill -9 "$starter_pid"; continue; fi
  sleep 1  # the reader's menu
  expected=0
  case $fault in
    windowclose) xdotool windowclose "$window" ;;
    windowkill) xdotool windowkill "$window" ;;
    kill9) kill -9 "$starter_pid"; expected=137 ;;
    stopclose) kill -STOP "$child"; sleep 0.3; "$close_window" "$window" ;;
    stopterm) kill -STOP "$child"; sleep 0.3; kill -TERM "$starter_pid"; expected=143 ;;
  esac
  sleep 2
  gone "$starter_pid" || fail "the starter still runs 2 s later"
  gone "$child" || fail "the reader still runs 2 s later"
  kill -9 "$starter_pid" "$child" 2>/dev/null
  wait "$starter_pid"; code=$?
  [ "$code" -eq "$expected" ] || fail "the starter ended with $code, not $expected"
  if grep -q "X Error\|X connection\|XIO" "$work/$fault.txt"; then fail "an X error: $(cat "$work/$fault.txt")"; fi
  starter_pid= child=
  echo "$fault: done"
done
[ "$failures" -eq 0 ] || exit 1
echo "every fault ended the whole run"
