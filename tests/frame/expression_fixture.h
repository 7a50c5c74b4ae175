// Test fixture for the stored expressions: the expression buffer closed
// before and after each test, and the check of a system-error stop with the
// lines it printed, over the model fixture BASE.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/expression_store.h"
#include "support/windup_flag.h"
#include "tests/support/run_stops.h"

namespace vantel::testing_support {

template <typename Base>
class ExpressionFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        reset_expression_store();
    }
    void TearDown() override {
        reset_expression_store();
        Base::TearDown();
    }

    // Runs ACTION, which must end in the system-error stop naming ROUTINE
    // with a line holding TEXT among the lines printed since; the buffer is
    // closed again afterwards.
    void expect_stop_with(const std::function<void()>& action, const std::string& routine,
                          const std::string& text) {
        const std::size_t from = this->log().size();
        EXPECT_EQ(stop_status(action), 1) << routine;
        EXPECT_TRUE(printed_since(from, " ***** SYSTEM ERROR IN ROUTINE: " + routine + " *****")) << routine;
        EXPECT_TRUE(printed_since(from, text)) << text;
        CLRWDF();
        reset_expression_store();
    }

    // True when a line of the run log from position FROM on holds TEXT.
    bool printed_since(std::size_t from, const std::string& text) const {
        const std::vector<std::string> lines = this->log();
        for (std::size_t k = from; k < lines.size(); ++k) {
            if (lines[k].find(text) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace vantel::testing_support
