// The menu catalogue: every numbered menu of the command language below the
// top level, and the word groups of the selection menus, as constant data.
//
// A menu is written as its number, its default and its entries in order,
// separated by semicolons. The default is the keyword of the default entry
// (the first entry with that keyword), or "=" and a raw default value that is
// handed to the reader as it stands (-1: no default; a position that names no
// offered entry). An entry is its keyword (it may hold blanks) and the code
// it returns, followed by its condition where it has one: "mask m" offers it
// while m shares a bit with each of the three menu-state masks, "switch k"
// while menu switch k is not -1, "flag f" always with the flag word f. An
// entry "(withdrawn)" is never offered but keeps its position. The texts are
// taken apart once, at the first use.
#include "frame/menu_catalogue.h"

#include <charconv>
#include <string_view>

#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace menu_catalogue {

namespace {

// One row of the source table kMenus. read_catalogue turns each row into a Menu plus a run of
// MenuEntry records. The views point at string literals, so rows, and views cut from them, stay
// valid for the whole run, and the table itself can be constexpr.
struct MenuText {
    // Minus (100 times the section plus the menu's number in it): -101 is menu 1 of section 1,
    // -726 is menu 26 of section 7. Within a section the rows must run 1, 2, 3 and so on without a
    // gap or a repeat, or read_catalogue stops. The remainder is taken modulo 100, so a section
    // holds at most 99 menus.
    int number;
    // Becomes a position in the menu, not a code. In menu -109, "NONE 2; END 1", the default END
    // is stored as position 2 although END returns code 1. Moving entries about is therefore
    // harmless to a keyword default, but changes what a raw "=" position refers to.
    std::string_view default_entry;
    // Codes need not be unique or follow the positions. Menu -101 gives COMPOSITE and LAYERED the
    // same code 19 under different conditions, so both words lead to the same answer. No semicolon
    // may follow the last entry, because the empty item after it would be refused.
    std::string_view entries;
};

// Menus in the order of their numbers, section after section.
constexpr MenuText kMenus[] = {
    // Section 1
    {-101, "END", "POINT 7 mask 455; ARC 1 mask 455; LINE 5 mask 455; INTERSECTION 4 mask 199; "
                  "COMPOSITE 19 flag 54; LAYERED 19 mask 167; SHAPE 9 mask 199; SURFACE 10 mask 455; "
                  "BODY 2 mask 455; PRISM 13 mask 199; NODE-LINE 6 mask 455; SPRING 16 mask 167; "
                  "DAMPER 17 mask 167; MASS-ELEMENT 18 mask 167; TRANSFORMATION 11 mask 511; "
                  "SPLINE 15 mask 199; SET 8 mask 511; COORDINATE-SYSTEM 12 mask 255; PARAMETER 3 mask 255; "
                  "ROUNDED-CORNER 20 mask 455; SECTOR-CORNER 21 mask 455; END -1"},
    {-102, "END", "POINT 10 mask 455; ARC 1 mask 199; LINE 7 mask 455; INTERSECTION 6 mask 199; "
                  "NODE 9 mask 143; SHAPE 12 mask 199; SURFACE 13 mask 199; BODY 2 mask 199; "
                  "PRISM 19 mask 199; SET 11 mask 511; SPRING 17 mask 167; DAMPER 18 mask 167; "
                  "NAME 4 mask 199; TRANSFORMATION 14 mask 255; PROPERTY 16 mask 167; SPLINE 15 mask 199; "
                  "NODE-LINE 8 mask 455; CRACK 20 switch 6; SUPERELEMENT 21 switch 5; "
                  "MASS-ELEMENT 3 mask 167; ROTATION-OF-SURFACE 22 mask 210; MESH 23 mask 210; "
                  "ELEMENT-ATTRIBUTE 24 mask 210; NORMAL-OF-SURFACE 25 mask 210; END -1"},
    {-103, "END", "GEOMETRY 1 mask 455; MESH 2 mask 399; SHAPE 3 mask 455; TRANSFORMATION 4 mask 511; "
                  "PROPERTY 5 mask 439; SPRING 6 mask 167; DAMPER 7 mask 167; CONNECTOR 8 switch 3; "
                  "CRACK 9 switch 6; MASS-ELEMENT 10 mask 167; COMPOSITE 11 flag 54; LAYERED 11 mask 167; "
                  "SET 12 mask 511; END 13"},
    {-104, "END", "COMMAND-INPUT-FILE 1 mask 511; ELEMENT-LENGTH-RATIO 2 mask 143; ELEMENT-TYPE 5 mask 399; "
                  "GRAPHICS 4 mask 511; NUMBEROF-ELEMENTS 3 mask 463; PLANE-STRAIN 11 mask 143; "
                  "PLANE-STRESS 12 mask 143; PROJECTION 6 mask 199; JOURNALLING 18 mask 255; "
                  "TOLERANCE 7 mask 215; OUTSIDE 8 mask 151; INSIDE 9 mask 151; MESH 17 mask 399; "
                  "MESH-CORNER 13 mask 143; NOT-MESH-CORNER 14 mask 143; WRITE-MODE 15 mask 143; "
                  "PRINT 10 mask 255; PLOT 19 mask 255; NAMING 20 mask 455; MESH-PARAMETERS 16 mask 143; "
                  "TASK 21; DEFAULT 22; MAX-ELEMENT-LENGTH 23; PREFIX-NAME 24; END -1"},
    {-105, "END", "SUPER-ELEMENT 2 switch 4; END 6"},
    {-106, "END", "PLANE 1; SPHERE 2; CYLINDER 3; CONE 4; LOFTED 6 switch 12; INTERPOLATION 7; END 5"},
    {-107, "END", "LINE 1; SURFACE 2; BODY 3; END 4"},
    {-108, "EQUALLY-SPACED", "EQUALLY-SPACED 1; ARITHMETRIC-SEQUENCE 4; GIVEN-RELATIVE 2"},
    {-109, "END", "NONE 2; END 1"},
    {-110, "END", "OPTIMIZE-TRIANGLES 1; SURFACE-ELEMENT-SHAPE 2; SOLID-ELEMENT-SHAPE 3; "
                  "COORDINATE-FINENESS 4; MAX-MESH-CORNER-ANGLE 5; END 6"},
    {-111, "=0", "< -1; END 1"},
    {-112, ">", "X 1 switch 8; Y 2 switch 8; Z 3 switch 8; DX 4 switch 8; DY 5 switch 8; DZ 6 switch 8; "
                "R 1 switch 9; PHI 2 switch 9; Z 3 switch 9; DR 4 switch 9; DPHI 5 switch 9; DZ 6 switch 9; "
                "R 1 switch 10; PHI 2 switch 10; THETA 3 switch 10; DR 4 switch 10; DPHI 5 switch 10; "
                "DTHETA 6 switch 10; SHAPE-INTERSECTION 7; POINT-INTERPOLATION 8; MOVE-BY-TRANSFORMATION 10; "
                "USE-LOCAL-COORDINATE-SYSTEM 9; > -1"},
    {-113, "PIN", "THREAD 3; PIN 1; BOX 2; END 4"},
    {-114, "ABRUPT", "ABRUPT 1"},
    {-115, "NO-SPLITPOINT", "NO-SPLITPOINT 1; SPLITPOINT 2"},
    {-116, "NEXT", "NEXT 1; END 2"},
    {-117, "=1", "(withdrawn); COORDINATES 1; LOAD-DIFFERENCE 2; UNIT-VECTOR 5; SNAP 6"},
    {-118, "SURFACE", "SURFACE 22; CRACK-OPENING 23; CRACK-FRONT 24; CRACK-PROPAGATION 4; "
                      "NUMBER-OF-CRACKTIPELEMENTS 8; TYPE-OF-CRACKTIPELEMENTS 7; "
                      "SIZE-OF-CRACKTIPELEMENTS 10; SIZE-OF-TRANSITIONELEMENTS 11; "
                      "LAYERS-OF-TRANSITIONELEMENTS 15; EXTRA-LAYERS-OVER 16; EXTRA-LAYERS-UNDER 17; "
                      "FRONT-LINE-NUMBER 13; SIDE-NODE 9; ELEMENT-LENGTH-RATIO 12; CONTACT 18; "
                      "PERTURBATION 19; CONVERSION-FORMULAE 20; CONNECTOR-TYPE 21; END 1"},
    {-119, "PIN", "PIN 1; BOX 2"},
    {-120, "SURFACE-CRACK", "SURFACE-CRACK 1; CONNECTOR-CRACK 3 switch 3"},
    {-121, "HEXAGONS-MULTIPLE", "HEXAGONS-MULTIPLE 1; HEXAGONS-SIMPLE 2; TRIANGULAR-PRISMS 3"},
    {-122, "MIDSIDE", "QUARTERPOINT 1; MIDSIDE 2"},
    {-123, "FORMULA-1", "FORMULA-1 1; FORMULA-2 2; FORMULA-3 3"},
    {-124, "END", "NODES 1; DIRECTION 2; END 3"},
    {-125, "CRACKTIP-NODES", "CRACKTIP-NODES 1; CLOSEST-CORNERNODES 2"},
    {-126, "NORMAL-TO-ELEMENT", "NORMAL-TO-ELEMENT 1; SURFACE-OF-ELEMENT 2"},
    {-127, "KEYBOARD", "HALF-ELLIPTICAL 1; KEYBOARD 2"},
    {-128, "STRAIGHT-LINE", "STRAIGHT-LINE 1; KEYBOARD 2"},
    {-129, "CONTINUE", "CONTINUE 1; END 2"},
    {-130, "NO-ZOOM", "NO-ZOOM 1; ZOOM 2"},
    {-131, "OUTSIDE", "OUTSIDE 1; INSIDE 2"},
    {-132, "3D-MODEL", "3D-MODEL 1; AXISYMMETRIC-MODEL 2"},
    {-133, "SURFACE", "SURFACE 22; CRACK-PROPAGATION 6; NUMBER-OF-CRACKTIPELEMENTS 8; "
                      "SIZE-OF-CRACKTIPELEMENTS 10; SIZE-OF-TRANSITIONELEMENTS 11; "
                      "LAYERS-OF-TRANSITIONELEMENTS 15; EXTRA-LAYERS-OVER 16; EXTRA-LAYERS-UNDER 17; "
                      "SIDE-NODE 9; CONTACT 18; CONNECTOR-TYPE 21; END 1"},
    {-134, "NO-TOPPOINT", "NO-TOPPOINT 1; TOPPOINT 2"},
    {-135, "CONTINUOUS", "CONTINUOUS 1; BREAKPOINT 2"},
    {-136, "NOT-ENDPOINT", "NOT-ENDPOINT 1; ENDPOINT 2"},
    {-137, "TUBE", "TUBE 2; END 1"},
    {-138, "NO-CUT", "CUT 2; NO-CUT 1"},
    {-139, "END", "ALL 1; THREAD 2; PIN 3; BOX 4; END 5"},
    {-140, "END", "MESH 1 mask 399; CONNECTOR 2 switch 3; CRACK 3 switch 6; SUPERELEMENT 4 switch 4; "
                  "DESCRIPTION 6 mask 511; END 7"},
    {-141, "SURFACE", "SURFACE 2; CRACK-OPENING 3; CRACK-FRONT 5; CRACK-PROPAGATION 4; "
                      "NUMBER-OF-CRACKTIPELEMENTS 8; TYPE-OF-CRACKTIPELEMENTS 7; "
                      "SIZE-OF-CRACKTIPELEMENTS 10; SIZE-OF-TRANSITIONELEMENTS 11; "
                      "LAYERS-OF-TRANSITIONELEMENTS 15; EXTRA-LAYERS-OVER 16; EXTRA-LAYERS-UNDER 17; "
                      "FRONT-LINE-NUMBER 13; SIDE-NODE 9; ELEMENT-LENGTH-RATIO 12; CONTACT 18; "
                      "PERTURBATION 19; CONVERSION-FORMULAE 20; END 1"},
    {-142, "CHANGE", "CHANGE 1; CONTINUE 2"},
    {-143, "EQUALLY-SPACED", "EQUALLY-SPACED 1; GEOMETRIC-SEQUENCE 2; ARITHMETRIC-SEQUENCE 3; "
                             "LOGARITHMIC-SEQUENCE 4"},
    {-144, "CRACK-FRONT-DEFINED", "CRACK-FRONT-DEFINED 1; STRAIGHT-LINE 2; CURVED-LINE 3"},
    {-145, "3D-MODEL", "3D-MODEL 1"},
    {-146, "NOT-CONTACT-ELEMENTS", "NOT-CONTACT-ELEMENTS 1; CONTACT-ELEMENTS 2"},
    {-147, "END", "LOFTED 1; END -1"},
    {-148, "COORDINATES", "COORDINATES 1"},
    {-149, "=0", "< 2; END 1"},
    {-150, "CALCULATED-NEGATIVE-Z-OFFSET", "CALCULATED-NEGATIVE-Z-OFFSET 2; LOCAL-COORDINATE-OFFSET 1; "
                                           "ONE-END-OFFSET 3; CALCULATED-POSITIVE-Z-OFFSET 4"},
    {-151, "SPHERICAL", "CYLINDRICAL 2; SPHERICAL 3"},
    {-152, "AT-POINT", "ECCENTRIC 1; AT-POINT 2"},
    {-153, "CLUSTERED-NODES", "MESH-TOPOLOGY 1; ELEMENT-SHAPE 2; NON-REGULAR-NODES 3; CLUSTERED-POINTS 4; "
                              "CLUSTERED-NODES 5"},
    {-154, "END", "ASPECT-RATIO 1; ANGLE 2; TWIST 3; REPORT-FAILING-ELEMENTS 4; END -1"},
    {-155, "BOTH-MIN-AND-MAX", "MINIMUM 1; MAXIMUM 2; BOTH-MIN-AND-MAX 3"},
    {-156, "BY-RELATIVE-DISTANCE", "BY-RELATIVE-DISTANCE 1"},
    {-157, "CAD-INTERFACE", "CAD-INTERFACE 1"},
    {-158, "VDA-FS-FORMAT", "VDA-FS-FORMAT 1"},
    {-159, "SURFACE", "SURFACE 2; CRACK-OPENING 3; CRACK-FRONT 5; NUMBER-OF-CRACKTIPELEMENTS 8; "
                      "TYPE-OF-CRACKTIPELEMENTS 7; SIZE-OF-CRACKTIPELEMENTS 10; "
                      "SIZE-OF-TRANSITIONELEMENTS 11; LAYERS-OF-TRANSITIONELEMENTS 15; "
                      "OPENING-LINE-NUMBER 14; FRONT-LINE-NUMBER 13; SIDE-NODE 9; ELEMENT-LENGTH-RATIO 12; "
                      "CONTACT 18; PERTURBATION 19; CONVERSION-FORMULAE 20; END 1"},
    {-160, "END", "BODIES 2; END 1"},
    {-161, "END", "COORDINATE-SYSTEM 1; CORNER-TYPE 2; METHOD 4 switch 11; EDGE 5; VERSION 6; END -1"},
    {-162, "=19", "CORNER 1; NOT-CORNER -1; TRIANGULAR-ELEMENT -3; LARGE-CUT-CORNER -4; SMALL-CUT-CORNER -5; "
                  "CUT-CORNER -6; COLLAPSED-EDGE -7; COLLAPSED-QUARTER-POINT-EDGE -8; "
                  "TRIANGULAR-PRE-NONE -9; TRIANGULAR-POST-NONE -10; TRIANGULAR-BOTH-NONE -11; "
                  "TRIANGULAR-PRE-ONE -12; TRIANGULAR-POST-ONE -13; TRIANGULAR-BOTH-ONE -14; "
                  "TRIANGULAR-PRE-TWO -15; TRIANGULAR-POST-TWO -16; TRIANGULAR-BOTH-TWO -17; (withdrawn); "
                  "(withdrawn)"},
    {-163, "MANUAL", "AUTOMATIC 1; MANUAL 2"},
    {-164, "END", "FULL-MENUS 1; SHORT-MENU-MODE 2; LONG-MENU-MODE 3; MODELLING 4; ELEMENT-TYPE 5; END -1"},
    {-165, "LONG", "SHORT 1; LONG 2"},
    {-166, "MESH", "GEOMETRY 1; PROPERTY 2; LOAD 3; MESH 4"},
    {-167, "SOLID", "FRAME 1; SHELL 2; SOLID 3"},
    {-168, "ONLY", "ON 1; OFF 2; ONLY 3"},
    {-169, "END", "SURFACE 1; END -1"},
    {-170, "ALT1", "NORMAL 1; ALT1 3001"},
    {-171, "DEFAULT", "DEFAULT 1"},
    {-172, "NONE", "CORNER-COMPLEMENT 1; CORNER 2; NONE 3"},
    {-173, "=-1", "COPY-ONLY 1; POINT-TO-LINE 2; LINE-TO-SURFACE 3; SURFACE-TO-BODY 4"},
    {-174, "GLOBAL", "GLOBAL 1; CYLINDRICAL 2"},
    {-175, "END", "DISTANCE 1; END 2"},
    {-176, "END", "RECTANGULAR 1; END -1"},
    {-177, "END", "LATEST 2; END -1"},
    // Section 2
    {-201, "END", "MATERIAL 1; SECTION 2; COMPOSITE 3 flag 511; LAYERED 3; END 4"},
    {-202, "END", "LINE 1; END 4"},
    {-203, "POINT", "POINT 1; COORDINATES 2; X 3; Y 4; Z 5; -X 6; -Y 7; -Z 8; END -1"},
    {-204, "END", "END 1"},
    {-205, "END", "NODE 101; END 1"},
    {-206, "END", "ELEMENT 102; END 1"},
    {-207, "END", "NODE 101; ELEMENT 102; END 1"},
    {-208, "(", "< 2; ( 3; LINEAR-2POINTS-VARYING 4; LINEAR-3POINTS-VARYING 5; ONLY-BETWEEN 14 switch 25; "
                "VALUE-BETWEEN 15; LINEAR-RADIUS-VARYING 7; MIN 8; MAX 9; SIN 10; COSIN 11; ABS 16; SIGN 17; "
                "EXP 18; LN 19; DIM 20; SQRT 21; CYLINDRICAL-RADIAL-VAR 12; CYLINDRICAL-ANGLE-VAR 13"},
    {-209, "=0", "PI 1; ( 3; LINEAR-2POINTS-VARYING 4; LINEAR-3POINTS-VARYING 5; ONLY-BETWEEN 14 switch 25; "
                 "VALUE-BETWEEN 15; LINEAR-RADIUS-VARYING 7; MIN 8; MAX 9; SIN 10; COSIN 11; ABS 16; "
                 "SIGN 17; EXP 18; LN 19; DIM 20; SQRT 21; CYLINDRICAL-RADIAL-VAR 12; "
                 "CYLINDRICAL-ANGLE-VAR 13"},
    {-210, ")", "+ 1; - 2; * 3; / 4; ** 5; ) 6"},
    {-211, ">", "> 1"},
    {-212, "YES", "YES 1; NO 2"},
    {-213, "ON", "ON 1; OFF 2"},
    {-214, "END", "ALL 1; PART 2; CRACK 6 switch 6; ADJUST 4; END 5"},
    {-215, "END", "MESH-CORNERS 3; END 1"},
    {-216, "END", "NOT-MESH-CORNERS 2; END 1"},
    {-217, "END", "END -1; PI 1; ( 3; LINEAR-2POINTS-VARYING 4; LINEAR-3POINTS-VARYING 5; ONLY-BETWEEN 14; "
                  "LINEAR-RADIUS-VARYING 7; MIN 8; MAX 9; SIN 10; COSIN 11; CYLINDRICAL-RADIAL-VAR 12; "
                  "CYLINDRICAL-ANGLE-VAR 13"},
    {-218, "GLOBAL", "GLOBAL 1"},
    {-219, "KEEP-SUPER-DOFS", "ELIMINATE-SUPER-DOFS 1; KEEP-SUPER-DOFS 2"},
    {-220, "END", "UNION-WITH 2; SUBTRACT-BY 3; INTERSECTION-WITH 4; END 1"},
    {-221, "END", "BODIES 3; SURFACES 4; LINES 5; POINTS 6; ELEMENTS 7; NODES 8; ALL 2; SPRING-DAMPER 9; "
                  "END 1"},
    {-222, "END", "MATERIAL 1; THICKNESS 2; SECTION 3; END -1"},
    // Section 3
    {-301, "END", "THICKNESS 3 mask 423; SECTION 4 mask 423; TRANSFORMATION 6 mask 423; MATERIAL 7 mask 423; "
                  "BOUNDARY-CONDITION 10 mask 423; LINEAR-DEPENDENCY 11 mask 423; LOAD 13 mask 407; "
                  "POINT-MASS 14 mask 423; INITIAL-DISPLACEMENT 8 mask 423; INITIAL-VELOCITY 9 mask 423; "
                  "LOCAL-COORDINATE-BEAM 5 mask 423; ECCENTRICITY-BEAM 15 mask 423; HINGE 17 mask 423; "
                  "LOCAL-COORDINATE-SURFACE 16 mask 423; CHANGE 2 mask 423; END 1"},
    {-302, "END", "THICKNESS 3; SECTION 4; TRANSFORMATION 6; MATERIAL 7; BOUNDARY-CONDITION 10; "
                  "LINEAR-DEPENDENCY 11; LOAD 13; POINT-MASS 14; INITIAL-DISPLACEMENT 8; INITIAL-VELOCITY 9; "
                  "LOCAL-COORDINATE-BEAM 5; END 1"},
    {-303, "END", "END 1"},
    {-304, "END", "GUIDING-POINT 1; ROTATION 2; ARBITRARY 3; END 4"},
    {-305, "END", "GLOBAL 1; LOCAL 2; END 3"},
    {-306, "END", "X 1; Y 2; Z 3; END 4"},
    {-307, "END", "DISPLACEMENTS 1; POINT-MOVE 2; END 3"},
    {-308, "END", "END 1"},
    {-309, "END", "X 1; Y 2; Z 3; R-X 4; R-Y 5; R-Z 6; END 7"},
    {-310, "END", "X 1; Y 2; Z 3; R-X 4; R-Y 5; R-Z 6; FORCE-X-INTO-SUPER 7; FORCE-Y-INTO-SUPER 8; "
                  "FORCE-Z-INTO-SUPER 9; FORCE-R-X-INTO-SUPER 10; FORCE-R-Y-INTO-SUPER 11; "
                  "FORCE-R-Z-INTO-SUPER 12; END 13"},
    {-311, "END", "FORCE-INTO-SUPER 1; END 2"},
    {-312, "ZX-PLANE", "YX-PLANE 1; ZX-PLANE 2; END 3"},
    {-313, "+Z-GLOBAL-INFINITY", "+X-GLOBAL-INFINITY 1; -X-GLOBAL-INFINITY 2; +Y-GLOBAL-INFINITY 3; "
                                 "-Y-GLOBAL-INFINITY 4; +Z-GLOBAL-INFINITY 5; -Z-GLOBAL-INFINITY 6; "
                                 "GUIDING-POINT-DIRECTION 7; TOWARDS-FIXED-POINT 8; FROM-FIXED-POINT 9"},
    {-314, "ONE-VALUE-EACH-NODE", "ONE-VALUE-EACH-NODE 1; TWO-VALUES-ON-SHELL 2; "
                                  "VALUE-ON-NEIGHBOURING-ELEMENTS 3"},
    {-315, "END", "PLATE 1; STIFFENER 2; END 4"},
    {-316, "END", "THICKNESS 1; MATERIAL 2; ECCENTRICITY 3; SHEAR-FACTOR 4; END 5"},
    {-317, "SECTION", "SECTION 1; SEPARATION 2 flag 54; SPACING 2; MATERIAL 3; ECCENTRICITY 4; "
                      "SHEAR-FACTOR 5; END 6"},
    {-318, "NOT-ECCENTRIC", "NOT-ECCENTRIC 1; ECCENTRIC 2"},
    {-319, "CALCULATED-NEGATIVE-Z-OFFSET", "CALCULATED-NEGATIVE-Z-OFFSET 1; LOCAL-COORDINATE-OFFSET 2"},
    {-320, "INFINITE-PLATE", "INFINITE-PLATE 2"},
    {-321, "NON-DEPENDENT", "DEPENDENT 1; NON-DEPENDENT 2"},
    {-322, "ALL", "ALL 1; TRANSLATIONS-ONLY 2; SELECTED 3"},
    {-323, "NONE", "ALL 1; NODES 2; ELEMENTS 3; NONE 4"},
    {-324, "=4", "FIXATION 1; STIFFNESS 2"},
    {-325, "=0", "INFINITY 1"},
    {-326, "ZX-PLANE", "YX-PLANE 1; ZX-PLANE 2; NONE 3"},
    {-327, "=3", "ALL 1; END 3"},
    // Section 4
    {-401, "END", "ALL-SURFACES 1; SURFACE 3; END 5"},
    {-402, "GLOBAL", "GLOBAL 1; TRANSFORMED 2; END 3"},
    {-403, "END", "ELASTIC 1; ANISOTROPIC 5; SPRING 8; DAMPER 9; MASS 12; NON-LINEAR-ELASTO-PLASTIC 6; "
                  "CONTACT 11; END -1"},
    {-404, "UNUSED", "UNUSED 1; UNUSED 2; UNUSED 3"},
    {-405, "FREE", "FREE 1; FIX 2; SUPERNODE 3; SPECIFIED-DISPLACEMENT 4 flag 511; "
                   "PRESCRIBED-DISPLACEMENT 4; SPECIFIED-ACCELERATION 5 flag 511; PRESCRIBED-ACCELERATION 5; "
                   "END 7"},
    {-406, "END", "GENERAL-NODE-DEPENDENCY 1; TWO-POINT-DEPENDENT 4; TWO-NODE-DEPENDENT 2; "
                  "LINE-LINE-DEPENDENCY 5; RIGID-BODY-DEPENDENCY 6; END -1"},
    {-407, "END", "CONCENTRATED 1 mask 407; BEAM-CONCENTRATED 18 mask 407; LINE-LOAD 14 mask 407; "
                  "LINE-MOMENT 15 mask 407; SPECIFIED-DISPLACEMENT 11 flag 54; "
                  "PRESCRIBED-DISPLACEMENT 11 mask 151; SPECIFIED-ACCELERATION 12 flag 54; "
                  "PRESCRIBED-ACCELERATION 12 mask 151; NORMAL-PRESSURE 3 mask 403; "
                  "COMPOSITE-PRESSURE 4 flag 54; COMPONENT-PRESSURE 4 mask 146; TEMPERATURE 6 mask 151; "
                  "GRAVITY 9 mask 407; HYDRO-PRESSURE 5 mask 403; RIGID-BODY-ACCELERATION 16 mask 407; "
                  "RIGID-BODY-VELOCITY 17 mask 407; TO-MASS 19 mask 407; PART-LINE 20 mask 407; END -1"},
    {-408, "END", "AXIAL 2; TO-GROUND 1; END -1"},
    {-409, "STIFFNESS", "FLEXIBILITY 1; STIFFNESS 2"},
    {-410, "FLEXIBLE-PART-CONTRIBUTION", "FLEXIBLE-PART-CONTRIBUTION 1; STIFF-END-CONTRIBUTION 2"},
    {-411, "CONSTANT", "CONSTANT 1; VARIABLE 2"},
    {-412, "MIDDLE-SURFACE-SHELL-ELEMENT", "MIDDLE-SURFACE-SHELL-ELEMENT 2; BEAM-ELEMENTS 4; "
                                           "INSIDE-SURFACE-SHELL-ELEMENT 1; OUTSIDE-SURFACE-SHELL-ELEMENT 3; "
                                           "MEMBRANE-ELEMENT 5; MIDDLE-LAYER-COMPONENT-ELEMENT 9 flag 54; "
                                           "MIDDLE-LAYER-COMPOSITE-ELEMENT 9 flag 54; "
                                           "MIDDLE-LAYER-LAYERED-ELEMENT 9"},
    {-413, "END", "CONCENTRATED 1; BEAM-CONCENTRATED 15; LINE-LOAD 14; SPECIFIED-DISPLACEMENT 12 flag 511; "
                  "PRESCRIBED-DISPLACEMENT 12; SPECIFIED-ACCELERATION 13 flag 511; "
                  "PRESCRIBED-ACCELERATION 13; NORMAL-PRESSURE 3; COMPOSITE-PRESSURE 4 flag 54; "
                  "COMPONENT-PRESSURE 4; HYDRO-PRESSURE 5; TEMPERATURE 6; GRAVITY 9; ALL-LOAD-TYPES 16; "
                  "END 17"},
    {-414, "BOUND-CONDIT-TRANSF", "BOUND-CONDIT-TRANSF 1; GLOBAL 2; TRANSF-FROM-GLOBAL 3; END 4"},
    {-415, "END", "2D-ELEMENT 1; 3D-SHELL-ELEMENT 2; SOLID-ELEMENT 3; END 5"},
    {-416, "MIDDLE-SURFACE", "INSIDE-SURFACE 1; OUTSIDE-SURFACE 2; MIDDLE-SURFACE 3; INSIDE-LAYER 4; "
                             "OUTSIDE-LAYER 5; MIDDLE-LAYER 6"},
    {-417, "SYMMETRIC", "SYMMETRIC 1; ANTISYMMETRIC 2"},
    {-418, "=0", "RADIAL 1; TANGENTIAL 2; AXIAL 3"},
    {-419, "END", "NEXT 1; END 2"},
    {-420, "END", "ALL-LOADCASES 1; END 2"},
    {-421, "PERFECT-STICKING", "PERFECT-SLIDING 1; PERFECT-STICKING 2; LINEAR-FRICTION 3"},
    {-422, "GLOBAL", "GLOBAL 2; TRANSFORMED 4; LOCAL-COORDINATE-SYSTEM 3; END 1"},
    {-423, "UNTRANSFORMED", "UNTRANSFORMED 1"},
    {-424, "END", "ONE-NODED 1; END -1"},
    {-425, "END", "CONCENTRATED 1 mask 407; BEAM-CONCENTRATED 18 mask 407; LINE-LOAD 14 mask 407; "
                  "LINE-MOMENT 15 mask 407; SPECIFIED-DISPLACEMENT 11 flag 54; "
                  "PRESCRIBED-DISPLACEMENT 11 mask 151; SPECIFIED-ACCELERATION 12 flag 54; "
                  "PRESCRIBED-ACCELERATION 12 mask 151; NORMAL-PRESSURE 3 mask 403; "
                  "COMPOSITE-PRESSURE 4 flag 54; COMPONENT-PRESSURE 4 mask 146; TEMPERATURE 6 mask 151; "
                  "GRAVITY 9 mask 407; HYDRO-PRESSURE 5 mask 403; RIGID-BODY-ACCELERATION 16 mask 407; "
                  "RIGID-BODY-VELOCITY 17 mask 407; PART-LINE 20 mask 407; END -1"},
    {-426, "GLOBAL", "GLOBAL 2; TRANSFORMED 4; LOCAL-COORDINATE-SYSTEM 3; END 1; "
                     "LOCAL-BEAM-COORDINATE-SYSTEM 5"},
    // Section 5
    {-501, "END", "ALL 1 mask 511; BODY 2 mask 199; LINE 3 mask 199; POINT 4 mask 199; SURFACE 5 mask 199; "
                  "ELEMENT 6 mask 399; NODE 7 mask 399; LOAD 8 mask 407; MATERIAL 9 mask 423; "
                  "SHAPE 10 mask 167; SECTION 11 mask 423; TRANSFORMATION 12 mask 255; STATUS 13 mask 511; "
                  "SPRING-DAMPER 14 mask 167; CONNECTOR 15 switch 3; COMPOSITE 17 flag 54; "
                  "LAYERED 17 mask 167; SET 18 mask 511; END -1"},
    {-502, "MASS", "COORDINATES 1; BOUNDARY-CONDITIONS 2; LINEAR-DEPENDENCY 3; INITIAL-CONDITIONS 4; MASS 6; "
                   "END 5"},
    {-503, "ALL", "SELECT 1; ALL 2; END 3"},
    {-504, "END", "ALL 1; END 2"},
    {-505, "END", "ALL-LOADTYPES 1; CONCENTRATED 4; BEAM-CONCENTRATED 18; NORMAL-PRESSURE 5; "
                  "COMPONENT-PRESSURE 6; GRAVITY 7; SPECIFIED-DISPLACEMENT 9 flag 54; "
                  "PRESCRIBED-DISPLACEMENT 9; SPECIFIED-ACCELERATED 10 flag 54; PRESCRIBED-ACCELERATED 10; "
                  "TEMPERATURE 11; LINE-LOAD 14; PART-LINE-LOAD 19; LINE-MOMENT 8; HYDRO-PRESSURE 13; "
                  "RIGID-BODY-ACCELERATION 15; RIGID-BODY-VELOCITY 16; END 17"},
    {-506, "SINGLE", "SINGLE 1; ALL 2; END 3"},
    {-507, "END", "GEOMETRY 1; PROPERTY 2; END 3"},
    {-508, "END", "DECODED 1; UNDECODED 2; END 3"},
    {-509, "END", "BASIC-ELEMENT 1; LOCAL-COORDINATE-SYSTEM 2; ECCENTRICITY 3; HINGE 4; END -1"},
    {-510, "END", "DESTINATION 1; FILE 2; ALPHABETIC 3; COORDINATE-SYSTEM 4; LOAD 5; END 6"},
    {-511, "SCREEN", "SCREEN 2; FILE 1"},
    {-512, "Z-AXIS", "X-AXIS 1; Y-AXIS 2; Z-AXIS 3"},
    {-513, "=0", "END 1"},
    {-514, "ON", "ON 1; OFF 2"},
    {-515, "CARTESIAN", "CARTESIAN 1; CYLINDRICAL 2"},
    {-516, "END", "EXTENT 2; ACCUMULATION 3; TEMPERATURE 4; NODE-NUMBER 5; END 1"},
    {-517, "GEOMETRY", "GEOMETRY 1; MESH 2; ALL 3"},
    {-518, "END", "NODAL-FROM-SOLID 2; MIDSIDE-NODE 3; DIFFERENCE-CHECK 4; END 1"},
    {-519, "4-DIGITS", "5-DIGITS 1; 4-DIGITS 2"},
    {-520, "END", "GRAPHICS 1; PRINT 2; END -1"},
    {-521, "END", "FILE 1; FORMAT 2; COLOUR 3; ORIENTATION 4; PAGE-SIZE 5; END -1"},
    {-522, "CUT", "CUT 1"},
    {-523, "DEFAULT", "DEFAULT 1; MASK 2"},
    {-524, "END", "NUMBEROF-ELEMENTS 1; MATERIAL 2; SECTION 3; ELEMENT-TYPE 4; EYE-DIRECTION 5; "
                  "LOCAL-COORDINATE-BEAM 6; THICKNESS 7; COPY-ELEMENT-TYPE 8; MAX-ELEMENT-LENGTH 9; "
                  "ADJUST-MESH 10; LINEAR-DEPENDENCY-MODE 11; AUTOMATIC-NAMING 12; END -1"},
    // Section 6
    {-601, "GEOMETRY", "NODE 1 mask 399; ELEMENT 2 mask 399; POINT 3 mask 455; LINE 4 mask 455; "
                       "SURFACE 5 mask 455; BODY 6 mask 455; SHAPE 12 mask 199; GEOMETRY 7 mask 455; "
                       "MESH 8 mask 399; CONNECTOR 10 mask 255"},
    {-602, "MESH", "NODE 1 mask 399; ELEMENT 2 mask 399; POINT 3 mask 455; LINE 4 mask 455; "
                   "SURFACE 5 mask 455; BODY 6 mask 455; SHAPE 12 mask 199; GEOMETRY 7 mask 455; "
                   "MESH 8 mask 399; LOAD 9 mask 407; FIND 13 mask 455"},
    {-603, "NODE-SYMBOL", "NODE-SYMBOL 1 mask 415; SUPER-NODE-SYMBOL 2 mask 399; "
                          "BOUNDARY-CONDITION-SYMBOL 3 mask 399; NODE-NUMBER 4 mask 415; "
                          "ELEMENT-NUMBER 5 mask 415; POINT-NAME 6 mask 455; LINE-NAME 7 mask 455; "
                          "SURFACE-NAME 8 mask 455; BODY-NAME 9 mask 455; MESH-CORNERS 10 mask 143; "
                          "ELEMENT-THICKNESS 12 mask 143; BEAM-ELEMENT 13 mask 140; "
                          "ELEMENT-NORMAL 14 mask 139; SURFACE-NORMAL 15 mask 455; "
                          "LINE-DIVISIONS 16 mask 455; SECTION-NAMES 17 mask 423; "
                          "MATERIAL-NAMES 18 mask 423; COLOUR-IDENTIFICATION 19 mask 431; "
                          "GEOMETRY-NAMES 20 mask 511; DAMPER-NAMES 21 mask 423; SPRING-NAMES 22 mask 423; "
                          "MASS-ELEMENT-NAMES 23 mask 423; ALL-LABELS 24 mask 511"},
    {-604, "END", "ALL 1; PART 2; END 3"},
    {-605, "GLOBAL-AXES", "GLOBAL-AXES 1; SCREEN-AXES 2"},
    {-606, "END", "AUTOMATIC 12 mask 255; CHARACTER-TYPE 10 mask 255; COLOUR 15 mask 255; "
                  "CURVE-DRAW 3 mask 199; DEVICE 8 mask 255; EYE-DIRECTION 1 mask 511; HIDDEN 4 mask 255; "
                  "INPUT 17 mask 511; NUMERICAL-VALUES 16 mask 255; PRESENTATION 5 mask 143; "
                  "PROPERTY-SELECTION-AUTO 13 mask 423; PLOT-FILE 7 mask 255; ROTATION-MODE 9 mask 255; "
                  "SCALE 11 mask 255; SHRINK-FACTOR 2 mask 191; SIZE-SYMBOLS 6 mask 255; "
                  "VIEWPORTS 14 mask 255; END -1"},
    {-607, "END", "NODE-SYMBOLS 11; BOUNDARY-CONDITION-SYMBOLS 12; ONE-NODED-ELEMENT-SYMBOLS 13; "
                  "ORIGIN-SYMBOLS 20; POINT-SYMBOLS 15; NODE-NUMBERS 9; ELEMENT-NUMBERS 10; "
                  "MATERIAL-NAMES 7; GEOMETRY-NAMES -2; POINT-NAMES 1; LINE-NAMES 2; SURFACE-NAMES 3; "
                  "BODY-NAMES 4; SHAPE-NAMES 5; ELEMENT-TYPES 14; LINE-DIVISIONS 6; SECTION-FACTOR 19; "
                  "LOAD-ARROW-SIZE 18; LOAD-VALUES 16; ELEMENT-NORMAL 17; ELEMENT-THICKNESS 8; "
                  "SURFACE-NORMAL 21; FACTOR -3; END -1"},
    {-608, "DUMMY", "DUMMY 0; DUMMY 0; DUMMY 0; DUMMY 0; DUMMY 0; DUMMY 0; DUMMY 0; DUMMY 0; DUMMY 0; DUMMY 0"},
    {-609, "SOFTWARE", "SOFTWARE 2; HARDWARE 1"},
    {-610, "ALL", "ALL 1; NODE-NUMBERS 2"},
    {-611, "ALL", "ALL 1; ELEMENT-NUMBERS 2"},
    {-612, "ALL", "ALL 1"},
    {-613, "ALL", "MESH 1; GEOMETRY 2; ALL 3"},
    {-614, "IN", "IN 1; OUT 2; FRAME 5; OFF 3; REDISPLAYED-OFF 4"},
    {-615, "UNUSED", "UNUSED 1"},
    {-616, "A4", "A1 1; A2 2; A3 3; A4 4; A5 5"},
    {-617, "ALL-LOAD-TYPES", "TEMPERATURE 5 switch 18; NORMAL-PRESSURE 1 switch 13; "
                             "SPECIFIED-DISPLACEMENT 101 flag 54; PRESCRIBED-DISPLACEMENT 101 switch 19; "
                             "SPECIFIED-ACCELERATION 102 flag 54; PRESCRIBED-ACCELERATION 102 switch 20; "
                             "COMPOSITE-PRESSURE 6 flag 54; COMPONENT-PRESSURE 6 switch 14; "
                             "LINE-MOMENT 7 switch 22; HYDRO-PRESSURE 8 switch 15; LINE-LOAD 9 switch 17; "
                             "CONCENTRATED 103 switch 16; BEAM-CONCENTRATED 4 switch 26; "
                             "PART-LINE-LOAD 2 switch 27; ALL-LOAD-TYPES 200 switch 28"},
    {-618, "ONE-VALUES", "SHELLSIDE-1 1; SHELLSIDE-2 2; ONE-VALUES 3"},
    {-619, "END", "FORMAT 2; NUMBER-OF-DECIMALS 1; END -1"},
    {-620, "F-FORMAT", "E-FORMAT 1; F-FORMAT 2"},
    {-621, "NORMAL", "FINE 1; NORMAL 2; COARSE 3"},
    {-622, "AUTO", "AUTO 1"},
    {-623, "DISPLAYED", "DISPLAYED 1; NODE 2; ELEMENT 3; POINT 4; LINE 5; SURFACE 6; BODY 7; GEOMETRY 8; "
                        "MESH 9; LOAD 10 switch 3"},
    {-624, "NUMERIC", "NUMERIC 2; SYMBOLIC 3"},
    {-625, "SIMPLE-SECTION", "BETWEEN-NODES 1; DRAWN-ECCENTRIC 2; SIMPLE-SECTION 3; OUTLINE-SECTION 4; "
                             "SECTION-AS-SOLID 5; SHOW-ECCENTRICITY 6; LINE-WIDTH 7"},
    {-626, "LOAD-VALUE-LEVELS", "LOAD-VALUE-LEVELS 1"},
    {-627, "NUMERICAL", "CONNECTED-ARROWS 4; ARROWS 2; NUMERICAL 1"},
    {-628, "END", "BEAM-ELEMENT 3; LAYERED-ELEMENTS 6; ELEMENT-THICKNESS 2; FILLED-ELEMENTS 4; LOAD 1; "
                  "MIDNODE-ELEMENTS 5; END -1"},
    {-629, "SIMPLIFIED", "NORMAL 1; SIMPLIFIED 2"},
    {-630, "MATERIAL", "OFF -1; THICKNESS 1; MATERIAL 2"},
    {-631, "SPECIFIED-RANGES", "DISCRETE-VALUES 1; SPECIFIED-RANGES 2"},
    // END gives the limit below: LABEL COLOUR-IDENTIFICATION reads any answer
    // but ABOVE that way, and without the entry it could not be given.
    {-632, "ABOVE", "ABOVE 1; END -1"},
    {-633, "SOLID-AREA", "SHELL-ONLY 1; LOCAL-AXIS 2; LAYERS 3; OUTLINE-SECTION 4; OUTLINE-AREA 5; "
                         "SOLID-SECTION 6; SOLID-AREA 7"},
    // Section 7
    {-701, "END", "IDENT 1; MIRROR 2; ROTATE 3; TRANSLATE 4; SCALE 5; END 6"},
    {-702, "ANGLES", "POINT-NAMES 1; ANGLES 2; END 3"},
    {-703, "OUTSIDE", "INSIDE 1; OUTSIDE 2"},
    {-704, "END", "LOADS 1; END 2"},
    {-705, "=-1", "TRUSS 10; BEAM-2NODES 15; BEAM-3NODES 23; AXISYMETRIC-3+3NODE-CONTACT 55; NONE 0"},
    {-706, "=-1", "MEMBRANE-3NODES 3 mask 506; MEMBRANE-4NODES 9 mask 506; MEMBRANE-6NODES 6 mask 506; "
                  "MEMBRANE-8NODES 8 mask 506; AXISYMMETRIC-3NODES 41 mask 506; "
                  "AXISYMMETRIC-4NODES 42 mask 506; AXISYMMETRIC-6NODES 43 mask 506; "
                  "AXISYMMETRIC-8NODES 44 mask 506; SHELL-3NODES 25 mask 506; SHELL-4NODES 24 mask 506; "
                  "SHELL-6NODES 26 mask 506; SHELL-8NODES 28 mask 506; SHELL-9NODES 61 mask 506; "
                  "SANDWICH-6NODES 27 mask 506; SANDWICH-8NODES 29 mask 506; COMPOSITE-6NODES 34 flag 54; "
                  "LAYERED-6NODES 34 mask 506; COMPOSITE-8NODES 35 flag 54; LAYERED-8NODES 35 mask 506; "
                  "CONTACT-4+4NODES 56 switch 7; CONTACT-8+8NODES 57 switch 7; CONTACT-9+9NODES 58 switch 7; "
                  "SHELL-DRILLING-3NODES 59 mask 506; SHELL-DRILLING-4NODES 60 mask 506; NONE 0"},
    {-707, "=-1", "SOLID-6NODES 32 mask 505; SOLID-8NODES 21 mask 505; SOLID-15NODES 30 mask 505; "
                  "SOLID-20NODES 20 mask 505; SOLID-21-TO-27-NODES 100 mask 505; NONE 0"},
    {-708, "=-1", "POINT 1; LINE 2; SURFACE 3; BODY 4; BY-NAME 5"},
    {-709, "CARTESIAN", "CARTESIAN 1; CYLINDRICAL 2; SPHERICAL 3"},
    {-710, "END", "REPEAT 1; END 2"},
    {-711, "3DIMENSIONAL", "2DIMENSIONAL 1; 3DIMENSIONAL 2; INCLUDE-SET 3"},
    {-712, "END", "GENERAL 1; PIPE 2; I 3; UNSYMETRICAL-I 4; CHANNEL 5; BOX 6; BAR 7; L 8; DOUBLE-BOTTOM 9; "
                  "END 10"},
    {-713, "POSITIVE", "POSITIVE 1; NEGATIVE 2"},
    {-714, "=-1", "LINE 2; SURFACE 3; BODY 4"},
    {-715, "=-1", "DISPLAY 1; END 2"},
    {-716, "END", "transformation 0 flag 512; TRANSLATION-VECTOR 1; END -1"},
    {-717, "=-1", "cutting tool 1 flag 512; PREDEFINED-PLANE 2; GENERAL-PLANE 3; GRAPHICS 4; END -1"},
    {-718, "=-1", "REPEAT 1; XY-PLANE 2; XZ-PLANE 3; YZ-PLANE 4; END -1"},
    {-719, "END", "point 0 flag 512; DEFINE-POINT 1; END -1"},
    {-720, "END", "THICKNESS 1; MATERIAL 2; END -1"},
    {-721, "END", "IMAGINARY-COMPLEX 1; DEG-PHASE-ANGLE 2; RAD-PHASE-ANGLE 3; END 4"},
    {-722, "DXF", "JOURNALLING-MODE 1; DXF-SETTINGS 2; DXF 3; INPUT-INTERFACE-FILE 4; END 5"},
    {-723, "FORCE-TO-SUPER", "NO-FORCE-TO-SUPER 1; FORCE-TO-SUPER 2; END -1"},
    {-724, "END", "POLYLINE-MODE 1; INCLUDE-THICKNESS 2; MAX-MESH-CORNER-ANGLE 3; END 4"},
    {-725, "TO-NODELINE", "TO-LINES 1; TO-NODELINE 2; CLOSED-TO-SURFACE 3; TO-SPLINE 4; END 5"},
    {-726, "OFF", "ON 1; OFF 2; PRESCRIBED-NODES 3; LINEAR-DEPENDENT-NODES 4; FIXED-NODES 5; FREE-NODES 6; "
                  "SUPER-NODES 7"},
};

// One row of kGroups. Its entries are written like those of a menu, but without conditions: a
// group is governed as a whole by its bit value, and read_catalogue refuses an entry that carries
// a condition of its own.
struct GroupText {
    // Not a unique key: 32 and 32768 each head two rows, which keeps their words at separate
    // places in the order offered, so such rows must not be merged. It may also combine several
    // bits: 14 is 2 + 4 + 8, the values of the line, surface and body rows above it.
    int bit;
    // Codes may repeat between rows: "END 1" and ") 1" stand in different groups and return the
    // same code.
    std::string_view entries;
};

// The word groups of the selection menus, in the order they are offered.
constexpr GroupText kGroups[] = {
    {32768, "EXCLUDE 6; INCLUDE 7"},
    {32, "NEIGHBOUR-ELEMENTS 18; SPECIFIED-ELEMENTS 19"},
    {1, "ALL-POINTS-INCLUDED 2"},
    {2, "ALL-LINES-INCLUDED 3"},
    {4, "ALL-SURFACES-INCLUDED 4"},
    {8, "ALL-BODIES-INCLUDED 5"},
    {16, "NODE-NUMBER 12; NODE-GROUP 13; ALL-NODES-INCLUDED 8"},
    {14, "GEOMETRY-OF-ELEMENT 22"},
    {32, "ELEMENT-NUMBER 14; ELEMENT-GROUP 15; ALL-ELEMENTS-INCLUDED 9"},
    {64, "ALL-SHAPES-INCLUDED 10"},
    {128, "ALL-SPRINGS-DAMPERS-INCLUDED 11"},
    {4096, "SUPER-ELEMENT 17"},
    {8192, "ALL-PARAMETERS-INCLUDED 20"},
    {65536, "WITH 23"},
    {16384, "( 16; END 1"},
    {32768, ") 1"},
};

// Matched against the whole entry, so it stands alone without a code or condition. With a number
// after it, the text would be read as an ordinary entry whose keyword is "(withdrawn)".
constexpr std::string_view kWithdrawn = "(withdrawn)";

// The common end for each mistake in the tables. It shows the offending text first, so that the
// faulty row can be found, and then stops through SYSERR. The callers carry on as if their check
// had passed, with no return after the call, so this function must not come back; as it is
// declared noreturn, doing so would be undefined behaviour.
[[noreturn]] void bad_catalogue(std::string_view text) {
    MSGPUT("MENU CATALOGUE ENTRY CANNOT BE READ:");
    MSGPUT(text);
    SYSERR("MENSEL");
}

// Converts a whole word to an int or stops the program. CONTEXT is what gets reported: the
// complete entry or entry list, since a bare word such as "4x" would not tell where in the tables
// it stands.
int to_int(std::string_view word, std::string_view context) {
    int value = 0;
    // from_chars accepts a leading minus, which codes such as -1 and raw defaults such as "=-1"
    // need, but no plus sign and no leading blanks. It does not depend on the locale and throws
    // nothing.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Both tests are needed. The error code catches an empty word, a word without digits and a
    // value too large for int; the end pointer catches trailing characters, as "12x" converts to
    // 12 without an error and stops at the x.
    if (ec != std::errc{} || end != word.data() + word.size()) bad_catalogue(context);
    return value;
}

// The words of TEXT between single blanks.
std::vector<std::string_view> words(std::string_view text) {
    // The results are views into TEXT, not copies. menu_entry depends on this when it works out
    // from a word's address where the keyword ends.
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further blank, find returns npos, the largest size_t, and min turns that into
        // the end of the text, so the last word needs no special case.
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        // An empty stretch, left by a leading blank or by two blanks in a row, is skipped. Extra
        // blanks therefore cannot shift the words that menu_entry counts from the end.
        if (blank > at) out.push_back(text.substr(at, blank - at));
        at = blank + 1;
    }
    return out;
}

