// Test fixture for data instances and the indexes on them: a new model file
// whose root directory is current, and helpers that read the raw words of a
// type's data space and restart the file system on the saved file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/instances_internal.h"
#include "modeldb/record_files_fixture.h"

namespace vantel::testing_support {

class InstancesFixture : public RecordFilesFixture {
protected:
    void SetUp() override {
        RecordFilesFixture::SetUp();
        new_model();
    }

    // Declares TYPE with the given options in the current directory.
    static void declare(int type, int var, int self, int links, int keys) {
        int status = -99;
        NEWTYP(type, 1, var, self, links, 0, keys, 0, status);
        ASSERT_EQ(status, 0);
    }

    static int make(int type, int nwords) {
        int status = -99;
        const int p = NEWDAT(type, nwords, status);
        EXPECT_EQ(status, 0);
        return p;
    }

    // Word P of TYPE's data space, as it lies in the pool.
    static int raw_word(int type, int P) {
        instances::TypeView view;
        int status = 0;
        EXPECT_TRUE(instances::look_up("TEST", type, 1, view, status));
        return instances::space_word(instances::space_of(view, 0), P);
    }

    // Entries 1..n of key index K of TYPE (values and pointers), deleted ones included.
    static std::vector<std::pair<int, int>> index_entries(int type, int K) {
        instances::TypeView view;
        int status = 0;
        EXPECT_TRUE(instances::look_up("TEST", type, 1, view, status));
        const instances::Index index = instances::index_of(view, K);
        std::vector<std::pair<int, int>> entries;
        for (int i = 1; i <= instances::made(view); ++i) {
            int value = 0;
            int pointer = 0;
            instances::read_entry(index, i, value, pointer);
            entries.emplace_back(value, pointer);
        }
        return entries;
    }

    // Saves the model, starts the file system again (every page forgotten)
    // and makes the root directory current from the file.
    void save_and_reopen() {
        SAVFIL();
        FILSYS(4, 4, 4, 4, 4, 8);
        make_current(1);
    }
};

}  // namespace vantel::testing_support
