// Test fixture for the crack mesh generator: the crack fixture's plate (TOP
// at z = 10, BOT at z = 0, the opening line OPEN from (0, 10, 10) to
// (0, 50, 10)) with a surface crack of depth 4 under OPEN for superelement 1,
// and blocks of twenty-node bricks across the crack plane x = 0 made in a
// superelement's selection.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/crack_command.h"
#include "crack/definitions/crack_fixture.h"
#include "crack/mesher/brick_block.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"

namespace vantel::testing_support {

class CrackBlockFixture : public CrackFixture {
protected:
    void SetUp() override {
        CrackFixture::SetUp();
        plate();
    }

    // Defines the crack of superelement ISUP with the further answers MORE
    // (before the closing END) and returns its record.
    int define_crack(int isup = 1, const std::vector<std::string>& more = {}) {
        std::vector<std::string> answers{std::to_string(isup), "SURFACE-CRACK", "SURFACE", "TOP", "TOP", "BOT",
                                         "CRACK-OPENING", "OPEN", "CRACK-FRONT", "HALF-ELLIPTICAL", "4"};
        answers.insert(answers.end(), more.begin(), more.end());
        answers.push_back("END");
        input(answers);
        COMCRC(1);
        int record = NONE();
        FND500(isup, record);
        EXPECT_NE(record, NONE());
        return record;
    }

    // A 2 x N2 x N3 block filling the plate's thickness (bricks 10 x 10 x
    // 10 / N3, x from -10 to 10, y from 0) in selection SEL, made when missing;
    // auxiliary 1 current again.
    BrickBlock block(int sel, int n2, int n3, bool turned = false) {
        BrickBlock b;
        int status = -99, exists = 0;
        EXSSEL(sel, 0, exists, status);
        if (exists == 0) NEWSEL(sel, 0, status);
        CURSEL(sel, 0, status);
        EXPECT_EQ(status, 0);
        const float dz = 10.0f / static_cast<float>(n3);
        EXPECT_TRUE(make_brick_block(b, n2, n3, {-10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, dz}, turned));
        CURAUX(1, status);
        return b;
    }

    // The node of SEL filed under index TRIPLE, NONE if none.
    static int indexed(int sel, std::array<int, 3> triple) {
        int node = NONE();
        in_superelement(sel, [&] { GNODXT(triple, node); });
        return node;
    }
};

}  // namespace vantel::testing_support
