// The two section readers the importer calls: BLOCKS into the block list and
// ENTITIES into the entity list of a data area.
#include <algorithm>
#include <memory>
#include <string>

#include "dxf/reader/dxf_reader_internal.h"
#include "support/text.h"

namespace vantel {
namespace {

bool is_group0(std::int16_t code, std::string_view value, std::string_view name) {
    return code == 0 && dxf_is_name(value, name);
}

// A group-0 name that cannot stand inside a section: where ENDSEC is due.
bool starts_outside_section(std::int16_t code, std::string_view value) {
    return is_group0(code, value, "EOF") || is_group0(code, value, "SECTION");
}

// Hands the file's reports to the area when a section reader returns.
struct KeepReports {
    TgStream* file;
    DxfDataArea& area;
    ~KeepReports() {
        if (file != nullptr) dxf_keep_reports(*file, area);
    }
};

// Dispatches the entity whose group-0 pair is current and appends it to LIST
// (made when absent): the dispatcher's result, or kNoRecord when no entity
// record could be made; an entity that is not kept is released. The name of
// an entity of a kind not read is counted in PASSED_OVER.
constexpr int kNoRecord = -4;
int read_entity_into(TgStream& file, LlList*& list, std::vector<DxfNameCount>& passed_over, std::int16_t& code,
                     std::string& value) {
    std::unique_ptr<DxfEntity> entity(tg_create_entity());
    if (!entity) return kNoRecord;
    const bool named = code == 0;
    const std::string name = named ? value : std::string();
    const int kind = tg_dxfi_read_entity(&file, entity.get(), code, value);
    // A SEQEND out of place ends nothing, but it is no entity either.
    if (kind == 0 && named && !dxf_is_name(name, "SEQEND")) dxf_count_name(passed_over, trimmed(name));
    if (kind > 0) {
        if (list == nullptr) list = ll_create_list();
        if (list != nullptr && ll_add_list_item(*list, 1, entity.get(), static_cast<std::int16_t>(kind)) != 0) {
            entity.release();
        }
    }
    return kind;
}

}  // namespace

void dxf_count_name(std::vector<DxfNameCount>& names, std::string_view name) {
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const DxfNameCount& n) { return n.name == name; });
    if (found != names.end()) ++found->count;
    else names.push_back(DxfNameCount{std::string(name), 1});
}

int tg_dxfi_read_entities_section(TgStream* file, DxfDataArea& area) {
    KeepReports keep{file, area};
    const int found = tg_dxfi_find_entities(file, 0);
    if (found != 0) {
        if (file != nullptr) dxf_report(*file, "NOENTITIES", 0, "tg_dxfi_read_entities_section");
        else tg_report_error("NOENTITIES", 0, "tg_dxfi_read_entities_section");
        return found;
    }
    std::int16_t code = -1;
    std::string value;
    if (tg_dxfi_read_group(*file, code, value) != 0) {
        dxf_end_due(*file, "ENDSEC");
        return 1;
    }
    while (!is_group0(code, value, "ENDSEC")) {
        if (starts_outside_section(code, value)) {
            dxf_name_due(*file, "ENDSEC");
            return 1;
        }
        const int kind = read_entity_into(*file, area.entities, area.passed_over, code, value);
        if (kind == kNoRecord) return 1;
        if (kind < 0) dxf_report(*file, "UNKENTITY", 0, "tg_dxfi_read_entities_section");
        if (file->ended) {
            dxf_end_due(*file, "ENDSEC");
            return 1;
        }
    }
    // The rest of the file, up to its EOF, is only read: a drawing cut short
    // after its entities is still cut short.
    while (!is_group0(code, value, "EOF")) {
        if (tg_dxfi_read_group(*file, code, value) != 0) {
            dxf_end_due(*file, "EOF");
            return 1;
        }
    }
    return 0;
}

int tg_dxfi_read_blocks_section(TgStream* file, DxfDataArea& area) {
    KeepReports keep{file, area};
    const int found = tg_dxfi_find_blocks(file, 0);
    if (found != 0) return found;
    int blocks = 0;
    std::int16_t code = -1;
    std::string value;
    for (;;) {
        if (tg_dxfi_read_group(*file, code, value) != 0) {
            dxf_end_due(*file, "ENDSEC");
            return 1;
        }
        // Only group-0 pairs count between the blocks.
        while (is_group0(code, value, "BLOCK")) {
            if (tg_dxfi_read_block(*file, *area.blocks, code, value) != 0) return 1;
            ++blocks;
            // The block's reading leaves its ENDBLK current.
            if (tg_dxfi_read_group(*file, code, value) != 0) {
                dxf_end_due(*file, "ENDSEC");
                return 1;
            }
        }
        if (is_group0(code, value, "ENDSEC")) return blocks > 0 ? 0 : 1;
        if (starts_outside_section(code, value)) {
            dxf_name_due(*file, "ENDSEC");
            return 1;
        }
    }
}

int tg_dxfi_read_block(TgStream& file, LlList& blocks, std::int16_t& code, std::string& value) {
    std::unique_ptr<DxfBlock> block(tg_create_block_ent());
    if (!block) return 1;
    if (tg_dxfi_read_group(file, code, value) != 0) {
        dxf_end_due(file, "ENDBLK");
        return 1;
    }
    for (;;) {
        if (is_group0(code, value, "ENDBLK")) {
            if (ll_add_list_item(blocks, 1, block.get(), dxf_item::block) != 0) block.release();
            return 0;
        }
        if (starts_outside_section(code, value) || is_group0(code, value, "ENDSEC") ||
            is_group0(code, value, "BLOCK")) {
            dxf_name_due(file, "ENDBLK");
            return 1;
        }
        if (code == 0) {
            // The entity reading leaves the next group-0 pair current.
            const int kind = read_entity_into(file, block->entities, block->passed_over, code, value);
            if (kind < 0) {
                if (kind != kNoRecord) dxf_report(file, "UNKENTITY", 0, "tg_dxfi_read_blocks_section");
                dxf_end_due(file, "ENDBLK");
                return 1;
            }
            if (file.ended) {
                dxf_end_due(file, "ENDBLK");
                return 1;
            }
            continue;
        }
        switch (code) {
        case 1: dxf_store_text(value, block->group1); break;
        case 2: dxf_store_text(value, block->name); break;
        case 3: dxf_store_text(value, block->name2); break;
        case 8: dxf_store_text(value, block->layer); break;
        case 70: dxf_store_integer(file, code, value, block->flags); break;
        default: dxf_store_coordinate(file, code, 10, value, block->base); break;
        }
        if (tg_dxfi_read_group(file, code, value) != 0) {
            dxf_end_due(file, "ENDBLK");
            return 1;
        }
    }
}

}  // namespace vantel
