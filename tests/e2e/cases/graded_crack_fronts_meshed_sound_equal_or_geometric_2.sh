# The larger surface crack (a = 4, c = 20 from y = 60 to 100 on the top of
# the plate 80 x 160 x 10, 2 x 16 x 1 bricks) meshed with 4, 6 and 8
# crack-tip elements (with 1, 2 and 3 layers of transition elements) and
# the front's elements equally spaced or in a geometric sequence of ratio 2.
# Each is meshed, written and read back with every Jacobian determinant
# positive at the Gauss points and the mesh mirrored in the crack's middle
# plane and in the crack plane within 1e-4 of the largest dimension, and the
# check reports the smallest Jacobian ratio of the elements outside the
# crack-tip ring.
# The crack-face boxes between the crack-tip ring and the opening, whose
# short stations beside the surface ends were twisted to ratios of
# 0.01-0.06 where the front bends more tightly than the ring, keep a
# Jacobian ratio of 0.25 or more. The other elements outside the ring keep
# at least 0.19: the bricks under the front, which widened from the ring to
# a quarter of the block's width in one element (0.12-0.16) before the
# refinement levels were brought in towards the ring, and the end column's
# bricks on the second surface beyond the crack's ends, which tapered about
# sixfold (0.16) before the levels' nodes there leant less along the crack.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

CRACK_RATIO_LIMITS="ratio 0.19 faceratio 0.25"

crack_front_meshes 40 "4 6 8" EQUALLY-SPACED "GEOMETRIC-SEQUENCE\n2"
true
