// Process entry of VANTEL: joins the arguments into the one command line the
// run frame expects and turns a RunStop into the process exit status.
#include <string>

#include "platform/units.h"
#include "platform/virtual_display.h"
#include "support/run_frame.h"
#include "support/run_stop.h"

int main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    int status = 0;
    try {
        vantel::vantel_entry(command_line);
    } catch (const vantel::RunStop& stop) {
        status = stop.status;
    }
    // The last pictures reach the screen's PNG files however the run ended
    // (after a normal end the device's release has shown them already).
    vantel::show_screen();
    // Every unit is closed, so that buffered records reach their files
    // however the run ended.
    vantel::reset_units();
    return status;
}
