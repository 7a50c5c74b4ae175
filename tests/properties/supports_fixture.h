// Test fixture for supports and linear dependencies: the properties fixture
// with straight lines that the line readers accept and a count of run-log
// records.
#pragma once

#include <string>

#include "frame/settings.h"
#include "geometry/kernel/geometry_record_words.h"
#include "properties/properties_fixture.h"

namespace vantel::testing_support {

class SupportsFixture : public PropertiesFixture {
protected:
    void TearDown() override {
        PUTI(192, 0);
        PropertiesFixture::TearDown();
    }

    // A straight line from START to END with an empty reference array.
    int line(int start, int end) {
        const int l = make_line(start, end);
        set_word(130, l, geometry_words::kLineKind, 1);
        set_word(130, l, geometry_words::kLineReferenceCount, 0);
        return l;
    }
    // The records of the run log that hold TEXT.
    int log_count(const std::string& text) const {
        int n = 0;
        for (const std::string& record : log()) n += record.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace vantel::testing_support
