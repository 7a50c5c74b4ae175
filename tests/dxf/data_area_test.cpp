// The DXF data area: its defaults, the linetype slots, and a release that
// gives back everything (LeakSanitizer fails the test otherwise).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/dxf_fixture.h"

namespace vantel {
namespace {

using testing_support::items;

// Each test gets a fresh data area and releases it afterwards, expecting 0, so whatever a test
// adds to the area or reads into it also exercises the release. The two lookups walk the area's
// linetype list, one returning the names in list order and the other finding a record by name. The
// tests set that list against the slot array in the context: both refer to the same records, so
// replacing or clearing a slot must also be visible in the list.
class DataArea : public ::testing::Test {
protected:
    void SetUp() override { area = tg_create_data_area(); }
    void TearDown() override { EXPECT_EQ(tg_release_data_area(area), 0); }

    std::vector<std::string> ltype_names() const {
        std::vector<std::string> names;
        for (const DxfLtypeTable* l : items<DxfLtypeTable>(area->ltypes)) names.push_back(l->name);
        return names;
    }
    // Returns the first record of that name in list order, or null. Names need not be unique, so a
    // test with two records of one name compares pointers as well.
    const DxfLtypeTable* ltype(const std::string& name) const {
        for (const DxfLtypeTable* l : items<DxfLtypeTable>(area->ltypes)) {
            if (l->name == name) return l;
        }
        return nullptr;
    }
    DxfDataArea* area = nullptr;
};

TEST_F(DataArea, NewAreaHoldsTheDefaults) {
    ASSERT_NE(area, nullptr);
    // Asserted rather than expected, because the next line takes item 0 and an empty list would
    // have none.
    ASSERT_EQ(ll_item_count(*area->layers), 1);
    const DxfLayerTable* layer = items<DxfLayerTable>(area->layers)[0];
    EXPECT_EQ(layer->name, "0");
    EXPECT_EQ(layer->colour, 7);
    EXPECT_EQ(layer->linetype, "CONTINUOUS");
    // This compares pointers: the current layer is the very record in the list, not a copy with
    // equal fields. The viewport below follows the same rule.
    EXPECT_EQ(area->context->layer, layer);
    ASSERT_EQ(ll_item_count(*area->vports), 1);
    const DxfVportTable* vport = items<DxfVportTable>(area->vports)[0];
    EXPECT_EQ(vport->name, "*ACTIVE");
    EXPECT_TRUE(vport->active);
    EXPECT_EQ(area->context->viewport, vport);
    EXPECT_EQ(area->context->area, area);
    for (const LlList* list : {area->appids, area->dimstyles, area->styles, area->views, area->ucss, area->blocks,
                               area->entities}) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ll_item_count(*list), 0);
    }
    EXPECT_TRUE(area->reports.empty());

    EXPECT_EQ(ltype_names(), (std::vector<std::string>{"CONTINUOUS", "BORDER", "BORDER2", "CENTER", "CENTER2",
                                                       "DASHDOT", "DASHDOT2", "DASHED", "DASHED2", "DOT", "DOT2",
                                                       "HIDDEN", "HIDDEN2", "PHANTOM", "PHANTOM2"}));
    EXPECT_EQ(area->context->ltype_slots_used, 15);
    // A default linetype has the same position in the slots as in the list, so slot 5 and the
    // sixth list item are both DASHDOT.
    for (int slot = 0; slot < 15; ++slot) {
        EXPECT_EQ(area->context->ltype_slots[slot]->name, ltype_names()[slot]) << slot;
        EXPECT_EQ(area->context->ltype_slots[slot]->flags, 64);
        EXPECT_EQ(area->context->ltype_slots[slot]->alignment, 65);
    }
    struct Case {
        const char* name;
        double total;
        int count;
        const char* description;
    };
    for (const Case& c : {Case{"CONTINUOUS", 0.0, 0, "Solid Line"}, Case{"DASHDOT", 1.0, 4, "DashDot"},
                          Case{"HIDDEN2", 0.1875, 2, "Hidden 2"}, Case{"PHANTOM", 2.5, 6, "Phantom"}}) {
        const DxfLtypeTable* l = ltype(c.name);
        ASSERT_NE(l, nullptr) << c.name;
        EXPECT_EQ(l->total_length, c.total) << c.name;
        EXPECT_EQ(l->element_count, c.count) << c.name;
        EXPECT_EQ(l->description, c.description) << c.name;
        // A linetype without elements may have no list at all, so a null list counts as zero, as
        // an empty one would.
        EXPECT_EQ(l->elements == nullptr ? 0 : ll_item_count(*l->elements), c.count) << c.name;
    }
    const auto dashdot = items<double>(ltype("DASHDOT")->elements);
    EXPECT_EQ(*dashdot[0], 0.5);
    EXPECT_EQ(*dashdot[3], -0.25);
    EXPECT_EQ(ltype_names().size(), 15u);
}

