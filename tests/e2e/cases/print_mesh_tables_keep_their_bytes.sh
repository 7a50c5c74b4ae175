# PRINT ELEMENT (basic elements, local systems, eccentricities, hinges) and
# PRINT NODE COORDINATES to the print file, of a model with every kind of
# row those tables print: beams with a material, a pipe section, offsets at
# both ends and a hinge, shells with a thickness section, and 20-node bricks
# whose node numbers take four lines an element; the elements and nodes of
# all of it, then of the shell surface and of the body alone. The print
# file must hold exactly the expected pages, but for the lines of the
# banner page that name the machine, the user and the time of access.
cat >tables.jnl <<'JNL'
SET DEFAULT NUMBEROF-ELEMENTS 2 END END
SET DEFAULT ELEMENT-TYPE BODY SOLID-20NODES END END
DEFINE POINT Q1 0 0 20 Q2 10 0 20 Q3 10 10 20 Q4 0 10 20 Q5 0 0 25 Q6 10 0 25 Q7 10 10 25 Q8 0 10 25 END END
DEFINE SURFACE BOT Q1 Q2 Q3 Q4 END
TOP Q5 Q6 Q7 Q8 END
F3 Q1 Q2 Q6 Q5 END
F4 Q2 Q3 Q7 Q6 END
F5 Q3 Q4 Q8 Q7 END
F6 Q4 Q1 Q5 Q8 END
END
END
DEFINE BODY BX TOP BOT F3 F4 F5 F6
END
END
SET DEFAULT NUMBEROF-ELEMENTS 3 END END
SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END
DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END
DEFINE SURFACE S1 P1 P2 P3 P4 END
END
END
SET DEFAULT NUMBEROF-ELEMENTS 2 END END
SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END
DEFINE POINT B1 20 0 0 B2 30 0 0 B3 30 10 0 END END
DEFINE LINE L1 B1 B2 2 L2 B2 B3 2 END END
PROPERTY MATERIAL STEEL ELASTIC,,,,,
END
SECTION PIPE1 PIPE 0.2 0.01


END
END
CONNECT MATERIAL STEEL ( S1 L1 BX )
SECTION PIPE1 L1
END
PROPERTY THICKNESS S1 0.01 END END
PROPERTY ECCENTRICITY-BEAM L1 LOCAL-COORDINATE-OFFSET 0 2.5 0
END
HINGE L2 B3 GLOBAL FIXATION 1 1 1 1 1 0
END
END
MESH ALL
SET PRINT DESTINATION FILE END END
PRINT ELEMENT * BASIC-ELEMENT LOCAL-COORDINATE-SYSTEM ECCENTRICITY HINGE END
END
END
PRINT NODE * COORDINATES END
END
END
PRINT ELEMENT S1 BASIC-ELEMENT END
END
END
PRINT ELEMENT BX BASIC-ELEMENT END
END
END
PRINT NODE BX COORDINATES END
END
END
EXIT
JNL
vantel -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=tables.jnl /FORCED-EXIT
expect_status 0
expect_file T1.LIS &&
    grep -v -e "Program id   :" -e "Release date :" -e "Access time  :" -e "User id      :" -e "Installation     :" \
        T1.LIS >tables.lis
expect_same tables.lis print_mesh_tables_keep_their_bytes.lis
