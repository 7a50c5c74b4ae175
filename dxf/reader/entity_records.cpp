// Entity and block records: their constructors, and their release with
// everything they own.
#include <memory>
#include <new>

#include "dxf/reader/dxf_reader_internal.h"

namespace vantel {
namespace {

// Tells whether a list item's type is an entity kind. The ranges admit 8 + 4 + 3 + 2 = 17 numbers;
// 9, 15 and 24, for example, are refused. Lists of vertices and attributes file each item under
// its entity's kind, so a new kind has to be admitted here too.
bool is_entity_kind(std::int16_t type) {
    return (type >= 1 && type <= 8) || (type >= 11 && type <= 14) || (type >= 16 && type <= 18) || type == 23 ||
           type == 26;
}

bool is_block_type(std::int16_t type) { return type == dxf_item::block; }

}  // namespace

// Leaves out extra_values: the destructor releases that list, so two records holding the same
// pointer would release it twice. A field added to the record must be added here by hand to be
// copied.
DxfCommonGroups::DxfCommonGroups(const DxfCommonGroups& other)
    : handle(other.handle), layer(other.layer), linetype(other.linetype), box_minimum(other.box_minimum),
      box_maximum(other.box_maximum), elevation(other.elevation), thickness(other.thickness),
      extrusion(other.extrusion) {}

DxfCommonGroups::~DxfCommonGroups() { dxf_release_list<double>(extra_values, dxf_any_type); }

// A damaged drawing may hold millions of entities that give nothing but
// their name; each costs this record and its list node.
static_assert(sizeof(DxfEntity) <= 32, "the entity record keeps its optional groups out of line");

DxfEntity::~DxfEntity() = default;

// An entity without a record of its own reads the one shared default, so reading allocates
// nothing. A reference taken before the first edit_common() stays on those defaults and does not
// show later edits.
const DxfCommonGroups& DxfEntity::common() const {
    static const DxfCommonGroups defaults;
    return common_ ? *common_ : defaults;
}

// Makes the record on first use, so calling this merely to read costs the memory that common()
// saves.
DxfCommonGroups& DxfEntity::edit_common() {
    if (!common_) common_ = std::make_unique<DxfCommonGroups>();
    return *common_;
}

// An absent record is copied as absent, dropping the one held here. The colour lies in the entity
// itself and is not copied.
void DxfEntity::copy_common(const DxfEntity& other) {
    if (other.common_) common_ = std::make_unique<DxfCommonGroups>(*other.common_);
    else common_.reset();
}

DxfInsertData::~DxfInsertData() { tg_release_entity_list(attributes); }

// Vertices are entities with data of their own, which goes with them.
DxfPolylineData::~DxfPolylineData() { tg_release_entity_list(vertices); }

DxfViewportData::~DxfViewportData() { dxf_release_list<std::string>(frozen_layers, dxf_any_type); }

DxfBlock::~DxfBlock() { tg_release_entity_list(entities); }

DxfLtypeTable::~DxfLtypeTable() { dxf_release_list<double>(elements, dxf_any_type); }

DxfEntity* tg_create_entity() { return dxf_create<DxfEntity>("tg_create_entity"); }
DxfBlock* tg_create_block_ent() { return dxf_create<DxfBlock>("tg_create_block_ent"); }
DxfPointData* tg_create_pnt_ent() { return dxf_create<DxfPointData>("tg_create_pnt_ent"); }
DxfLineData* tg_create_line() { return dxf_create<DxfLineData>("tg_create_line"); }
DxfCircleData* tg_create_circle_ent() { return dxf_create<DxfCircleData>("tg_create_circle_ent"); }
DxfArcData* tg_create_arc() { return dxf_create<DxfArcData>("tg_create_arc"); }
DxfTraceData* tg_create_trace_ent() { return dxf_create<DxfTraceData>("tg_create_trace_ent"); }
// SOLID shares the record type of TRACE; only the entity's kind tells them apart.
DxfTraceData* tg_create_solid_ent() { return dxf_create<DxfTraceData>("tg_create_solid_ent"); }
DxfTextData* tg_create_text() { return dxf_create<DxfTextData>("tg_create_text"); }
DxfShapeData* tg_create_shape_ent() { return dxf_create<DxfShapeData>("tg_create_shape_ent"); }
DxfAttdefData* tg_create_attdef_ent() { return dxf_create<DxfAttdefData>("tg_create_attdef_ent"); }
DxfAttribData* tg_create_attrib_ent() { return dxf_create<DxfAttribData>("tg_create_attrib_ent"); }
DxfPolylineData* tg_create_polyline_ent() { return dxf_create<DxfPolylineData>("tg_create_polyline_ent"); }
DxfVertexData* tg_create_vertex_ent() { return dxf_create<DxfVertexData>("tg_create_vertex_ent"); }
DxfLineData* tg_create_3dline() { return dxf_create<DxfLineData>("tg_create_3dline"); }
Dxf3dfaceData* tg_create_3dface() { return dxf_create<Dxf3dfaceData>("tg_create_3dface"); }
DxfDimensionData* tg_create_dim_ent() { return dxf_create<DxfDimensionData>("tg_create_dim_ent"); }
DxfInsertData* tg_create_insert_ent() { return dxf_create<DxfInsertData>("tg_create_insert_ent"); }
DxfViewportData* tg_create_viewport_ent() { return dxf_create<DxfViewportData>("tg_create_viewport_ent"); }

// Gives null for a null entity or one without data, except a vertex marked default_data, which
// gets the shared constant record. That record belongs to no entity and must not be deleted.
const DxfEntityData* tg_entity_data(const DxfEntity* entity) {
    static const DxfVertexData default_vertex;
    if (entity == nullptr) return nullptr;
    if (entity->data == nullptr && entity->default_data && entity->kind == dxf_kind::vertex) return &default_vertex;
    return entity->data.get();
}

// Clears the mark as well; otherwise an emptied vertex would still read as the default vertex
// instead of giving null.
void tg_release_entity_data(DxfEntity& entity) {
    entity.data.reset();
    entity.default_data = false;
}

void tg_release_entity(DxfEntity* entity) { delete entity; }

void tg_release_entity_list(LlList* list) { dxf_release_list<DxfEntity>(list, is_entity_kind); }

// Each block deleted releases its own entity list through its destructor.
void tg_release_block_list(LlList* list) { dxf_release_list<DxfBlock>(list, is_block_type); }

}  // namespace vantel
