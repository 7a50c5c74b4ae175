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
#include "geometry/kernel/geometry_accessors.h"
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
        import_file(std::string(source) + "/tests/dxf/fixtures/" + name + ".dxf", scratch.path(name + ".log"));
    }
    // Imports the drawing TEXT, written into the scratch directory.
    void import_text(const std::string& text) {
        write_file(scratch.path("drawing.dxf"), text);
        import_file(scratch.path("drawing.dxf"), scratch.path("drawing.log"));
    }
    void import_file(const std::string& drawing, const std::string& log_name) {
        dxf_import(1, 1, result, drawing, log_name);
        std::istringstream in(file_bytes(log_name));
        log.clear();
        for (std::string line; std::getline(in, line);) log.push_back(line);
    }
    // The lines of the log's parsing section, after its heading.
    std::vector<std::string> parsing() const {
        std::vector<std::string> out;
        bool in_section = false;
        for (const std::string& line : log) {
            if (line == "-------------------Processing Messages--------------------" ||
                line == "-------------------Counting Messages--------------------")
                in_section = false;
            if (in_section && line != " ") out.push_back(line);
            if (line == "-------------------Parsing Messages--------------------") in_section = true;
        }
        return out;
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
    // A line that joins the points at P and Q, or NONE.
    static int joining(std::array<float, 3> p, std::array<float, 3> q) {
        const int a = found(p[0], p[1], p[2]), b = found(q[0], q[1], q[2]);
        if (a == NONE() || b == NONE()) return NONE();
        for (const int line : lines_of(a))
            for (const int other : lines_of(b))
                if (line == other) return line;
        return NONE();
    }
    // True when a line joins the points at P and Q.
    static bool joined(std::array<float, 3> p, std::array<float, 3> q) { return joining(p, q) != NONE(); }
    // The kind of LINE (1 straight, 2 arc, 4 spline, 5 node-line).
    static int kind_of(int line) {
        int iw1 = 0, iname = 0, iw18 = 0, kind = 0, iw3 = 0, ips = 0, ipe = 0, nrefs = 0, iw10 = 0, nel = 0;
        std::array<int, 1> refs{};
        GLINDT(line, iw1, iname, iw18, kind, iw3, ips, ipe, refs, nrefs, iw10, nel);
        return kind;
    }
    ScratchDirectory scratch;
    std::vector<std::string> log;
    int result = -1;
};

}  // namespace vantel::testing_support
