# The models and tables of the walk through every LABEL option and every SET
# GRAPHICS presentation (sourced by a case: . "$E2E_HELPERS/label_walk.bash").
#
#   shell_model, brick_model, beam_model
#                        print the commands of a meshed model, one a line: a
#                        2 x 2 shell square S1, a 2 x 2 x 2 box body BX of
#                        8-node solids, a line L1 of four pipe beams; each
#                        with a material, a support at P1 and a force in
#                        load case 1.
#   walk_labels          prints, for every LABEL option of the table LABELS,
#                        the option turned on after a first drawing, a second
#                        drawing of each kind, and the option turned off.
#   walk_presentations   prints, with hidden lines off and then on, every
#                        presentation of the table PRESENTATIONS followed by
#                        the drawings of geometry, mesh and loads.
#   walk_model OUT MODEL [ARGUMENTS...]
#                        runs the program on a new model T1 with the model's
#                        commands, both walks and EXIT as its input (the
#                        arguments added to /STATUS=NEW /NAME=T1); its output
#                        goes to $SCRATCH/OUT. It must end with status 0, read
#                        every command of the walk and stop nowhere (its log
#                        is kept as $SCRATCH/OUT.mlg); the model then reopens
#                        with its mesh.

shell_model() {
    printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
        'PROPERTY THICKNESS S1 0.5' 'END' 'END' 'PROPERTY MATERIAL STEEL ELASTIC,,,,,' 'END' 'END' \
        'CONNECT MATERIAL STEEL S1' 'END' 'PROPERTY BOUNDARY-CONDITION P1 FIX,,,,,' 'GLOBAL' 'END' 'END' \
        'PROPERTY LOAD 1 CONCENTRATED P3 GLOBAL 0 0 10 0 0 0 END' 'END' 'END' 'MESH ALL' 'RE-COMPUTE LOADS 1' 'END'
}
SHELL_NODES=9

brick_model() {
    printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 P7 10 10 5 P8 0 10 5 END END' \
        'DEFINE SURFACE BOT P1 P2 P3 P4 END' 'END' 'END' 'DEFINE SURFACE TOP P5 P6 P7 P8 END' 'END' 'END' \
        'DEFINE SURFACE S3 P1 P2 P6 P5 END' 'END' 'END' 'DEFINE SURFACE S4 P2 P3 P7 P6 END' 'END' 'END' \
        'DEFINE SURFACE S5 P3 P4 P8 P7 END' 'END' 'END' 'DEFINE SURFACE S6 P4 P1 P5 P8 END' 'END' 'END' \
        'SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END' 'DEFINE BODY BX TOP BOT S3 S4 S5 S6' 'END' 'END' \
        'PROPERTY MATERIAL STEEL ELASTIC,,,,,' 'END' 'END' 'CONNECT MATERIAL STEEL BX' 'END' \
        'PROPERTY BOUNDARY-CONDITION P1 FIX,,,,,' 'GLOBAL' 'END' 'END' \
        'PROPERTY LOAD 1 CONCENTRATED P7 GLOBAL 0 0 10 0 0 0 END' 'END' 'END' 'MESH ALL' 'RE-COMPUTE LOADS 1' 'END'
}
BRICK_NODES=27

beam_model() {
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 4 0 0 END END' 'DEFINE LINE L1 P1 P2 4 END END' \
        'SET ELEMENT-TYPE LINE L1 BEAM-2NODES END END' 'PROPERTY MATERIAL STEEL ELASTIC,,,,,' 'END' \
        'SECTION S1 PIPE 0.2 0.01' '' '' 'END' 'END' 'CONNECT MATERIAL STEEL L1' 'SECTION S1 L1' 'END' \
        'PROPERTY BOUNDARY-CONDITION P1 FIX,,,,,' 'GLOBAL' 'END' 'END' \
        'PROPERTY LOAD 1 CONCENTRATED P2 GLOBAL 0 10 0 0 0 0 END' 'END' 'END' 'MESH ALL' 'RE-COMPUTE LOADS 1' 'END'
}
BEAM_NODES=5

# Every option of LABEL with the answer that turns it on.
LABELS=('NODE-SYMBOL ON' 'NODE-SYMBOL FIXED-NODES ON' 'SUPER-NODE-SYMBOL ON' 'BOUNDARY-CONDITION-SYMBOL ON'
    'NODE-NUMBER ON' 'ELEMENT-NUMBER ON' 'POINT-NAME ON' 'LINE-NAME ON' 'SURFACE-NAME ON' 'BODY-NAME ON'
    'MESH-CORNERS ON' 'ELEMENT-THICKNESS ON' 'BEAM-ELEMENT ON' 'ELEMENT-NORMAL ON' 'SURFACE-NORMAL ON'
    'LINE-DIVISIONS ON' 'SECTION-NAMES ON' 'MATERIAL-NAMES ON' 'COLOUR-IDENTIFICATION MATERIAL'
    'GEOMETRY-NAMES ON' 'DAMPER-NAMES ON' 'SPRING-NAMES ON' 'MASS-ELEMENT-NAMES ON' 'ALL-LABELS ON')

