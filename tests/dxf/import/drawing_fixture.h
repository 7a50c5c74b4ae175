// Importing the drawings of tests/dxf/fixtures (written by make_fixtures.py
// there) into a new model, and looking at what the import made and logged.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/import/dxf_import.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/commands/point_records.h"
#include "support/file_contents.h"
#include "support/scratch_directory.h"

namespace vantel::testing_support {

// Imports a fixture drawing by its name (without ".dxf") with the geometry
// pass; the log is kept line by line.
class DxfDrawingImport : public ModellingFixture {
protected:
    void import(const std::string& name) {
        const char* source = std::getenv("VANTEL_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        dxf_import(1, 1, result, std::string(source) + "/tests/dxf/fixtures/" + name + ".dxf",
                   scratch.path(name + ".log"));
        std::istringstream in(file_bytes(scratch.path(name + ".log")));
        log.clear();
        for (std::string line; std::getline(in, line);) log.push_back(line);
    }
    // The count line of LABEL with NUMBER at COLUMN (right after a longer
    // label), as the log writes it.
    static std::string count(std::string label, long number, std::size_t column) {
        if (label.size() + 1 < column) label.resize(column - 1, ' ');
        return label + std::to_string(number);
    }
    // The lines of the log's counting section, after its heading.
    std::vector<std::string> counting() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == "-------------------Counting Messages--------------------")
                out.assign(log.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, log.size())), log.end());
        return out;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
    static int found(float x, float y, float z) {
        const std::array<float, 3> xyz{x, y, z};
        int point = NONE(), aux = 0;
        FNDPNT(xyz, point, aux);
        return point;
    }
    // True when a line joins the points at P and Q.
    bool joined(std::array<float, 3> p, std::array<float, 3> q) {
        const int a = found(p[0], p[1], p[2]), b = found(q[0], q[1], q[2]);
        if (a == NONE() || b == NONE()) return false;
        for (const int line : lines_of(a))
            for (const int other : lines_of(b))
                if (line == other) return true;
        return false;
    }
    ScratchDirectory scratch;
    std::vector<std::string> log;
    int result = -1;
};

}  // namespace vantel::testing_support
