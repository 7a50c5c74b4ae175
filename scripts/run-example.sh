#!/bin/sh
# Runs the program's main job on the shipped example: the first command file
# read in line mode on a new model, in a scratch directory under build/, so the
# source tree stays clean. Prints where the model, journal and run log went.
set -e
prog=$(readlink -f "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
example="$root/examples/first_model.jnl"
work="$root/build/example-run"
rm -rf "$work"
mkdir -p "$work"
cp "$example" "$work/"
cd "$work"
status=0
"$prog" -L /STATUS=NEW /NAME=FIRST /COMMAND-FILE=first_model.jnl /FORCED-EXIT </dev/null || status=$?
echo
echo "example run of $(basename "$example") ended with status $status"
echo "  model file : $work/FIRST.MOD"
echo "  journal    : $work/FIRST.JNL"
echo "  run log    : $work/VANTEL.MLG"
exit "$status"
