// Tests of GENERATE: the name pattern, the grid's linear index, generated
// names, the dialogue and its refusals, points, lines, surfaces and bodies in
// cartesian, cylindrical and named systems, the BY-NAME generators and bodies
// from the faces of a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/prisms.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/text.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

class Generate : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1f);
        CNMPUT(1, "PO", 2, 0);
        CNMPUT(2, "LI", 2, 0);
        CNMPUT(3, "SU", 2, 0);
        CNMPUT(4, "BO", 2, 0);
        CNMPUT(6, "TR", 2, 0);
        WRKINI();
        reset_generation_grid();
    }
    void TearDown() override {
        WRKINI();
        reset_generation_grid();
        BSPDEF();
        SETDEF();
        NamesFixture::TearDown();
    }

    static int count(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
    static int find(const std::string& name, int type) {
        int ip = NONE(), t = -1;
        FNDNAM(name, static_cast<int>(name.size()), ip, t);
        return t == type ? ip : NONE();
    }
    static Vec coordinates(int point) {
        Vec xyz{};
        GPNTCO(point, xyz);
        return xyz;
    }
    // Later questions about the log look at the records from here on.
    void mark() { since_ = log().size(); }
    std::vector<std::string> recent() const {
        const std::vector<std::string> all = log();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(since_, all.size())),
                                        all.end());
    }
    bool said(const std::string& text) const {
        for (const std::string& line : recent())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The number in the last recent log record that holds TEXT; -1 when none does.
    int reported(const std::string& text) const {
        int n = -1;
        for (const std::string& line : recent()) {
            if (line.find(text) == std::string::npos) continue;
            std::istringstream words(line);
            for (std::string w; words >> w;)
                if (w.find_first_not_of("0123456789") == std::string::npos) n = std::stoi(w);
        }
        return n;
    }
    void run(const std::vector<std::string>& lines) {
        input(lines);
        COMGEN();
    }
    std::size_t since_ = 0;
};

// --- The name pattern and the grid ---------------------------------------------------------------

TEST_F(Generate, NamePatterns) {
    struct Case {
        std::string typed;
        int status;
        int nchar;
        std::array<int, 3> widths;
        std::string message;
    };
    const Case cases[] = {
        {"AB", 0, 2, {0, 0, 0}, ""},
        {"A&IK", 0, 1, {1, 0, 1}, ""},
        {"BLK&IJJ", 0, 3, {1, 2, 0}, ""},
        {"AB&JI", 0, 2, {0, 1, 0}, "SYNTAX ERROR IN LENGTH SPECIFICATION"},
        {"X1&I", -1, 4, {0, 0, 0}, "ILLEGAL CHARACTER X USED"},
        {"A-1", -1, 3, {0, 0, 0}, "ILLEGAL CHARACTER - USED"},
        {"&I", -1, 2, {0, 0, 0}, "ILLEGAL CHARACTER & USED"},
        {"   ", -1, 3, {0, 0, 0}, "MISSING IDENT"},
    };
    for (const Case& c : cases) {
        mark();
        std::string text = padded(c.typed, 80);
        int nchar = static_cast<int>(c.typed.size()), status = -99;
        std::array<int, 3> widths{9, 9, 9};
        GENPAT(text, 80, nchar, widths, status);
        EXPECT_EQ(status, c.status) << c.typed;
        EXPECT_EQ(nchar, c.nchar) << c.typed;
        EXPECT_EQ(widths, c.widths) << c.typed;
        if (!c.message.empty()) {
            EXPECT_TRUE(said(c.message)) << c.typed;
        }
        if (c.status == 0) {
            EXPECT_EQ(trimmed(text), c.typed.substr(0, static_cast<std::size_t>(c.nchar))) << c.typed;
        }
    }
}

