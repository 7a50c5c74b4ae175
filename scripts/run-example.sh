#!/bin/sh
# Runs the program's main job on the shipped example: a command file read in
# line mode, in a scratch directory under build/, so the source tree stays clean.
set -e
prog=$(readlink -f "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/example-run"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$prog" -LINE
echo "example run finished in $work"
