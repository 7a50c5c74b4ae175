# The larger surface crack of the plate 80 x 160 x 10 meshed with 4, 6 and 8
# crack-tip elements (with 1, 2 and 3 layers of transition elements) and the
# front's elements in a geometric sequence of ratio 4 (whose short stations
# at the surface ends bent edges of the crack region inside out) or an
# arithmetic sequence of ratio 3: each is meshed, written and read back with
# every Jacobian determinant positive, mirrored in both planes, and the
# smallest Jacobian ratio outside the crack-tip ring reported.
# The crack-face boxes between the crack-tip ring and the opening, whose
# short stations beside the surface ends were twisted to ratios of
# 0.01-0.06 where the front bends more tightly than the ring, keep a
# Jacobian ratio of 0.25 or more. The other elements outside the ring keep
# at least 0.16: the bricks under the front, which widened from the ring to
# a quarter of the block's width in one element (0.12-0.16) before the
# refinement levels were brought in towards the ring, the end column's
# bricks on the second surface beyond the crack's ends, which tapered about
# sixfold (0.16) before the levels' nodes there leant less along the crack,
# and the fan of boxes beside the crack-tip ring's corner on the first
# surface (0.166 with 6 crack-tip elements, at least 0.19 with 4 and 8).
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

CRACK_RATIO_LIMITS="ratio 0.16 faceratio 0.25"

crack_front_meshes 40 "4 6 8" "GEOMETRIC-SEQUENCE\n4" "ARITHMETRIC-SEQUENCE\n3"
true
