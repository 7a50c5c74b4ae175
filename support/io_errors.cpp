// Texts of input/output errors (see io_errors.h).
#include "support/io_errors.h"

#include <iterator>
#include <string_view>

#include "platform/fortran_format.h"
#include "support/text.h"

namespace vantel {

namespace {

// Turns an input/output status into one line of text for the user. The status is edited into six
// columns, and that string serves both as the key compared with each table number and as the start
// of the resulting line. A match yields number, colon and description; otherwise a fixed fallback
// text is set and the number is put into it at a fixed column. The table is constant and nothing
// is kept between calls, so calls need no order.
struct IoError {
    int number;
    std::string_view description;
};

// The error table. Users see these texts, spellings included; numbers without
// an entry (58, 65, 604, 606, 609-611, 614, 615) get the fallback text.
constexpr IoError kErrorTable[] = {
    {21, "DUPLICATE FILE SPECIFICATIONS"},
    {22, "INPUT RECORD TOO LONG"},
    {23, "BACKSPACE ERROR"},
    {24, "END-OF-FILE DURING READ"},
    {25, "RECORD NUMBER OUTSIDE RANGE"},
    {26, "OPEN OR DEFINE FILE REQUIRED"},
    {27, "TOO MANY RECORDS IN I/O STATEMEMT"},
    {28, "CLOSE ERROR"},
    {29, "FILE NOT FOUND"},
    {30, "OPEN FAILURE"},
    {31, "MIXED FILE ACCESS MODE"},
    {32, "INVALID LOGICAL UNIT NUMBER"},
    {33, "ENDFILE ERROR"},
    {34, "UNIT ALREADY OPEN"},
    {35, "SEGMENTED RECORD FORMAT ERROR"},
    {36, "ATTEMPT TO ACCESS NON-EXISTENT RECORD"},
    {37, "INCONSISTENT RECORD LENGTH"},
    {38, "ERROR DURING WRITE"},
    {39, "ERROR DURING READ"},
    {40, "RECURSIVE I/O OPERATION"},
    {41, "INSUFFICIENT VIRTUAL MEMORY"},
    {42, "NO SUCH DEVICE"},
    {43, "FILE NAME SPECIFICATION ERROR"},
    {44, "INCONSISTENT RECORD TYPE"},
    {45, "KEYWORD VALUE ERROR IN OPEN STATEMENT"},
    {46, "INCONSISTENT OPEN/CLOSE PARAMETERS"},
    {47, "WRITE TO READONLY FILE"},
    {48, "INVALID ARGUMENT TO FORTRAN RUN-TIME LIBRARY"},
    {49, "INVALID KEY SPECIFICATION"},
    {50, "INCONSISTENT KEY CHANGE OR DUPLICATE KEY"},
    {51, "INCONSISTENT FILE ORGANIZATION"},
    {52, "SPECIFIED RECORD LOCKED"},
    {53, "NO CURRENT RECORD"},
    {54, "REWRITE ERROR"},
    {55, "DELETE ERROR"},
    {56, "UNLOCK ERROR"},
    {57, "FIND ERROR"},
    {59, "LIST-DIRECTED I/O SYNTAX ERROR"},
    {60, "INFINITE FORMAT LOOP"},
    {61, "FORMAT/VARIABLE-TYPE MISMATCH"},
    {62, "SYNTAX ERROR IN FORMAT"},
    {63, "OUTPUT CONVERSION ERROR"},
    {64, "INPUT CONVERSION ERROR"},
    {66, "OUTPUT STATEMENT OVERFLOWS RECORD"},
    {67, "INPUT STATEMENT REQUIRES TOO MUCH DATA"},
    {68, "VARIABLE FORMAT EXPRESSION VALUE ERROR"},
    {600, "ACCESS NOT ALLOWED"},
    {601, "FILE ALREADY EXISTS"},
    {602, "FILE NOT FOUND"},
    {603, "TOO MANY OPEN FILES"},
    {605, "ILLEGAL STRUCTURE FOR UNFORMATTED FILE"},
    {607, "FILE READ-ONLY OR LOCKED AGAINST WRITING"},
    {608, "NO SPACE LEFT ON DEVICE"},
    {612, "FILE NOT OPEN FOR READING OR FILE LOCKED"},
    {613, "END OF FILE ENCOUNTERED"},
    {616, "INVALID NUMBER IN INPUT"},
};
// Adding or removing an entry means changing this count too, or the build stops.
static_assert(std::size(kErrorTable) == 56);

// Six number columns, the colon and the longest description (44 characters, entry 48) take 51 of
// these.
constexpr std::size_t kEntryLength = 72;
// These 29 characters leave column 30 blank before the number in columns 31 to 36.
constexpr std::string_view kFallback = "OPERATING SYSTEM MESSAGE NO.:";

}  // namespace

// Status 0 has no entry either, so it gets the fallback text with 0 in column 36.
void IOEMSG(int IERR, std::string& TEXT) {
    set_text(TEXT, "");
    // The lookup compares the six number columns as written, so a number too
    // wide for them (written as asterisks) matches no entry.
    const std::string number = format_I(IERR, 6);
    // Table numbers have at most three digits, so none is edited as asterisks: 1234567 becomes
    // "******" and runs through to the fallback.
    for (const IoError& e : kErrorTable) {
        if (format_I(e.number, 6) == number) {
            set_text(TEXT, padded(number + ":" + std::string(e.description), kEntryLength));
            return;
        }
    }
    set_text(TEXT, kFallback);
    // Six characters from column 31 end at column 36; a shorter TEXT goes without the number.
    if (TEXT.size() >= 36) put_text(TEXT, 31, number);
}

}  // namespace vantel
