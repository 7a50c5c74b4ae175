// The picture module's numbered messages: -1001 to -1013 (views, zoom and
// devices), -2001 to -2013 (eye, pictures, colours and scales) and -3001 to
// -3009 (the order of the symbol calls).
#include <array>
#include <initializer_list>
#include <string_view>

#include "picture/core/picture_core.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Lines = std::initializer_list<std::string_view>;

// Group 1: -1001 .. -1013.
const std::array<Lines, 13> kViews{{
    {"DIVISION BY ZERO"},
    {"NUMBER OF VIEWPORTS MUST BE", "INTEGER BETWEEN 1 AND $$"},
    {"WRONG NUMBER. PROGRAMMING ERROR."},
    {"ONLY 1 OR 2 VIEWPORTS ALLOWED IN DEVELOP MODE"},
    {"BOTH HAIR-CROSS INDICATED POINTS MUST", "BE INSIDE SAME VIEWPORT.", " "},
    {"THE TWO CROSS-HAIR INDICATED POINTS", "DEGENERATE TO ONE POINT", " "},
    {"THE SHRINK-FACTOR MUST BE GREATER THEN 0.0", "AND NOT GREATER THAN 1.0"},
    {},
    {"THIS COMMAND IS NOT OPERATIVE YET"},
    {"CROSS-HAIR INDICATED POINT OUTSIDE CURRENT VIEWPORT", " "},
    {"PLEASE DISPLAY FIRST.", " "},
    {"MAXIMUM NUMBER OF ACTIVE DEVICES IS 4.", "RESTART PROGRAM RUN IF NEW DEVICE IS NECESSARY"},
    {"NO CURRENT DEVICE"},
}};

// Group 2: -2001 .. -2013.
const std::array<Lines, 13> kPictures{{
    {"LENGTH OF VECTOR FOR EYEPOINT", "DIRECTION IS ZERO"},
    {"NO PICTURE DEFINED"},
    {"NUMBER OF VIEWPORTS MUST BE 1, 2 OR 4"},
    {"POINT VERY CLOSE TO LINE"},
    {"NO INTERSECTION POINTS"},
    {"NO PICTURE DISPLAYED"},
    {"THE VIEWING TRANSFORMATIONS OR THE NUMBER OF", "VIEWPORTS HAS BEEN CHANGED SINCE LAST DISPLAY.",
     "ZOOM ARE ONLY ALLOWED WITH THE SAME ROTATIONS", "AND SCALE AS THE DISPLAYED MODEL."},
    {"IT IS NOT ALLOWED TO ROTATE A ZOOMED DISPLAY."},
    {"SCALE MUST BE GREATER THAN ZERO"},
    {"WRONG COLOUR INDICATOR:  $$$"},
    {"WRONG LINETYPE INDICATOR"},
    {"SIZE MUST BE GREATER THAN ZERO"},
    {"WRONG IAX ARRAY VALUE"},
}};

// Group 3: -3001 .. -3009.
const std::array<Lines, 9> kSymbols{{
    {"SYMSTR HAS NOT BEEN CALLED"},
    {"SYMDRW MUST ONLY BE CALLED AFTER:", "SYMSTR AND EITHER SYMDIR, SYMEND OR SYMSIZ"},
    {"NOT CALLED SYMNIT"},
    {"SYMEND MUST NOT BE CALLED AFTER:", "SYMDIR, SYMDRW, SYMEND OR SYMSIZ"},
    {"SYMDIR MUST NOT BE CALLED AFTER:", "SYMDIR, SYMDRW OR SYMEND"},
    {"NOT CALLED SYMSTR OR SYMSIZ"},
    {},
    {},
    {},
}};

}  // namespace

// Finds the message's row by arithmetic on its number and hands the row's lines to MSGPUT in
// order. The texts go out as they stand: a $ field in one of them is not filled here.
void PICMSG(int MSGNUM) {
    // Group 1, 2 or 3 by the thousands; K the row within the group from 1.
    int group = 1 - MSGNUM / 1000;
    // Numbers from -999 to 999 already give 1 and larger ones are raised to it; group 1 has no
    // table, so they end as illegal.
    if (group < 1) group = 1;
    if (-MSGNUM / 1000 > 4) group = 5;
    const Lines* lines = nullptr;
    if (group >= 2 && group <= 4) {
        // The tables are reached as groups 2 to 4: -1001 gives group 2, first 999 and k 2, hence
        // row 0, and -1013 gives k 14, hence row 12. -1000 gives k 1 and is refused.
        const int first = 1000 * (group - 1) - 1;
        // These counts repeat the sizes of the three tables, so a table that gains a row needs its
        // count changed here too.
        const int rows = group == 4 ? 9 : 13;
        const int k = -MSGNUM - first;
        if (k >= 2 && k <= rows + 1) {
            const std::size_t row = static_cast<std::size_t>(k - 2);
            lines = group == 2 ? &kViews[row] : group == 3 ? &kPictures[row] : &kSymbols[row];
        }
    }
    // The loop below dereferences lines, so this branch depends on SYSERR ending the run.
    if (lines == nullptr) {
        MSGPUT("ILLEGAL MESSAGE NUMBER");
        MSGPUT("MSGNUM = $$$$$$");
        MSGINT(MSGNUM);
        SYSERR("PICMSG");
    }
    // A number whose row is empty, such as -1008 or -3007, is legal and puts no line.
    for (std::string_view line : *lines) MSGPUT(line);
}

}  // namespace vantel
