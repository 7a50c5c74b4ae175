// Reading a DXF text as the importer does: a data area, the file opened,
// BLOCKS then ENTITIES, the file closed. The text is written to a scratch
// directory; TGLINK is unset, so no error files are written unless a test
// sets it.
#pragma once

#include <stdlib.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dxf/reader/dxf_reader.h"
#include "platform/units.h"
#include "support/file_contents.h"
#include "support/scratch_directory.h"

namespace vantel::testing_support {

// Group pairs as the lines of a DXF file, the codes right-aligned in three
// columns as drawing programs write them.
inline std::string dxf_text(const std::vector<std::pair<int, std::string>>& pairs, const char* line_end = "\n") {
    std::string text;
    for (const auto& [code, value] : pairs) {
        std::string code_text = std::to_string(code);
        if (code_text.size() < 3) code_text.insert(0, 3 - code_text.size(), ' ');
        text += code_text + line_end + value + line_end;
    }
    return text;
}

// The groups of an ENTITIES section holding PAIRS, ended by EOF.
inline std::vector<std::pair<int, std::string>> entities_section(std::vector<std::pair<int, std::string>> pairs) {
    pairs.insert(pairs.begin(), {{0, "SECTION"}, {2, "ENTITIES"}});
    pairs.insert(pairs.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return pairs;
}

// Every item of LIST, in list order (none when LIST is absent).
template <class T = DxfEntity>
std::vector<T*> items(LlList* list) {
    std::vector<T*> out;
    if (list == nullptr || ll_move(*list, 0) != 0) return out;
    do {
        out.push_back(static_cast<T*>(ll_current_item(*list)));
    } while (ll_move(*list, 2) == 2);
    return out;
}

// The data record of ENTITY as the type of its kind.
template <class T>
const T& data_of(const DxfEntity* entity) {
    const T* data = dynamic_cast<const T*>(tg_entity_data(entity));
    if (data == nullptr) throw std::logic_error("entity without the data record asked for");
    return *data;
}

class DxfFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("TGLINK");
        reset_units();
    }
    void TearDown() override {
        tg_release_data_area(area);
        reset_units();
    }

    // Reads TEXT as the importer does into `area`.
    void read(const std::string& text) {
        write_file(scratch.path("drawing.dxf"), text);
        read_file(scratch.path("drawing.dxf"));
    }
    void read_file(const std::string& path) {
        tg_release_data_area(area);
        tg_dxf_start();
        area = tg_create_data_area();
        ASSERT_NE(area, nullptr);
        TgStream* file = tg_dxf_open(path, 0);
        ASSERT_NE(file, nullptr);
        blocks_result = tg_dxfi_read_blocks_section(file, *area);
        entities_result = tg_dxfi_read_entities_section(file, *area);
        EXPECT_EQ(tg_file_close(file), 0);
    }

    std::vector<DxfEntity*> entities() const { return items(area->entities); }
    std::vector<DxfBlock*> blocks() const { return items<DxfBlock>(area->blocks); }
    std::vector<std::int16_t> kinds() const {
        std::vector<std::int16_t> out;
        for (const DxfEntity* e : entities()) out.push_back(e->kind);
        return out;
    }
    // The keywords of the area's reports, each with its number.
    std::vector<std::pair<std::string, int>> reports() const {
        std::vector<std::pair<std::string, int>> out;
        for (const DxfReport& r : area->reports) out.emplace_back(r.keyword, r.number);
        return out;
    }

    // The faults of the file among the area's reports: line and text.
    std::vector<std::pair<long, std::string>> faults() const {
        std::vector<std::pair<long, std::string>> out;
        for (const DxfReport& r : area->reports)
            if (!r.text.empty()) out.emplace_back(r.line, r.text);
        return out;
    }

    ScratchDirectory scratch;
    DxfDataArea* area = nullptr;
    int blocks_result = -99;
    int entities_result = -99;
};

}  // namespace vantel::testing_support