// The entries of a list separated by semicolons, each without surrounding blanks.
std::vector<std::string_view> items(std::string_view text) {
    // Unlike words, this keeps empty pieces, so that a stray semicolon is noticed instead of being
    // passed over.
    std::vector<std::string_view> out;
    std::size_t at = 0;
    // The comparison is <= so that a text ending in a semicolon yields one more, empty item: for
    // "A 1;" the second round starts at 4, which equals the size. menu_entry then refuses that
    // item because it has fewer than two words. An empty text likewise gives one empty item.
    while (at <= text.size()) {
        const std::size_t semicolon = std::min(text.find(';', at), text.size());
        out.push_back(stripped(text.substr(at, semicolon - at)));
        // After the last item this is the size plus 1, which ends the loop. Starting exactly at
        // the size is still allowed, as find and substr both accept that position.
        at = semicolon + 1;
    }
    return out;
}

// Keyword and code of an entry, and the last two words when they are a condition.
MenuEntry menu_entry(std::string_view text) {
    // The new entry has to start with the condition kAlways: an entry without a condition leaves
    // the field untouched, and the test before the resize below, as well as the one for word
    // groups in read_catalogue, takes any other value to mean that a condition was read.
    MenuEntry e;
    // A withdrawn entry is still returned, not dropped, because positions are counted over all
    // entries. In menu -117 it holds position 1, so COORDINATES is at position 2 although its code
    // is 1.
    if (text == kWithdrawn) {
        // The keyword is blank but padded to the same length as the others, so every stored
        // keyword has gone through the same padding.
        e.keyword = padded("", kKeywordLength);
        e.condition = kNever;
        return e;
    }
    std::vector<std::string_view> w = words(text);
    // A conditional entry has at least four words: keyword, code, kind and value. With fewer, the
    // last word is the code. "X mask 5" would thus be read as the keyword "X mask" with code 5, so
    // a condition must not be written without a code before it.
    if (w.size() >= 4) {
        const std::string_view kind = w[w.size() - 2];
        // The last word is converted here only if the word before it names a condition. Otherwise
        // the entry is a keyword of several words, and its last word is read further down as the
        // code.
        const int value = kind == "mask" || kind == "switch" || kind == "flag" ? to_int(w.back(), text) : 0;
        if (kind == "mask") e.condition = kMasked;
        // The switch number itself is stored as the condition, in the same field that otherwise
        // holds kAlways, kNever, kMasked or kFlagWord. Those four values must therefore stay
        // outside the range of the switch numbers, or a switch could be mistaken for one of them.
        if (kind == "switch") e.condition = value;
        if (kind == "flag") e.condition = kFlagWord;
        // The one field serves two purposes, and the condition tells which: for kMasked it is the
        // mask to compare with the menu state, for kFlagWord it is the flag word. "mask 407" is
        // 256 + 128 + 16 + 4 + 2 + 1, so a state mask that holds just bit 8 shares nothing with it
        // and the entry is withheld.
        if (kind == "mask" || kind == "flag") e.mask = value;
        // Dropping the two condition words leaves the code as the last word and the end of the
        // keyword just before it, the same shape as an entry without a condition, so the lines
        // below handle both kinds.
        if (e.condition != kAlways) w.resize(w.size() - 2);
        // Catches a mistyped switch number while the tables are read, before it is used as a
        // condition. Masks and flag words have no such range check.
        if (kind == "switch" && (value < kFirstSwitch || value > kLastSwitch)) bad_catalogue(text);
    }
    // Needs a keyword and a code. The test also protects the index w.size() - 2 below, which would
    // wrap round to a huge value for an empty item or a lone word.
    if (w.size() < 2) bad_catalogue(text);
    e.code = to_int(w.back(), text);
    // The keyword runs from the start of the text to the end of the word before the code, blanks
    // inside it included. For "cutting tool 1 flag 512" the words left are cutting, tool and 1;
    // "tool" starts at offset 8 and has 4 characters, so the keyword is the first 12 characters,
    // "cutting tool". The subtraction is valid because the words are views into this same text.
    const std::size_t end = static_cast<std::size_t>(w[w.size() - 2].data() + w[w.size() - 2].size() - text.data());
    e.keyword = padded(text.substr(0, end), kKeywordLength);
    return e;
}

