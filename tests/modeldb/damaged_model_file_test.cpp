// Tests of model files damaged on the disk: counts, marks and record numbers
// read from a directory are checked before anything computes with them, so a
// damaged word stops the run with the database's message instead of feeding
// arithmetic or writing over a live record.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/file_contents.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

using testing_support::NodesFixture;

class DamagedModelFile : public NodesFixture {
protected:
    // A saved model of 3,000 nodes; the auxiliary directory's record and the
    // position before the node type's descriptor in it.
    void saved_model(int& directory, int& descriptor) {
        new_nodes_model(50);
        for (int k = 1; k <= 3000; ++k) make_node(k, static_cast<float>(k), 0.0f, 0.0f);
        directory = filsys::entry(filsys::state().current_buffer).record;
        descriptor = descriptor_of(10);
        close_file();
    }

    // Word `k` (from 1) of record `record` of the closed model file becomes `value`.
    void put_file_word(int record, int k, std::int32_t value) {
        std::fstream file(model_path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(record - 1) * filsys::kPageBytes + static_cast<std::streamoff>(k - 1) * 4);
        file.write(reinterpret_cast<const char*>(&value), 4);
    }

    std::string file_bytes() const { return testing_support::file_bytes(model_path()); }
};

TEST_F(DamagedModelFile, DamagedDescriptorWordsStopBeforeAnyCountIsUsed) {
    struct Case {
        const char* what;
        int word;
        std::int32_t value;
    };
    const std::vector<Case> cases = {
        {"deleted instances below zero", filsys::desc::kDeleted, INT_MIN},
        {"more deleted than made", filsys::desc::kDeleted, 3001},
        {"made below zero", filsys::desc::kMade, -1},
        {"more made than the key pages hold", filsys::desc::kMade, INT_MAX},
        {"a high-water mark past the type's pages", filsys::desc::kHighWater, INT_MAX},
        {"a high-water mark below zero", filsys::desc::kHighWater, -5},
        {"unknown option bits", filsys::desc::kOptions, 0x7fff0013},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int directory = 0;
        int descriptor = 0;
        saved_model(directory, descriptor);
        put_file_word(directory, descriptor + c.word, c.value);
        const std::string damaged = file_bytes();
        ASSERT_EQ(reopen(), 0);
        reset_nodes();
        const int status = stop_status([] {
            int found = 0;
            CURAUX(1, found);
            int n = 0;
            int m = 0;
            NUMNOD(n, m);
        });
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(log_contains("ERROR IN DIRECTORY-IDENTIFICATOR."));
        int istat = 0;
        CLSUNT(kUnit, istat);
        EXPECT_EQ(file_bytes(), damaged);
        reset_record_files();
        reset_model_database();
        reset_nodes();
        std::remove(model_path().c_str());
    }
}

TEST_F(DamagedModelFile, AHighestRecordBelowTheFileLengthNeverWritesOverALiveRecord) {
    int directory = 0;
    int descriptor = 0;
    saved_model(directory, descriptor);
    put_file_word(1, filsys::dir::kHighestRecord, 2);
    const std::string damaged = file_bytes();
    ASSERT_EQ(reopen(), 0);
    reset_nodes();
    const int status = stop_status([] {
        int found = 0;
        CURAUX(1, found);
        for (int k = 3001; k <= 40000; ++k) make_node(k, static_cast<float>(k), 0.0f, 0.0f);
    });
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(log_has(" ***** SYSTEM ERROR IN ROUTINE: NEWREC *****"));
    // Records 3 on are live: none was written (the pool kept every change).
    const std::string now = file_bytes();
    ASSERT_EQ(now.size(), damaged.size());
    EXPECT_TRUE(now == damaged);
}

}  // namespace
}  // namespace vantel
