# Values that a model file holds from elsewhere (an interface file read back,
# a default thickness) are refused at WRITE before any file is opened, each
# item named with its value; the model keeps them as they are.
# - A surface meshed with shells whose thickness is the negative default
#   (-0.01). One of 0 (none given) is written with the writer's caution.
# - An isotropic material read from an interface file with a negative
#   Young's modulus, a Poisson's ratio of 1.7 and a negative density.
# - A plate thickness read from an interface file as -0.01 (GELTH).
. "$E2E_HELPERS/line_mode_model.bash"
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

run negative N "SET DEFAULT THICKNESS -0.01 END END\n$(square_model SHELL-4NODES)MESH ALL\nWRITE 1\nEXIT\n"
has negative "SURFACE S1 HAS THE THICKNESS -1.0E-02"
has negative "A THICKNESS ABOVE 0 IS NEEDED: PROPERTY THICKNESS"
has negative "NO INTERFACE FILE WRITTEN"
grep -q "ELEMENT .* HAS NO THICKNESS" "$SCRATCH/negative" && fail "elements said to have no thickness"
expect_no_file T1.FEM

run none Z "$(square_model SHELL-4NODES)MESH ALL\nWRITE 1\nEXIT\n"
has none "NON-POSITIVE THICKNESS DEFINED"
expect_file T1.FEM
rm -f T1.FEM

# A sound model written, its material spoilt in the file and read back.
run sound S "$(square_model SHELL-4NODES)PROPERTY MATERIAL STEEL ELASTIC,,,,,\nEND\nEND\nCONNECT MATERIAL STEEL S1 END\nPROPERTY THICKNESS S1 0.02 END END\nMESH ALL\nWRITE 1\nEXIT\n"
expect_file T1.FEM
grep -q "^MISOSEL   1.00000000E+00  2.10000003E+11  3.00000012E-01  7.85000000E+03" T1.FEM || fail "MISOSEL of the sound model"
sed 's/^MISOSEL   1.00000000E+00  2.10000003E+11  3.00000012E-01  7.85000000E+03/MISOSEL   1.00000000E+00 -2.10000003E+11  1.70000005E+00 -7.85000000E+03/' T1.FEM >XT1.FEM
grep -q "^GELTH     1.00000000E+00  1.99999996E-02" T1.FEM || fail "GELTH of the sound model"
sed 's/^GELTH     1.00000000E+00  1.99999996E-02/GELTH     1.00000000E+00 -1.00000000E-02/' T1.FEM >YT1.FEM
rm -f T1.FEM
run spoilt R 'READ INPUT-INTERFACE-FILE X 1\nWRITE 1\nEXIT\n'
has spoilt "   121 NODES READ"
has spoilt "MATERIAL 1"
has spoilt "YOUNGS MODULUS MUST BE ABOVE 0: -2.1E+11"
has spoilt "POISSONS RATIO MUST LIE ABOVE -1 AND BELOW 0.5: 1.7"
has spoilt "DENSITY MUST NOT BE NEGATIVE: -7850.0"
has spoilt "NO INTERFACE FILE WRITTEN"
expect_no_file T1.FEM

run thin Y 'READ INPUT-INTERFACE-FILE Y 1\nWRITE 1\nEXIT\n'
has thin "   121 NODES READ"
has thin "SECTION 1 HAS THE THICKNESS -1.0E-02"
has thin "A THICKNESS ABOVE 0 IS NEEDED: PROPERTY THICKNESS"
has thin "NO INTERFACE FILE WRITTEN"
expect_no_file T1.FEM
true
