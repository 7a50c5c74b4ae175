// The DXF data area: its creation with the default layer, viewport and
// linetypes, the linetype slots, and its release with everything it holds.
#include <cmath>
#include <memory>
#include <new>

#include "dxf/reader/dxf_reader_internal.h"

namespace vantel {
namespace {

// Each of these three passes its own name to dxf_create, and the callers test the result for null
// before using it.
DxfLayerTable* tg_create_layer_tbl() { return dxf_create<DxfLayerTable>("tg_create_layer_tbl"); }
DxfLtypeTable* tg_create_ltype_tbl() { return dxf_create<DxfLtypeTable>("tg_create_ltype_tbl"); }
DxfVportTable* tg_create_vport_tbl() { return dxf_create<DxfVportTable>("tg_create_vport_tbl"); }

// The codes 9 and 10 lie between the accepted ranges and are refused; dxf_release_list gets this
// test along with the record type.
bool is_table_type(std::int16_t type) { return (type >= 3 && type <= 8) || type == 11 || type == 12; }

// Empties a table list, releasing each record with what it owns, then the list.
void tg_release_table_list(LlList* list) { dxf_release_list<DxfTableRecord>(list, is_table_type); }

// Takes RECORD out of the LTYPE list and releases it. The slot's own record
// is taken, not the first of its name: two slots may hold records of one name.
void tg_clear_ltype_slot(DxfDataArea& area, DxfLtypeTable* record) {
    // A slot emptied by mode 2 of tg_set_ltype_slot holds null, so clearing it a second time does
    // nothing.
    if (record == nullptr) return;
    LlList& list = *area.ltypes;
    if (ll_move(list, 0) == 1 && list.count == 0) return;
    do {
        // Records are compared by address. ll_move answers 2 only while there is a next node; at
        // the wrap to the first it answers 0, which ends the search after one full pass with
        // nothing deleted.
        if (ll_current_item(list) == record) {
            // Here 4 selects the current node and 0 makes the first node current afterwards. The
            // list does not own its items, so the record must be deleted separately, and only once
            // no node refers to it.
            ll_remove_item(list, 4, 0);
            delete record;
            return;
        }
    } while (ll_move(list, 2) == 2);
}

// The default linetypes in slots 0 to 14.
bool tg_create_default_ltypes(DxfDataArea& area) {
    DxfLtypeTable* continuous = tg_create_ltype_tbl();
    if (continuous == nullptr) return false;
    // A refused record was not taken by the list, so it is still owned here and has to be deleted.
    if (tg_set_ltype_slot(area, 0, 0, continuous) < 0) {
        delete continuous;
        return false;
    }
    struct Default {
        const char* name;
        const char* description;
        std::initializer_list<double> elements;
    };
    // As usual in DXF, a positive element is a dash, a negative one a gap and zero a dot. These 14
    // entries follow the record in slot 0, so their order fixes slots 1 to 14.
    static const Default defaults[] = {
        {"BORDER", "Border", {0.5, -0.25, 0.5, -0.25, 0.0, -0.25}},
        {"BORDER2", "Border 2", {0.25, -0.125, 0.25, -0.125, 0.0, -0.125}},
        {"CENTER", "Center", {1.25, -0.25, 0.25, -0.25}},
        {"CENTER2", "Center 2", {0.75, -0.125, 0.125, -0.125}},
        {"DASHDOT", "DashDot", {0.5, -0.25, 0.0, -0.25}},
        {"DASHDOT2", "DashDot 2", {0.25, -0.125, 0.0, -0.125}},
        {"DASHED", "Dashed", {0.5, -0.25}},
        {"DASHED2", "Dashed 2", {0.25, -0.125}},
        {"DOT", "Dot", {0.0, -0.25}},
        {"DOT2", "Dot 2", {0.0, -0.125}},
        {"HIDDEN", "Hidden", {0.25, -0.125}},
        {"HIDDEN2", "Hidden 2", {0.125, -0.0625}},
        {"PHANTOM", "Phantom", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
        {"PHANTOM2", "Phantom 2", {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}},
    };
    for (const Default& d : defaults) {
        const std::span<const double> elements(d.elements.begin(), d.elements.size());
        // On failure the linetypes already stored stay in the list; tg_create_data_area then
        // releases them with the whole area.
        if (tg_add_ltype(area, d.name, d.description, elements, static_cast<int>(elements.size())) < 0) return false;
    }
    return true;
}

}  // namespace

// Each used slot refers to a record that the LTYPE list also holds, and this routine keeps the two
// in step. A negative result means the record was not taken and still belongs to the caller.
int tg_set_ltype_slot(DxfDataArea& area, int mode, int slot, DxfLtypeTable* record) {
    DxfContext& context = *area.context;
    switch (mode) {
    case 0:
        if (record == nullptr || context.ltype_slots_used >= dxf_ltype_slots) return -1;
        if (ll_add_list_item(*area.ltypes, 1, record, dxf_item::ltype) == 0) return -1;
        context.ltype_slots[static_cast<std::size_t>(context.ltype_slots_used)] = record;
        // Mode 0 answers the new number of used slots, not the slot: the first record goes into
        // slot 0 and the result is 1. Modes 1 and 2 answer the slot itself.
        return ++context.ltype_slots_used;
    case 1:
        if (record == nullptr || slot < 0 || slot >= context.ltype_slots_used) return -1;
        // The new record is added before the old one is cleared, so when no node can be made the
        // slot keeps its old record.
        if (ll_add_list_item(*area.ltypes, 1, record, dxf_item::ltype) == 0) return -1;
        tg_clear_ltype_slot(area, context.ltype_slots[static_cast<std::size_t>(slot)]);
        context.ltype_slots[static_cast<std::size_t>(slot)] = record;
        return slot;
    case 2:
        if (slot < 0 || slot >= context.ltype_slots_used) return -1;
        tg_clear_ltype_slot(area, context.ltype_slots[static_cast<std::size_t>(slot)]);
        // The slot stays counted in ltype_slots_used, so the numbers of the later slots do not
        // shift.
        context.ltype_slots[static_cast<std::size_t>(slot)] = nullptr;
        return slot;
    default:
        return 0;
    }
}

int tg_add_ltype(DxfDataArea& area, std::string_view name, std::string_view description,
                 std::span<const double> elements, int count) {
    std::unique_ptr<DxfLtypeTable> ltype(tg_create_ltype_tbl());
    if (!ltype) return -1;
    ltype->name = name;
    ltype->description = description;
    ltype->element_count = static_cast<std::int16_t>(count);
    // A negative count is taken as 0, and a count above the number of elements given reads no
    // further than their end.
    const std::size_t used = std::min(elements.size(), static_cast<std::size_t>(std::max(count, 0)));
    if (used > 0) {
        ltype->elements = ll_create_list();
        if (ltype->elements == nullptr) return -1;
    }
    for (std::size_t i = 0; i < used; ++i) {
        // List nodes hold plain pointers, so each length needs a real of its own on the heap; the
        // list takes it only when the insertion succeeds.
        double* element = tg_create_rnumber();
        if (element == nullptr) return -1;
        *element = elements[i];
        if (ll_add_list_item(*ltype->elements, 1, element, dxf_item::real) == 0) {
            delete element;
            return -1;
        }
        // Gaps count with their absolute length: DASHED with 0.5 and -0.25 has a total length of
        // 0.75.
        ltype->total_length += std::fabs(elements[i]);
    }
    const int result = tg_set_ltype_slot(area, 0, 0, ltype.get());
    // The list now holds the record, so the smart pointer must let go of it; on failure it still
    // deletes the record.
    if (result >= 0) ltype.release();
    return result;
}

DxfDataArea* tg_create_data_area() {
    std::unique_ptr<DxfDataArea> area(new (std::nothrow) DxfDataArea);
    bool made = area != nullptr;
    if (made) {
        area->header.reset(new (std::nothrow) DxfHeader);
        // All ten lists are tried even after one fails, so every pointer is assigned before the
        // failure path looks at it.
        for (LlList** list : {&area->appids, &area->dimstyles, &area->styles, &area->ltypes, &area->layers,
                              &area->views, &area->ucss, &area->vports, &area->blocks, &area->entities}) {
            *list = ll_create_list();
            made = made && *list != nullptr;
        }
        area->context.reset(new (std::nothrow) DxfContext);
        made = made && area->header && area->context;
    }
    DxfLayerTable* layer = nullptr;
    DxfVportTable* vport = nullptr;
    if (made) {
        area->context->area = area.get();
        layer = tg_create_layer_tbl();
        vport = tg_create_vport_tbl();
        made = layer != nullptr && vport != nullptr;
        // Once inserted, the layer is released through its list. The local pointer is then set to
        // null, so the failure path below cannot delete it a second time; the viewport is handled
        // in the same way.
        if (made && ll_add_list_item(*area->layers, 1, layer, dxf_item::layer) == 0) made = false;
        else if (made) layer = nullptr;  // the list holds it now
        if (made && ll_add_list_item(*area->vports, 1, vport, dxf_item::vport) == 0) made = false;
        else if (made) vport = nullptr;
        made = made && tg_create_default_ltypes(*area);
    }
    if (!made) {
        delete layer;
        delete vport;
        // The area is null here when its own allocation failed, which tg_release_data_area
        // accepts.
        tg_release_data_area(area.release());
        tg_report_memory_error("tg_create_data_area");
        return nullptr;
    }
    // Each of these lists holds exactly one record at this point, so the first one is the default
    // that becomes current.
    DxfVportTable* active = static_cast<DxfVportTable*>(area->vports->first->data);
    active->active = true;
    area->context->viewport = active;
    area->context->layer = static_cast<DxfLayerTable*>(area->layers->first->data);
    return area.release();
}

int tg_release_data_area(DxfDataArea* area) {
    if (area == nullptr) return 0;
    if (area->context) {
        // The loop variable refers to the array entry itself, so setting it to null clears the
        // entry and not a copy.
        for (LlList*& shapes : area->context->shape_lists) {
            ll_delete_list(shapes);
            shapes = nullptr;
        }
        for (std::string& name : area->context->shape_names) name.clear();
    }
    area->header.reset();
    for (LlList* list : {area->appids, area->dimstyles, area->styles, area->ltypes, area->layers, area->views,
                         area->ucss, area->vports}) {
        tg_release_table_list(list);
    }
    tg_release_block_list(area->blocks);
    tg_release_entity_list(area->entities);
    // The layer, viewport and linetype slots of the context refer to records that were released
    // with their lists above, so they must not be deleted again through the context.
    area->context.reset();
    delete area;
    return 0;
}

}  // namespace vantel
