# An X server of the test's own (Xvfb), for the tests that run the program on a
# real display. Sourced; the caller sets `scratch` (a folder of its own) and
# `xvfb=''`. start_server sets `display` and `xvfb` (the server's process) and
# fails when the server does not answer; stop_server ends it.
#
# The server picks a free display and writes its number and a newline once it
# listens.
start_server() {
  : >"$scratch/display"
  Xvfb -displayfd 3 -nolisten tcp -ac -noreset -screen 0 1024x768x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do grep -q '^[0-9][0-9]*$' "$scratch/display" && break; sleep 0.1; done
  display=":$(tr -d '\n' <"$scratch/display")"
  for _ in $(seq 100); do DISPLAY=$display xwininfo -root >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

stop_server() {
  [ -n "$xvfb" ] && { kill -KILL "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  xvfb=''
}