# Every presentation of SET GRAPHICS PRESENTATION with an answer.
PRESENTATIONS=('LOAD NUMERICAL' 'LOAD ARROWS' 'LOAD CONNECTED-ARROWS' 'ELEMENT-THICKNESS NUMERIC'
    'ELEMENT-THICKNESS SYMBOLIC' 'BEAM-ELEMENT BETWEEN-NODES' 'BEAM-ELEMENT DRAWN-ECCENTRIC'
    'BEAM-ELEMENT SIMPLE-SECTION' 'BEAM-ELEMENT OUTLINE-SECTION' 'BEAM-ELEMENT SECTION-AS-SOLID'
    'BEAM-ELEMENT SHOW-ECCENTRICITY ON' 'BEAM-ELEMENT LINE-WIDTH 3' 'FILLED-ELEMENTS ON' 'MIDNODE-ELEMENTS SIMPLIFIED'
    'MIDNODE-ELEMENTS NORMAL' 'LAYERED-ELEMENTS SHELL-ONLY' 'LAYERED-ELEMENTS LOCAL-AXIS' 'LAYERED-ELEMENTS LAYERS'
    'LAYERED-ELEMENTS OUTLINE-SECTION' 'LAYERED-ELEMENTS OUTLINE-AREA' 'LAYERED-ELEMENTS SOLID-SECTION'
    'LAYERED-ELEMENTS SOLID-AREA' 'FILLED-ELEMENTS OFF')

walk_labels() {
    printf '%s\n' 'DISPLAY MESH'
    local on off
    for on in "${LABELS[@]}"; do
        case "$on" in
            COLOUR-IDENTIFICATION*) off='COLOUR-IDENTIFICATION OFF' ;;
            *) off="${on% *} OFF" ;;
        esac
        printf '%s\n' "LABEL $on" 'DISPLAY GEOMETRY' "LABEL $on" 'DISPLAY MESH' 'ADD-DISPLAY GEOMETRY' \
            'RE-DISPLAY ALL' "LABEL $off"
    done
}

walk_presentations() {
    printf '%s\n' 'DISPLAY MESH' 'LABEL ELEMENT-THICKNESS ON' 'LABEL BEAM-ELEMENT ON'
    local hidden p
    for hidden in OFF ON; do
        printf '%s\n' "SET GRAPHICS HIDDEN $hidden END END"
        for p in "${PRESENTATIONS[@]}"; do
            printf '%s\n' "SET GRAPHICS PRESENTATION $p END END END" 'DISPLAY GEOMETRY' 'DISPLAY MESH' \
                'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'ADD-DISPLAY GEOMETRY' 'RE-DISPLAY ALL'
        done
    done
}

walk_model() {
    local out=$1 model=$2
    shift 2
    rm -f T1.* VANTEL.MLG
    { "${model}_model"; walk_labels; walk_presentations; echo EXIT; } >"$SCRATCH/$out.in"
    "$VANTEL_PROGRAM" "$@" /STATUS=NEW /NAME=T1 <"$SCRATCH/$out.in" >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -A 3 'SYSTEM ERROR' "$SCRATCH/$out" >"$SCRATCH/stop" && fail "$out: $(cat "$SCRATCH/stop")"
    # Every drawing command reached the command loop: none was taken as the answer of another.
    local given read
    given=$(grep -cE '^(LABEL|DISPLAY|ADD-DISPLAY|RE-DISPLAY|SET GRAPHICS)' "$SCRATCH/$out.in")
    read=$(grep -cE '^( #)?(LABEL|DISPLAY|ADD-DISPLAY|RE-DISPLAY|SET GRAPHICS)' "$SCRATCH/$out")
    [ "$given" = "$read" ] || fail "$out: $read of the $given drawing commands were read as commands"
    cp VANTEL.MLG "$SCRATCH/$out.mlg"
    printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/$out.reopened" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    local nodes want
    nodes=$(grep -E '^NODES      TOTAL ' "$SCRATCH/$out.reopened" | awk '{print $NF}')
    want=${model^^}_NODES
    [ "$nodes" = "${!want}" ] || fail "$out: the model reopens with ${nodes:-no} nodes, not ${!want}"
}