TEST_F(Generate, LinearIndexKeepsPositionsApart) {
    // The connector and crack generators (lows of 1) keep the formula with the high numbers as strides.
    set_generation_grid(4, std::array<int, 3>{3, 5, 7});
    int index = 0;
    GENIDX(2, 3, 4, 6, index);
    EXPECT_EQ(index, 7 * ((2 - 1) * 5 * 7 + (3 - 1) * 7 + (4 - 1)) + 6);
    GENIDX(3, 5, 7, 7, index);
    EXPECT_EQ(index, 7 * 3 * 5 * 7);

    // Ranges from 0 (counts 3 x 3 x 3 with highs of 2): one slot per position.
    input({"BODY Q&III 0 2 1 1 0 2 1 1 0 2 1 1 CARTESIAN 0 0 0 END END END"});
    COMGEN();
    std::set<int> seen;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k)
                for (int l = 1; l <= 7; ++l) {
                    GENIDX(i, j, k, l, index);
                    EXPECT_TRUE(seen.insert(index).second) << i << j << k << l;
                }
    // 27 points, 54 lines, 36 surfaces and 8 bodies of the unit cells.
    EXPECT_EQ(reported("NEW POINTS"), 27);
    EXPECT_EQ(reported("NEW LINES"), 54);
    EXPECT_EQ(reported("NEW SURFACES"), 36);
    EXPECT_EQ(reported("NEW BODIES"), 8);
}

TEST_F(Generate, GeneratedNamesAndTheConnectorLayout) {
    set_generated_name_layout("BLK", 2, std::array<int, 3>{5, 6, 0}, std::array<int, 3>{5, 7, 0});
    std::string name;
    int nchar = 0;
    GENNAM(name, 8, nchar, "P", 1, 2, 5, 0);
    EXPECT_EQ(name, "BLKP205 ");
    EXPECT_EQ(nchar, 7);
    // GCNNAM answers 0 once the name is in use; GENNAM does not look.
    named(120, "BLKP205");
    GCNNAM(name, 8, nchar, "P", 1, 2, 5, 0);
    EXPECT_EQ(nchar, 0);
    GENNAM(name, 8, nchar, "P", 1, 2, 5, 0);
    EXPECT_EQ(nchar, 7);
    // Without a pattern no name is built.
    reset_generation_grid();
    GENNAM(name, 8, nchar, "P", 1, 1, 1, 1);
    EXPECT_EQ(nchar, 0);
}

// --- Points ------------------------------------------------------------------------------------------

TEST_F(Generate, PointsAlongOneDirection) {
    run({"POINT AB 1 12 1 1 END CARTESIAN 0 0 0 2.5 0 0 END"});
    EXPECT_TRUE(said(" GENERATED"));
    EXPECT_EQ(reported("NEW POINTS"), 12);
    EXPECT_EQ(count(120), 12);
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "ABP" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        const int p = find(name, 120);
        ASSERT_NE(p, NONE()) << name;
        EXPECT_FLOAT_EQ(coordinates(p)[0], 2.5f * static_cast<float>(n - 1)) << name;
    }
    // The same again uses the points: none new, twelve existing.
    mark();
    run({"POINT AB 1 12 1 1 END CARTESIAN 0 0 0 2.5 0 0 END"});
    EXPECT_EQ(reported("NEW POINTS"), 0);
    EXPECT_EQ(reported("EXISTING POINTS USED"), 12);
    EXPECT_EQ(count(120), 12);
}

