// Test fixture for the plot-file drivers: the graphics library started
// afresh with an error hook that lets the run go on, plot files in the
// fixture's fresh directory, and the outside renderers (ghostscript,
// hp2xx) that read the files back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/drivers/device_table.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "tests/support/run_log_fixture.h"

namespace vantel::testing_support {

class PlotFileFixture : public RunLogFixture {
public:
    void errors_seen(int number) { errors.push_back(number); }
    // Runs COMMAND and gives its standard output and error together.
    static std::string run(const std::string& command);
    // hp2xx's report of reading the HP-GL file PATH (its EPS output goes into DIR).
    static std::string run_hp2xx(const std::string& path, const std::string& dir);
    // hp2xx's bitmap of the HP-GL file PATH (made in DIR): the number of
    // separate marks along x (columns holding ink, counted by runs); -1 when
    // no bitmap was made.
    static int hp2xx_marks(const std::string& path, const std::string& dir);
    // The records of the unformatted sequential file PATH as 32-bit words;
    // empty when its framing is broken.
    static std::vector<std::vector<std::int32_t>> unformatted_records(const std::string& path);
    // What the Fortran reader record_words (built with gfortran beside the
    // tests) prints for PATH read as records of N words, MODE 'R' reals or
    // 'T' a tag and integers; "no reader" when it was not built.
    static std::string fortran_record_words(const std::string& path, int n, char mode);

protected:
    void SetUp() override;
    void TearDown() override;

protected:
    // Error numbers the hook received.
    std::vector<int> errors;

    // The plot file of DEVICE under the name PLOT in the fixture's directory,
    // opened by HCPOPN; its descriptor.
    int open_plot(int device, std::string& extension);
    std::string plot_path(const std::string& extension) const;
    // A picture of one five-cornered polygon (within 0.2..0.7 by 0.2..0.7)
    // filled with CODE, plotted on DEVICE through HCPOPN; the plot file's path.
    std::string plot_polygon(int device, int code);
    // The whole content of the file PATH.
    static std::string contents(const std::string& path);

    // Feeds one order to DRIVER straight (class, subclass, argument, parameter words).
    static void order(void (*driver)(int&), int cls, int sub, int argument, const std::vector<std::int32_t>& params);
    static void point(void (*driver)(int&), int sub, float x, float y);
    static void control(void (*driver)(int&), int code, const std::vector<std::int32_t>& params);
    // The characters of a text order, two to a word (the first in bits 8-15).
    static std::vector<std::int32_t> packed_text(const std::string& chars);
    // Opens DRIVER on a new file NAME of the fixture's directory with the
    // integer options (option 1, the descriptor, is set here); its descriptor.
    int open_driver(void (*driver)(int&), const std::string& name, int type, std::vector<std::int32_t> options);

};

}  // namespace vantel::testing_support
