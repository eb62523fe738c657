#!/usr/bin/env bash
# The starter in the real (SDL) window on a private Xvfb display:
#  1. the title screen shows (the screenshot is not blank), key 2 brings the
#     reader's screen into the same window, its quit button ends the reader
#     and the starter (exit code 0) and the window goes away;
#  2. closing the window while the reader runs ends both programs;
#  3. key 1 brings the intro into the same window, and closing the window
#     while it runs ends the chain: the reader does not start.
# Usage: starter_window_test.sh MAGAZINE STARTER READER CLOSE_WINDOW SHOTS INTRO
set -uo pipefail
magazine=$1 starter=$2 reader=$3 close_window=$4 shots=$5 intro=$6

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }

work=$(mktemp -d)
xvfb_pid= starter_pid=
cleanup() {
  [ -n "$starter_pid" ] && kill "$starter_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "$0")/xvfb_display.sh"
start_xvfb || fail "Xvfb did not start"
unset COMSPEC KV9_HOST KV9_SCRIPT KV9_DEVICE_FD KV9_MACHINE

mkdir -p "$shots"
magazine_with_starter || fail "no magazine folder"

window=
no_window() { ! xdotool search --onlyvisible --name 'KORVANTE' >/dev/null 2>&1; }
shot() { import -window root "$shots/$1.png"; }
deviation() { convert "$shots/$1.png" -format '%[fx:standard_deviation]' info:; }
differs() { # at least 5 % of the pixels changed
  local changed
  changed=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1)
  awk -v c="$changed" 'BEGIN { exit !(c > 0.05 * 1280 * 1024) }'
}
alive() { kill -0 "$starter_pid" 2>/dev/null; }
reader_running() { [ -n "$(pgrep -P "$starter_pid")" ]; }
start_starter() {
  ./starter >"$1" 2>&1 &
  starter_pid=$!
  eventually find_window || fail "no window appeared: $(cat "$1")"
  sleep 1  # the first frames
  xdotool windowfocus --sync "$window"
}
# The quit button of the reader's 640x480 menu, (3,184)-(64,206), in the window.
click_quit_button() { click_in_frame "$window" 30 195 640 480; }

# 1. Title screen, key 2, the reader, its quit button.
start_starter "$work/run1.txt"
shot title
d=$(deviation title)
awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || fail "the title screen is blank (deviation $d)"
xdotool key 2
eventually reader_running || fail "key 2 started no reader"
sleep 2  # the reader draws its screen
shot reader
differs title reader || fail "the reader's screen did not replace the title"
[ "$(xdotool search --onlyvisible --name 'KORVANTE' | wc -l)" -eq 1 ] || fail "more than one window"
click_quit_button
eventually bash -c "! kill -0 $starter_pid 2>/dev/null" || fail "the quit button did not end the starter"
wait "$starter_pid"; code=$?
starter_pid=
[ "$code" -eq 0 ] || fail "the starter ended with $code"
eventually no_window || fail "the window stayed open"
echo "title, key 2, reader, quit: ok"

# 2. Closing the window while the reader runs ends both.
start_starter "$work/run2.txt"
xdotool key 2
eventually reader_running || fail "key 2 started no reader"
child=$(pgrep -P "$starter_pid")
sleep 1
"$close_window" "$window"
eventually bash -c "! kill -0 $starter_pid 2>/dev/null" || fail "closing the window did not end the starter"
wait "$starter_pid"
starter_pid=
kill -0 "$child" 2>/dev/null && fail "the reader outlived the window"
eventually no_window || fail "the window stayed open"
echo "closing the window during the reader: ok"

# 3. Key 1 runs the intro in the window; closing the window during it ends
#    the intro and the starter, and no reader follows.
cp "$intro" "$work/mag/kv9demo"
start_starter "$work/run3.txt"
shot title3
xdotool key 1
eventually reader_running || fail "key 1 started no intro"
child=$(pgrep -P "$starter_pid")
[ "$(cat /proc/"$child"/comm)" = kv9demo ] || fail "the child of key 1 is $(cat /proc/"$child"/comm), not the intro"
sleep 3  # scene 1: its picture and the star layers
shot intro
differs title3 intro || fail "the intro's screen did not replace the title"
"$close_window" "$window"
eventually bash -c "! kill -0 $starter_pid 2>/dev/null" || fail "closing the window during the intro did not end the starter"
wait "$starter_pid"
starter_pid=
kill -0 "$child" 2>/dev/null && fail "the intro outlived the window"
pgrep -x kv9run -P "$child" >/dev/null && fail "a reader started after the window closed"
eventually no_window || fail "the window stayed open"
echo "key 1, the intro, closing the window during it: ok"
