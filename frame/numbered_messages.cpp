// The catalogue of numbered messages. Texts stand exactly as the program has
// always written them, spellings and blanks included: users and their
// scripts compare these lines.
#include "frame/numbered_messages.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "support/messages.h"

namespace vantel {

namespace {

// Prints fixed message texts chosen by a negative number. MESMSG checks the number, find_message
// looks it up by binary search in a table built at compile time, and the lines found go to MSGPUT
// from first to last. The search relies on the table's descending order, so a new message must be
// put in at its place and not at the end. Dollar fields are printed as they stand here, since only
// the number is passed in; the caller supplies their values afterwards. Numbers that are not
// negative or not in the table are reported through MSGMIS.
struct NumberedMessage {
    int number;
    // A message with fewer lines leaves the rest as empty views, and one with more than three does
    // not compile. A line of blanks is not empty and would be printed.
    std::array<std::string_view, 3> lines;  // unused lines are empty
};

// In descending order of number (ascending order of entry).
constexpr NumberedMessage kMessages[] = {
    {-2, {" COMMAND NOT YET IMPLEMENTED"}},
    {-3, {" TEXT VARIABLE TO LONG, ", " ONLY $$ CHARACTER ALLOWED. ", " TEXT WAS $$$$$$$$$$$. "}},
    {-10, {"THE NAME $$$$$$$$$ IS $$$$$$$$$$ ", "DEFINED"}},
    {-12,
     {"ILLEGAL CHARACTER USED IN $$$$$$$$$$$$$$$$$",
      "                          $$$$$$$$$$$$$$$$$"}},
    {-15, {"TOO MANY CHARACTERS"}},
    {-16,
     {"NOT ABLE TO DEFINE INSIDE/OUTSIDE",
      "WITH GIVEN POINT AND DIRECTION.",
      "PLEASE TRY A DIFFERENT COMBINATION"}},
    {-17, {"INNCORRECT KIND OF MATERIAL"}},
    {-18, {"NUMBER OF DEGREES OF FREEDOM NOT", "FROM 1 TO 6"}},
    {-19, {"PARAMETER MUST BE NEGATIVE"}},
    {-20, {"COPIED $$$$$$$$ TO $$$$$$$$"}},
    {-21, {"NO NODES EXIST"}},
    {-22, {"ILLEGAL NODE NUMGER"}},
    {-23, {"GIVEN LINE NOT CONNECTED TO PREVIOUS", "LINE. PLEASE GIVE ANOTHER"}},
    {-104, {"NOT CONNECTED TO TOP SURFACE"}},
    {-105, {"NOT CONNECTED TO BOTTOM SURFACE"}},
    {-106, {"NOT CONNECTED TO THE PREVIOUS SIDE"}},
    {-107, {"NOT CONNECTED TO THE FIRST SIDE"}},
    {-108, {"SURFACE CLOSING AT THE TOP SURFACE", "BUT NOT AT THE BOTTOM"}},
    {-109, {"SURFACE CLOSING AT THE BOTTOM SURFACE", "BUT NOT AT THE TOP"}},
    {-111, {"START AND END POINT MUST BE SEPARATE"}},
    {-115, {"CANNOT DETERMIN EYE DIRECTION PLEASE GIVE", "NEW SET OF COORDINATES"}},
    {-116, {"ILLEGAL SHRINK FACTOR. 0.1 <= FACT <= 1.0"}},
    {-117, {"ILLEGAL SIZE. 1.0 <= SIZE <= 100.0"}},
    {-132, {"BODY $$$$$$$$ IS GIVEN TWICE", "GIVE ANOTHER BODY"}},
    {-133, {"BODIES ARE NOT CONNECTED"}},
    {-134, {"BODIES ARE CONNECTED IN MORE THAN ONE SURFACE,", "AND THIS IS NOT IMPLEMENTED."}},
    {-135,
     {"BODIES WITH MORE THAN ONE SURFACE BETWEEN TOP",
      "AND BOTTOM SURFACE CAN NOT BE MERGED"}},
    {-136, {"BODY    $$$$$$$$ IS DELETED"}},
    {-137, {"SURFACE $$$$$$$$ IS DELETED"}},
    {-138, {"TOP SURFACE OF BODY    $$$$$$$$ IS $$$$$$$$"}},
    {-139, {"BOTTOM SURFACE OF BODY $$$$$$$$ IS $$$$$$$$"}},
    {-140, {"LINE    $$$$$$$$ IS DELETED"}},
    {-141,
     {"BODIES CAN NOT BE MERGED SINCE ONE OR MORE OF",
      "THE SURFACES TO BE MERGED TO THE NEW TOP ",
      "AND BOTTOM SURFACES ARE USED BY OTHER BODIES"}},
    {-142, {"BODY $$$$$$$$ HAS MESH.", "DELETE MESH BEFORE MERGE TAKES PLACE."}},
    {-216,
     {" THE GEOMETRY $$$$$$$$$ : $$$$$$$$$",
      " CANNOT BE DELETED. IT IS USED  ",
      " OF HIGHER LEVEL GEOMETRY       "}},
    {-217, {" ENDPOINT CANNOT BE CHANGED WHEN ", " LINE IS USED BY HIGHER LEVEL ENTITY"}},
    {-218, {" SURFACE CANNOT BE CHANGED BECAUSE ", " IT IS USED BY HIGHER LEVEL ENTITY"}},
    {-232, {" SECOND POINT OR GUIDING POINT MAKES", " TOO SMALL VECTOR(S)"}},
    {-240, {"Number of elements must be greater than 0."}},
    {-247, {" ILLEGAL TYPE OF SPRING/DAMPER", " $$$$$$$$$$ $$$$$$$$ IS $$$$$$$$$$"}},
    {-252,
     {" GOING TO CHANGE VALUES OF MATERIAL TYPE:",
      " $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"}},
    {-256, {" TOTAL THICKNESS > 100% ,GIVE A NEW VALUE"}},
    {-257, {" NEGATIVE THICKNESS NOT ALLOWDED"}},
    {-258,
     {" INITIAL CONDITIONS AND BOUND.NO.:$$$$$$$$",
      " ON IPNOD $$$$$$$$ MISMATCH.GIVE NEW VALUES"}},
    {-301, {"MUST BE BETWEEN 1 AND $$$$$$$$$"}},
    {-302, {"ERROR WHEN OPENING $$$$$$$$$ FILE", "FILNAM = $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"}},
    {-303, {"Writing of the interface file aborted"}},
    {-404, {"ERROR WHEN OPENING $$$$$$$$$ FILE", "FILNAM = $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"}},
    {-405, {"ERROR WHEN INITIALIZING MODEL,BACKUP FILES"}},
    {-406,
     {"MODEL FILE NOT MADE BY VANTEL",
      "    PROGRAM WHO MADE THE MODEL FILE :",
      "    $$$$$$$$$$$$$$$$$$$$$"}},
    {-407,
     {"A TOO OLD VERSION OF THE MODEL FILE",
      " MAKE A NEW WITH THE JOURNAL FILE",
      " Version number: $$$$$$$$"}},
    {-410, {"LOAD CASE  $$$$$$$$ DOES NOT EXIST"}},
    {-413, {"ILLEGAL PARAMETER $$$$$$ = $$$$$$"}},
    {-501, {" ARC IS TOO CLOSE TO 180 DEGREES."}},
    {-502, {" THE POINTS DO NOT DEFINE A PLANE"}},
    {-503, {" SHAPES DO NOT INTERSECT"}},
    {-504, {" POINTS TOO CLOSE TO DEFINE LINE"}},
    {-505, {" START/END POINTS LIE TOO", " FAR FROM INTERSECTION LINE."}},
    {-506, {" SPHERE HAS TOO SMALL RADIUS."}},
    {-509,
     {" INTERSECTION MUST BE DEFINED AS CIRCLE",
      " WITH CENTRE AT : ",
      "(  $$$$$$F$$$$ $$$$$$F$$$$ $$$$$$F$$$$) "}},
    {-510, {"FAILED TO PROJECT POINT TO B-SPLINE."}},
    {-511, {" CONE NOT PROPER DEFINED."}},
    {-512, {" CYLINDER NOT PROPER DEFINED."}},
    {-516, {" CONES INTERSECT AT A POINT."}},
    {-517, {"FAILED TO CONSTRUCT INTERSECTION POINT "}},
};

// Returns the table entry, which lives as long as the program, or null when the number has no
// message. Callers must test for null.
const NumberedMessage* find_message(int number) {
    const auto* end = std::end(kMessages);
    // The comparison is turned round because the numbers fall: entries greater than the wanted
    // number are passed over. For -20, the entries -2 to -19 are skipped and the search stops at
    // -20. With an entry out of order, the search could miss messages that are in the table.
    const auto* it = std::lower_bound(std::begin(kMessages), end, number,
                                      [](const NumberedMessage& m, int n) { return m.number > n; });
    // The search gives the place where the number would stand, not proof that it is there. For -11
    // it stops at -12, and the comparison turns that into null. For -600 it reaches the end, which
    // must be tested first because there is no entry to read.
    return (it != end && it->number == number) ? it : nullptr;
}

}  // namespace

// Takes only the number and returns no status, so a caller is not told whether a text was found.
// Values for dollar fields must follow the call in the order of the fields: -302 has one on its
// first line and another on its second, and both lines are already out when the call returns.
void MESMSG(int I) {
    // Zero is refused here together with the positive numbers, so the search below sees only
    // negative ones.
    if (I >= 0) {
        MSGMIS("MESMSG", "\"I\" MUST BE NEGATIVE, I=", I);
        return;
    }
    const NumberedMessage* message = find_message(I);
    // A gap in the numbering, such as -4, ends here: the number itself is reported and no message
    // text is printed.
    if (message == nullptr) {
        MSGMIS("MESMSG", "NO ERRROR MESSAGE CORRESPONDING TO I=", I);
        return;
    }
    // Goes through all three places in order and prints only the filled ones: -10 gives two lines
    // and -2 gives one.
    for (std::string_view line : message->lines) {
        if (!line.empty()) MSGPUT(line);
    }
}

}  // namespace vantel
