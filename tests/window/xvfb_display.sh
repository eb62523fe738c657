# Sourced by the real-window tests: a private Xvfb display for the programs
# they start, and a wait for a condition. Needs $work, the test's temporary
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
