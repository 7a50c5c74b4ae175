/*
 * Connects materials and sections to lines, surfaces and bodies, and checks where the reference
 * ends up: in the item's own data, in the sequence of referrers that hangs on the property, and on
 * the elements in selection 1. The fixture builds small meshes by hand, so that a test knows which
 * elements belong to which item, and its readers fetch the three places back. Elements refer to
 * the copy of a property in selection 1, not to the record the test made, so expected values are
 * found by number through copy_of. Some tests skip the command, set the item's reference directly
 * and call one transfer routine, which also covers eccentricities. The last test needs no mesh and
 * searches a property chain by type code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "frame/property_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "properties/connect_command.h"
#include "properties/transfer/composite_eccentricity_transfer.h"
#include "properties/transfer/shell_systems_hinges.h"
#include "properties/properties_fixture.h"
#include "properties/sections.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

// Mesh-chain head words of lines, surfaces and bodies.
constexpr int kLineChain = 31;
constexpr int kSurfaceChain = 24;
constexpr int kBodyChain = 15;

class Connect : public PropertiesFixture {
protected:
    // Element handles are kept in creation order and are valid for reading in selection 1; the
    // list stays empty for an item left unmeshed.
    struct Meshed {
        int item = NONE();
        std::vector<int> elements;
    };

    // Nodes in selection 1 for N elements of NODES nodes each, owned by (KIND, ITEM).
    std::vector<int> elements_for(int n, int nodes, int kind, int item, int type) {
        // Elements never share nodes: with the counter at 1, two elements of two nodes get nodes
        // 1, 2 and 3, 4. Each node's number is also its x coordinate, which keeps them apart in
        // space.
        std::vector<int> elements;
        for (int e = 0; e < n; ++e) {
            std::vector<int> list;
            for (int k = 0; k < nodes; ++k) {
                list.push_back(node_in_selection(next_node_, static_cast<float>(next_node_), 0, 0, kind, item));
                ++next_node_;
            }
            in_selection([&] {
                int element = NONE(), status = -99;
                NEWELB(type, next_element_++, 1, list, nodes, element, status);
                // A failed ASSERT leaves only this lambda, not the loop, so the returned list
                // would be shorter than n and the remaining elements would still be tried.
                ASSERT_EQ(status, 0);
                elements.push_back(element);
            });
        }
        return elements;
    }
    // A named line meshed with N elements of TYPE (2 or 3 nodes); N 0 leaves it unmeshed.
    Meshed line(const std::string& name, int n = 2, int type = 15) {
        Meshed m;
        // Both end points are new, so no two items built by the fixture are joined through a
        // common point.
        m.item = make_line(make(120), make(120));
        name_item(130, m.item, name);
        if (n == 0) return m;
        m.elements = elements_for(n, type == 23 ? 3 : 2, 130, m.item, type);
        // The record is hung in the line's chain and also names its owner, here the line itself.
        // The two can differ, as the test with foreign elements shows for a surface.
        add_mesh_record(130, m.item, kLineChain, 1, 130, m.item, m.elements);
        return m;
    }
    // A named surface of element type ELTYPE (word 3) meshed with N quadrilaterals of that type.
    Meshed surface(const std::string& name, int eltype = 24, int n = 3) {
        Meshed m;
        m.item = make_surface({make_line(make(120), make(120))});
        // Set before the early return, because an unmeshed surface still needs its element type:
        // the test of material types connects such surfaces and expects the type to decide.
        set_word(140, m.item, 3, eltype);
        name_item(140, m.item, name);
        if (n == 0) return m;
        m.elements = elements_for(n, 4, 140, m.item, eltype);
        add_mesh_record(140, m.item, kSurfaceChain, 1, 140, m.item, m.elements);
        return m;
    }
    Meshed body(const std::string& name) {
        Meshed m;
        // The bounding surface takes the body's name with an S added, so "B1" brings "B1S" with
        // it, and it has no elements of its own. Names given to other surfaces must not clash with
        // it.
        m.item = make_body({surface(name + "S", 24, 0).item});
        name_item(150, m.item, name);
        m.elements = elements_for(2, 8, 150, m.item, 24);
        add_mesh_record(150, m.item, kBodyChain, 1, 150, m.item, m.elements);
        return m;
    }
    // A named material of stored TYPE numbered NUMBER.
    static int material(const std::string& name, int number, int type) {
        const std::vector<float> values{2.1E11F, 0.3F, 7850.0F, 0.0F, 1.2E-5F};
        int m = NONE(), status = -99;
        NEWMAT(number, type, values, static_cast<int>(values.size()), m, status);
        EXPECT_EQ(status, 0);
        int record = NONE(), flag = 0;
        NEWNAM(name, static_cast<int>(name.size()), record, flag, status);
        EXPECT_EQ(status, 0);
        // Name and material are tied in both directions: the name record gets the material, and
        // item 115 of the material gets the name record. NEWMAT is given no name, so this is what
        // lets a command line refer to the material as M1.
        PNAMP(record, 40, m);
        PMATIP(m, 115, record);
        return m;
    }
    // A named BAR section (with its copy in selection 1).
    static int section(const std::string& name) {
        std::string text = name;
        int nchar = static_cast<int>(name.size()), iname = NONE(), s = NONE(), status = -99;
        std::vector<float> values(29, 0.0F);
        values[0] = 0.01F;
        values[24] = 0.1F;
        values[25] = 0.1F;
        // The number of the new section is not handed back, unlike that of a material, which the
        // caller chooses. A test that wants the copy reads the number with GSCTP first and passes
        // it to copy_of.
        CRESCT(text, nchar, iname, 7, 0, values, 29, s, status);
        EXPECT_EQ(status, 0);
        return s;
    }

    void connect(const std::vector<std::string>& lines) {
        // The lines have to be in place before CONNECT runs, since it takes its answers from them;
        // the tests close each list with END.
        command(lines);
        CONNECT();
    }

    // The (item, record type) members of the referrer sequence whose head is HEAD.
    static std::vector<std::pair<int, int>> referrers(int head) {
        std::vector<std::pair<int, int>> out;
        if (head == NONE()) return out;
        int member = NONE();
        // The head only opens the sequence and is not reported as a member. The walk ends at NONE,
        // and the pairs come out in sequence order, which is why tests with several users sort
        // them before comparing.
        for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
            int item = NONE(), kind = 0;
            GSQDAT(member, item, kind);
            out.emplace_back(item, kind);
        }
        return out;
    }
    static std::vector<std::pair<int, int>> material_users(int m) {
        int head = NONE();
        // Item 114 holds the head of the referrer sequence, for materials here and for sections
        // below. A head of NONE gives an empty list.
        GMATIP(m, 114, head);
        return referrers(head);
    }
    static std::vector<std::pair<int, int>> section_users(int s) {
        int head = NONE();
        GSCTIP(s, 114, head);
        return referrers(head);
    }
    // Element item CODE at node slot INDEX of each element, read in selection 1.
    static std::vector<int> element_items(const std::vector<int>& elements, int index, int code) {
        std::vector<int> out;
        in_selection([&] {
            for (const int e : elements) {
                int v = 0;
                // The tests read the material as item 7 at index 0, the section as item 8 at index
                // 1, and the eccentricity records as item 9 at the index of each node, 1 and 2.
                GELIP(e, index, code, v);
                out.push_back(v);
            }
        });
        return out;
    }
    // The material (MATERIAL true) or section numbered NUMBER in selection 1.
    static int copy_of(bool material, int number) {
        // Original and copy are different records with the same number, so the number is the way
        // from one to the other. Callers check for NONE before using the result, since otherwise
        // elements without any property could match a copy that does not exist.
        int copy = NONE();
        in_selection([&] {
            if (material) GKYMAT(number, copy);
            else GKYSCT(number, copy);
        });
        return copy;
    }
    static int item7(int kind, int item) {
        int v = NONE();
        switch (kind) {
        case 130: GIPLIN(item, 7, v); break;
        case 140: GSURIP(item, 7, v); break;
        // Bodies take the default branch, so any kind other than 130 and 140 is read as a body.
        default: GBODIP(item, 7, v); break;
        }
        return v;
    }

    // Runs on through all the items of one test, so that no node number is used twice; googletest
    // builds a new fixture for each test, which starts it at 1 again.
    int next_node_ = 1;
};

TEST_F(Connect, MaterialOnALineASurfaceAndABody) {
    const Meshed l = line("L1");
    const Meshed s = surface("S1");
    const Meshed b = body("B1");
    const int m = material("M1", 5, 1);
    connect({"MATERIAL M1 ( L1 S1 B1 )", "END"});

    // First the reference held by the item itself, then the reverse direction through the
    // material's users, then the elements. A change that updates only one of them fails here.
    for (const auto& [kind, mesh] : {std::pair{130, l}, std::pair{140, s}, std::pair{150, b}}) {
        EXPECT_EQ(item7(kind, mesh.item), m) << kind;
    }
    std::vector<std::pair<int, int>> expected{{l.item, 130}, {s.item, 140}, {b.item, 150}};
    std::vector<std::pair<int, int>> users = material_users(m);
    std::sort(expected.begin(), expected.end());
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, expected);
    const int copy = copy_of(true, 5);
    ASSERT_NE(copy, NONE());
    for (const Meshed& mesh : {l, s, b}) {
        EXPECT_EQ(element_items(mesh.elements, 0, 7), std::vector<int>(mesh.elements.size(), copy));
    }

    // Connecting again, and then another material: every item is in one sequence once.
    connect({"MATERIAL M1 ( L1 S1 B1 )", "END"});
    users = material_users(m);
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, expected);
    const int m2 = material("M2", 6, 1);
    connect({"MATERIAL M2 L1", "END"});
    EXPECT_EQ(item7(130, l.item), m2);
    EXPECT_EQ(material_users(m2), (std::vector<std::pair<int, int>>{{l.item, 130}}));
    // L1 has moved to M2, so M1 drops from three users to two. The surface's elements must still
    // carry the copy of M1, which the last line checks.
    EXPECT_EQ(material_users(m).size(), 2U);
    EXPECT_EQ(element_items(l.elements, 0, 7), std::vector<int>(2, copy_of(true, 6)));
    EXPECT_EQ(element_items(s.elements, 0, 7), std::vector<int>(3, copy));
}

TEST_F(Connect, MaterialTypesPickTheItemKindsAndAnisotropicMaterialsTheElementTypes) {
    struct Case {
        const char* what;
        int type;
        int eltype;
        bool line, surface, body;  // which items are connected
    };
    const std::vector<Case> cases = {
        {"elastic", 1, 28, true, true, true},
        {"spring", 13, 24, false, false, false},
        {"damper to ground", 16, 24, false, false, false},
        {"2D membrane on a membrane type", 24, 24, false, true, false},
        {"2D membrane on a shell type", 24, 28, false, false, false},
        {"2D shell on any type", 25, 28, false, true, false},
        {"3D shell on a shell type", 26, 28, false, true, false},
        {"3D shell on a layered shell", 26, 35, false, true, false},
        {"3D shell on a membrane type", 26, 24, false, false, false},
        {"solid: bodies and surfaces", 27, 28, false, true, true},
    };
    // One counter gives both the material's number and the suffix of each name, so the cases can
    // share one model without finding each other's items.
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string n = std::to_string(number);
        const int m = material("M" + n, number, c.type);
        // Line and surface stay unmeshed because only the items and the users of the material are
        // compared here, not the elements.
        const Meshed l = line("L" + n, 0);
        const Meshed s = surface("S" + n, c.eltype, 0);
        const Meshed b = body("B" + n);
        // The log keeps growing over the cases, so the search below starts at this mark; otherwise
        // the message of an earlier case would count for a later one.
        const std::size_t before = log().size();
        connect({"MATERIAL M" + n + " ( L" + n + " S" + n + " B" + n + " )", "END"});
        EXPECT_EQ(item7(130, l.item), c.line ? m : NONE());
        EXPECT_EQ(item7(140, s.item), c.surface ? m : NONE());
        EXPECT_EQ(item7(150, b.item), c.body ? m : NONE());
        EXPECT_EQ(material_users(m).size(), static_cast<std::size_t>(c.line + c.surface + c.body));
        // Only types 24 and 26 depend on the surface's element type and say so when it does not
        // fit. Type 24 on element type 28 gives the message, type 26 on 35 connects without it,
        // and types 13 and 16 connect to nothing and give no message.
        const bool refused = (c.type == 24 || c.type == 26) && !c.surface;
        bool message = false;
        const std::vector<std::string> lines = log();
        for (std::size_t k = before; k < lines.size(); ++k)
            message = message ||
                      lines[k].find("SET PROPER ELEMENT TYPE BEFORE CONNECTING AN ANISOTROPIC MATERIAL") !=
                          std::string::npos;
        EXPECT_EQ(message, refused);
        ++number;
    }
}

TEST_F(Connect, SectionTwiceOnALineLeavesItOnceInTheSequence) {
    const Meshed meshed = line("L1", 2, 15);
    const Meshed bare = line("L2", 0);
    const int s1 = section("S1");
    // L1 is connected twice within one command, in a list and then alone, so the second pass meets
    // a line that already refers to S1 and must not enter it again.
    connect({"SECTION S1 ( L1 L2 )", "SECTION S1 L1", "END"});
    for (const int l : {meshed.item, bare.item}) {
        int v = NONE();
        GIPLIN(l, 8, v);
        EXPECT_EQ(v, s1);
    }
    std::vector<std::pair<int, int>> users = section_users(s1);
    std::sort(users.begin(), users.end());
    std::vector<std::pair<int, int>> expected{{meshed.item, 130}, {bare.item, 130}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(users, expected);
    int number = 0, kind = 0, option = 0, nr = 0;
    // Only the number is wanted, so an empty span and a count of 0 ask for no section values.
    GSCTP(s1, number, kind, option, std::span<float>{}, nr);
    const int copy = copy_of(false, number);
    ASSERT_NE(copy, NONE());
    EXPECT_EQ(element_items(meshed.elements, 1, 8), std::vector<int>(2, copy));

    // Another section takes the line out of the first one's sequence.
    const int s2 = section("S2");
    connect({"SECTION S2 L1", "END"});
    EXPECT_EQ(section_users(s1), (std::vector<std::pair<int, int>>{{bare.item, 130}}));
    EXPECT_EQ(section_users(s2), (std::vector<std::pair<int, int>>{{meshed.item, 130}}));
    // The number has to be read again for S2, since the variable still holds that of S1 and
    // copy_of would return the first section's copy.
    GSCTP(s2, number, kind, option, std::span<float>{}, nr);
    EXPECT_EQ(element_items(meshed.elements, 1, 8), std::vector<int>(2, copy_of(false, number)));
}

TEST_F(Connect, SectionReachesOnlyBeamElements) {
    // A line meshed with another element type keeps its elements untouched.
    const Meshed truss = line("L1", 1, 24);
    const int s = section("S1");
    // The reference is written straight into the line and CNCSCT is called by itself, so the
    // element type is the one thing that can keep the section from the elements.
    PIPLIN(truss.item, 8, s);
    CNCSCT(truss.item);
    EXPECT_EQ(element_items(truss.elements, 1, 8), std::vector<int>{NONE()});
    // Nothing for a line without section.
    const Meshed beam = line("L2", 1, 15);
    CNCSCT(beam.item);
    EXPECT_EQ(element_items(beam.elements, 1, 8), std::vector<int>{NONE()});
}

TEST_F(Connect, MaterialOfASurfaceReachesEveryElementOfItsOwnMesh) {
    const Meshed s = surface("S1", 24, 5);
    // Elements of a body mesh recorded in the surface's chain are not the surface's own.
    const int owner = make(150);
    const std::vector<int> foreign = elements_for(1, 4, 150, owner, 24);
    // The record hangs in the chain of the surface but names the body as owner. CNCMSU therefore
    // has to look at the owner and cannot take every element it finds along the chain.
    add_mesh_record(140, s.item, kSurfaceChain, 1, 150, owner, foreign);
    const int m = material("M1", 3, 1);
    PSURIP(s.item, 7, m);
    CNCMSU(s.item);
    const int copy = copy_of(true, 3);
    ASSERT_NE(copy, NONE());
    EXPECT_EQ(element_items(s.elements, 0, 7), std::vector<int>(5, copy));
    EXPECT_EQ(element_items(foreign, 0, 7), std::vector<int>{NONE()});
}

TEST_F(Connect, EccentricityRecordsForEveryBeamNode) {
    const Meshed l = line("L1", 2, 15);
    int chain = NONE();
    // The current head of the line's property chain is read first and passed to NEWGPR as the
    // successor of the new record, which then becomes the head. Writing item 137 without this step
    // would cut off whatever was chained before.
    GIPLIN(l.item, 137, chain);
    const std::array<float, 3> reals{0.0F, 2.5F, 0.0F};
    const std::array<int, 5> integers{1, NONE(), NONE(), NONE(), NONE()};
    int record = NONE(), status = -99;
    NEWGPR(kPropertyEccentricity, reals, 3, integers, 5, chain, record, status);
    ASSERT_EQ(status, 0);
    PIPLIN(l.item, 137, record);

    CNCECC(l.item);
    // Filled node by node, not element by element: first node of both elements, then second node
    // of both. That makes first[0] the record of elements[0], on which the check of ref1 below
    // relies.
    std::vector<int> first;
    for (int u = 1; u <= 2; ++u) {
        const std::vector<int> slot = element_items(l.elements, u, 9);
        first.insert(first.end(), slot.begin(), slot.end());
    }
    EXPECT_EQ(std::count(first.begin(), first.end(), NONE()), 0);
    // Sorted in a copy because std::unique only finds equal neighbours, while first has to keep
    // its order for first[0] and for the comparison after the second transfer.
    std::vector<int> distinct = first;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
    in_selection([&] {
        int count = 0;
        NUMECC(count);
        // Two elements with two nodes each give 2 x 2 = 4 records; as the elements share no nodes,
        // none can be saved.
        EXPECT_EQ(count, 4);
        int number = 0, kind = 0, ref1 = NONE(), ref2 = NONE();
        std::array<float, 6> values{};
        GECCDT(first[0], number, kind, ref1, ref2, values);
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(ref1, l.elements[0]);
    });
    // A second transfer rewrites the node records instead of adding more.
    CNCECC(l.item);
    std::vector<int> again;
    for (int u = 1; u <= 2; ++u) {
        const std::vector<int> slot = element_items(l.elements, u, 9);
        again.insert(again.end(), slot.begin(), slot.end());
    }
    // Equal lists mean that every node kept the very record it had, and the unchanged count below
    // rules out leftovers that no element refers to.
    EXPECT_EQ(again, first);
    in_selection([&] {
        int count = 0;
        NUMECC(count);
        EXPECT_EQ(count, 4);
    });
}

TEST_F(Connect, PropertyChainSearchByTypeCode) {
    // Chain: codes 2, 1, 4, 1 from the head.
    int head = NONE();
    std::vector<int> records;
    for (const int code : {1, 4, 1, 2}) {
        const std::array<float, 1> r{0.0F};
        const std::array<int, 1> i{0};
        int record = NONE(), status = -99;
        NEWGPR(code, r, 1, i, 1, head, record, status);
        ASSERT_EQ(status, 0);
        // Each record is put in front of the previous ones, so the codes are given in reverse, and
        // inserting at the beginning keeps records[0] as the head of the chain.
        head = record;
        records.insert(records.begin(), record);
    }
    struct Case {
        int from;  // index into records
        int code;
        int flag;
        int found;  // index, -1 for none
    };
    // Flag 1 lets the starting record itself match, flag 0 begins behind it. From index 1 with
    // code 1, flag 1 finds index 1 at once, while flag 0 passes code 4 at index 2 and finds index
    // 3.
    for (const Case c : {Case{0, 1, 1, 1}, Case{1, 1, 1, 1}, Case{1, 1, 0, 3}, Case{3, 1, 0, -1},
                         Case{0, 2, 1, 0}, Case{0, 2, 0, -1}, Case{0, 4, 0, 2}, Case{0, 3, 1, -1}}) {
        // The flag works both ways: it goes in as the choice of start and comes back as 1 for
        // found or 0 for not found, so each case needs a fresh copy.
        int flag = c.flag, found = NONE();
        GTGPRL(records[static_cast<std::size_t>(c.from)], c.code, flag, found);
        const int want = c.found < 0 ? NONE() : records[static_cast<std::size_t>(c.found)];
        EXPECT_EQ(found, want) << "from " << c.from << " code " << c.code << " flag " << c.flag;
        EXPECT_EQ(flag, c.found < 0 ? 0 : 1);
    }
}

}  // namespace
}  // namespace vantel
