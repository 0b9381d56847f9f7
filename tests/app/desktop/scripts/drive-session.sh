#!/usr/bin/env bash
# Plays a session of the game given as the arguments on the X display it finds, as a player would:
# Enter until the story dialog's focused button takes it, the Right key held for a walk, a drag
# with the mouse, then closing the game.
# Each step waits for the recorded script (SESSION_SCRIPT) to show the input arrived, so the
# session does not depend on how fast the machine is, only on what it took.
set -u
script="$SESSION_SCRIPT"
"$@" &
game=$!
waitFor() {  # a pattern, its count, and tenths of a second to wait at most
    for _ in $(seq "$3"); do
        [ "$(grep -c "$1" "$script" 2>/dev/null)" -ge "$2" ] && return 0
        kill -0 "$game" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
win=$(xdotool search --sync --name '^Smashfield$' | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
# The story dialog comes with the level; its button is pressed as a click, down and up.
for _ in $(seq 120); do
    xdotool key Return
    waitFor '^pointer up' 1 5 && break
done
xdotool keydown Right
waitFor '^pointer move' 30 300
xdotool keyup Right
waitFor '^pointer up' 2 100
xdotool mousemove --window "$win" 700 560 mousedown 1 mousemove --window "$win" 740 520 mousemove --window "$win" 800 470 mouseup 1
waitFor '^pointer up' 3 100
kill -TERM "$game"
wait "$game"