// The parsed form of both tables. It is filled once by read_catalogue and afterwards reached
// through a const reference, so positions, references and pointers into it stay good.
struct Catalogue {
    // Section S is at index S - 1. Each section keeps the entries of all its menus in one list,
    // one menu after another, and a menu marks its own stretch by the position of its first entry
    // and a count.
    MenuSection sections[kLastSection];
    std::vector<WordGroup> groups;
};

// Builds the catalogue in one pass over each table, relying on the order of the rows: a menu's
// place in its section's list has to equal its number, since find_menu goes by index and does not
// search. Anything that cannot be read ends in bad_catalogue, so no partly filled catalogue is
// handed out.
Catalogue read_catalogue() {
    Catalogue c;
    for (const MenuText& m : kMenus) {
        // The sign is removed before dividing: -208 gives section 2 and menu 8. A positive number
        // would give a negative quotient, or 0 below 100, and is refused by the range test, as is
        // 0 itself.
        const int s = -m.number / 100;
        const int n = -m.number % 100;
        // Has to come before the section is looked up, because s - 1 indexes a fixed array without
        // a check of its own.
        if (s < 1 || s > kLastSection) bad_catalogue(m.entries);
        MenuSection& sec = c.sections[s - 1];
        // The number must be the next one due in its section, so a gap, a repeat or a swapped row
        // is caught here. A multiple of 100 is refused too, as its remainder 0 can never equal a
        // size plus 1. Sections could be interleaved, since each one counts its own menus.
        if (n != static_cast<int>(sec.menus.size()) + 1) bad_catalogue(m.entries);
        Menu menu;
        // Position of the menu's first entry in the section's list, counted from 1 and taken
        // before its entries are added. Menu -101 has 22 entries, so its first is 1 and that of
        // menu -102 is 23. A position is kept instead of a pointer because the list still grows
        // and may move in memory.
        menu.first = static_cast<int>(sec.entries.size()) + 1;
        for (const std::string_view item : items(m.entries)) sec.entries.push_back(menu_entry(item));
        // The number of entries just added, withdrawn and conditional ones included: after menu
        // -101 the list holds 22, and 22 + 1 - 1 gives 22. It is the highest valid position, not
        // the number of entries a user is offered.
        menu.count = static_cast<int>(sec.entries.size()) + 1 - menu.first;
        // substr copes with an empty default, where reading the first character directly would not
        // be allowed. As "=" marks a raw value, a keyword that begins with it could not be named
        // as a default.
        if (m.default_entry.substr(0, 1) == "=") {
            // Taken without comparing it with the count, on purpose for values that point at no
            // entry: -324 has two entries and the default 4, and -162 has 19 entries with the
            // default 19, the second of its withdrawn places. Code that uses a default must check
            // it before passing it to entry.
            menu.default_value = to_int(m.default_entry.substr(1), m.entries);
        } else {
            // 0 means not found yet, which works because positions start at 1. A raw "=0" takes
            // the other branch and so is not mistaken for a failed search.
            menu.default_value = 0;
            // Stops at the first match, which settles menus with repeated keywords: in -404, with
            // UNUSED three times, the default becomes position 1.
            for (int p = 1; p <= menu.count && menu.default_value == 0; ++p) {
                // The stored keyword is padded and the default is not, so the two are compared
                // with same_text. The index is first + p - 2 because both numbers count from 1 and
                // the vector from 0. Conditions are not looked at: in -601 the default GEOMETRY
                // becomes position 8 although it carries mask 455, so whether it is offered must
                // be tested when the menu is used.
                if (same_text(sec.entries[static_cast<std::size_t>(menu.first + p - 2)].keyword, m.default_entry)) {
                    menu.default_value = p;
                }
            }
            // A default that names no entry is a mistake in the table, for example after a keyword
            // was renamed in the list but not in the default.
            if (menu.default_value == 0) bad_catalogue(m.entries);
        }
        // Added only when the menu is complete. The size of this list is what the number check
        // compares the next row of the section with.
        sec.menus.push_back(menu);
    }
    // The groups keep the order of their rows and, unlike menus, have no numbers and no default.
    // Rows with an equal bit value stay separate groups.
    for (const GroupText& g : kGroups) {
        WordGroup group;
        group.bit = g.bit;
        for (const std::string_view item : items(g.entries)) {
            const MenuEntry e = menu_entry(item);
            // A WordEntry takes over just the keyword and the code, so a condition would be lost
            // without notice; it is refused instead.
            if (e.condition != kAlways) bad_catalogue(item);
            group.entries.push_back(WordEntry{e.keyword, e.code});
        }
        // Moving hands over the entry list without copying it. The local group is not used again,
        // as each round starts with a new one.
        c.groups.push_back(std::move(group));
    }
    return c;
}

