# Helpers for case scripts that feed commands to the program in line mode on
# a new model file each run (sourced by the case: . "$E2E_HELPERS/line_mode_model.bash").
#
#   run OUT NAME FORMAT   runs the program on the new model NAME with the
#                         commands of the printf FORMAT (escapes such as \n
#                         kept for printf) as its input; its output goes to
#                         $SCRATCH/OUT and it must end with status 0.
#   rerun OUT NAME FORMAT as run, on the model NAME made before (/STATUS=OLD).
#   count OUT TEXT        the number of lines of that output holding TEXT.
#   rows OUT LABEL        the last word of every line beginning with LABEL and
#                         a blank, in a row.
#   STATUS                PRINT STATUS and the END that leaves its menu.
#   square_model TYPE     the 10 x 10 square S1 on the points P1 to P4 with 10
#                         elements a side and the surface element type TYPE,
#                         not meshed; MESHED_SQUARE the same of SHELL-4NODES
#                         after MESH ALL (121 nodes, 100 elements).

# The program on the model NAME of status STATUS (NEW or OLD): model_run STATUS OUT NAME FORMAT.
model_run() {
    local model_status=$1 out=$2 name=$3
    shift 3
    # shellcheck disable=SC2059
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS="$model_status" /NAME="$name" >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}

run() { model_run NEW "$@"; }

rerun() { model_run OLD "$@"; }

count() { grep -cF -- "$2" "$SCRATCH/$1"; }

rows() { grep -E -- "^$2 " "$SCRATCH/$1" | awk '{print $NF}' | tr '\n' ' '; }

# shellcheck disable=SC2034
STATUS='PRINT STATUS\nEND\n'

square_model() {
    local m='SET DEFAULT NUMBEROF-ELEMENTS 10 END END\n'
    m+="SET DEFAULT ELEMENT-TYPE SURFACE $1 END END\n"
    m+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\n'
    m+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n'
    printf '%s' "$m"
}

# shellcheck disable=SC2034
MESHED_SQUARE="$(square_model SHELL-4NODES)MESH ALL\n"
