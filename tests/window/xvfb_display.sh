# Sourced by the real-window tests: a private Xvfb display for the programs
# they start, a wait for a condition, the magazine folder and its window. Needs $work, the test's temporary
# folder; sets xvfb_pid for the test's cleanup.

# Tries a condition every 0.1 s for about 60 s: on a loaded machine a window
# can take many seconds to come up.
eventually() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks a free display itself and names it on fd 3; the programs get
# that display and no sound device. False when Xvfb did not come up.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  eventually test -s "$work/display" || return 1
  export DISPLAY=":$(head -1 "$work/display")"
  export SDL_AUDIODRIVER=dummy
}

# Clicks the point (X, Y) of a frame of FRAME_W x FRAME_H pixels in WINDOW,
# where the frame is shown at 4:3, centred: click_in_frame WINDOW X Y FRAME_W FRAME_H.
# The pointer comes from a pixel beside, as a hand brings it: a program that
# kept its pointer elsewhere (a range set by a window now closed) sees the
# move. The button is held as a finger holds it, long enough for a polling program.
click_in_frame() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local fw=$WIDTH fh=$HEIGHT
  if [ $((fw * 3)) -gt $((fh * 4)) ]; then fw=$((fh * 4 / 3)); else fh=$((fw * 3 / 4)); fi
  local x=$((X + (WIDTH - fw) / 2 + $2 * fw / $4)) y=$((Y + (HEIGHT - fh) / 2 + $3 * fh / $5))
  xdotool mousemove $((x + 1)) "$y"
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
}

# The magazine window, its id in $window; false while there is none.
find_window() { window=$(xdotool search --onlyvisible --name 'KORVANTE' 2>/dev/null | head -1); [ -n "$window" ]; }

# A copy of the magazine's data files in $work/mag with the programs under
# test, $starter and $reader, in place of the built ones (a test that needs
# the intro copies it in itself); changes into it.
magazine_with_starter() {
  mkdir -p "$work/mag"
  cp "$magazine"/* "$work/mag/"
  rm -f "$work/mag/kv9demo"
  cp "$starter" "$work/mag/starter"
  cp "$reader" "$work/mag/kv9run"
  cd "$work/mag" || return 1
}
