# The plate block of 2 x 6 x 1 twenty-node bricks with the surface crack of
# the shipped example is meshed by MESH CRACK and written; a second MESH
# CRACK is refused, as the crack is meshed. DELETE MESH PART of the block's
# body, MESH ALL and MESH CRACK make it again, and the interface file is the
# one of the first time, byte for byte (the clock is fixed); so do DELETE
# MESH ALL, MESH ALL and MESH CRACK. A crack whose mesh is gone is meshed
# again, never "already meshed".
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"


run first T1 "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4)"'MESH CRACK 1\nWRITE 1\nMESH CRACK 1\nEXIT\n'
[ "$(count first "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    208")" -eq 1 ] || fail "first: the crack is not meshed"
[ "$(count first "THIS CRACK HAS ALREADY BEEN MESHED.")" -eq 1 ] || fail "first: a second MESH CRACK is not refused"
expect_file T1.FEM
mv T1.FEM first.FEM

for how in 'PART BX END' 'ALL'; do
    rerun remeshed T1 "DELETE MESH $how\nEND\nMESH ALL\nMESH CRACK 1\nWRITE 1\nEXIT\n"
    [ "$(count remeshed "THIS CRACK HAS ALREADY BEEN MESHED.")" -eq 0 ] || fail "$how: the crack counts as meshed"
    [ "$(count remeshed "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    208")" -eq 1 ] || fail "$how: not meshed again"
    [ "$(count remeshed "SYSTEM ERROR")" -eq 0 ] || fail "$how: a system error"
    expect_same T1.FEM "$RUN_DIR/first.FEM"
done
true