TEST_F(Generate, RangesAndTheirRefusals) {
    // Low 1, high 10, step 4: numbers 1, 5 and 9 (high lowered to 9, width 1).
    // A refused answer is given again on the next line.
    run({"POINT R&I -1", "1 0", "10 0", "4 0", "1 END CARTESIAN 0 0 0 1 0 0 END"});
    EXPECT_TRUE(said("LOW NUMBER CAN NOT BE LESS THAN ZERO."));
    EXPECT_TRUE(said("HIGH NUMBER CAN NOT BE LESS THAN THE LOW NUMBER."));
    EXPECT_TRUE(said("STEP MUST BE GRETER THAN ZERO."));
    EXPECT_TRUE(said("Number of elements must be greater than 0."));
    EXPECT_NE(find("RP1", 120), NONE());
    EXPECT_NE(find("RP5", 120), NONE());
    EXPECT_NE(find("RP9", 120), NONE());
    EXPECT_EQ(count(120), 3);
    EXPECT_FLOAT_EQ(coordinates(find("RP9", 120))[0], 2.0f);

    // Too long a name ends the command before anything is made.
    mark();
    run({"POINT ABCDEF&I 1 12 1 1 END"});
    EXPECT_TRUE(said("GIVEN COMBINATION TOO LARGE. DEMANDS"));
    EXPECT_TRUE(said("9 CHARACTERS."));
    EXPECT_EQ(count(120), 3);

    // END at the first low number ends the command with nothing made, and the names stay.
    run({"POINT ZZ END"});
    EXPECT_EQ(count(120), 3);
    std::string name;
    int nchar = 0;
    GENNAM(name, 8, nchar, "P", 1, 5, 0, 0);
    EXPECT_EQ(trimmed(name), "RP5");
}

TEST_F(Generate, StepsRepeatEndAndSuperfluousValues) {
    // Ten positions: REPEAT 11 is refused, REPEAT 3 of 1, then 2 twice, END
    // repeats the last step (2) for the four positions left.
    run({"POINT S&II 1 10 1 1 END CARTESIAN 0 0 0 REPEAT 11", "3 1 0 0 REPEAT 2 2 0 0 END"});
    EXPECT_TRUE(said("ILLEGAL INPUT VALUE"));
    const float want[] = {0, 1, 2, 3, 5, 7, 9, 11, 13, 15};
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "SP" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        const int p = find(name, 120);
        ASSERT_NE(p, NONE()) << name;
        EXPECT_FLOAT_EQ(coordinates(p)[0], want[n - 1]) << name;
    }
    // REPEAT 5 with three positions left fills them and reports twice.
    mark();
    run({"POINT T&I 1 5 1 1 END CARTESIAN 0 0 0 0 0 1 REPEAT 5 0 0 1 END"});
    int superfluous = 0;
    for (const std::string& line : recent())
        if (line.find("SUPERFLOUS VALUES IGNORED") != std::string::npos) ++superfluous;
    EXPECT_EQ(superfluous, 2);
    EXPECT_FLOAT_EQ(coordinates(find("TP5", 120))[2], 4.0f);
    // END as the first answer repeats the step last given in the earlier command.
    run({"POINT U&I 1 3 1 1 END CARTESIAN 0 0 100 END"});
    EXPECT_FLOAT_EQ(coordinates(find("UP3", 120))[2], 102.0f);
}

// --- Lines, surfaces and bodies --------------------------------------------------------------------

TEST_F(Generate, BodiesOfAThreeByTwoByTwoGrid) {
    run({"BODY BX&IJK 1 3 1 1 1 2 1 2 1 2 1 3 CARTESIAN 0 0 0 10 0 0 END 0 10 0 END 0 0 10 END"});
    EXPECT_EQ(reported("NEW POINTS"), 12);
    EXPECT_EQ(reported("NEW LINES"), 20);
    EXPECT_EQ(reported("NEW SURFACES"), 11);
    EXPECT_EQ(reported("NEW BODIES"), 2);
    const int body = find("BXB111", 150);
    ASSERT_NE(body, NONE());
    int iname = NONE(), iw6 = 0, kind = 0, type = 0, surfaces = NONE(), n = 0;
    GBODSF(body, iname, iw6, kind, type, surfaces, n);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(kind, 1);
    // Element counts by direction; names by direction letter.
    int nel = 0, dist = 0, ipd = NONE();
    float fact = 0;
    GDVLIN(find("BXJ111", 130), nel, dist, fact, ipd);
    EXPECT_EQ(nel, 2);
    GDVLIN(find("BXK111", 130), nel, dist, fact, ipd);
    EXPECT_EQ(nel, 3);
    EXPECT_NE(find("BXU111", 140), NONE());
    EXPECT_NE(find("BXT211", 140), NONE());
    EXPECT_NE(find("BXS311", 140), NONE());

    // Again: every point, line and surface is reused; bodies are always made
    // anew, under automatic names as theirs are taken.
    mark();
    run({"BODY BX&IJK 1 3 1 1 1 2 1 2 1 2 1 3 CARTESIAN 0 0 0 10 0 0 END 0 10 0 END 0 0 10 END"});
    EXPECT_EQ(reported("EXISTING POINTS USED"), 12);
    EXPECT_EQ(reported("EXISTING LINES USED"), 20);
    EXPECT_EQ(reported("EXISTING SURFACES USED"), 11);
    EXPECT_EQ(reported("NEW BODIES"), 2);
    EXPECT_EQ(count(130), 20);
    EXPECT_EQ(count(140), 11);
    EXPECT_EQ(count(150), 4);
}

