# The screen output of READ DXF (sourced by a case:
# . "$E2E_HELPERS/dxf_summary.bash").
#
#   screen_lines OUTPUT  prints the screen output OUTPUT with every message
#                        line that the screen wrapped (" &" at its end, "& "
#                        at the start of the next) joined again.
#   dxf_summary OUTPUT   prints the lines of the last summary in OUTPUT,
#                        without the heading "DXF READ SUMMARY:", the
#                        screen's indent and empty lines.
screen_lines() {
    sed -e ':a' -e '/ &$/{N;s/ &\n *& //;ba' -e '}' "$1"
}
dxf_summary() {
    screen_lines "$1" | awk '/DXF READ SUMMARY:/ { n = 0; inside = 1; next }
         /DXF READ ENDED/ { inside = 0 }
         inside && !/^ *$/ { sub(/^      /, ""); line[++n] = $0 }
         END { for (i = 1; i <= n; i++) print line[i] }'
}
