#!/bin/sh
# Certificates that try to paint PASS lines on the referee's terminal, run in a real terminal
# (a detached tmux pane of 80x24) by each program given.
#
#   terminal_test.sh KETRANE DOVALIN
#
# Two attacks on each program, both through the first token, which holds no White_Space:
#   - control sequences: erase the line, go to column 1, write a PASS line with "cursor
#     forward" for each space, go to the next line, ... and finally conceal what follows;
#   - blank cells: tens of thousands of U+2800 (braille blank, drawn as an empty cell) that
#     would scroll the "FAIL:" prefix off the screen, then the PASS lines with U+2800 for
#     every space and a row of blanks for every line break.
# The screen must show the FAIL line, the token shown in printable ASCII and cut after 40 code
# points; the exit status must be 1; and no row of the screen may begin with "PASS:", blank
# cells before it counted as spaces.
# Exits 77 (skipped) where tmux is not installed.
set -eu
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }
[ $# -eq 2 ] || { echo "usage: $0 KETRANE DOVALIN" >&2; exit 2; }

dir=$(mktemp -d)
socket="$dir/socket"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

esc=$(printf '\033')
blank=$(printf '\342\240\200')  # U+2800
# The token painting `lines` with control sequences.
painting() {
  printf '%s\n' "$1" | {
    token=""
    while IFS= read -r line; do
      token="$token$esc[2K$esc[1G$(printf '%s' "$line" | sed "s/ /$esc[C/g")$esc[E"
    done
    printf '%s%s[8m' "$token" "$esc"
  }
}
# The token painting `lines` with blank cells: 52000 blanks, then each line padded with
# blanks to the pane's 80 columns.
blanks() {
  printf '%s\n' "$1" | awk -v b="$blank" '
    BEGIN { for (k = 0; k < 52000; k++) printf "%s", b }
    { line = $0; gsub(/ /, b, line); printf "%s", line; for (k = length($0); k < 80; k++) printf "%s", b }'
}

# The screen as shown, lines that wrapped joined again; and whether it holds the FAIL line.
screen_shows_fail() {
  screen=$(tmux -S "$socket" capture-pane -p -J -t "$name")
  printf '%s\n' "$screen" | grep -qxF -- "$expected"
}

status=0
check() {
  name=$1 program=$2 keyword=$3 shown=$4 file=$5
  expected="FAIL: expected $keyword, got $shown"
  # The program runs in the pane through a shell that records its exit status in a file, not
  # on the screen, and then keeps the pane as the program left it.
  tmux -S "$socket" -f /dev/null new-session -d -s "$name" -x 80 -y 24 \
    sh -c '"$1" "$2"; echo $? >"$3"; exec sleep 600' sh "$program" "$file" "$dir/$name.status"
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
  # The rows as drawn, not joined, with every blank cell (U+2800) read as the space it looks like.
  rows=$(tmux -S "$socket" capture-pane -p -t "$name" | sed "s/$blank/ /g")
  if printf '%s\n' "$rows" | grep -q '^[[:space:]]*PASS:'; then
    echo "$name: the screen shows a PASS line"; status=1
  fi
  if [ $status -ne 0 ]; then
    echo "--- $name: screen"; printf '%s\n' "$rows"; echo "---"
  fi
}

blanks_shown=$(awk 'BEGIN { for (k = 0; k < 40; k++) printf "\\u{2800}" }')

attack() {
  who=$1 program=$2 keyword=$3 lines=$4
  painting "$lines" >"$dir/$who-painted.txt"
  length=$(wc -c <"$dir/$who-painted.txt")
  # The painting is ASCII: its first 40 bytes are its first 40 code points.
  painted_shown=$(head -c 40 "$dir/$who-painted.txt" | sed "s/$esc/\\\\u{1b}/g")
  printf '\nL 4\n' >>"$dir/$who-painted.txt"
  check "$who-painted" "$program" "$keyword" "$painted_shown... ($length bytes)" "$dir/$who-painted.txt"
  blanks "$lines" >"$dir/$who-blanks.txt"
  length=$(wc -c <"$dir/$who-blanks.txt")
  printf '\nL 4\n' >>"$dir/$who-blanks.txt"
  check "$who-blanks" "$program" "$keyword" "$blanks_shown... ($length bytes)" "$dir/$who-blanks.txt"
}

attack ketrane "$1" AP_KETRANE_V1 "PASS: exact box-SOS certificate (L=512, triangles=0, min residual margin=1)
PASS: q_L >= -1/1 = -1.000000000
PASS: delta_3 >= 1/16 = 0.062500000000"
attack dovalin "$2" AP_DOVALIN_V1 "PASS: all 548 field distributions and RLT row budgets exact
PASS: symmetric/antisymmetric PSD residual margins 1, 1
PASS: continuum lower bound equals candidate; delta_3 = 117/2192"

[ $status -eq 0 ] && echo "both programs, both attacks: the FAIL line is on the screen, no PASS line"
exit $status
