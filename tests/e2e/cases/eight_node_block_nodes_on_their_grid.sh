# MESH ALL of a 10 m cube of 30 x 30 x 30 eight-node bricks (29^3 interior
# nodes placed by the mesh equations, more than are held in memory) and,
# in the same run after it, a 2 m cube of 4 x 4 x 4 beside it: 27064
# hexahedra on 29916 nodes, every node on its cube's grid (1/3 m and 1/2 m
# apart) and no two at one place.
. "$E2E_HELPERS/line_mode_model.bash"

cube() {  # $1 name, $2 elements a side, $3 x of its near corner, $4 its side
    local a=$3 b=$(($3 + $4)) s=$4 n=$1
    printf 'SET DEFAULT NUMBEROF-ELEMENTS %s END END\n' "$2"
    printf 'DEFINE POINT %s1 %s 0 0 %s2 %s 0 0 %s3 %s %s 0 %s4 %s %s 0 ' "$n" "$a" "$n" "$b" "$n" "$b" "$s" "$n" "$a" "$s"
    printf '%s5 %s 0 %s %s6 %s 0 %s %s7 %s %s %s %s8 %s %s %s END END\n' \
        "$n" "$a" "$s" "$n" "$b" "$s" "$n" "$b" "$s" "$s" "$n" "$a" "$s" "$s"
    local faces=("B 1 2 3 4" "T 5 6 7 8" "S3 1 2 6 5" "S4 2 3 7 6" "S5 3 4 8 7" "S6 4 1 5 8")
    local f
    for f in "${faces[@]}"; do
        set -- $f
        printf 'DEFINE SURFACE %s%s %s%s %s%s %s%s %s%s END\nEND\nEND\n' "$n" "$1" "$n" "$2" "$n" "$3" "$n" "$4" "$n" "$5"
    done
    printf 'DEFINE BODY %sX %sT %sB %sS3 %sS4 %sS5 %sS6\nEND\nEND\n' "$n" "$n" "$n" "$n" "$n" "$n" "$n"
}
MODEL="SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END\n$(cube L 30 0 10)\n$(cube M 4 20 2)\n"
PRINTNODES='SET PRINT DESTINATION FILE END END\n'
for body in LX MX; do PRINTNODES+="PRINT NODE $body COORDINATES END\nEND\nEND\n"; done
run blocks T1 "${MODEL//%/%%}"'MESH ALL\n'"$STATUS$PRINTNODES"'EXIT\n'
[ "$(count blocks "Mesh on LX created")" -eq 1 ] || fail "the large cube not meshed"
[ "$(count blocks "Mesh on MX created")" -eq 1 ] || fail "the small cube not meshed"
[ "$(rows blocks "           SOLID")" = "27064 " ] || fail "solid totals $(rows blocks "           SOLID")"
[ "$(rows blocks "NODES      TOTAL")" = "29916 " ] || fail "node totals $(rows blocks "NODES      TOTAL")"
expect_file T1.LIS
nodes=$(grep -E '^ +[0-9]+ +[-0-9.]+ +[-0-9.]+ +[-0-9.]+ +[0-9]+ *$' T1.LIS)
[ "$(printf '%s\n' "$nodes" | awk '{print $2, $3, $4}' | sort -u | wc -l)" -eq 29916 ] ||
    fail "not 29916 distinct node positions"
# The largest distance of a coordinate from its cube's grid.
off=$(printf '%s\n' "$nodes" | awk '
    function away(c, per) { v = c * per; r = int(v + 0.5); return (v > r ? v - r : r - v) / per }
    { per = $2 > 15 ? 2 : 3; m = away($2, per); if (away($3, per) > m) m = away($3, per); if (away($4, per) > m) m = away($4, per)
      if (m > most) most = m }
    END { printf "%.6f", most }')
awk -v m="$off" 'BEGIN { exit !(m <= 0.0001) }' || fail "a node $off m off its grid"
true
