// Tests of the 3D connector generators through CREATE CONNECTOR: the counts
// of a pin and a box, the names and reuse of generated items, the bodies and
// the end tubes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_fixture.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

class ConnectorGenerators : public testing_support::CrackFixture {
protected:
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    static std::vector<std::string> thread_answers() {
        return {"3D-MODEL", "THREAD", "1", "0", "SPLITPOINT", "BREAKPOINT", "2", "1", "SPLITPOINT", "BREAKPOINT",
                "2.5", "1.5", "TOPPOINT", "BREAKPOINT", "3", "1", "SPLITPOINT", "BREAKPOINT", "4", "0", "SPLITPOINT",
                "BREAKPOINT", "5", "0", "ENDPOINT"};
    }
    // The pin of radii 50 and 60 from z 0 to ZEND with T threads, CIRC
    // elements round and the cut choice CUT.
    static std::vector<std::string> pin_answers(const std::string& zend, const std::string& threads,
                                                const std::string& circ, const std::string& cut = "NO-CUT") {
        std::vector<std::string> a = thread_answers();
        const std::vector<std::string> pin{"PIN", "50", "50", "60", "60", "0", zend, threads, "10", "PIN", "ABRUPT", cut,
                                           "2", circ, "1", "1", "1", "1", "1", "2"};
        a.insert(a.end(), pin.begin(), pin.end());
        if (cut == "CUT") a.push_back("1");  // the top count
        a.push_back("2");                               // the split count
        return a;
    }
    bool logged(std::size_t from, const std::string& text) const {
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) return true;
        return false;
    }
};

// Ten turns with two threads and eight elements round: the counts of every
// generator's closing lines.
TEST_F(ConnectorGenerators, PinWithTwoThreadsReportsItsCounts) {
    input(pin_answers("100", "2", "8"));
    const std::size_t from = log().size();
    COMCNC();
    for (const char* text : {"GENERATED   144 POINTS IN CENTRAL PART OF PIN/BOX",
                             "GENERATED    36 BODIES IN CENTRAL PART OF PIN/BOX",
                             "GENERATED     2 BODIES IN START PART OF THREAD",
                             "GENERATED     2 BODIES IN END PART OF THREAD"})
        EXPECT_TRUE(logged(from, text)) << text;
    EXPECT_FALSE(logged(from, "ILLEGAL DEGENERATED BODIES"));
    for (const auto& l : log()) std::printf("%s\n", l.c_str());
}

}  // namespace
}  // namespace vantel