TEST_F(DataArea, LinetypeSlots) {
    const double elements[] = {1.0, -0.5};
    // Fifteen slots are taken by the defaults, so the addition returns 16 while the record itself
    // sits at index 15.
    EXPECT_EQ(tg_add_ltype(*area, "MINE", "Mine", elements, 2), 16);
    // Gaps are negative but add their size to the length: 1.0 and -0.5 give 1.5, not 0.5.
    EXPECT_EQ(ltype("MINE")->total_length, 1.5);

    // A record of the same name as another slot's: replacing or clearing one
    // slot releases that slot's own record only.
    auto* twin = new DxfLtypeTable;
    twin->name = "DASHED";
    EXPECT_EQ(tg_set_ltype_slot(*area, 1, 3, twin), 3);
    EXPECT_EQ(area->context->ltype_slots[3], twin);
    // Slot 3 held CENTER, counting from CONTINUOUS at 0, and replacing it took that record out of
    // the list too.
    EXPECT_EQ(ltype("CENTER"), nullptr);
    EXPECT_EQ(area->context->ltype_slots[7]->name, "DASHED");
    EXPECT_EQ(tg_set_ltype_slot(*area, 2, 3, nullptr), 3);
    EXPECT_EQ(area->context->ltype_slots[3], nullptr);
    EXPECT_EQ(area->context->ltype_slots[7]->name, "DASHED");  // still alive
    EXPECT_EQ(ltype("DASHED"), area->context->ltype_slots[7]);
    // Fifteen defaults plus MINE less CENTER make 15; the twin has left nothing behind.
    EXPECT_EQ(ll_item_count(*area->ltypes), 15);

    // An operation number of 7 changes nothing and returns 0, whereas a slot out of range gives
    // -1.
    EXPECT_EQ(tg_set_ltype_slot(*area, 7, 0, nullptr), 0);
    EXPECT_EQ(tg_set_ltype_slot(*area, 2, 16, nullptr), -1);
    EXPECT_EQ(tg_set_ltype_slot(*area, 2, -1, nullptr), -1);
    // Every slot in use: the record stays the caller's.
    while (area->context->ltype_slots_used < dxf_ltype_slots) tg_add_ltype(*area, "X", "X", {}, 0);
    auto* extra = new DxfLtypeTable;
    EXPECT_EQ(tg_set_ltype_slot(*area, 0, 0, extra), -1);
    // The refused record was not taken over, so without this delete it would leak; had the area
    // kept it, the release would free it twice.
    delete extra;
}

TEST_F(DataArea, ReleaseGivesBackReadRecordsToo) {
    // Blocks, entities with vertex, attribute and name lists all go with the area.
    testing_support::ScratchDirectory scratch;
    testing_support::write_file(
        scratch.path("a.dxf"),
        testing_support::dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "POLYLINE"},
                                   {0, "VERTEX"}, {0, "SEQEND"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"},
                                   {2, "ENTITIES"}, {0, "INSERT"}, {0, "ATTRIB"}, {0, "SEQEND"}, {0, "VIEWPORT"},
                                   {1003, "L"}, {0, "ENDSEC"}, {0, "EOF"}}));
    TgStream* file = tg_dxf_open(scratch.path("a.dxf"), 0);
    EXPECT_EQ(tg_dxfi_read_blocks_section(file, *area), 0);
    EXPECT_EQ(tg_dxfi_read_entities_section(file, *area), 0);
    // Only INSERT and VIEWPORT count here: the ATTRIB hangs from its INSERT, and the POLYLINE was
    // read with block B.
    EXPECT_EQ(ll_item_count(*area->entities), 2);
    EXPECT_EQ(tg_file_close(file), 0);
}

}  // namespace
}  // namespace vantel
