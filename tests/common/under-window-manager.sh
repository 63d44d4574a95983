#!/usr/bin/env bash
# under-window-manager.sh <command> [arguments...]
# Runs the command on an X server of its own with a window manager that
# frames, stacks and focuses windows as a desktop's does (Xvfb and openbox):
# the offscreen platform stacks nothing, so whether a box stands over the
# window that asked for it can only be seen here. The command gets DISPLAY
# and the X platform; the server and the window manager are stopped by their
# process ids when it ends. Skips (77) when a program it needs is missing.
set -u
for tool in Xvfb openbox xprop xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=
wm=
stop() {
  [ -n "$wm" ] && kill "$wm" 2> /dev/null && wait "$wm" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
  rm -rf "$work"
}
trap stop EXIT

# The server picks a free display itself and writes its number once it
# takes clients.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb" 2> /dev/null; then
    echo "Xvfb did not start:"
    cat "$work/xvfb.log"
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb took no client within 30 s"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# openbox names itself on the root window once it manages the screen. With
# several servers starting side by side, about one openbox in a hundred
# found its display refused at once though the server ran and took other
# clients: it is started again, a few times.
tries=0
openbox --sm-disable > "$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  if ! kill -0 "$wm" 2> /dev/null; then
    if grep -q 'Failed to open the display' "$work/openbox.log" && kill -0 "$xvfb" 2> /dev/null &&
      [ $((tries += 1)) -le 3 ]; then
      openbox --sm-disable > "$work/openbox.log" 2>&1 &
      wm=$!
      continue
    fi
    echo "openbox did not start:"
    cat "$work/openbox.log"
    exit 1
  fi
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; then
  echo "openbox did not manage the screen within 30 s"
  exit 1
fi

# The server has no session bus beside it: libdbus would try to start one
# for the display (leaving what it allocated for the try behind), so none is
# looked for.
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
