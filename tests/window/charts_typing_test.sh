#!/usr/bin/env bash
# Text typed into the reader's charts form in the real (SDL) window reaches
# the program: the voter's name of a saved vote, read back from the result
# file, holds exactly the characters typed (code page 437), none lost and no
# stray key among them.
#  1. The server's US keymap: "Größenwahn äöü" typed with xdotool, which
#     sends the characters the keymap lacks on a spare keycode, as on-screen
#     keyboards and input methods do, and a keysym the keymap lacks by name.
#  2. A German keymap with a compose key: dead keys, compose sequences, the
#     umlaut keys of the layout.
#  3. An input method (IBus, when installed) between the keys and the window.
# Usage: charts_typing_test.sh MAGAZINE READER SHOTS
set -uo pipefail
magazine=$1 reader=$2 shots=$3

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
for tool in xdotool setxkbmap import compare; do
  command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid= reader_pid= ibus_pid= dbus_pid=
cleanup() {
  [ -n "$reader_pid" ] && kill -9 "$reader_pid" 2>/dev/null
  [ -n "$ibus_pid" ] && kill "$ibus_pid" 2>/dev/null
  [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; shot failed; exit 1; }

source "$(dirname "$0")/xvfb_display.sh"
start_xvfb || fail "Xvfb did not start"
unset COMSPEC KV9_HOST KV9_SCRIPT KV9_DEVICE_FD KV9_MACHINE
# Compose sequences come from the locale's table.
export LC_ALL=C.UTF-8

mkdir -p "$work/mag" "$shots"
cp "$magazine"/* "$work/mag/"
cp "$reader" "$work/mag/kv9run"
cd "$work/mag"

# A slow build (ThreadSanitizer) needs a longer pause between the characters.
delay=${KV9_TYPE_DELAY_MS:-60}
shot() { import -window root "$shots/$1.png"; }
# Waits until the screen differs from the shot NAME: the program has drawn.
changed_from() {
  import -window root "$work/now.png"
  local n
  n=$(compare -metric AE "$shots/$1.png" "$work/now.png" null: 2>&1 | cut -d' ' -f1)
  awk -v n="$n" 'BEGIN { exit !(n > 1000) }'
}
# Clicks a cell of the 80x25 text screen (column, row from 1).
click_cell() { click_in_frame "$window" $(($1 * 2 - 1)) $(($2 * 2 - 1)) 160 50; }
# Saves a vote: the Speichern button, FILE as its name, then the voter's name
# typed by the xdotool commands given; waits for the result file.
save_vote() {
  local file=$1 upper
  shift
  upper=$(tr a-z A-Z <<<"$file")
  shot "form_$file"
  click_cell 15 3
  eventually changed_from "form_$file" || fail "Speichern opened no dialog"
  shot "file_$file"
  xdotool type --delay "$delay" "$file"
  xdotool key Return
  eventually changed_from "file_$file" || fail "no name dialog after the file name"
  for command in "$@"; do eval "xdotool $command" || fail "xdotool $command"; done
  shot "name_$file"
  xdotool key Return
  eventually test -s "$upper" || fail "no $upper saved"
}
# The first line of a result file: the voter's name after the form's words.
voter_of() { head -1 "$1" | tr -d '\r\n' | sed 's/^    Hier sind die Charts von //' | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

window=
# Starts the reader (its output in reader_NAME.txt) and opens the charts form.
open_charts() {
  log=$work/reader_$1.txt
  ./kv9run >"$log" 2>&1 &
  reader_pid=$!
  eventually find_window || fail "no window appeared: $(cat "$log")"
  sleep 1  # the menu
  xdotool windowfocus --sync "$window"
  shot "menu_$1"
  # The menu's Charts-Voting button, (312,184)-(484,206) of its 640x480 screen.
  click_in_frame "$window" 400 195 640 480
  eventually changed_from "menu_$1" || fail "the Charts-Voting button opened no form"
  sleep 0.5  # the whole form
}
# The form's Ende button, then the menu's quit button: the reader ends cleanly.
quit_reader() {
  shot form_end
  click_cell 68 3
  eventually changed_from form_end || fail "Ende did not leave the form"
  sleep 0.5
  click_in_frame "$window" 30 195 640 480
  eventually bash -c "! kill -0 $reader_pid 2>/dev/null" || fail "the quit button did not end the reader"
  wait "$reader_pid"; code=$?
  reader_pid=
  [ "$code" -eq 0 ] || fail "the reader ended with $code: $(cat "$log")"
}

open_charts keymaps
# 1. US keymap: ö, ß, ä, ü on a spare keycode; é by its keysym name.
save_vote wahn.txt 'type --delay $delay "Größenwahn äöü"' 'key --delay $delay eacute'
# G r ö ß e n w a h n space ä ö ü é in code page 437.
expected="47 72 94 e1 65 6e 77 61 68 6e 20 84 94 81 82"
[ "$(voter_of WAHN.TXT)" = "$expected" ] || fail "typed text: got \"$(voter_of WAHN.TXT)\", expected \"$expected\""
echo "typed text on the US keymap: ok"

# 2. German keymap with the compose key on Menu. (Xvfb restores its keymap
# when its last client leaves: it is set while the reader is connected.)
setxkbmap -layout de -option compose:menu || fail "setxkbmap"
save_vote tot.txt 'key dead_acute e' 'key dead_circumflex a' 'key dead_grave a' 'key dead_circumflex space' \
  'key odiaeresis ssharp' 'key Multi_key o quotedbl' 'key Multi_key s s' 'key z'
# é â à ^ ö ß ö ß z
expected="82 83 85 5e 94 e1 94 e1 7a"
[ "$(voter_of TOT.TXT)" = "$expected" ] || fail "dead keys and compose: got \"$(voter_of TOT.TXT)\", expected \"$expected\""
echo "dead keys and compose on a German keymap: ok"
quit_reader

# 3. An input method: IBus with its German keyboard engine, which composes
# dead keys itself and commits the text over D-Bus, in a private session.
if ! command -v ibus-daemon >/dev/null || ! command -v dbus-daemon >/dev/null; then
  echo "IBus is not installed: the input method is skipped"
  exit 0
fi
export HOME=$work/home
mkdir -p "$HOME"
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
dbus_pid=$!
eventually test -s "$work/bus" || fail "no D-Bus session"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
ibus-daemon --panel=disable --emoji-extension=disable --config=disable >"$work/ibus.txt" 2>&1 &
ibus_pid=$!
eventually eval 'ibus engine xkb:de::deu 2>/dev/null' || fail "IBus took no engine: $(cat "$work/ibus.txt")"
# SDL's event log shows whether the text came through the input method.
# Under ThreadSanitizer, libdbus (SDL's way to IBus) reports a lock-order
# inversion of its own locks, both taken on the window's thread, when SDL
# closes its connection: lock-order reports are off for this run only, race
# reports stay on; the other runs keep both.
tsan_options=${TSAN_OPTIONS:-}
[ -n "$tsan_options" ] && tsan_options="$tsan_options detect_deadlocks=0"
TSAN_OPTIONS=$tsan_options SDL_IM_MODULE=ibus XMODIFIERS=@im=ibus SDL_EVENT_LOGGING=1 open_charts ibus
save_vote ime.txt 'type --delay $delay "Größenwahn"' 'key dead_acute e' 'key dead_circumflex a' 'key adiaeresis'
# G r ö ß e n w a h n é â ä
expected="47 72 94 e1 65 6e 77 61 68 6e 82 83 84"
[ "$(voter_of IME.TXT)" = "$expected" ] || fail "input method: got \"$(voter_of IME.TXT)\", expected \"$expected\""
grep -q SDL_TEXTEDITING "$log" || fail "the window did not use the input method"
quit_reader
echo "an input method (IBus): ok"
