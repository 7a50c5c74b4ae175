# The walk of labels_and_presentations_in_line_mode in the graphics
# interface on the virtual display (scripted events: none, the commands typed
# on standard input), where every drawing also keeps its pick pictures: no
# run stops, every command is read, each model reopens with its mesh.
unset DISPLAY VANTEL_SCREEN_DIR
. "$E2E_HELPERS/label_walk.bash"
: >"$SCRATCH/events"
export VANTEL_SCREEN_INPUT=$SCRATCH/events
for model in shell brick beam; do
    walk_model "$model" "$model"
    grep -q 'INTERFACE: PICK' "$SCRATCH/$model.mlg" || fail "$model: the run was not in the graphics interface"
done
