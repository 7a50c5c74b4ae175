// The numbered messages of the model database. A routine puts the lines of
// message -n into the message buffer, fills its "$" fields and then issues it
// or stops the run.
#include <initializer_list>
#include <string_view>

#include "modeldb/model_database.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Holds the texts of the model database's messages in a constant table and copies one of them,
// line by line, into the message buffer. Callers pass the number negated, so SPGMSG(-114) finds
// the entry whose n is 114. The copy leaves the "$" fields as they stand; the caller fills them
// afterwards and then issues the message with MSGUSE or ends with SYSERR, so the call here has to
// come first.
struct Message {
    // Stored positive, the opposite sign of the argument callers give. Numbers have gaps, so n is
    // a key to search for and not an index into the table.
    int n;
    // An initializer_list does not own its strings: the array behind it lasts here because the
    // table has static storage. A Message copied from a temporary would be left pointing at an
    // array that is gone.
    std::initializer_list<std::string_view> lines;
};

// clang-format off
const Message kMessages[] = {
    {1, {"NODEXT ALLREADY EXISTS IN PERMUTATION TREE"}},
    {3, {"$$$$$$ = $$$$$$$$$$$ <  $$$$$$ = $$$$$$$$$$$"}},
    {4, {"ILLEGAL SIZE OF DATA INSTANCE, NSIZE = $$$$$$"}},
    {5, {"ILLEGAL VALUE OF IIP =$$$$$$, OR MIP =$$$$$$"}},
    {6, {"ILLEGAL VALUE OF IIA =$$$$$$, OR MIA =$$$$$$"}},
    {7, {"ILLEGAL VALUE OF IRA =$$$$$$, OR MRA =$$$$$$"}},
    {8, {"LENGHT OF $$$$$$ TO LONG ,N=$$$$, M=$$$$"}},
    {9, {"PREVIOUS LENGTH OF $$$$$$ <> NEW, N=$$$$,M=$$$$"}},
    {10, {"UNKOWN SIZE OF DATA INSTANCE"}},
    {11, {"DATA INSTANCE TYPE <> NEW IN PUT"}},
    {12, {"ILLEGAL VALUE OF $$$$$$ = $$$$$$$$$$"}},
    {13, {"NO ROOT OF EXSISTING TREE"}},
    {14, {"DATA INSTANCE NOT FOUND"}},
    {15, {"$$$$$$ = $$$$$$$$$$$ <> $$$$$$ = $$$$$$$$$$$"}},
    {16, {"ILLEGAL COMBINATION OF ITOPT,IPEL,IPTRN"}},
    {17, {"THERE EXIST A LOAD HEAD FOR GRAVITY LOAD KIND"}},
    {18, {"THERE EXIST A NODE IN THE TREE WITH SAME KEY"}},
    {19, {"Distance generating not possible.", " Switch for this program not set."}},
    {20, {"Node triplet generating not possible.", " Switch for this program not set."}},
    {21, {"ILLEGAL VALUE OF $$$$$$$$ = $$$$$$$$"}},
    {101, {"SUPER ELEMENT DONOT EXIST", "ISUTP = $$$$$$$$ , ISUIN = $$$$$$$$"}},
    {102, {"SUPER ELEMENT ALREADY EXISTS", "ISUTP = $$$$$$$$ , ISUIN = $$$$$$$$"}},
    {103, {"UNKNOWN PROGRAM = $$$$$$$$$$$$"}},
    {104, {"ERROR WHEN INITIALIZING NEW FILE - ", "ILLEGAL DIRECTOTY POINTER FOR ADMINISTRATION",
           "DIRECTORY, IPADR = $$$$$$$$"}},
    {105, {"ERROR WHEN INITIALIZING NEW SUPER ELEMENT -", "ILLEGAL DIRECTOTY POINTER, IPADR = $$$$$$$$"}},
    {106, {"PARENT OF NEW ACTUAL SUPER ELEMENT IS ", "INCLUDED MORE THAN ONCE PLACE", "PISUTP = $$$$$$$$"}},
    {107, {"ILLEGAL TO DELETE ROOT OF ASU TREE"}},
    {108, {"INCONSISTENCY IN ACTUAL SUPER ELEMENT TREE", "IPASU = $$$$$$$$"}},
    {109, {"ILLEGAL TO DELETE PROTOTYPE OF SUPER ELEMENT", "WHEN ACTUAL SUPER ELEMENT INSTANCE OF THAT TYPE",
           "EXISTS  -  ISUTP = $$$$$$$$ , ISUIN = $$$$$$$$"}},
    {110, {"REQUIRED ACTUAL SUPER ELEMENT INSTANCE NOT FOUND", "ISUTPF = $$$$$$$$ , ISUINF = $$$$$$$$"}},
    {111, {"ILLEGAL INPUT", "ISUTPF = $$$$$$$$ , ISUINF = $$$$$$$$"}},
    {112, {"AUXILIARY DO NOT EXIST", "IAUX = $$$$$$$$"}},
    {113, {"AUXILIARY ALREADY EXISTS", "IAUX = $$$$$$$$$"}},
    {114, {"VERSION OF MODEL FILE TOO OLD = $$$$$$$$$"}},
    {115, {"ERROR WHEN INITIALIZING NEW AUXILIARY -", "ILLEGAL DIRECTOTY POINTER, IPADR = $$$$$$$$"}},
    {116, {"This routine was missing when linking", "this program. "}},
    {202, {"NODE COORDINATE TABLE IS EMPTY"}},
    {203, {"NODE BOUNDARY TABLE IS EMPTY"}},
    {204, {"NODE NUMBER TABLE IS EMPTY"}},
    {205, {"NODE LINEAR DEPENDENCY TABLE IS EMPTY"}},
    {206, {"NO SUPER ELEMENTS IN FILE"}},
    {207, {"ACTUAL SUPER ELEMENT TREE TABLE IS EMPTY"}},
    {301, {"PARAMETER SETTING INCONSISTENCY. RECOMPILE"}},
};
// clang-format on

}  // namespace

void SPGMSG(int N) {
    // Zero is refused along with positive numbers. Without this test 12 would be looked up as -12,
    // match no entry and be reported as an unknown number instead of a wrong sign.
    if (N >= 0) {
        MSGMIS("SPGMSG", "\"I\" MUST BE NEGATIVE, I=", N);
        return;
    }
    for (const Message& m : kMessages) {
        if (m.n != -N) continue;
        // Line order matters to callers, who fill fields in sequence: after -12 come MSGTXT for
        // the name and MSGINT for the value, as the fields stand in the text.
        for (std::string_view line : m.lines) MSGPUT(line);
        // The first match ends the search, so a second entry with the same n would never be used.
        return;
    }
    // Reached for a negative number without an entry, such as -2; N is reported with its sign, as
    // the caller gave it.
    MSGMIS("SPGMSG", "NO ERRROR MESSAGE CORRESPONDING TO I=", N);
}

}  // namespace vantel
