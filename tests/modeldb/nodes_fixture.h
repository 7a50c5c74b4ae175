// Test fixture for nodes and elements: a new model as the program frame makes
// it, the node search tree kept up, the coordinate tolerance at its default,
// and a reopen that starts a new run on the saved file.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "modeldb/model_database_fixture.h"
#include "modeldb/nodes.h"
#include "support/file_contents.h"

namespace vantel::testing_support {

class NodesFixture : public ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        reset_nodes();
        PUTR(201, 0.1f);
    }
    void TearDown() override {
        reset_nodes();
        PUTR(201, 0.1f);
        ModelDatabaseFixture::TearDown();
    }

    // A new model with DATABASE current (-1: auxiliary 1, else selection (1, 0))
    // and the search tree kept up.
    void new_nodes_model(int pages = 50, bool selection = false) {
        new_model(pages);
        int status = -99;
        if (selection) {
            CURSEL(1, 0, status);
            ASSERT_EQ(status, 0);
        }
        NTRBLD(status);
        ASSERT_EQ(status, 0);
    }

    // Saves, closes and opens the file again in a new run: the stored tree is
    // used as it is (its upkeep switched on, not rebuilt).
    void save_and_reopen(bool selection = false) {
        close_file();
        ASSERT_EQ(reopen(), 0);
        reset_nodes();
        int status = -99;
        if (selection) CURSEL(1, 0, status);
        else CURAUX(1, status);
        ASSERT_EQ(status, 0);
        NODDST(1);
    }

    // Saves and closes the model file and hands back its bytes; the file is
    // removed and the file system, library and node tables started afresh,
    // so that another model can be made and its file compared with this one.
    std::vector<char> closed_file_bytes() {
        close_file();
        const std::string text = file_bytes(model_path());
        std::vector<char> bytes(text.begin(), text.end());
        std::filesystem::remove(model_path());
        reset_record_files();
        memory_reset();
        reset_model_database();
        reset_nodes();
        return bytes;
    }

    static int make_node(int number, float x, float y, float z, int expected_status = 0) {
        const std::array<int, 3> ident{0, 0, number};
        const std::array<float, 3> xyz{x, y, z};
        int node = -99;
        int status = -99;
        NEWNOD(ident, xyz, node, status);
        EXPECT_EQ(status, expected_status) << number;
        return node;
    }

    static int find_node(float x, float y, float z) {
        const std::array<float, 3> xyz{x, y, z};
        int node = -99, key = 0, lower = 0, upper = 0, tie = 0;
        float dist = -1.0f;
        FNDNOD(xyz, node, dist, key, lower, upper, tie);
        return node;
    }

    static int internal_number(int node) {
        int number = -99;
        GNODID(node, 201, number);
        return number;
    }
};

}  // namespace vantel::testing_support
