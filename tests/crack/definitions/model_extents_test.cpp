// Tests of the model extents: the first point sets all six, a point on the
// current box changes nothing, and a store the model file refuses ends the update.
#include <gtest/gtest.h>

#include <array>

#include "crack/definitions/model_extents.h"
#include "frame/settings.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_fixture.h"
#include "picture/core/picture_core.h"

namespace vantel {
namespace {

int automatic_scale_switch() {
    int value = 0;
    GETASC(value);
    return value;
}

class ModelExtents : public testing_support::ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        reset_extents();
    }
    void TearDown() override {
        reset_extents();
        PUTASC(1);
        ModelDatabaseFixture::TearDown();
    }
    static void reset_extents() {
        for (int k = 203; k <= 205; ++k) PUTR(k, 1.0e10f);
        for (int k = 206; k <= 208; ++k) PUTR(k, -1.0e10f);
    }
    // Settings 203-208.
    static std::array<float, 6> extents() {
        std::array<float, 6> e{};
        for (int k = 0; k < 6; ++k) e[static_cast<std::size_t>(k)] = GETR(203 + k);
        return e;
    }
    // Real program variables 2-7.
    static std::array<float, 6> stored() {
        std::array<float, 6> e{};
        for (int k = 0; k < 6; ++k) {
            int unused = 0, status = -99;
            GDBVDT(unused, 0, e[static_cast<std::size_t>(k)], 2 + k, status);
            EXPECT_EQ(status, 0);
        }
        return e;
    }
};

TEST_F(ModelExtents, FirstPointSetsAllSixAndTheyAreStored) {
    new_model();
    PUTASC(0);
    UPDEXT(std::array<float, 3>{1.0f, -2.0f, 3.0f});
    const std::array<float, 6> expected{1.0f, -2.0f, 3.0f, 1.0f, -2.0f, 3.0f};
    EXPECT_EQ(extents(), expected);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(automatic_scale_switch(), 1);

    // On the box: nothing changes and the automatic-scale flag stays off.
    PUTASC(0);
    UPDEXT(std::array<float, 3>{1.0f, -2.0f, 3.0f});
    EXPECT_EQ(extents(), expected);
    EXPECT_EQ(automatic_scale_switch(), 0);

    // One coordinate beyond: only that extent grows.
    UPDEXT(std::array<float, 3>{1.0f, -2.0f, 7.0f});
    EXPECT_EQ(extents(), (std::array<float, 6>{1.0f, -2.0f, 3.0f, 1.0f, -2.0f, 7.0f}));
    EXPECT_EQ(stored()[5], 7.0f);
    EXPECT_EQ(automatic_scale_switch(), 1);
}

TEST_F(ModelExtents, RefusedStoreEndsTheUpdate) {
    start_library();  // no model file: every store is refused
    PUTASC(0);
    UPDEXT(std::array<float, 3>{1.0f, 2.0f, 3.0f});
    // The x maximum was put before its store failed; nothing after it.
    EXPECT_EQ(extents(), (std::array<float, 6>{1.0e10f, 1.0e10f, 1.0e10f, 1.0f, -1.0e10f, -1.0e10f}));
    EXPECT_EQ(automatic_scale_switch(), 0);
}

}  // namespace
}  // namespace vantel
