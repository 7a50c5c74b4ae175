// The numbered messages of the record file system: four tables whose texts
// the failing operation puts into the message buffer before it fills the "$"
// fields and issues the message or stops the run. The same negative number is
// the status the operation returns where it returns one.
#include <array>
#include <string_view>

#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Turns a negative message number into its text and hands that text to MSGPUT. The routines at the
// end share one scheme: the number is checked first, then negated and lowered by one to index a
// constant table, except where there is just one text. They fill no "$" fields and stop nothing
// themselves, so the caller does both after the text is put. A number outside the range puts no
// text.
struct Text {
    int code;
    std::string_view first;
    std::string_view second;  // empty: a one-line message
};

// An entry's place decides which number finds it: -1 is at index 0, -41 at index 40. A new text
// therefore goes at the end with the array size raised; one inserted or removed in the middle
// would shift every later message.
constexpr std::array<Text, 41> kMain{{
    {-1, "ERROR IN NUMBER OF BYTES PER INTEGER,", "INTEGER*2, INTEGER*4, REAL, REAL*4 OR REAL*8."},
    {-2, "FAILURE TO CREATE FILE-RECORD.", ""},
    {-3, "ERROR ON CREATION OF NEW DIRECTORY.", ""},
    {-4, "ERROR IN DIRECTORY-IDENTIFICATOR.", ""},
    {-5, "ERROR IN DIRECTORY-LIST.", ""},
    {-6, "ERROR IN BUFFER-POOL POINTERS.", ""},
    {-7, "MODEL-FILE WRITE ERROR.", ""},
    {-8, "SPLITTING ACROSS FILE-RECORDS NOT IMPLEMENTED.", ""},
    {-9, "DATA-TYPE $$$$$$$ DOES NOT EXIST.", ""},
    {-10, "DATA-TYPE $$$$$$$ ALREADY EXISTS.", ""},
    {-11, "DATA-TYPE $$$$$$; NO. OF KEYS $$$$$$:", "ILLEGAL NUMBER OF SEARCH-KEYS."},
    {-12, "DIRECTORY OVERFLOW.", ""},
    {-13, "DATA-TYPE $$$$$$: UNEXPECTED DATA-TYPE ATTRIBUTE.", ""},
    {-14, "DATA-TYPE $$$$$$; NO. OF WORDS $$$$$$:", "TOO LARGE OR TOO SMALL DATA-INSTANCE."},
    {-15, "DATA-TYPE $$$$$$: ERROR IN LIST OF DATA-INSTANCES.", ""},
    {-16, "DATA-TYPE $$$$$$: ILLEGAL OPERATION.", ""},
    {-17, "DATA-TYPE $$$$$$: ERROR IN SEARCH-KEY.", ""},
    {-18, "POINTER TO DATA-INSTANCE OUT OF RANGE.", ""},
    {-19, "DATA-TYPE $$$$$$; POINTER $$$$$$$:", "ATTEMPT TO ACCESS DELETED DATA-INSTANCE."},
    {-20, "DATA-TYPE $$$$$$; POINTER $$$$$$$:", "ILLEGAL POINTER VALUE."},
    {-21, "BUFFER CAN'T REMAIN FIXED DURING THIS OPERATION.", ""},
    {-22, "INDEX TO BUFFER-POOL OUT OF RANGE.", ""},
    {-23, "NO. OF WORDS $$$$$$: ILLEGAL SIZE OF BUFFER-AREA.", ""},
    {-24, "FAILURE TO RELEASE SCRATCH-AREA.", ""},
    {-25, "ERROR IN NUMBER OF CREATED RECORDS.", ""},
    {-26, "ATTEMPT TO DELETE MAIN-DIRECTORY OR ILLEGAL", "RECORD NUMBER."},
    {-27, "NO SUCH SEARCH KEY.", ""},
    {-28, "INDEX IN DIRECTORY TO DATA-RECORD OUT OF RANGE.", ""},
    {-29, "FAILURE TO READ MODEL-FILE.", ""},
    {-30, "NO BUFFER CAN BE SWAPPED.", ""},
    {-31, "TOO MANY PENDING FIXES OF BUFFER.", ""},
    {-32, "ALGORITHM NUMBER $$$$$ IS ILLEGAL.", ""},
    {-33, "WRONG POSITION OF DUMMY POINTER.", ""},
    {-34, "FAILURE TO CREATE DATA-INSTANCE.", ""},
    {-35, "NO CURRENT DIRECTORY.", ""},
    {-36, "DATA-TYPE $$$$$$: ILLEGAL SEARCH-KEY.", ""},
    {-37, "DATA-TYPE $$$$$$: ERROR IN DELETED DATA-INSTANCE.", ""},
    {-38, "CAN'T MAKE DELETED MAIN-DIRECTORY CURRENT.", ""},
    {-39, "ERROR ON DELETION OF OLD DIRECTORY.", ""},
    {-40, "FAILURE TO READ SOURCE-DIRECTORY.", ""},
    {-41, "NOT CALLED IFILST.", ""},
}};

// Numbered by place from -1, like the main table, but FAXMSG names its two valid codes outright,
// so a third text also needs its check widened.
constexpr std::array<std::string_view, 2> kLists{
    "INCONSISTENCY IN TWO-WAY LIST.",
    "NEW ELEMENT CONTAINED IN TWO-WAY LIST.",
};

constexpr std::array<std::string_view, 6> kAvl{
    "ARGUMENT TO AVL ROUTINE NONE",
    "AVL TREE DOES NOT EXIST",
    "AVL NODE IS PART OF TREE",
    "TOO MANY KEYS IN NODE",
    "KEY LENGTH MUST BE EQUAL TO OLD LENGTH",
    "FILSYS ERROR",
};

// Names the message routine that was called and the number it got; each caller then returns before
// indexing its table.
void invalid_number(std::string_view routine, int code) {
    MSGMIS(routine, "INVALID MESSAGE NUMBER", code);
}

}  // namespace

void FILMSG(int CODE) {
    // The size is cast to int because negating the unsigned size would turn the comparison
    // unsigned. Zero and positive codes fail the first test, so the index below stays within
    // 0..40.
    if (CODE > -1 || CODE < -static_cast<int>(kMain.size())) {
        invalid_number("FILMSG", CODE);
        return;
    }
    // For example, -12 gives index 11, "DIRECTORY OVERFLOW."
    const Text& text = kMain[static_cast<std::size_t>(-CODE - 1)];
    MSGPUT(text.first);
    if (!text.second.empty()) MSGPUT(text.second);
}

void FPGMSG(int CODE) {
    if (CODE != -1) {
        invalid_number("FPGMSG", CODE);
        return;
    }
    MSGPUT("OUTSIDE RANGE OF DATA-INSTANCE.");
}

void FAXMSG(int CODE) {
    if (CODE != -1 && CODE != -2) {
        invalid_number("FAXMSG", CODE);
        return;
    }
    MSGPUT(kLists[static_cast<std::size_t>(-CODE - 1)]);
}

void AVLMSG(int CODE) {
    // Unlike the other three, a number outside -1..-6 is passed over without a report.
    if (CODE > -1 || CODE < -static_cast<int>(kAvl.size())) return;
    MSGPUT(kAvl[static_cast<std::size_t>(-CODE - 1)]);
}

}  // namespace vantel
