# A virtual X server of the case's own (1280 x 1024 x 24) for the cases of
# the real window (sourced by the case: . "$E2E_HELPERS/virtual_x.bash").
#
#   start_virtual_x   starts it and exports DISPLAY; false, with the case
#                     failed, when it does not start. The server is stopped
#                     when the case ends.
start_virtual_x() {
    local number=
    exec 4< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
    virtual_x=$!
    trap 'kill $virtual_x 2>/dev/null; rm -rf "$SCRATCH"' EXIT
    if ! read -r -t 30 number <&4 || [ -z "$number" ]; then
        fail "Xvfb did not start"
        return 1
    fi
    export DISPLAY=:$number
}
