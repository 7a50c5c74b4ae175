// Process entry of VANTEL: joins the arguments into the one command line the
// run frame expects and turns a RunStop into the process exit status.
#include <string>

#include "support/run_stop.h"

int main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    try {
        (void)command_line;
        return 0;
    } catch (const vantel::RunStop& stop) {
        return stop.status;
    }
}
