// The emergency save, in the form the run-time support needs before the
// program frame's model handling exists: there is no model database yet, so
// there is no emergency-save counter to update and no model to close.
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

}  // namespace

void WINDUP() {
    const int log = log_unit();
    int flag = 0;
    GETWDF(flag);
    SETWDF();
    if (flag == 1) {
        // A save under way failed: do not try again.
        write_line(log, kSaveFailed);
        write_line(log, kTerminated);
        WALK();
        STPRUN(1);
    }
    // Without a model database the count of emergency saves cannot be kept;
    // the save goes on all the same and the log says what was not done.
    write_line(log, kNotCounted);
    write_line(log, kSaved);
}

}  // namespace vantel