// The single way to the parsed data for the functions below. A static local is initialised by the
// first call, and other threads that arrive meanwhile wait for it. Nothing that runs during
// read_catalogue, the message routines included, may call this function, because entering the
// initialisation again from within is undefined behaviour.
const Catalogue& catalogue() {
    static const Catalogue c = read_catalogue();
    return c;
}

}  // namespace

// S counts from 1 to kLastSection and is not checked here; a caller with an unverified number
// should go through find_menu, which tests the range first.
const MenuSection& section(int S) { return catalogue().sections[S - 1]; }

// Looks a menu up by its positive numbers: section 2 and menu 8 for the row -208. Gives a null
// pointer when there is no such menu, so the result has to be tested before it is passed on to
// entry.
const Menu* find_menu(int S, int N) {
    // Must stand before the call of section, which indexes without a check.
    if (S < 1 || S > kLastSection) return nullptr;
    const std::vector<Menu>& menus = section(S).menus;
    // N is compared as an int, so zero and negative numbers are turned away before the conversion
    // to size_t, which would make them huge.
    if (N < 1 || N > static_cast<int>(menus.size())) return nullptr;
    // Direct indexing is correct because read_catalogue accepts menus only in the order 1, 2, 3.
    // The pointer refers to the static catalogue and must not be deleted.
    return &menus[static_cast<std::size_t>(N - 1)];
}

// Gives the entry at POSITION, counted from 1 to MENU.count. MENU must come from the same section
// S, because its first is a position in that section's list alone. Neither is checked: past the
// count one gets entries of a later menu. With the default 4 of the two-entry menu -324, the
// result would be YX-PLANE of menu -326.
const MenuEntry& entry(int S, const Menu& MENU, int POSITION) {
    // Both first and POSITION count from 1, hence the 2: position 1 of menu -102, whose first is
    // 23, is index 22, the 23rd entry of the section.
    return section(S).entries[static_cast<std::size_t>(MENU.first + POSITION - 2)];
}

// The groups in the order in which their words are offered; a caller that goes through them should
// keep that order and expect the same bit value more than once.
const std::vector<WordGroup>& word_groups() { return catalogue().groups; }

}  // namespace menu_catalogue

}  // namespace vantel
