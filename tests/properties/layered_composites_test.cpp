/*
 * Scripts the dialogues that define and delete layered composites and compares the stored records,
 * the message log and the prompts with what the answers should give. A test first puts materials
 * and sections straight into the database, then queues a list of answers and runs the dialogue on
 * them. The answers are positional and an empty string accepts the offered value, so a question
 * added or moved in the dialogue shifts the meaning of the answers after it. Results are followed
 * from the composite's name to its layer numbers, from a number to a plate or stiffener record,
 * and from there to the eccentricity or separation.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/composites.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "properties/layered_composites.h"
#include "properties/properties_fixture.h"
#include "support/messages.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

// Holds what read_plate got back for one plate. The zeros remain when the plate has no record, so
// the caller's later comparisons still run and fail with plain values.
struct PlateRecord {
    int material = 0;
    float shear = 0.0F;
    // A record, not a number: NONE() for a plate answered with NOT-ECCENTRIC, otherwise it can be
    // passed to offsets.
    int ecc = 0;
    int ne = 0;
    int second = 0;
    float thickness = 0.0F;
    int nt = 0;
    int last = 0;
};

struct StiffenerRecord {
    int material = 0;
    float shear = 0.0F;
    int ecc = 0;
    int section = 0;
    // Unlike the eccentricity and the section, which are records, this is a separation number and
    // has to go through composite_record first.
    int separation = 0;
    float angle = 0.0F;
};

// Answers of one plate with every value given: the thickness, the shear
// factor and material offered, the eccentricity by OFFSET.
std::vector<std::string> plate(const std::string& thickness, const std::vector<std::string>& offset) {
    std::vector<std::string> lines{"PLATE", "THICKNESS", thickness, "SHEAR-FACTOR", "", "MATERIAL", "",
                                   "ECCENTRICITY"};
    lines.insert(lines.end(), offset.begin(), offset.end());
    // This END closes the plate alone; the caller adds another END after the last layer to close
    // the composite.
    lines.emplace_back("END");
    return lines;
}

// Puts a plate directly under the one before it: the new offset is the previous offset less half
// of each thickness.
const std::vector<std::string> kCalculated{"ECCENTRIC", "CALCULATED-NEGATIVE-Z-OFFSET"};

class LayeredComposites : public PropertiesFixture {
protected:
    void SetUp() override {
        PropertiesFixture::SetUp();
        reset_layered_composites();
    }
    // The order is the reverse of SetUp, so the composite state is cleared while the base fixture
    // still stands and nothing is carried into the next test.
    void TearDown() override {
        reset_layered_composites();
        PropertiesFixture::TearDown();
    }

    // The first answer is the composite's name. Option 2 of COMGSW is the definition; the answers
    // must be queued before the call because the dialogue reads them as it runs.
    void define(std::vector<std::string> lines) {
        command(lines);
        COMGSW(2);
    }
    void remove(const std::vector<std::string>& lines) {
        command(lines);
        DELGSW();
    }
    // Strings the answer groups together in order. Empty strings are answers too and are kept.
    static std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    // A named record of TYPE 40 (material) or 30 (section).
    static int name_property(int type, int record, const std::string& text) {
        int name = NONE(), flag = 0, status = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        EXPECT_EQ(status, 0);
        // Name and property are linked both ways: the name gets the type and record it belongs to,
        // then the record gets the name. A type other than 40 is treated as a section.
        PNAMP(name, type, record);
        if (type == 40) PMATIP(record, 115, name);
        else PSCTIP(record, 115, name);
        return record;
    }
    // Returns the material's record, not its number, so tests can compare it with the material
    // stored in a layer. A test makes one such material, which the empty MATERIAL answers then
    // pick up.
    static int elastic(int number, const std::string& name) {
        const std::array<float, 5> v{2.1E11F, 0.3F, 7850.0F, 0.0F, 1.2E-5F};
        int m = NONE(), status = 0;
        NEWMAT(number, 1, v, 5, m, status);
        EXPECT_EQ(status, 0);
        return name_property(40, m, name);
    }
    // A section of KIND with height 0.2 and the bottom and top widths given (BAR: values 26, 27).
    static int section(int number, int kind, float bottom, float top, const std::string& name) {
        std::array<float, 29> v{};
        // The array counts from 0, so v[24] is value 25, the height, and v[25] and v[26] are the
        // values 26 and 27.
        v[24] = 0.2F;
        v[25] = bottom;
        v[26] = top;
        int s = NONE(), status = 0;
        NEWSCT(number, kind, 0, v, 29, s, status);
        EXPECT_EQ(status, 0);
        return name_property(30, s, name);
    }

    static int composite_named(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        // A name can belong to another kind of record, so it counts as a composite only when its
        // type is 390.
        return type == 390 ? ip : NONE();
    }
    static std::vector<int> layers_of(int composite) {
        // The room matches the limit of 100 layers in a composite. Just the first n entries are
        // returned, and they are layer numbers, not records.
        std::array<int, 100> layers{};
        int length = 0, integer = 0, n = 0;
        GGSGSW(composite, length, integer, layers, n, 100);
        return {layers.begin(), layers.begin() + n};
    }
    static PlateRecord read_plate(int number) {
        const int rec = composite_record(kCompositePlate, number);
        EXPECT_NE(rec, NONE()) << "plate " << number;
        PlateRecord p;
        // EXPECT_NE records the failure but does not leave the function, so this return keeps
        // NONE() from being read as a plate.
        if (rec == NONE()) return p;
        // There is room for one eccentricity and one thickness, which is what the plates defined
        // in these tests have.
        std::array<int, 1> ecc{};
        std::array<float, 1> t{};
        GPLGSW(rec, p.material, p.shear, ecc, p.ne, p.second, 1, t, p.nt, p.last, 1);
        p.ecc = ecc[0];
        p.thickness = t[0];
        return p;
    }
    static StiffenerRecord read_stiffener(int number) {
        const int rec = composite_record(kCompositeStiffener, number);
        EXPECT_NE(rec, NONE()) << "stiffener " << number;
        StiffenerRecord s;
        if (rec == NONE()) return s;
        // One eccentricity and one section are read, as for a stiffener made by the dialogue.
        std::array<int, 1> ecc{}, sect{};
        int ne = 0, integer = 0, ns = 0;
        GSTGSW(rec, s.material, s.shear, ecc, ne, integer, 1, sect, ns, 1, s.separation, s.angle);
        s.ecc = ecc[0];
        s.section = sect[0];
        return s;
    }
    // Returns the six reals of an eccentricity record, of which the first three are the offsets in
    // x, y and z. The record must exist, so callers assert that it is not NONE() before they come
    // here.
    static std::array<float, 6> offsets(int ecc) {
        std::array<float, 6> r{};
        int number = 0, kind = 0, ref1 = 0, ref2 = 0;
        GECCDT(ecc, number, kind, ref1, ref2, r);
        EXPECT_EQ(kind, 4);
        return r;
    }
    // Counts layer sets, plates, stiffeners and separations together. Eccentricities are kept
    // elsewhere and do not count: a composite with one eccentric plate gives 2, its layer set and
    // the plate.
    static int count_composite_records() {
        int n = 0;
        int rec = NONE();
        // The same variable is the record to go on from and the result, and the walk ends when it
        // becomes NONE().
        for (GFSGSW(rec); rec != NONE(); GNXGSW(rec, rec)) ++n;
        return n;
    }
};

// The lack of sections just rules out stiffeners, while the lack of materials refuses the whole
// composite, so not even its layer set is made.
TEST_F(LayeredComposites, WithoutMaterialsNothingIsDefined) {
    define({"C1", "PLATE", "END", "END"});
    EXPECT_TRUE(log_holds("NO SECTION DATA IS GIVEN"));
    EXPECT_TRUE(log_holds("STIFFENERS CAN NOT BE DEFINED"));
    EXPECT_TRUE(log_holds("NO MATERIALS GIVEN"));
    EXPECT_TRUE(log_holds("COMPOSITE CAN NOT BE DEFINED"));
    EXPECT_EQ(count_composite_records(), 0);
    EXPECT_EQ(composite_named("C1"), NONE());
}

// With a material present the composite itself is made, although its one plate is dropped. The
// single record counted at the end is the empty layer set.
TEST_F(LayeredComposites, PlateEndedBeforeItsThicknessIsNotCreated) {
    elastic(1, "STEEL");
    define({"C1", "PLATE", "END", "END"});
    EXPECT_TRUE(log_holds("NO SECTION DATA IS GIVEN"));
    EXPECT_TRUE(log_holds("Plate layer is not created due to"));
    EXPECT_TRUE(log_holds("incomplete input"));
    const int c = composite_named("C1");
    ASSERT_NE(c, NONE());
    EXPECT_TRUE(layers_of(c).empty());
    EXPECT_EQ(count_composite_records(), 1);
}

// Three plates of thickness 2 stacked by CALCULATED-NEGATIVE-Z-OFFSET lie at
// 0, -2 and -4; the first is answered through the walk of defaults alone.
TEST_F(LayeredComposites, CalculatedOffsetsStackThePlatesDownward) {
    const int steel = elastic(1, "STEEL");
    // The first group answers like plate("2", kCalculated) with the words left out: two defaults
    // lead to the thickness, and the eight after it run from the shear factor to the plate's END.
    define(joined({{"C1", "", "", "2", "", "", "", "", "", "", "", ""},
                   plate("2", kCalculated), plate("2", kCalculated), {"END"}}));
    const int c = composite_named("C1");
    ASSERT_NE(c, NONE());
    const std::vector<int> layers = layers_of(c);
    ASSERT_EQ(layers, (std::vector<int>{1, 2, 3}));
    // Each step down is half of the upper plate plus half of the lower one, 1 + 1 = 2. The first
    // plate has nothing above it and stays at 0.
    const std::array<float, 3> expected{0.0F, -2.0F, -4.0F};
    for (std::size_t k = 0; k < 3; ++k) {
        const PlateRecord p = read_plate(layers[k]);
        EXPECT_EQ(p.material, steel);
        EXPECT_FLOAT_EQ(p.shear, 1.2F);
        EXPECT_FLOAT_EQ(p.thickness, 2.0F);
        EXPECT_EQ(p.ne, 1);
        EXPECT_EQ(p.nt, 1);
        EXPECT_EQ(p.second, 1);
        EXPECT_EQ(p.last, NONE());
        ASSERT_NE(p.ecc, NONE());
        const std::array<float, 6> r = offsets(p.ecc);
        EXPECT_FLOAT_EQ(r[0], 0.0F) << "plate " << k + 1;
        EXPECT_FLOAT_EQ(r[1], 0.0F) << "plate " << k + 1;
        EXPECT_FLOAT_EQ(r[2], expected[k]) << "plate " << k + 1;
    }
}

// NOT-ECCENTRIC moves the stack without a record; LOCAL-COORDINATE-OFFSET
// offers the stack's next offset and the stack continues from the one typed.
TEST_F(LayeredComposites, OtherEccentricitiesMoveTheStack) {
    elastic(1, "STEEL");
    define(joined({{"C1"}, plate("2", {"NOT-ECCENTRIC"}), plate("1", kCalculated),
                   plate("4", {"ECCENTRIC", "LOCAL-COORDINATE-OFFSET", "0.5", "", ""}),
                   plate("2", {"ECCENTRIC", "LOCAL-COORDINATE-OFFSET", "", "", "-10"}), plate("2", kCalculated),
                   {"END"}}));
    const std::vector<int> layers = layers_of(composite_named("C1"));
    ASSERT_EQ(layers.size(), 5u);
    // The plate has no eccentricity record but still takes up its thickness of 2 around 0, which
    // the next offset depends on.
    EXPECT_EQ(read_plate(layers[0]).ecc, NONE());
    struct Case {
        std::size_t layer;
        std::array<float, 3> offset;
    };
    // The index counts from 0, so 1 is the second plate. The z offsets follow from the thicknesses
    // 2, 1, 4, 2, 2: 0 - 1 - 0.5 = -1.5, then -1.5 - 0.5 - 2 = -4, then -10 as typed, then -10 - 1
    // - 1 = -12.
    const std::array<Case, 4> cases{{{1, {0.0F, 0.0F, -1.5F}},
                                     {2, {0.5F, 0.0F, -4.0F}},
                                     {3, {0.0F, 0.0F, -10.0F}},
                                     {4, {0.0F, 0.0F, -12.0F}}}};
    for (const Case& c : cases) {
        const int ecc = read_plate(layers[c.layer]).ecc;
        ASSERT_NE(ecc, NONE()) << "plate " << c.layer + 1;
        const std::array<float, 6> r = offsets(ecc);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(r[k], c.offset[k]) << "plate " << c.layer + 1;
    }
    // The calculated -4 must also be visible to the user as the default in the prompt, not just
    // end up in the record.
    bool offered = false;
    for (const std::string& line : prompts()) offered = offered || line.find("DZ? /-4./") != std::string::npos;
    EXPECT_TRUE(offered);
}

// A stiffener's section must be a BAR of equal widths: another kind and a
// tapered BAR are refused by name and asked again. The stiffener keeps its
// section, angle and separation; the separation holds 0 and the distance.
TEST_F(LayeredComposites, StiffenerTakesAnEvenBarAndASeparation) {
    const int steel = elastic(1, "STEEL");
    section(1, 2, 0.1F, 0.1F, "PIPE1");
    section(2, 7, 0.1F, 0.3F, "TAPER");
    const int bar = section(3, 7, 0.1F, 0.1F, "BAR1");
    // PIPE1, TAPER and BAR1 all answer the one section question, since each refusal uses up an
    // answer. The 30 that follows is the angle, and 0.5 is the distance of the separation.
    define({"C1", "STIFFENER", "SECTION", "PIPE1", "TAPER", "BAR1", "30", "SPACING", "INFINITE-PLATE", "0.5",
            "MATERIAL", "", "ECCENTRICITY", "NOT-ECCENTRIC", "SHEAR-FACTOR", "", "END", "END"});
    EXPECT_TRUE(log_holds("PIPE1"));
    EXPECT_TRUE(log_holds("is not BAR"));
    EXPECT_TRUE(log_holds("Top width is different from bottom,"));
    EXPECT_TRUE(log_holds("TAPER"));
    const std::vector<int> layers = layers_of(composite_named("C1"));
    ASSERT_EQ(layers, std::vector<int>{1});
    const StiffenerRecord s = read_stiffener(1);
    EXPECT_EQ(s.material, steel);
    EXPECT_EQ(s.section, bar);
    EXPECT_EQ(s.ecc, NONE());
    EXPECT_FLOAT_EQ(s.shear, 1.2F);
    EXPECT_FLOAT_EQ(s.angle, 30.0F);
    EXPECT_EQ(s.separation, 1);
    // The stiffener holds the number 1, so the separation's record is looked up by that number
    // before its values can be read.
    const int sep = composite_record(kCompositeSeparation, 1);
    ASSERT_NE(sep, NONE());
    int kind = 0, n = 0;
    std::array<float, 2> d{};
    GSPGSW(sep, 1, kind, n, d);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(d[0], 0.0F);
    EXPECT_FLOAT_EQ(d[1], 0.5F);
    // The even BAR became the default section: a second stiffener is offered it.
    define({"C2", "STIFFENER", "SECTION", "", "", "END", "END"});
    bool offered = false;
    for (const std::string& line : prompts()) offered = offered || line.find("Section Name? /BAR1") != std::string::npos;
    EXPECT_TRUE(offered);
    EXPECT_TRUE(log_holds("Plate stiffener is not created due to"));
}

// DELETE LAYERED takes the composite, its plates, its stiffeners and their
// separations out of the tree and the model; another composite stays whole.
TEST_F(LayeredComposites, DeleteRemovesPlatesStiffenersAndSeparations) {
    elastic(1, "STEEL");
    section(1, 7, 0.1F, 0.1F, "BAR1");
    // The empty answers take the offered section BAR1, its angle, the kind of spacing, the
    // material and the shear factor; 0.5 is the distance typed.
    const std::vector<std::string> stiffener{"STIFFENER", "SECTION", "", "", "SPACING", "", "0.5", "MATERIAL", "",
                                             "ECCENTRICITY", "NOT-ECCENTRIC", "SHEAR-FACTOR", "", "END"};
    define(joined({{"KEEP"}, plate("1", kCalculated), {"END"}}));
    define(joined({{"C1"}, plate("1", kCalculated), stiffener, plate("1", kCalculated), stiffener, {"END"}}));
    const std::vector<int> layers = layers_of(composite_named("C1"));
    // Plates and stiffeners draw their numbers from one sequence that runs on across composites.
    // KEEP took 1, so the four layers here start at 2.
    ASSERT_EQ(layers, (std::vector<int>{2, 3, 4, 5}));
    // Two records belong to KEEP, its layer set and plate; C1 adds four layers, two separations
    // and one layer set, 9 in all.
    EXPECT_EQ(count_composite_records(), 2 + 4 + 2 + 1);

    remove({"C1"});
    EXPECT_EQ(composite_named("C1"), NONE());
    // The numbers alternate between plates and stiffeners, so each is looked up as both kinds and
    // must be found as neither.
    for (const int layer : layers) {
        EXPECT_EQ(composite_record(kCompositePlate, layer), NONE()) << layer;
        EXPECT_EQ(composite_record(kCompositeStiffener, layer), NONE()) << layer;
    }
    EXPECT_EQ(composite_record(kCompositeSeparation, 1), NONE());
    EXPECT_EQ(composite_record(kCompositeSeparation, 2), NONE());
    EXPECT_EQ(composite_record(kCompositeLayerSet, 2), NONE());
    EXPECT_EQ(count_composite_records(), 2);
    const int keep = composite_named("KEEP");
    ASSERT_NE(keep, NONE());
    EXPECT_EQ(layers_of(keep), std::vector<int>{1});
    EXPECT_NE(composite_record(kCompositePlate, 1), NONE());
}

// A composite that a surface holds is refused with its name and nothing is deleted.
TEST_F(LayeredComposites, DeleteRefusesACompositeHeldByASurface) {
    elastic(1, "STEEL");
    define(joined({{"C1"}, plate("1", kCalculated), {"END"}}));
    const int c = composite_named("C1");
    const int surface = make(140);
    // The reference from the surface is what makes the deletion refuse; it is cleared further down
    // to show that the same composite can then go.
    PSURIP(surface, 138, c);
    // The refusal leaves the dialogue waiting for another name, so END is needed to get out of it.
    remove({"C1", "END"});
    EXPECT_TRUE(log_holds("THE GEOMETRY LAYERED"));
    EXPECT_TRUE(log_holds("C1"));
    EXPECT_EQ(composite_named("C1"), c);
    EXPECT_NE(composite_record(kCompositePlate, 1), NONE());
    PSURIP(surface, 138, NONE());
    remove({"C1"});
    EXPECT_EQ(composite_named("C1"), NONE());
}

// An abandoned definition deletes the layers it made and starts the free
// numbers from 1 again; a number still in use by another composite is
// passed over, so no layer of one composite is taken by another.
TEST_F(LayeredComposites, AbandonedDefinitionLeavesNothingAndNumbersSkipLayersInUse) {
    elastic(1, "STEEL");
    define(joined({{"A"}, plate("1", kCalculated), plate("1", kCalculated), {"END"}}));
    define(joined({{"B"}, plate("1", kCalculated), {"END"}}));
    ASSERT_EQ(layers_of(composite_named("B")), std::vector<int>{3});
    remove({"A"});
    // Two plates are finished before the third is abandoned with two dots, so there are layers to
    // clean up. They are looked for under 4 and 5, the numbers after B's 3.
    define(joined({{"X"}, plate("1", kCalculated), plate("1", kCalculated), {"PLATE", ".."}}));
    EXPECT_EQ(composite_named("X"), NONE());
    EXPECT_EQ(composite_record(kCompositePlate, 4), NONE());
    EXPECT_EQ(composite_record(kCompositePlate, 5), NONE());
    define(joined({{"D"}, plate("1", kCalculated), plate("1", kCalculated), plate("1", kCalculated), {"END"}}));
    // Counting starts from 1 again: 1 and 2 were freed with A, 3 is still B's and is skipped, so
    // the third plate gets 4.
    EXPECT_EQ(layers_of(composite_named("D")), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(layers_of(composite_named("B")), std::vector<int>{3});
    EXPECT_FALSE(log_holds("already present"));
}

// A composite lists at most 100 layers: a 101st is refused with a message
// instead of ending the run, and the 100 are kept.
TEST_F(LayeredComposites, HundredAndFirstLayerIsRefused) {
    elastic(1, "STEEL");
    std::vector<std::string> lines{"C1"};
    // Runs one plate past the limit of 100.
    for (int k = 0; k < 101; ++k) {
        const std::vector<std::string> one = plate("1", {"NOT-ECCENTRIC"});
        lines.insert(lines.end(), one.begin(), one.end());
    }
    lines.emplace_back("END");
    define(lines);
    EXPECT_TRUE(log_holds("A LAYERED COMPOSITE HOLDS AT MOST 100 LAYERS"));
    const int c = composite_named("C1");
    ASSERT_NE(c, NONE());
    EXPECT_EQ(layers_of(c).size(), 100u);
    // The numbers start at 1 in this test, so a plate kept in spite of the refusal would be found
    // under 101.
    EXPECT_EQ(composite_record(kCompositePlate, 101), NONE());
}

// Option 1 returns without touching the model, and an option outside the known ones logs its
// message and then throws RunStop.
TEST_F(LayeredComposites, ModeOneDoesNothingAndAnUnknownModeStops) {
    COMGSW(1);
    EXPECT_EQ(count_composite_records(), 0);
    EXPECT_THROW(COMGSW(3), RunStop);
    EXPECT_TRUE(log_holds("ILLEGAL OPTION:"));
}

// Layer 7 is neither a plate nor a stiffener here, and a layer that cannot be found ends the run
// rather than being passed over.
TEST_F(LayeredComposites, DeletingALayerThatIsNotThereStops) {
    EXPECT_THROW(DLLGSW(0, 7), RunStop);
    EXPECT_TRUE(log_holds("COMPOSITE INSTANCE WITH"));
    EXPECT_TRUE(log_holds("DOES NOT EXIST"));
}

// A stiffener whose separation is gone is deleted with a report.
TEST_F(LayeredComposites, MissingSeparationIsReportedAndPassedOver) {
    const std::array<int, 1> ecc{NONE()}, sect{NONE()};
    int status = -99;
    // The stiffener is written directly, because the dialogue would make the separation along with
    // it. Separation 42 does not exist.
    NSTGSW(kCompositeStiffener, 9, NONE(), 1.2F, ecc, 1, 1, 1, sect, 1, 1, 42, 0.0F, status);
    ASSERT_EQ(status, 0);
    // A missing layer stops the run, but a missing separation is just logged, and the stiffener
    // itself must still be removed.
    DLLGSW(0, 9);
    EXPECT_TRUE(log_holds("SEPARATION REFERENCE DOES NOT EXIST"));
    EXPECT_EQ(composite_record(kCompositeStiffener, 9), NONE());
    EXPECT_EQ(count_composite_records(), 0);
}

// The finite-element copy of a layer eccentricity: made with the same number,
// found again while equal, and an unequal one of that number moved aside.
TEST_F(LayeredComposites, EccentricityCopyInTheFiniteElementModel) {
    const std::array<float, 6> offset{0.0F, 0.0F, -2.0F, 0.0F, 0.0F, 0.0F};
    // The status starts at -99 so that a call that leaves it untouched cannot pass for a success,
    // which is 0.
    int ecc = NONE(), status = -99;
    NEWECC(3, 4, NONE(), NONE(), offset, ecc, status);
    ASSERT_EQ(status, 0);
    int first = NONE();
    GSWECC(ecc, first, 1);
    ASSERT_NE(first, NONE());
    int again = NONE();
    GSWECC(ecc, again, 1);
    // An equal copy is found by its number and handed back, so repeated transfers do not pile up
    // duplicates.
    EXPECT_EQ(again, first);
    // In the pre-processor's model the offset changes; the stale copy moves to a free number.
    const std::array<float, 6> lower{0.0F, 0.0F, -4.0F, 0.0F, 0.0F, 0.0F};
    PECCDT(ecc, 3, 4, NONE(), NONE(), lower, status);
    ASSERT_EQ(status, 0);
    int changed = NONE();
    GSWECC(ecc, changed, 1);
    ASSERT_NE(changed, NONE());
    EXPECT_NE(changed, first);
    // The copies are records of the finite-element model, so they have to be read while that model
    // is selected.
    in_selection([&] {
        int number = 0, kind = 0, r1 = 0, r2 = 0;
        std::array<float, 6> r{};
        GECCDT(changed, number, kind, r1, r2, r);
        EXPECT_EQ(number, 3);
        EXPECT_FLOAT_EQ(r[2], -4.0F);
        // The old copy keeps its offset of -2 and just gives up number 3, so whatever refers to
        // that record still finds the same values.
        GECCDT(first, number, kind, r1, r2, r);
        EXPECT_NE(number, 3);
        EXPECT_GT(number, 0);
        EXPECT_FLOAT_EQ(r[2], -2.0F);
    });
    // A model that does not exist gives no copy, and auxiliary 1 is current again.
    int none = 0;
    GSWECC(ecc, none, 7);
    EXPECT_EQ(none, NONE());
    // Finding number 3 as the original record shows that the failed call switched back to the
    // pre-processor's model.
    int here = NONE();
    GKYECC(3, here);
    EXPECT_EQ(here, ecc);
}

}  // namespace
}  // namespace vantel
