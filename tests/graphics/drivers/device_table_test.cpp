// The device lists built from the drivers present, and the naming, opening
// and closing of plot files by device number.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "graphics/kernel/driver_interface.h"
#include "support/run_log.h"
#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::PlotFileFixture;

// Queries the device table by keyword through DEVLST, then opens and closes real plot files
// through HCPOPN and HCPCLS. The list tests go through ask, which leaves its results in the shared
// arrays, count and status, and they read names back through name. The plot file test uses its own
// variables and follows each open and close by reading the stored HCPY-DEVICE value. Its steps run
// in order, because the unit, extension and status pass from one call to the next.
class DeviceTable : public PlotFileFixture {
protected:
    std::array<std::string, 10> names_;
    std::array<int, 10> numbers_{};
    int n_ = 0;
    int status_ = 0;
    void SetUp() override {
        PlotFileFixture::SetUp();
        names_.fill(std::string(20, ' '));
    }
    int ask(const char* keyword, int maximum, int number = 0) {
        // The first number slot is input as well as output: it carries the device number that
        // DEVICE-NAME and HARDCOPY-DEFAULT look up, so it must be set before the call.
        numbers_[0] = number;
        DEVLST(keyword, names_, numbers_, maximum, n_, status_);
        return status_;
    }
    // Names come back padded with blanks, so trailing ones are cut before comparing; an entry of
    // blanks alone gives an empty string.
    std::string name(std::size_t i) const {
        std::string t = names_[i];
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
    static std::string plot_device() {
        std::string value(10, ' ');
        IDSTOR("GET", "HCPY-DEVICE", value);
        return value;
    }
};

TEST_F(DeviceTable, ListsHoldTheDevicesWhoseDriversArePresent) {
    EXPECT_EQ(ask("HARDCOPY-LIST", 10), 1);
    ASSERT_EQ(n_, 6);
    const std::array<const char*, 6> hardcopies{"ORBIK-NEUTRAL", "POSTSCRIPT", "HPGL-7550", "WINDOWS-PRINTER", "HPGL-2",
                                                "CGM-BINARY"};
    const std::array<int, 6> numbers{13, 90, 80, 6, 93, 335};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(name(i), hardcopies[i]);
        EXPECT_EQ(numbers_[i], numbers[i]);
    }
    // Room for three of the six devices: the count stops at 3 and the status turns to -1.
    EXPECT_EQ(ask("HARDCOPY-LIST", 3), -1);
    EXPECT_EQ(n_, 3);
    EXPECT_EQ(ask("DISPLAY-LIST", 5), 1);
    EXPECT_EQ(n_, 2);
    EXPECT_EQ(name(0), "WINDOWS");
    EXPECT_EQ(name(1), "DUMMY");
}

TEST_F(DeviceTable, NamesAndDefaults) {
    struct Case {
        const char* keyword;
        int number;
        int status;
        const char* name;
    };
    // The unknown device 87 gives -3 as a name query but -2 as a hardcopy default, while number 0
    // there yields POSTSCRIPT.
    for (const Case& c : {Case{"DEVICE-NAME", 87, -3, "UNKNOWN"}, Case{"DEVICE-NAME", 72, 1, "WINDOWS"},
                          Case{"DEVICE-NAME", 335, 2, "CGM-BINARY"}, Case{"DISPLAY-DEFAULT", 0, 0, "WINDOWS"},
                          Case{"HARDCOPY-DEFAULT", 90, 0, "POSTSCRIPT"}, Case{"HARDCOPY-DEFAULT", 0, 0, "POSTSCRIPT"},
                          Case{"HARDCOPY-DEFAULT", 87, -2, "UNKNOWN"}, Case{"NO-SUCH-LIST", 1, -99, ""}}) {
        // Blanked for each case, since the NO-SUCH-LIST case expects an empty name and would
        // otherwise see the one before it.
        names_[0] = std::string(20, ' ');
        EXPECT_EQ(ask(c.keyword, 1, c.number), c.status) << c.keyword << " " << c.number;
        EXPECT_EQ(name(0), c.name) << c.keyword << " " << c.number;
    }
}

TEST_F(DeviceTable, PlotFilesAreNamedOpenedAndClosedByDevice) {
    // A CGM file: prefix, name and the extension joined whole.
    int unit = 0;
    // Starts at a value no check expects, so the 0 below must come from the call.
    int status = -9;
    std::string extension(40, ' ');
    // The folder name ends in a blank, which must survive when the path is joined.
    const std::string prefix = (dir_ / "a folder ").string() + "/";
    std::filesystem::create_directory(dir_ / "a folder ");
    HCPOPN("", 335, unit, prefix, "MODEL", extension, status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(unit, 0);
    EXPECT_EQ(extension.substr(0, 5), ".CGM ");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "a folder " / "MODEL.CGM"));
    EXPECT_EQ(plot_device()[0], 'C');
    std::array<int, 4> options{};
    std::array<float, 1> reals{};
    std::array<int, 1> lengths{};
    std::array<std::string, 1> texts;
    INQKST(options, 4, reals, 0, lengths, texts, 0);
    EXPECT_EQ(options, (std::array<int, 4>{unit, 1, 3, 0}));
    HCPCLS(335, unit, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(plot_device(), std::string(10, ' '));

    // A device without a plot file.
    HCPOPN("", 72, unit, dir_.string() + "/", "MODEL", extension, status);
    EXPECT_EQ(status, -3);

    // A file that cannot be created.
    HCPOPN("", 90, unit, (dir_ / "missing").string() + "/", "MODEL", extension, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(unit, -1);

    // The neutral plot file is a record file on the unit.
    unit = 41;
    HCPOPN("", 13, unit, dir_.string() + "/", "MODEL", extension, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(extension.substr(0, 5), ".PLO ");
    EXPECT_EQ(plot_device()[0], 'F');
    EXPECT_TRUE(std::filesystem::exists(dir_ / "MODEL.PLO"));
    HCPCLS(13, unit, status);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace vantel
