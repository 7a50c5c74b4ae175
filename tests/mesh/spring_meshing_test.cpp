// Tests of the spring/damper/mass mesher and of MESH CRACK up to the crack
// mesh generator: the nodes an element takes, its type, what it inherits
// from its item, and the checks and material copies before a crack is meshed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/kernel/geometry_accessors.h"
#include "mesh/commands/delete_mesh.h"
#include "mesh/mesh_numbering.h"
#include "mesh/springs/spring_meshing.h"
#include "modeldb/crack_records.h"
#include "modeldb/element_sequence.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/sets.h"
#include "modeldb/single_use_accessors.h"
#include "properties/meshed_model_fixture.h"
#include "properties/springs_dampers_masses.h"

namespace vantel {
namespace {

// Defines springs, masses and cracks on a small geometry, meshes them, and reads back elements,
// log records and material counts. SetUp leaves three points, a line and a material; define puts
// items on them, and mesh or ELMSDM turns the items into elements. The way back goes from the name
// to the item, from the item to its mesh chain and from there to the element, which read takes
// apart. CrackMeshing keeps the geometry but works through a crack record and ELMCRK. Nodes,
// elements and copied materials are looked at inside in_selection, the items and their names
// outside it.
class SpringMeshing : public testing_support::MeshedModelFixture {
protected:
    void SetUp() override {
        MeshedModelFixture::SetUp();
        p1_ = point("P1", 0, 0);
        p2_ = point("P2", 10, 0);
        p3_ = point("P3", 5, 5);
        // Two elements give the line three nodes, with P1 and P2 at its ends. P3 lies off the
        // line, so its node can come only from an item placed on it.
        line("L1", p1_, p2_, 2);
        steel_ = material(1, 1, "M1");
    }
    static int material(int number, int kind, const std::string& text) {
        const std::array<float, 5> v{2.1E11F, 0.3F, 7850.0F, 0.0F, 1.2E-5F};
        int m = NONE(), status = 0, name = NONE(), flag = 0;
        NEWMAT(number, kind, v, 5, m, status);
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        // The link is made both ways: the name record points to the material, and the material to
        // its name.
        PNAMP(name, 40, m);
        PMATIP(m, 115, name);
        return m;
    }
    void define(int kind, const std::vector<std::string>& lines) {
        // The lines are handed over before DEFSDM reads them; in the calls below each item closes
        // with its own END, and one more END closes the definition.
        command(lines);
        DEFSDM(1, kind);
    }
    static int named(const std::string& text) {
        int ip = NONE(), type = 0;
        FNDNAM(text, static_cast<int>(text.size()), ip, type);
        // A name that belongs to another type of object gives NONE, so a mix-up of names shows as
        // a missing item.
        return type == 210 ? ip : NONE();
    }
    // The element of spring/damper SDM's mesh chain (NONE when unmeshed).
    static int element_of(int sdm) {
        int record = NONE();
        GMCSDM(sdm, NONE(), record);
        if (record == NONE()) return NONE();
        return mesh_elements(record).front();
    }
    struct Element {
        int type = 0;
        std::vector<int> nodes;
        int material = NONE();
        int eccentricity = NONE();
    };
    static Element read(int element) {
        Element e;
        in_selection([&] {
            GELIDT(element, 207, e.type);
            // There is room for two nodes, and n says how many were filled: two for S2, one for S1
            // and E1. Only those n are kept, so that an unused place does not enter the
            // comparison.
            std::array<int, 2> nodes{};
            int n = 0;
            GELBIP(element, 2, nodes, n);
            e.nodes.assign(nodes.begin(), nodes.begin() + n);
            GELIP(element, 0, 7, e.material);
            GELIP(element, 1, 9, e.eccentricity);
        });
        return e;
    }
    static int count_log(const std::vector<std::string>& log, const std::string& text) {
        int n = 0;
        // Counts records, not occurrences: a record holding the text twice adds one.
        for (const std::string& record : log) n += record.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    int p1_ = NONE(), p2_ = NONE(), p3_ = NONE(), steel_ = NONE();
};

TEST_F(SpringMeshing, ElementsTakeTheNodesOfTheirPointsAndTheTypeOfTheirKind) {
    // S1 and the mass E1 sit on the same point, so the test can tell whether the second item
    // reuses the node made for the first.
    define(1, {"AXIAL", "S2", "P1", "P2", "M1", "END", "TO-GROUND", "S1", "P3", "M1", "GLOBAL", "END", "END"});
    define(3, {"ONE-NODED", "E1", "P3", "M1", "GLOBAL", "ECCENTRIC", "0.1", "0.2", "0.3", "END", "END"});
    mesh({"ALL"});
    // The line's three nodes and one new node at P3, shared by S1 and E1.
    struct Case {
        const char* name;
        int type;
        std::vector<int> nodes;
    };
    // The table is built after mesh because node_of looks up nodes that the meshing has put on the
    // points.
    for (const Case& c : {Case{"S2", 16, {node_of(p1_), node_of(p2_)}}, Case{"S1", 18, {node_of(p3_)}},
                          Case{"E1", 11, {node_of(p3_)}}}) {
        const int element = element_of(named(c.name));
        ASSERT_NE(element, NONE()) << c.name;
        const Element e = read(element);
        EXPECT_EQ(e.type, c.type) << c.name;
        EXPECT_EQ(e.nodes, c.nodes) << c.name;
        EXPECT_NE(e.material, NONE()) << c.name << ": the material's copy";
        EXPECT_EQ(count_log(log(), std::string("Mesh on ") + c.name + " created"), 1) << c.name;
    }
    EXPECT_EQ(point_nodes(p3_).size(), 1U);
    int nodes = 0, ids = 0;
    in_selection([&] { NUMNOD(nodes, ids); });
    EXPECT_EQ(nodes, 4) << "no node made for the points of the line";

    // The mass element's offset in an eccentricity record on its node.
    const Element mass = read(element_of(named("E1")));
    ASSERT_NE(mass.eccentricity, NONE());
    std::array<float, 6> offset{};
    in_selection([&] {
        int number = 0, integer = 0, ref1 = NONE(), ref2 = NONE();
        GECCDT(mass.eccentricity, number, integer, ref1, ref2, offset);
    });
    // ECCENTRIC gave three values; the record has six, and the last three must be zero.
    EXPECT_EQ(offset, (std::array<float, 6>{0.1f, 0.2f, 0.3f, 0, 0, 0}));
    EXPECT_EQ(read(element_of(named("S1"))).eccentricity, NONE());

    // Meshed again: nothing new, and not a word about the springs.
    const std::size_t before = log().size();
    int elements = 0;
    in_selection([&] { NUMELM(elements); });
    mesh({"ALL"});
    const std::vector<std::string> all = log();
    // The first run has already logged S1 and S2, so only records from position before onwards are
    // searched. "Mesh on S" matches both springs but not E1.
    EXPECT_EQ(count_log(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), "Mesh on S"), 0);
    int again = 0;
    in_selection([&] { NUMELM(again); });
    EXPECT_EQ(again, elements);
}

TEST_F(SpringMeshing, WithoutMaterialNothingIsTransferredAndAnUnknownKindIsRefused) {
    define(1, {"TO-GROUND", "S1", "P3", "M1", "GLOBAL", "END", "TO-GROUND", "S2", "P1", "M1", "GLOBAL", "END", "END"});
    int status = -99;
    const int bare = named("S1");
    // S1 was defined with M1; this rewrites it on the same point with NONE in the material's
    // place, which gives a spring without material to mesh.
    CHASDM(bare, 1, p3_, NONE(), NONE(), NONE(), status);
    ASSERT_EQ(status, 0);
    const int odd = named("S2");
    int w1 = 0, iname = NONE(), kind = 0, a = NONE(), b = NONE();
    // The fields of S2 are read and written back with only the kind changed, to 9, which ELMSDM
    // refuses below.
    GSDMDT(odd, w1, iname, kind, a, b);
    PSDMFD(odd, w1, iname, 9, a, b);

    int elements = 0;
    in_selection([&] {
        // ELMSDM is called directly in this test, not through mesh, so NDKINI is run here first,
        // within the selection.
        NDKINI();
        NUMELM(elements);
    });
    ELMSDM(bare, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read(element_of(bare)).material, NONE());

    ELMSDM(odd, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(count_log(log(), " ILLEGAL ELEMENT TYPE ON SPRING/DAMPER"), 1);
    EXPECT_EQ(count_log(log(), "Mesh on S2 failed"), 1);
    EXPECT_EQ(element_of(odd), NONE());
    EXPECT_TRUE(point_nodes(p1_).empty()) << "no node made for a refused item";
    int after = 0;
    in_selection([&] { NUMELM(after); });
    // S1 adds one element and the refused S2 none.
    EXPECT_EQ(after, elements + 1);
}

// --- MESH CRACK ------------------------------------------------------------------------------------

class CrackMeshing : public SpringMeshing {
protected:
    // The crack record of superelement 1, a surface crack (kind 1) with contact word CONTACT.
    int crack(int contact) {
        int status = -99;
        const int record = NEW500(1, status);
        EXPECT_EQ(status, 0);
        // The record starts with all eight references (2 + 2 + 4) at NONE; a test that wants a
        // crack-tip node adds it with P500PP.
        const std::array<int, 2> r16{NONE(), NONE()}, r18{NONE(), NONE()};
        const std::array<int, 4> r48{NONE(), NONE(), NONE(), NONE()};
        P500DT(record, 1, 20.0f, r16, r18, r48);
        P500I1(record, contact);
        return record;
    }
    static int materials_in_selection() {
        int n = 0;
        // M1 itself is defined outside the selection, so this count shows only what ELMCRK has
        // copied in and not removed.
        in_selection([&] { NUMMAT(n); });
        return n;
    }
    int run(const std::vector<std::string>& answers) {
        // The answers are queued first, as ELMCRK reads the superelement number from the input.
        // The status is returned unchecked because many tests here look only at the log.
        input(answers);
        int status = -99;
        ELMCRK(status);
        return status;
    }
};

TEST_F(CrackMeshing, WithoutContactNeedTheCrackMaterialIsCopiedAndTheGeneratorRuns) {
    crack(0);
    // Superelement 7 has no selection: the number is asked again.
    EXPECT_NE(run({"7", "1"}), 0);
    // The number may be printed with or without padding. The two texts exclude each other within a
    // record, so the sum is 1 for either form.
    EXPECT_EQ(count_log(log(), "SUPER ELEMENT TYPE     7 DOES NOT EXIST") +
                  count_log(log(), "SUPER ELEMENT TYPE 7 DOES NOT EXIST"),
              1);
    EXPECT_EQ(count_log(log(), "PROPER CONTACT MATERIAL IS NOT DEFINED"), 0);
    EXPECT_EQ(count_log(log(), "THE CRACK SUPER ELEMENT CONTAINS TOO FEW ELEMENTS."), 1) << "the generator is reached";
    EXPECT_EQ(materials_in_selection(), 0) << "M1, copied for the crack elements, goes with the refusal";
    // Starts at -1, so the 0 expected below has to come from G500MF.
    int flag = -1;
    int record = NONE();
    FND500(1, record);
    G500MF(record, flag);
    EXPECT_EQ(flag, 0) << "a failed generator marks nothing as meshed";
}

TEST_F(CrackMeshing, NotContactElementsNeedNoContactMaterial) {
    // NOT-CONTACT-ELEMENTS makes no crack-face elements, so no contact material is asked for.
    crack(1);
    // Only M1 is defined, so a demand for a contact material would show in the log.
    run({"1"});
    EXPECT_EQ(count_log(log(), "PROPER CONTACT MATERIAL IS NOT DEFINED"), 0);
    EXPECT_EQ(count_log(log(), "THE CRACK SUPER ELEMENT CONTAINS TOO FEW ELEMENTS."), 1) << "the generator is reached";
}

TEST_F(CrackMeshing, AContactCrackNeedsAContactMaterialAndAMeshedCrackIsRefused) {
    const int record = crack(2);
    // With contact word 2 and M1 alone, the run ends at the material check, before the generator.
    run({"1"});
    EXPECT_EQ(count_log(log(), "PROPER CONTACT MATERIAL IS NOT DEFINED"), 1);
    EXPECT_EQ(count_log(log(), "THE CRACK SUPER ELEMENT CONTAINS TOO FEW ELEMENTS."), 0);
    EXPECT_EQ(materials_in_selection(), 0) << "the crack material copied for a refused crack goes again";

    // The new material, of kind 33 where M1 has kind 1, is all that changes between the two runs,
    // so it is what lets the second one pass the contact check.
    material(5, 33, "C1");
    run({"1"});
    EXPECT_EQ(count_log(log(), "THE CRACK SUPER ELEMENT CONTAINS TOO FEW ELEMENTS."), 1) << "both materials reach the generator";
    EXPECT_EQ(materials_in_selection(), 0) << "and go again when it refuses the block";

    // The meshed word, and only it, marks the crack as meshed: a crack-tip
    // node left in the record does not.
    P500PP(record, node_in_selection(99, 0, 0, 0, 0, NONE()), NONE());
    run({"1"});
    EXPECT_EQ(count_log(log(), "THIS CRACK HAS ALREADY BEEN MESHED."), 0);
    // Set by hand, as the generator refuses the block in these tests and so never marks the crack
    // itself.
    P500MF(record, 1);
    run({"1"});
    EXPECT_EQ(count_log(log(), "THIS CRACK HAS ALREADY BEEN MESHED."), 1);
    int word = 0;
    // Reads the word through another accessor than G500MF, which ties P500MF to its place in the
    // record and not just to its own counterpart.
    G500IW(record, word);
    EXPECT_EQ(word, 1) << "the meshed word is word 46";
    // Writing 0 does more than clear the flag: the tip node stored above is dropped too, so code
    // that still needs it must read it first.
    P500MF(record, 0);
    int flag = -1;
    G500MF(record, flag);
    EXPECT_EQ(flag, 0);
    int tip1 = 0, tip2 = 0;
    G500PP(record, tip1, tip2);
    EXPECT_EQ(tip1, NONE()) << "the crack-tip nodes of a mesh that is gone go with it";
}

TEST_F(CrackMeshing, DeleteMeshAllLeavesTheCrackToBeMeshedAgain) {
    const int record = crack(2);
    P500PP(record, node_in_selection(99, 0, 0, 0, 0, NONE()), NONE());
    P500MF(record, 1);
    // DELMSH takes its choice from the input, so ALL is queued before the call.
    input({"ALL"});
    DELMSH();
    int tip1 = 0, tip2 = 0, meshed = -1;
    G500PP(record, tip1, tip2);
    G500MF(record, meshed);
    EXPECT_EQ(tip1, NONE());
    EXPECT_EQ(tip2, NONE());
    EXPECT_EQ(meshed, 0);
}

}  // namespace
}  // namespace vantel