TEST_F(Generate, TwoDirectionsOfBodiesMakeNoBodies) {
    run({"BODY F&IJ 1 2 1 1 1 2 1 1 END CARTESIAN 0 0 0 1 0 0 END 0 1 0 END"});
    EXPECT_EQ(reported("NEW POINTS"), 4);
    EXPECT_EQ(reported("NEW LINES"), 4);
    EXPECT_EQ(reported("NEW SURFACES"), 1);
    EXPECT_EQ(reported("NEW BODIES"), 0);
    EXPECT_NE(find("FU11", 140), NONE());
}

TEST_F(Generate, ZeroStepsDegenerate) {
    // All four points coincide: one made, three used; no line can be made.
    run({"SURFACE Z&IJ 1 2 1 1 1 2 1 1 END CARTESIAN 0 0 0 0 0 0 END 0 0 0 END"});
    EXPECT_EQ(reported("NEW POINTS"), 1);
    EXPECT_EQ(reported("EXISTING POINTS USED"), 3);
    EXPECT_EQ(reported("DEGENERATED LINES NOT CREATED"), 4);
    EXPECT_EQ(reported("DEGENERATED SURFACES NOT CREATED"), 1);
    EXPECT_EQ(count(130), 0);
    EXPECT_EQ(count(140), 0);
}

TEST_F(Generate, CylindricalRingOfLines) {
    // A ring of radius 10 about the global Z axis: five positions at 0, 90,
    // ..., 360 degrees, the last one the first point again. The origin is on
    // the next line: typed input after the system is discarded.
    run({"LINE C&I 1 5 1 2 END CYLINDRICAL 0 0 0 0 0 1 1 0 0", "10 0 0 0 90 0 END"});
    EXPECT_EQ(reported("NEW POINTS"), 4);
    EXPECT_EQ(reported("EXISTING POINTS USED"), 1);
    EXPECT_EQ(reported("NEW LINES"), 4);
    EXPECT_NE(find("CX0", 70), NONE());
    const Vec p2 = coordinates(find("CP2", 120));
    EXPECT_NEAR(p2[0], 0.0f, 1e-4f);
    EXPECT_NEAR(p2[1], 10.0f, 1e-4f);
    int kind = 0, type = 0;
    GLINET(find("CI1", 130), kind, type);
    EXPECT_EQ(kind, 6);
}

