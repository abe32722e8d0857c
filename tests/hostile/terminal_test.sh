#!/bin/sh
# A certificate that tries to paint PASS lines on the referee's terminal, run in a real
# terminal (a detached tmux pane) by each program given.
#
#   terminal_test.sh KETRANE DOVALIN
#
# The certificate's first token is a run of control sequences without any White_Space: erase
# the line, go to column 1, write a PASS line with "cursor forward" for each space, go to the
# next line, ... and finally conceal whatever follows. The screen must show the FAIL line
# with the token escaped, the exit status must be 1, and no line of the screen may begin with
# PASS (the letters PASS appear only inside the FAIL line, as part of the token shown).
# Exits 77 (skipped) where tmux is not installed.
set -eu
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }
[ $# -eq 2 ] || { echo "usage: $0 KETRANE DOVALIN" >&2; exit 2; }

dir=$(mktemp -d)
socket="$dir/socket"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

esc=$(printf '\033')
# The token painting `lines`: each line erased and written from column 1, spaces replaced
# by "cursor forward", a "next line" between lines, and "conceal" after the last.
painting() {
  printf '%s\n' "$1" | {
    token=""
    while IFS= read -r line; do
      token="$token$esc[2K$esc[1G$(printf '%s' "$line" | sed "s/ /$esc[C/g")$esc[E"
    done
    printf '%s%s[8m' "$token" "$esc"
  }
}

# The screen as shown, lines that wrapped joined again; and whether it holds the FAIL line.
screen_shows_fail() {
  screen=$(tmux -S "$socket" capture-pane -p -J -t "$name")
  printf '%s\n' "$screen" | grep -qxF -- "$expected"
}

status=0
check() {
  name=$1 program=$2 keyword=$3 lines=$4
  token=$(painting "$lines")
  printf '%s\nL 4\n' "$token" >"$dir/$name.txt"
  # What the FAIL line must read: every ESC of the token shown as \u{1b}.
  expected="FAIL: expected $keyword, got $(printf '%s' "$token" | sed "s/$esc/\\\\u{1b}/g")"

  # The program runs in the pane through a shell that records its exit status in a file, not
  # on the screen, and then keeps the pane as the program left it.
  tmux -S "$socket" -f /dev/null new-session -d -s "$name" -x 200 -y 30 \
    sh -c '"$1" "$2"; echo $? >"$3"; exec sleep 600' sh "$program" "$dir/$name.txt" "$dir/$name.status"
  tries=0
  until [ -s "$dir/$name.status" ] && screen_shows_fail; do
    tries=$((tries + 1))
    # Once the status is there, the output has been written; tmux may take a moment to draw it.
    [ $tries -le 100 ] || break
    sleep 0.1
  done
  if [ ! -s "$dir/$name.status" ]; then
    echo "$name: the program did not end within 10 s"; status=1; return
  fi
  exit_status=$(cat "$dir/$name.status")
  if [ "$exit_status" != 1 ]; then
    echo "$name: exit status $exit_status, expected 1"; status=1
  fi
  if ! screen_shows_fail; then
    echo "$name: the screen does not show the FAIL line"; status=1
  fi
  if printf '%s\n' "$screen" | grep -q '^[[:space:]]*PASS'; then
    echo "$name: the screen shows a PASS line"; status=1
  fi
  if [ $status -ne 0 ]; then
    echo "--- $name: screen"; printf '%s\n' "$screen"; echo "---"
  fi
}

check ketrane "$1" AP_KETRANE_V1 "PASS: exact box-SOS certificate (L=512, triangles=0, min residual margin=1)
PASS: q_L >= -1/1 = -1.000000000
PASS: delta_3 >= 1/16 = 0.062500000000"
check dovalin "$2" AP_DOVALIN_V1 "PASS: all 548 field distributions and RLT row budgets exact
PASS: symmetric/antisymmetric PSD residual margins 1, 1
PASS: continuum lower bound equals candidate; delta_3 = 117/2192"

[ $status -eq 0 ] && echo "both programs: the FAIL line is on the screen, no PASS line"
exit $status
