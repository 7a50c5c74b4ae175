// Tests of DELETE SHAPE, DELETE TRANSFORMATION and DELETE PROPERTY: refusals
// of records in use, materials and sections taken off their items and
// elements, thickness, loads, masses and linear dependencies reset on the
// selected items.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/surfaces.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/composites.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/single_use_accessors.h"
#include "properties/connect_command.h"
#include "properties/geometry_loads.h"
#include "properties/loads_fixture.h"
#include "properties/property_bookkeeping.h"
#include "properties/orientation_properties.h"
#include "properties/property_deletion.h"

namespace vantel {
namespace {

using testing_support::LoadsFixture;

// Builds small meshed models and reads back what a deletion should have cleared. Items and loads
// are read in the current database, while nodes, elements and boundary records are reached inside
// in_selection, so a test that covers both has to look in both places.
class PropertyDeletion : public LoadsFixture {
protected:
    struct Meshed {
        int item = NONE();
        std::vector<int> elements;
    };
    // An element of N nodes owned by (KIND, ITEM), with new nodes.
    int element_of(int n, int kind, int item) {
        std::vector<int> nodes;
        // The counter serves as node number and as x coordinate, so nodes made here differ in
        // both. It is a member that starts at 1, and each test gets a fresh fixture object.
        for (int k = 0; k < n; ++k, ++next_node_)
            nodes.push_back(node_in_selection(next_node_, static_cast<float>(next_node_), 0, 0, kind, item));
        return make_element(nodes, kind, item);
    }
    // A named item of record type KIND (130, 140, 150) meshed with two elements.
    Meshed meshed(int kind, const std::string& name) {
        Meshed m;
        // A line is made for each kind: it is the item itself for 130, and the boundary of the
        // surface for 140 and 150.
        const int line = make_line(make(120), make(120));
        if (kind == 130) m.item = line;
        if (kind >= 140) m.item = make_surface({line});
        if (kind == 140) set_word(140, m.item, 3, 24);
        // Up to here m.item is the surface; the body is made from it and then takes its place, so
        // this has to stay after the surface is made.
        if (kind == 150) m.item = make_body({m.item});
        name_item(kind, m.item, name);
        for (int e = 0; e < 2; ++e) m.elements.push_back(element_of(kind == 130 ? 2 : 4, kind, m.item));
        // The mesh chain depends on the owner: 31 for a line, 24 for a surface, 15 for a body.
        const int head = kind == 130 ? 31 : kind == 140 ? 24 : 15;
        add_mesh_record(kind, m.item, head, 1, kind, m.item, m.elements);
        return m;
    }
    // Makes a material and ties it to a name in both directions: the name record gets the
    // material, and the material gets its name record under code 115. The tests find the material
    // by name in the command input and expect the name to go with it.
    static int named_material(const std::string& name, int number) {
        const std::vector<float> values{2.1E11F, 0.3F, 7850.0F, 0.0F, 1.2E-5F};
        int m = NONE(), status = -99;
        NEWMAT(number, 1, values, static_cast<int>(values.size()), m, status);
        EXPECT_EQ(status, 0);
        int record = NONE(), flag = 0;
        NEWNAM(name, static_cast<int>(name.size()), record, flag, status);
        PNAMP(record, 40, m);
        PMATIP(m, 115, record);
        return m;
    }
    static bool name_exists(const std::string& name) {
        int record = NONE(), flag = 0;
        GPENAM(name, static_cast<int>(name.size()), record, flag);
        return record != NONE();
    }
    // Reads one integer item through the accessor of the record type; a kind other than 130 or 140
    // is taken as a body.
    static int item_code(int kind, int item, int code) {
        int v = NONE();
        switch (kind) {
        case 130: GIPLIN(item, code, v); break;
        case 140: GSURIP(item, code, v); break;
        default: GBODIP(item, code, v); break;
        }
        return v;
    }
    static int element_item(int element, int code) {
        int v = 0;
        in_selection([&] { GELIP(element, 0, code, v); });
        return v;
    }
    // Searches the log from its beginning, so a message from an earlier step of the same test
    // would count as well.
    bool said(const std::string& text) const {
        for (const std::string& line : log())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int next_node_ = 1;
};

// CONNECT stores the material on the three items, and their elements point to a copy in the mesh
// with the same number. Deleting by name therefore has to clear two sets of references and remove
// two records.
TEST_F(PropertyDeletion, AMaterialLeavesEveryItemAndElement) {
    const Meshed l = meshed(130, "L1"), s = meshed(140, "S1"), b = meshed(150, "B1");
    const int m = named_material("M1", 5);
    command({"MATERIAL M1 ( L1 S1 B1 )", "END"});
    CONNECT();
    ASSERT_EQ(item_code(130, l.item, 7), m);
    int copy = NONE();
    // The same number 5 is looked up inside the selection, which gives the mesh's own record.
    // Elements have to be compared with this handle, not with m.
    in_selection([&] { GKYMAT(5, copy); });
    ASSERT_NE(copy, NONE());
    ASSERT_EQ(element_item(s.elements[0], 7), copy);

    command({"M1 END"});
    DPRMAT();
    for (const Meshed& x : {l, s, b}) {
        // Meshed does not keep its record type, so it is recovered from the handle; this relies on
        // the three items having different handles.
        const int kind = x.item == l.item ? 130 : x.item == s.item ? 140 : 150;
        EXPECT_EQ(item_code(kind, x.item, 7), NONE()) << kind;
        for (const int e : x.elements) EXPECT_EQ(element_item(e, 7), NONE()) << kind;
    }
    int left = NONE();
    GKYMAT(5, left);
    EXPECT_EQ(left, NONE());
    in_selection([&] { GKYMAT(5, left); });
    EXPECT_EQ(left, NONE()) << "the copy in the mesh";
    EXPECT_FALSE(name_exists("M1"));
}

TEST_F(PropertyDeletion, AMaterialOfACompositeLayerIsRefused) {
    const int m = named_material("M2", 7);
    const std::array<int, 1> ecc{NONE()};
    const std::array<float, 1> thickness{0.01F};
    int status = -99;
    // Makes the material part of a composite layer, which is the use that has to block the
    // deletion. Afterwards number 7 must still lead to the same record and the name must still
    // exist.
    NPLGSW(kCompositePlate, 1, m, 0.8F, ecc, 1, 1, 1, thickness, 1, NONE(), 1, status);
    ASSERT_EQ(status, 0);
    command({"M2 END"});
    DPRMAT();
    EXPECT_TRUE(said("IS USED BY A LAYERED COMPOSITE"));
    int still = NONE();
    GKYMAT(7, still);
    EXPECT_EQ(still, m);
    EXPECT_TRUE(name_exists("M2"));
}

TEST_F(PropertyDeletion, ThicknessOfAllSurfacesBackToZero) {
    std::vector<int> surfaces;
    for (int k = 0; k < 3; ++k) {
        surfaces.push_back(make_surface({make_line(make(120), make(120))}));
        // The surfaces get 2.5, 3.5 and 4.5, so none has the expected zero before the command
        // runs.
        PSURTK(surfaces.back(), 2.5F + static_cast<float>(k), NONE());
    }
    command({"ALL-SURFACES"});
    DPRTHK();
    for (const int s : surfaces) {
        // Starts at -1 so that the zero checked below has to come from GSURTK.
        float t = -1.0F;
        int expression = 0;
        GSURTK(s, t, expression);
        EXPECT_EQ(t, 0.0F);
        EXPECT_EQ(expression, NONE());
    }
}

TEST_F(PropertyDeletion, LineLoadsGoButLineMomentsStay) {
    const int l1 = line("L1", point("P1", 0, 0, 0), point("P2", 10, 0, 0));
    const int set = set_of({{l1, 130}});
    const std::array<int, 8> ints{};
    const std::array<int, 7> refs{NONE(), NONE(), NONE(), NONE(), NONE(), NONE(), NONE()};
    const std::array<float, 14> reals{};
    // One set carries three load codes in case 1: 10 for line loads, 16 for line moments and 17
    // for part-line loads. LINE-LOAD has to take 10 and 17 and leave 16. The code 10 load stored
    // next in case 2 shows that the deletion keeps to the case named first in the command.
    for (const int code : {10, 16, 17}) PLDSEL(1, code, set, NONE(), NONE(), 8, 7, 14, ints, refs, reals);
    PLDSEL(2, 10, set, NONE(), NONE(), 8, 7, 14, ints, refs, reals);

    command({"1 LINE-LOAD L1 END"});
    DPRLOD();
    EXPECT_TRUE(loads_on(1, 12, l1, 10).empty());
    EXPECT_TRUE(loads_on(1, 12, l1, 17).empty()) << "part-line loads";
    EXPECT_EQ(loads_on(1, 12, l1, 16).size(), 1U) << "line moments";
    EXPECT_EQ(loads_on(2, 12, l1, 10).size(), 1U) << "another load case";
    // Four loads were stored and codes 10 and 17 of case 1 are deleted, so two remain: code 16 of
    // case 1 and code 10 of case 2.
    EXPECT_EQ(GETI(151), 2);
    const std::vector<int> list = waiting();
    EXPECT_NE(std::find(list.begin(), list.end(), 1), list.end()) << "the load case waits for transfer";
}

TEST_F(PropertyDeletion, ATransformationInUseIsRefusedAnUnusedOneDeleted) {
    const int p1 = point("P1", 0, 0, 0);
    // The name is padded with blanks to the 8 characters passed to CRETRN, and nchar gives the 2
    // that count.
    std::string name = "T1      ";
    int nchar = 2, t1 = NONE(), number = 0, status = -99;
    std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    CRETRN(name, 8, nchar, identity, t1, number, 0, status);
    name = "T2      ";
    int t2 = NONE();
    // This call overwrites number, so from here on it belongs to T2; the lookup after the deletion
    // depends on that.
    CRETRN(name, 8, nchar, identity, t2, number, 0, status);
    ASSERT_EQ(status, 0);
    const std::array<int, 6> ints{};
    const std::array<int, 6> refs{NONE(), NONE(), NONE(), NONE(), NONE(), NONE()};
    const std::array<float, 6> reals{1, 0, 0, 0, 0, 0};
    // The load on P1 refers to T1, which puts T1 in use; T2 gets no user.
    PLDSEL(1, 1, set_of({{p1, 120}}), NONE(), t1, 0, 6, 6, ints, refs, reals);

    // The refused name comes first, so the test also shows that a refusal does not stop the
    // command from handling the next name.
    command({"T1", "T2", "END"});
    DLHTRN();
    EXPECT_TRUE(said("ILLEGAL TO DELETE THIS TRANSFORMATION"));
    EXPECT_TRUE(name_exists("T1"));
    EXPECT_FALSE(name_exists("T2"));
    int left = NONE();
    GKYTRN(number, left);
    EXPECT_EQ(left, NONE());

    // Emptying the users of T1 makes its load global.
    int users = NONE();
    GTRNIP(t1, 114, users);
    // CLRREF walks the users of T1 and also resets the head passed to it, which is why users is
    // NONE afterwards.
    CLRREF(users, 3);
    EXPECT_EQ(users, NONE());
    // The load itself has to survive with just its transformation removed; at(0) throws if the
    // list of loads is empty.
    const Stored load = stored(loads_on(1, 10, p1, 1).at(0));
    EXPECT_EQ(load.word, 1);
    EXPECT_EQ(load.b, NONE());
}

TEST_F(PropertyDeletion, AShapeALineUsesIsRefusedAnUnusedOneDeleted) {
    const int a = point("PA", 0, 0, 0), b = point("PB", 10, 0, 0), c = point("PC", 0, 10, 0);
    std::string name = "SH1       ";
    int nchar = 3, equal = 0, plane = NONE(), status = -99;
    // The first three places hold the defining points and the rest stay NONE. SH1 and SH2 share PA
    // and PB and differ in the third point.
    std::array<int, 10> items{a, b, c, NONE(), NONE(), NONE(), NONE(), NONE(), NONE(), NONE()};
    std::array<float, 10> pars{};
    const std::array<int, 3> iw3{};
    CRESHP(name, 10, nchar, 1, iw3, items, pars, equal, plane, status);
    ASSERT_EQ(status, 0);
    name = "SH2       ";
    int used = NONE();
    // PC lies along y and PD along z, so the second shape is a different plane through the same
    // line PA to PB.
    items[2] = point("PD", 0, 0, 10);
    CRESHP(name, 10, nchar, 1, iw3, items, pars, equal, used, status);
    ASSERT_EQ(status, 0);
    // Enters the line as a user of SH2, which is the reason for its refusal below.
    ADRSHP(used, line("L1", a, b), 130);

    command({"SH2", "SH1", "END"});
    DLHSHP();
    EXPECT_TRUE(said("CANNOT BE DELETED"));
    EXPECT_TRUE(name_exists("SH2"));
    EXPECT_FALSE(name_exists("SH1"));
    int head = NONE(), member = NONE(), found = 0;
    GPNTIP(c, 114, head);
    // PC defined SH1 alone, so its list must no longer hold that shape. PA defined both shapes, so
    // its list must still hold SH2: the clean-up removes single members, not whole lists.
    FNDSQM(head, 160, plane, member, found);
    EXPECT_EQ(found, 0) << "the defining points forget the deleted shape";
    GPNTIP(a, 114, head);
    FNDSQM(head, 160, used, member, found);
    EXPECT_EQ(found, 1) << "but not the one kept";
}

TEST_F(PropertyDeletion, PointMassesBackToZero) {
    const int p = point("P1", 0, 0, 0);
    const std::array<float, 6> masses{1, 2, 3, 4, 5, 6};
    PUTPMS(p, masses);
    command({"P1 END"});
    DPRPMS();
    std::array<float, 6> now{};
    int flag = 0;
    GPNTMS(p, now, flag);
    EXPECT_EQ(now, (std::array<float, 6>{}));
}

// The dependency is recorded at both ends: a dependent point names its independent points, and
// each of those names its dependents. Deleting D1 has to update the far end too, without harming
// D2, which uses the same two points.
TEST_F(PropertyDeletion, ATwoPointDependencyLeavesItsIndependentPoints) {
    const int d1 = point("D1", 0, 0, 0), d2 = point("D2", 1, 0, 0);
    const int i1 = point("I1", 2, 0, 0), i2 = point("I2", 3, 0, 0);
    int ierr = 0;
    const std::array<float, 1> half{0.5F};
    for (const int d : {d1, d2}) {
        const std::array<int, 4> dep{2, i1, i2, 1};
        add_property_record(d, 120, 3, half, 1, dep, 4, ierr);
    }
    // I1 holds a list of both dependents, I2 only D1.
    const int list = array_of({120, d1, 120, d2});
    // Here the second word counts the dependents and the last two say where they are. With two of
    // them it is type 230 and an array of (type, point) pairs; with one, as for I2 below, the type
    // and the point stand in the record itself.
    const std::array<int, 4> both{1, 2, 230, list};
    add_property_record(i1, 120, 3, {}, 0, both, 4, ierr);
    const std::array<int, 4> one{1, 1, 120, d1};
    add_property_record(i2, 120, 3, {}, 0, one, 4, ierr);

    command({"D1", "END"});
    DPRLDP();
    const auto record = [](int p) {
        // Returns an empty vector when GETGPR delivers no integers, which the checks read as no
        // record.
        std::array<int, 4> v{};
        int nr = 0, ni = 0;
        GETGPR(property_chain(p, 120), 3, 0, 4, {}, nr, v, ni);
        return ni == 0 ? std::vector<int>{} : std::vector<int>(v.begin(), v.end());
    };
    EXPECT_TRUE(record(d1).empty());
    EXPECT_TRUE(record(i2).empty()) << "its only dependent is gone";
    // The count falls from 2 to 1 but the record keeps its array form: it is not turned into the
    // direct form {1, 1, 120, d2}, although one dependent is left.
    EXPECT_EQ(record(i1), (std::vector<int>{1, 1, 230, list}));
    EXPECT_EQ(values_of(list, 2), (std::vector<int>{120, d2}));
    EXPECT_EQ(record(d2), (std::vector<int>{2, i1, i2, 1})) << "another dependent keeps its record";
}

TEST_F(PropertyDeletion, ANodesDependencyGoesAndItsSuperFreedomsCountOneLess) {
    const int dependent = node_in_selection(5, 0, 0, 0, 0, NONE());
    const int independent = node_in_selection(6, 1, 0, 0, 0, NONE());
    const int plain = node_in_selection(7, 2, 0, 0, 0, NONE());
    int dep_record = NONE(), ind_record = NONE();
    in_selection([&] {
        int status = -99;
        // The places are the freedoms, X first. The two 3s belong to the dependency and must
        // return to 0; the 1 in the sixth place is a condition of its own and must stay.
        const std::array<int, 6> dep_codes{3, 3, 0, 0, 0, 1};
        // X has to drop from 101 to 100 while Y keeps 102. Two terms use X, yet its count falls by
        // one, not by two.
        const std::array<int, 6> ind_codes{101, 102, 0, 0, 0, 0};
        NEWBND(0, dep_codes, NONE(), dep_record, status);
        NEWBND(0, ind_codes, NONE(), ind_record, status);
        PNODIP(dependent, 0, 2, dep_record);
        PNODIP(independent, 0, 2, ind_record);
        // The dependent node's X and Y on the independent node's X.
        int chain = NONE();
        const std::array<int, 1> refs{independent}, ints{10};
        // Both terms go onto one chain, since chain is passed back in on the second round; i is
        // the dependent freedom, X and then Y.
        for (const int i : {1, 2}) PDPRVA(chain, 1, dependent, 10, refs, ints, 1, 0.5F, i, 1, status);
        ASSERT_EQ(status, 0);
        // Stores the finished chain in the dependent node's record, so it has to follow the loop
        // that builds it.
        PBNDDT(dep_record, 0, dep_codes, chain, status);
    });
    // Node 7 has no dependency and draws the message, while node 5 in the same selection is still
    // handled.
    command({"( NODE-NUMBER 5 7 END )", "END"});
    DPRLDP();
    EXPECT_TRUE(said("NO DEPENDENCY TO DELETE")) << "node 7";
    in_selection([&] {
        int number = 0, chain = 0, count = -1;
        std::array<int, 6> codes{};
        GBNDDT(dep_record, number, codes, chain);
        EXPECT_EQ(codes, (std::array<int, 6>{0, 0, 0, 0, 0, 1}));
        EXPECT_EQ(chain, NONE());
        GBNDDT(ind_record, number, codes, chain);
        EXPECT_EQ(codes, (std::array<int, 6>{100, 102, 0, 0, 0, 0})) << "only the freedom the dependency uses";
        // The count starts at -1 so that the zero has to come from NUMDEP.
        NUMDEP(count);
        EXPECT_EQ(count, 0);
    });
    EXPECT_NE(plain, NONE());
}

}  // namespace
}  // namespace vantel
