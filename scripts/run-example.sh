#!/bin/sh
# Runs the program's main job on the shipped examples, each on a new model in
# line mode in a scratch directory under build/, so the source tree stays
# clean: first_model.jnl builds a small box from commands, meshes a few
# items, draws the mesh and plots it (FIRST.PS), draws a load case on the mesh (window-01.png), writes their interface file T1.FEM, moves a plate into
# superelement 2 and writes T2.FEM; read_xplate.jnl
# reads the drawing xplate.dxf with READ DXF; plate_crack.jnl defines a
# surface crack in a plate; cracked_plate.jnl meshes a plate with a surface
# crack as a cracked superelement and writes it to T1.FEM with its crack
# front; threaded_connector.jnl creates a threaded pin and
# box with end tubes. Prints where the model, journal, run log, import log and
# listing went.
set -e
prog=$(readlink -f "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/example-run"
rm -rf "$work"
mkdir -p "$work"
cp "$root/examples/first_model.jnl" "$root/examples/read_xplate.jnl" "$root/examples/xplate.dxf" \
   "$root/examples/plate_crack.jnl" "$root/examples/threaded_connector.jnl" "$work/"
cd "$work"
status=0
# The virtual display writes the graphics window here as window-01.png.
VANTEL_SCREEN_DIR="$work"
export VANTEL_SCREEN_DIR
"$prog" -L /STATUS=NEW /NAME=FIRST /COMMAND-FILE=first_model.jnl /FORCED-EXIT </dev/null || status=$?
echo
echo "example run of first_model.jnl ended with status $status"
echo "  model file : $work/FIRST.MOD"
echo "  journal    : $work/FIRST.JNL"
echo "  interface  : $work/T1.FEM and T2.FEM (superelements 1 and 2 for the analysis programs)"
echo "  picture    : $work/window-01.png (DISPLAY MESH and ADD-DISPLAY LOAD 2 in the graphics window)"
echo "  plot file  : $work/FIRST.PS (PLOT DISPLAYED, PostScript, A4)"
echo "  run log    : $work/VANTEL.MLG (kept as VANTEL.MLG.bak by the next run)"
[ "$status" -eq 0 ] || exit "$status"

echo
"$prog" -L /STATUS=NEW /NAME=XPLATE /COMMAND-FILE=read_xplate.jnl /FORCED-EXIT </dev/null || status=$?
echo
echo "example run of read_xplate.jnl ended with status $status"
echo "  model file : $work/XPLATE.MOD"
echo "  journal    : $work/XPLATE.JNL (a DEFINE command for every item the drawing made)"
echo "  import log : $work/XPLATE.LOG"
echo "  run log    : $work/VANTEL.MLG"
[ "$status" -eq 0 ] || exit "$status"

echo
"$prog" -L /STATUS=NEW /NAME=PLATE /COMMAND-FILE=plate_crack.jnl /FORCED-EXIT </dev/null || status=$?
echo
echo "example run of plate_crack.jnl ended with status $status"
echo "  model file : $work/PLATE.MOD"
echo "  listing    : $work/PLATE.LIS (the crack's front line CFRO1 and propagation line PROP1)"
[ "$status" -eq 0 ] || exit "$status"

echo
# In a directory of its own: its superelement 1 is written to T1.FEM too.
mkdir -p "$work/cracked"
cp "$root/examples/cracked_plate.jnl" "$work/cracked/"
(cd "$work/cracked" &&
 "$prog" -L /STATUS=NEW /NAME=CRACKED /COMMAND-FILE=cracked_plate.jnl /FORCED-EXIT </dev/null) || status=$?
echo
echo "example run of cracked_plate.jnl ended with status $status"
echo "  model file : $work/cracked/CRACKED.MOD"
echo "  interface  : $work/cracked/T1.FEM (the cracked superelement 1 with its crack front)"
[ "$status" -eq 0 ] || exit "$status"

echo
"$prog" -L /STATUS=NEW /NAME=CONNECTOR /COMMAND-FILE=threaded_connector.jnl /FORCED-EXIT </dev/null || status=$?
echo
echo "example run of threaded_connector.jnl ended with status $status"
echo "  model file : $work/CONNECTOR.MOD (the pin, the box and their end tubes as bodies)"
echo "  listing    : $work/CONNECTOR.LIS"
echo
echo "The program is $prog; to call it as vantel:"
echo "  export PATH=\"$(dirname "$prog"):\$PATH\""
exit "$status"