TEST_F(Generate, SphericalArcAndACollapsedCellOnTheAxis) {
    // THETA from 0 to 90 degrees at radius 10: lines that follow the sphere.
    run({"LINE SP&I 1 3 1 1 END SPHERICAL 0 0 0 0 0 1 1 0 0", "10 0 0 0 0 45 END"});
    EXPECT_EQ(reported("NEW LINES"), 2);
    const Vec top = coordinates(find("SPP3", 120));
    EXPECT_NEAR(top[0], 0.0f, 1e-4f);
    EXPECT_NEAR(top[2], 10.0f, 1e-4f);
    int kind = 0, type = 0;
    GLINET(find("SPI1", 130), kind, type);
    EXPECT_EQ(kind, 7);

    // One cylindrical cell from the axis: its points at R = 0 are one point
    // per height, its face on the axis collapses, and the body is made from
    // the five faces left, the two three-sided ones first.
    mark();
    run({"BODY W&IJK 1 2 1 1 1 2 1 1 1 2 1 1 CYLINDRICAL 0 0 0 0 0 1 1 0 0", "0 0 0 1 0 0 END 0 90 0 END 0 0 1 END"});
    EXPECT_EQ(reported("NEW POINTS"), 6);
    EXPECT_EQ(reported("EXISTING POINTS USED"), 2);
    EXPECT_EQ(reported("NEW LINES"), 9);
    EXPECT_EQ(reported("EXISTING LINES USED"), 1);
    EXPECT_EQ(reported("DEGENERATED LINES NOT CREATED"), 2);
    EXPECT_EQ(reported("NEW SURFACES"), 5);
    EXPECT_EQ(reported("DEGENERATED SURFACES NOT CREATED"), 1);
    EXPECT_EQ(reported("NEW BODIES"), 1);
    const int body = find("WB111", 150);
    ASSERT_NE(body, NONE());
    int iname = NONE(), iw6 = 0, bkind = 0, btype = 0, surfaces = NONE(), n = 0;
    GBODSF(body, iname, iw6, bkind, btype, surfaces, n);
    EXPECT_EQ(n, 5);
    // Top and bottom are the three-sided faces U(1,1,2) and U(1,1,1).
    const std::vector<int> faces = geometry_words::array_items(surfaces, n);
    EXPECT_EQ(faces[0], find("WU112", 140));
    EXPECT_EQ(faces[1], find("WU111", 140));
}

TEST_F(Generate, NamedSystems) {
    // A transformation of kind word 0 or 1 is a cartesian system whose matrix
    // applies: here a translation by (100, 0, 0).
    const std::array<float, 12> shift{1, 0, 0, 0, 1, 0, 0, 0, 1, 100, 0, 0};
    std::string name = padded("SHIFT", 8);
    int nchar = 5, trn = NONE(), number = 0, status = -99;
    std::array<float, 12> m = shift;
    CRETRN(name, 8, nchar, m, trn, number, 1, status);
    ASSERT_EQ(status, 0);
    PTRNW1(trn, 0);
    run({"POINT N&I 1 2 1 1 END SHIFT 0 0 0 1 0 0 END"});
    EXPECT_FLOAT_EQ(coordinates(find("NP2", 120))[0], 101.0f);
    // Another kind word is refused and the system asked again.
    PTRNW1(trn, 7);
    run({"POINT M&I 1 2 1 1 END SHIFT", "CARTESIAN 0 0 0 1 0 0 END"});
    EXPECT_TRUE(said("IS NEITHER CARTESIAN, CYLINDRICAL NOR SPHERICAL"));
    EXPECT_FLOAT_EQ(coordinates(find("MP2", 120))[0], 1.0f);
    // Kind word 1, a plain transformation, applies its matrix as well.
    PTRNW1(trn, 1);
    run({"POINT K&I 1 2 1 1 END SHIFT 0 0 5 1 0 0 END"});
    EXPECT_FLOAT_EQ(coordinates(find("KP2", 120))[0], 101.0f);
    EXPECT_FLOAT_EQ(coordinates(find("KP2", 120))[2], 5.0f);
}

// --- BY-NAME ------------------------------------------------------------------------------------------

