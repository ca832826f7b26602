#!/bin/sh
# Runs a command inside tmux with the given default-terminal: intmux.sh TERM COMMAND ARGS...
term=$1
shift
conf=$(mktemp)
printf 'set -g default-terminal %s\nset -g status off\n' "$term" >"$conf"
exec tmux -L "rec$$" -f "$conf" new-session "$*"
