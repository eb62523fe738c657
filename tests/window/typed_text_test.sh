#!/usr/bin/env bash
# Text typed into the real (SDL) window reaches the program's BIOS keyboard
# buffer, also characters the X keyboard map has no key for: xdotool sends
# those on a spare keycode, as on-screen keyboards and input methods do.
# Usage: typed_text_test.sh TYPED_TEXT_PROGRAM
set -uo pipefail
program=$(realpath "$1")

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 77; }

work=$(mktemp -d)
xvfb_pid= program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/xvfb_display.sh"
start_xvfb || fail "Xvfb did not start"
unset KV9_HOST KV9_SCRIPT KV9_DEVICE_FD KV9_MACHINE
cd "$work"

"$program" >"$work/out.txt" 2>&1 &
program_pid=$!
window=
eventually find_window || fail "no window appeared"
sleep 1
xdotool windowfocus --sync "$window"
# xdotool gives a character without a key a spare keycode only for the moment
# it types it: a program that reads the key press after the keycode has been
# given back finds no character on it. A slow build (ThreadSanitizer) sets a
# longer pause between the characters with KV9_TYPE_DELAY_MS.
xdotool type --delay "${KV9_TYPE_DELAY_MS:-60}" "Größenwahn äöü"
xdotool key Return
eventually bash -c "! kill -0 $program_pid 2>/dev/null" || fail "Enter did not end the program"
wait "$program_pid"
program_pid=

# G r ö ß e n w a h n space ä ö ü in code page 437.
expected="47 72 94 E1 65 6E 77 61 68 6E 20 84 94 81"
got=$(cut -d' ' -f2 typed.txt | tr '\n' ' ' | sed 's/ $//')
[ "$got" = "$expected" ] || fail "typed \"$got\", expected \"$expected\" ($(tr '\n' ',' <typed.txt))"
# The umlauts and ß come with the scan codes of their keys on a German keyboard.
grep -q "^0C E1$" typed.txt && grep -q "^28 84$" typed.txt || fail "scan codes: $(tr '\n' ',' <typed.txt)"
echo "typed text: ok"