TEST_F(Generate, ByNameLinesSurfacesAndBodies) {
    run({"POINT G&IJK 1 9 1 1 1 2 1 1 1 2 1 1 CARTESIAN 0 0 0 1 0 0 END 0 1 0 END 0 0 1 END"});
    ASSERT_EQ(count(120), 36);
    // Step 2 over 1 .. 9: lines 1-2, 3-4, 5-6 and 7-8 in I; J and K from every start.
    mark();
    run({"BY-NAME LINE G&IJK 1 9 2 4 1 2 1 1 1 2 1 1"});
    EXPECT_NE(find("GI111", 130), NONE());
    EXPECT_NE(find("GI711", 130), NONE());
    EXPECT_EQ(find("GI211", 130), NONE());
    EXPECT_EQ(find("GI911", 130), NONE());
    EXPECT_EQ(reported("NEW LINES"), 4 * 4 + 5 * 2 * 2);
    EXPECT_TRUE(said(" GI111    GP111    GP211          4"));
    // The lines still missing: BY-NAME LINE over every start, then surfaces and bodies.
    run({"BY-NAME LINE G&IJK 1 9 1 1 1 2 1 1 1 2 1 1"});
    EXPECT_EQ(reported("LINES EXISTED PREVIOUSLY"), 36);
    mark();
    run({"BY-NAME SURFACE G&IJK 1 9 1 1 1 2 1 1 1 2 1 1"});
    EXPECT_EQ(reported("NEW SURFACES"), 8 * 2 + 8 * 2 + 9);
    mark();
    run({"BY-NAME BODY G&IJK 1 9 1 1 1 2 1 1 1 2 1 1"});
    EXPECT_EQ(reported("NEW BODIES"), 8);
    // Over J 1 .. 3 the cells at J = 2 miss their faces and are not made.
    mark();
    run({"BY-NAME BODY G&IJK 1 9 1 1 1 3 1 1 1 2 1 1"});
    EXPECT_EQ(reported("NEW BODIES"), 8);
    EXPECT_EQ(reported("BODIES NOT CREATED. MISSING SURFACES"), 8);
    EXPECT_TRUE(said("CANNOT CREATE COLLAPSED BODY"));
}

// --- Bodies from faces ---------------------------------------------------------------------------------

TEST_F(Generate, BodiesFromFaces) {
    std::string name(8, ' ');
    int nchar = 0, body = NONE(), status = -99;
    const std::array<int, 2> two{NONE(), NONE()};
    MAKBOD(name, 8, nchar, two, 2, body, status, NONE());
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(said("CANNOT CREATE BODY WITH LESS THAN 3 SURFACES"));

    // The six faces of a unit cube, made by GENERATE SURFACE.
    run({"SURFACE W&IJK 1 2 1 1 1 2 1 1 1 2 1 1 CARTESIAN 0 0 0 1 0 0 END 0 1 0 END 0 0 1 END"});
    const int u1 = find("WU111", 140), u2 = find("WU112", 140), s1 = find("WS111", 140), t1 = find("WT111", 140),
              s2 = find("WS211", 140), t2 = find("WT121", 140);
    ASSERT_NE(t2, NONE());
    const std::array<int, 6> cube{u2, u1, s1, t1, s2, t2};
    name = padded("CUBE", 8);
    nchar = 4;
    MAKBOD(name, 8, nchar, cube, 6, body, status, NONE());
    EXPECT_EQ(status, 0);
    ASSERT_NE(body, NONE());
    // One face missing: made from the other five; two missing: refused.
    std::array<int, 6> open = cube;
    open[5] = NONE();
    name = padded("OPEN", 8);
    nchar = 4;
    MAKBOD(name, 8, nchar, open, 6, body, status, NONE());
    EXPECT_EQ(status, 2);
    ASSERT_NE(body, NONE());
    int iname = NONE(), iw6 = 0, kind = 0, type = 0, surfaces = NONE(), n = 0;
    GBODSF(body, iname, iw6, kind, type, surfaces, n);
    EXPECT_EQ(n, 5);
    open[4] = NONE();
    mark();
    MAKBOD(name, 8, nchar, open, 6, body, status, NONE());
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(said("CANNOT CREATE COLLAPSED BODY"));
}

}  // namespace
}  // namespace vantel
