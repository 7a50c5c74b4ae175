// The emergency save and the integer settings, in the form the run-time
// support needs before the program frame's model handling exists: there is no
// model database yet, so there is no emergency-save counter to update and no
// model to close, and the settings are their start-up defaults.
#include "frame/windup.h"

#include <string>

#include "platform/units.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/windup_flag.h"

namespace vantel {

namespace {

constexpr const char* kNotCounted = " ***** EMERGENCY-SAVE COUNT NOT UPDATED IN THE MODEL FILE";
constexpr const char* kSaved = " ----- FILES SAVED BY \"VANTEL:WINDUP\"";
constexpr const char* kSaveFailed = " ***** ERROR WHEN SAVING MODEL FILE";
constexpr const char* kTerminated = "       PROGRAM TERMINATED BY \"VANTEL:WINDUP\"";

bool accepted_integer_setting(int key) {
    return (key >= 101 && key <= 119) || (key >= 125 && key <= 133) || (key >= 137 && key <= 198);
}

// Start-up defaults of the integer settings 101 to 198 (0 where the default is 0).
int integer_default(int key) {
    static constexpr int kFirst101[] = {5, 6, 4, 8, 9, 10, 11, 12, -1, 0, 13, 12, 5, 2, 2, 14, 3, 2000000, -1};
    if (key >= 101 && key <= 119) return kFirst101[key - 101];
    if (key >= 125 && key <= 129) return 4;
    switch (key) {
        case 130: return 8;
        case 131: return 1;
        case 132: return 1;
        case 133: return 16384;
        case 137: return 24;
        case 138: return 79;
        case 139: return 60;
        case 140: return 131;
        case 141: return 7001;
        case 142: return 200;
        case 143: return 200;
        case 144: return 1;
        case 146: return 3;
        case 147: return 4;
        case 148: return 1;
        case 152: return 3;
        case 153: return 2;
        case 154: return 7;
        case 155: return 2;
        case 156: return 1;
        case 157: return 1;
        case 158: return 1;
        case 159: return -1;
        case 160: return 1;
        case 166: return 2;
        case 167: return 1;
        case 168: return 15;
        case 169: return 1;
        case 170: return 1;
        case 175: return 1;
        case 176: return 4;
        case 177: return 1;
        case 178: return 1;
        case 186: return -1;  // NONE
        case 187: return -1;  // NONE
        case 194: return 2;
        case 198: return 1;
        default: return 0;
    }
}

}  // namespace

void WINDUP() {
    int input_unit = 0;
    int log_unit = 0;
    AUXUNT(2, input_unit, log_unit);
    int flag = 0;
    GETWDF(flag);
    SETWDF();
    if (flag == 1) {
        // A save under way failed: do not try again.
        write_line(log_unit, kSaveFailed);
        write_line(log_unit, kTerminated);
        WALK();
        STPRUN(1);
    }
    // Without a model database the count of emergency saves cannot be kept;
    // the save goes on all the same and the log says what was not done.
    write_line(log_unit, kNotCounted);
    write_line(log_unit, kSaved);
}

void GETI(int KEY, int& IVAL) {
    if (!accepted_integer_setting(KEY)) {
        MSGPUT("ILLEGAL PARAMETER $$$$$$ = $$$$$$");
        MSGTXT("LINT");
        MSGINT(KEY);
        SYSERR("GETI");
    }
    IVAL = integer_default(KEY);
}

int GETI(int KEY) {
    int value = 0;
    GETI(KEY, value);
    return value;
}

}  // namespace vantel
