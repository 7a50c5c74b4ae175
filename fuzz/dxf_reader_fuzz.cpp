// Fuzz target of the DXF reading library: arbitrary bytes as a DXF file, read
// as the importer reads it (data area, open, BLOCKS, ENTITIES, close) with
// error files in a private TGLINK folder; then every list is walked, its count
// checked against its nodes and every record against its kind, each fault of
// the file found kept once, and the data area released. The sanitizers see every record read and given back.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <typeinfo>

#include "dxf/reader/dxf_reader.h"
#include "platform/units.h"

namespace {

using namespace vantel;

// A private folder: the DXF file, and TGLINK's MSG folder with a message file.
const std::filesystem::path& workspace() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::filesystem::path& dir = *new std::filesystem::path([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantel-dxf-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) abort();
        std::filesystem::create_directory(pattern + "/MSG");
        std::ofstream(pattern + "/MSG/TGMSG.DAT") << "BADGROUP A code line is no group code\n"
                                                     "UNKENTITY\tAn entity was not read to its end\n";
        ::setenv("TGLINK", pattern.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(workspace(), ec);
        });
        return pattern;
    }());
    return dir;
}

// Counts LIST's nodes both ways and checks them against its count and links.
void check_links(const LlList& list) {
    std::int32_t forward = 0;
    const LlNode* last = nullptr;
    for (const LlNode* node = list.first; node != nullptr; node = node->next) {
        if (node->previous != last) abort();
        last = node;
        ++forward;
    }
    if (last != list.last || forward != list.count) abort();
    if ((list.count == 0) != (list.current == nullptr)) abort();
}

void walk_entities(LlList* list);

// The data record must be the one of the entity's kind.
void check_entity(const DxfEntity& entity, std::int16_t type) {
    if (entity.kind != type) abort();
    const DxfEntityData* data = tg_entity_data(&entity);
    if (data == nullptr) abort();
    const std::type_info& t = typeid(*data);
    switch (entity.kind) {
    case dxf_kind::point: if (t != typeid(DxfPointData)) abort(); break;
    case dxf_kind::line: case dxf_kind::line3d: if (t != typeid(DxfLineData)) abort(); break;
    case dxf_kind::circle: if (t != typeid(DxfCircleData)) abort(); break;
    case dxf_kind::arc: if (t != typeid(DxfArcData)) abort(); break;
    case dxf_kind::trace: case dxf_kind::solid: if (t != typeid(DxfTraceData)) abort(); break;
    case dxf_kind::text: if (t != typeid(DxfTextData)) abort(); break;
    case dxf_kind::shape: if (t != typeid(DxfShapeData)) abort(); break;
    case dxf_kind::attdef: if (t != typeid(DxfAttdefData)) abort(); break;
    case dxf_kind::attrib: if (t != typeid(DxfAttribData)) abort(); break;
    case dxf_kind::vertex: if (t != typeid(DxfVertexData)) abort(); break;
    case dxf_kind::face3d: if (t != typeid(Dxf3dfaceData)) abort(); break;
    case dxf_kind::dimension: if (t != typeid(DxfDimensionData)) abort(); break;
    case dxf_kind::polyline: walk_entities(static_cast<const DxfPolylineData*>(data)->vertices); break;
    case dxf_kind::insert: walk_entities(static_cast<const DxfInsertData*>(data)->attributes); break;
    case dxf_kind::viewport: {
        LlList* names = static_cast<const DxfViewportData*>(data)->frozen_layers;
        if (names == nullptr) break;
        check_links(*names);
        if (ll_move(*names, 0) != 0) abort();
        do {
            if (ll_current_type(*names) != dxf_item::frozen_layer) abort();
            if (static_cast<const std::string*>(ll_current_item(*names))->empty()) abort();
        } while (ll_move(*names, 2) == 2);
        break;
    }
    default: abort();
    }
    if (entity.common().layer.empty() || entity.common().linetype.empty()) abort();
}

void walk_entities(LlList* list) {
    if (list == nullptr) return;
    check_links(*list);
    if (ll_move(*list, 0) != 0) return;
    do {
        check_entity(*static_cast<const DxfEntity*>(ll_current_item(*list)), ll_current_type(*list));
    } while (ll_move(*list, 2) == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = workspace();
    const std::string file = (dir / "drawing.dxf").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    reset_units();
    tg_dxf_start();
    DxfDataArea* area = tg_create_data_area();
    if (area == nullptr) abort();
    TgStream* stream = tg_dxf_open(file, 0);
    if (stream == nullptr) abort();  // the file is always there
    tg_dxfi_read_blocks_section(stream, *area);
    tg_dxfi_read_entities_section(stream, *area);
    if (!stream->reports.empty()) abort();  // all handed to the data area
    tg_file_close(stream);

    walk_entities(area->entities);
    check_links(*area->blocks);
    if (ll_move(*area->blocks, 0) == 0) {
        do {
            if (ll_current_type(*area->blocks) != dxf_item::block) abort();
            walk_entities(static_cast<DxfBlock*>(ll_current_item(*area->blocks))->entities);
        } while (ll_move(*area->blocks, 2) == 2);
    }
    // Each fault of the file is kept once, for the line it was found at.
    std::set<long> fault_lines;
    for (const DxfReport& report : area->reports) {
        if (report.keyword.empty() || report.location.empty() || report.line < 0) abort();
        if (!report.text.empty() && !fault_lines.insert(report.line).second) abort();
    }
    if (tg_release_data_area(area) != 0) abort();

    std::error_code ec;
    std::filesystem::remove(dir / "MSG" / "TGERR.DAT", ec);
    reset_units();
    return 0;
}
