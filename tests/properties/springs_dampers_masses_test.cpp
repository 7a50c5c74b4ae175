/*
 * Feeds queued answers to the define, change and delete dialogues for springs, dampers and masses,
 * then checks the model they leave behind. The answers go in through the fixture's command lines,
 * and DEFSDM or DLHSDM reads them with kind 1 for a spring, 2 for a damper and 3 for a mass.
 * Results are read back from three sides, by element name, from the point and from the material,
 * so a reference left stale on one side shows up. The points P1 to P4 and the materials M1 and M2
 * must exist before an answer can name them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/property_records.h"
#include "frame/selection_input.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "properties/properties_fixture.h"
#include "properties/springs_dampers_masses.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

struct Element {
    int type = 0;
    int start = NONE();
    int end = NONE();
    int material = NONE();
    int transformation = NONE();
};

// The points lie on the X axis at x = 1 to 4, so two different points are always apart and can
// carry an axial element.
class SpringsDampersMasses : public PropertiesFixture {
protected:
    void SetUp() override {
        PropertiesFixture::SetUp();
        for (int k = 1; k <= 4; ++k) point("P" + std::to_string(k), static_cast<float>(k));
        steel = material(1, "M1");
        other = material(2, "M2");
    }

    static int point(const std::string& text, float x) {
        std::string name = text;
        // CREPNT is told the name is 8 long, so the text is padded with blanks; nchar is taken
        // from the unpadded text and is 2 for "P1".
        name.resize(8, ' ');
        int nchar = static_cast<int>(text.size()), ip = NONE(), aux = 0, existed = 0, status = 0;
        const std::array<float, 3> xyz{x, 0.0F, 0.0F};
        CREPNT(name, 8, nchar, xyz, 1, ip, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ip;
    }
    // The record and the name are made first and then linked both ways: the name gets the material
    // with type 40, and the material gets the name as item 115.
    static int material(int number, const std::string& text) {
        const std::array<float, 5> v{2.1E11F, 0.3F, 7850.0F, 0.0F, 1.2E-5F};
        int m = NONE(), status = 0, name = NONE(), flag = 0;
        NEWMAT(number, 1, v, 5, m, status);
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        PNAMP(name, 40, m);
        PMATIP(m, 115, name);
        return m;
    }
    // A name that belongs to another type of item counts as not found. The default 210 is the type
    // of springs, dampers and masses alike; pass 120 to look up a point.
    static int named(const std::string& text, int wanted = 210) {
        int ip = NONE(), type = 0;
        FNDNAM(text, static_cast<int>(text.size()), ip, type);
        return type == wanted ? ip : NONE();
    }
    // Joins two reads: GSDMDT gives the type code and the points, GIPSDM gives the material as
    // item 7 and the transformation as item 3.
    static Element element(int sdm) {
        Element e;
        int iw1 = 0, iname = NONE();
        GSDMDT(sdm, iw1, iname, e.type, e.start, e.end);
        GIPSDM(sdm, 7, e.material);
        GIPSDM(sdm, 3, e.transformation);
        return e;
    }
    // Item 134 holds a single element, so where several share a point this does not list them all.
    static int at_point(int point) {
        int sdm = NONE();
        GPNTIP(point, 134, sdm);
        return sdm;
    }
    // The items in the referrer sequence of material M (item 114).
    static int users_of(int m) {
        int head = NONE();
        GMATIP(m, 114, head);
        if (head == NONE()) return 0;
        int n = 0, member = NONE();
        // The first call takes the head and gives the first member; after that the current member
        // goes in and the next comes back, until NONE ends the walk.
        for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
            int item = NONE(), kind = 0;
            GSQDAT(member, item, kind);
            if (kind == 210) ++n;
        }
        return n;
    }
    // An empty result means that no eccentricity record exists, which keeps a removed offset apart
    // from a stored offset of zero.
    static std::vector<float> offset(int sdm) {
        int head = NONE();
        GIPSDM(sdm, 137, head);
        if (head == NONE()) return {};
        std::array<float, 3> r{};
        std::array<int, 1> i{};
        int nr = 0, ni = 0;
        GETGPR(head, kPropertyEccentricity, 3, 1, r, nr, i, ni);
        if (nr == 0) return {};
        return {r[0], r[1], r[2]};
    }
    // The lines must hold every answer up to the closing END. The inner END leaves the connection
    // just chosen, and the last one leaves the dialogue.
    void define(int kind, const std::vector<std::string>& lines) {
        command(lines);
        DEFSDM(1, kind);
    }
    void change(int kind, const std::vector<std::string>& lines) {
        command(lines);
        DEFSDM(2, kind);
    }
    // DLHSDM gets the kind alone; the connection and the names come from the lines.
    void remove(int kind, const std::vector<std::string>& lines) {
        command(lines);
        DLHSDM(kind);
    }

    int steel = NONE();
    int other = NONE();
};

// The code works out as 3 * (kind - 1) + connection, with TO-GROUND and ONE-NODED as 1 and AXIAL
// as 2. The axial damper D2 gives 3 * 1 + 2 = 5, and the mass E1 gives 3 * 2 + 1 = 7.
TEST_F(SpringsDampersMasses, TypeCodesJoinTheKindAndTheConnection) {
    define(1, {"TO-GROUND", "S1", "P1", "M1", "GLOBAL", "END", "AXIAL", "S2", "P1", "P2", "M1", "END", "END"});
    define(2, {"TO-GROUND", "D1", "P3", "M1", "GLOBAL", "END", "AXIAL", "D2", "P3", "P4", "M1", "END", "END"});
    define(3, {"ONE-NODED", "E1", "P4", "M2", "GLOBAL", "AT-POINT", "END", "END"});
    const std::vector<std::pair<std::string, int>> expected{{"S1", 1}, {"S2", 2}, {"D1", 4}, {"D2", 5}, {"E1", 7}};
    for (const auto& [name, type] : expected) {
        const int sdm = named(name);
        ASSERT_NE(sdm, NONE()) << name;
        EXPECT_EQ(element(sdm).type, type) << name;
    }
    const Element axial = element(named("S2"));
    EXPECT_EQ(axial.start, named("P1", 120));
    EXPECT_EQ(axial.end, named("P2", 120));
    EXPECT_EQ(element(named("S1")).end, NONE());
    // The point names the element attached last; the material knows its users.
    EXPECT_EQ(at_point(named("P1", 120)), named("S2"));
    EXPECT_EQ(at_point(named("P2", 120)), named("S2"));
    // S1, S2, D1 and D2 name M1; E1 alone names M2.
    EXPECT_EQ(users_of(steel), 4);
    EXPECT_EQ(users_of(other), 1);
}

TEST_F(SpringsDampersMasses, AMaskedNameNamesOneElementPerSelectedPoint) {
    // The parentheses enclose several points as the answer to one question, and the mask yields
    // S1, S2 and S3 in the order of those points.
    define(1, {"TO-GROUND", "S*", "(", "P1", "P2", "P3", ")", "M1", "GLOBAL", "END", "END"});
    for (const std::string n : {"1", "2", "3"}) {
        const int sdm = named("S" + n);
        ASSERT_NE(sdm, NONE()) << n;
        EXPECT_EQ(element(sdm).start, named("P" + n, 120));
        EXPECT_EQ(at_point(named("P" + n, 120)), sdm);
    }
}

TEST_F(SpringsDampersMasses, AnUnmaskedNameNamesOnlyTheLastElementOfSeveral) {
    define(1, {"TO-GROUND", "K", "(", "P1", "P2", ")", "M1", "GLOBAL", "END", "END"});
    const int last = named("K");
    ASSERT_NE(last, NONE());
    EXPECT_EQ(element(last).start, named("P2", 120));
    // The name K leads to the element at P2, so the one at P1 has to be reached through its point.
    const int first = at_point(named("P1", 120));
    ASSERT_NE(first, NONE());
    EXPECT_NE(first, last);
    int iw1 = 0, iname = NONE(), type = 0, a = NONE(), b = NONE();
    GSDMDT(first, iw1, iname, type, a, b);
    ASSERT_NE(iname, NONE());  // a name of its own, not a share of K's
    std::string text(8, ' ');
    int nchar = 0;
    GDANAM(iname, text, nchar);
    // The text is blank-padded, so the comparison covers just the nchar characters in use.
    EXPECT_NE(text.substr(0, static_cast<std::size_t>(nchar)), "K");
}

TEST_F(SpringsDampersMasses, ATypedNameEqualToTheNextAutomaticNameIsNotShared) {
    // The elements before the last take automatic names; the typed name, free
    // when typed, must not be handed to one of them and then taken over.
    CNMPUT(12, "ME", 2, 1);
    std::string proposed(8, ' ');
    int n = 0;
    CNXNAM(12, proposed, n);
    // The collision depends on this exact name: prefix ME with counter 1 must give ME1, or the
    // test would prove nothing.
    ASSERT_EQ(proposed.substr(0, static_cast<std::size_t>(n)), "ME1");
    const std::string typed = proposed.substr(0, static_cast<std::size_t>(n));
    define(1, {"TO-GROUND", typed, "(", "P1", "P2", ")", "M1", "GLOBAL", "END", "END"});
    const int first = at_point(named("P1", 120));
    const int last = at_point(named("P2", 120));
    ASSERT_NE(first, NONE());
    ASSERT_NE(last, NONE());
    EXPECT_EQ(named(typed), last);
    int iw1 = 0, first_name = NONE(), last_name = NONE(), type = 0, a = NONE(), b = NONE();
    GSDMDT(first, iw1, first_name, type, a, b);
    GSDMDT(last, iw1, last_name, type, a, b);
    ASSERT_NE(first_name, NONE());
    ASSERT_NE(first_name, last_name);
    int object_type = 0, object = NONE();
    // Follows the name back to its object; a name record shared by both elements could not lead to
    // each of them.
    GNAMP(first_name, object_type, object);
    EXPECT_EQ(object, first);
    // Deleting the last leaves the first with its own name.
    remove(1, {"TO-GROUND", typed, "END", "END"});
    std::string text(8, ' ');
    int nchar = 8;
    GDANAM(first_name, text, nchar);
    ASSERT_GT(nchar, 0);
    EXPECT_EQ(named(text.substr(0, static_cast<std::size_t>(nchar))), first);
}

TEST_F(SpringsDampersMasses, AnAxialElementNeedsTwoPoints) {
    // The second P1 is refused as an end point, and the end is asked again and answered with P2.
    define(1, {"AXIAL", "S1", "P1", "P1", "P2", "M1", "END", "END"});
    EXPECT_TRUE(log_holds("START AND END POINT MUST BE SEPARATE"));
    EXPECT_EQ(element(named("S1")).end, named("P2", 120));
}

TEST_F(SpringsDampersMasses, ChangeMovesPointAndMaterialReferences) {
    define(1, {"AXIAL", "S1", "P1", "P2", "M1", "END", "END"});
    const int sdm = named("S1");
    // P1 stays while P2 gives way to P3 and M1 to M2. The element is changed in place, so the
    // pointer taken before the change is still the one to check.
    change(1, {"AXIAL", "S1", "P1", "P3", "M2", "END", "END"});
    const Element e = element(sdm);
    EXPECT_EQ(e.end, named("P3", 120));
    EXPECT_EQ(e.material, other);
    // The old references must go as well: P2 names no element, and the user count of M1 falls from
    // 1 to 0.
    EXPECT_EQ(at_point(named("P2", 120)), NONE());
    EXPECT_EQ(at_point(named("P3", 120)), sdm);
    EXPECT_EQ(at_point(named("P1", 120)), sdm);
    EXPECT_EQ(users_of(steel), 0);
    EXPECT_EQ(users_of(other), 1);
}

TEST_F(SpringsDampersMasses, AChangeTakesOnePoint) {
    define(1, {"TO-GROUND", "S1", "P1", "M1", "GLOBAL", "END", "END"});
    // The selection of P2 and P3 is refused, the point is asked again, and P4 is taken.
    change(1, {"TO-GROUND", "S1", "(", "P2", "P3", ")", "P4", "M1", "GLOBAL", "END", "END"});
    EXPECT_TRUE(log_holds("ILLEGAL INPUT VALUE"));
    EXPECT_EQ(element(named("S1")).start, named("P4", 120));
}

TEST_F(SpringsDampersMasses, MassEccentricityIsStoredChangedAndRemoved) {
    define(3, {"ONE-NODED", "E1", "P1", "M1", "GLOBAL", "ECCENTRIC", "0.1", "0.2", "0.3", "END", "END"});
    const int sdm = named("E1");
    EXPECT_EQ(offset(sdm), (std::vector<float>{0.1F, 0.2F, 0.3F}));
    // The stored offsets are the defaults of a change.
    change(3, {"ONE-NODED", "E1", "P1", "M1", "GLOBAL", "ECCENTRIC", "", "", "0.5", "END", "END"});
    // The two blank answers keep 0.1 and 0.2; the third offset alone becomes 0.5.
    EXPECT_EQ(offset(sdm), (std::vector<float>{0.1F, 0.2F, 0.5F}));
    change(3, {"ONE-NODED", "E1", "P1", "M1", "GLOBAL", "AT-POINT", "END", "END"});
    EXPECT_TRUE(offset(sdm).empty());
}

TEST_F(SpringsDampersMasses, DeleteChecksTheConnectionAndClearsEverything) {
    define(2, {"TO-GROUND", "D1", "P1", "M1", "GLOBAL", "END", "END"});
    define(3, {"ONE-NODED", "E1", "P2", "M1", "GLOBAL", "ECCENTRIC", "1", "0", "0", "END", "END"});
    // D1 was defined to ground, so asking for it under AXIAL must leave it in place.
    remove(2, {"AXIAL", "D1", "END", "END"});
    EXPECT_TRUE(log_holds("ILLEGAL TYPE OF SPRING/DAMPER"));
    EXPECT_TRUE(log_holds("DAMPER     D1       IS AXIAL"));
    ASSERT_NE(named("D1"), NONE());
    remove(2, {"TO-GROUND", "D1", "END", "END"});
    remove(3, {"ONE-NODED", "E1", "END", "END"});
    EXPECT_EQ(named("D1"), NONE());
    EXPECT_EQ(named("E1"), NONE());
    EXPECT_EQ(at_point(named("P1", 120)), NONE());
    EXPECT_EQ(at_point(named("P2", 120)), NONE());
    EXPECT_EQ(users_of(steel), 0);
    int first = NONE();
    // With both elements deleted, the model's list of springs, dampers and masses must be empty
    // too, not just the names and references.
    FSTSDM(first);
    EXPECT_EQ(first, NONE());
}

}  // namespace
}  // namespace vantel
