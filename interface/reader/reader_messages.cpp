// The reader's numbered messages, and the checks of untrusted record values
// that report through them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "interface/reader/interface_reader.h"
#include "interface/reader/reader_internal.h"
#include "support/interface_records.h"
#include "support/messages.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Keeps the reader's numbered message texts and turns a bad record value or a broken record into
// one of them. REAMSG puts the text lines of a message; its caller then fills the $ fields from
// left to right with MSGTXT, MSGINT or MSGOPR and ends with MSGUSE and a severity, so that order
// must be kept. The checks build on this: each returns true when the record passes, or reports and
// returns false, leaving it to the caller to reject the record.
struct ReaderMessage {
    int number;
    std::array<std::string_view, 4> lines;  // unused lines are empty
};

// The reader's messages by number. The texts stand exactly as the users of
// the analysis programs have always read them, spellings included.
constexpr ReaderMessage kMessages[] = {
    {-1, {"READING PASS $$."}},
    {-2, {"UNEXPECTED END-OF-FILE"}},
    {-3, {"FIRST CARD IS NOT \"IDENT\" CARD"}},
    {-4, {"NOT FIRST LEVEL SUPER ELEMENT"}},
    {-5, {"NOT CORRESONDING SUPER ELEMENT TYPE"}},
    {-6, {"UNKNOWN IDENTIFIER:    $$$$$$$$$", "INTERFACE FILE  LINE NUMBER = $$$$$$$$$$"}},
    {-7, {"                 CARDS READ =$$$$$$$$"}},
    {-8, {"MORE THAN ONE \"IDENT\" CARD"}},
    {-9, {"CARD NOT INTERPRETED: $$$$$$$$"}},
    {-10, {"NEAR LINE $$$$$$$$, CARD : $$$$$$$$"}},
    {-11, {"$$$$$$$$$ NODES READ"}},
    {-12, {"$$$$$$$$$ BASIC ELEMENTS READ"}},
    {-13, {"$$$$$$$$$ LOAD CASES READ"}},
    {-14, {"NOT ENOUGH DATA ON CARD"}},
    {-15, {"NODE WITH NODENO=$$$$$$$$ DOES NOT EXIST"}},
    {-16, {"BOUNDARY AND DEPENDENCY DOES NOT CORRESPOND"}},
    {-18, {"ILLEGAL VALUE OF: $$$$$$$ = $$$$$$$$$$$$$$$"}},
    {-19, {"NODE DOES NOT HAVE A BOUNDARY"}},
    {-20,
     {"NOT CORRESPONDING NUMBERS OF DEPENDENT", "DEGREES OF FREEDOM ON CARD \"BNBCD\" AND \"BLDP\"",
      "Dependent Node:   $$$$$$$ (Internal)", "Independent Node: $$$$$$$ (Internal)"}},
    {-21, {"UNEXPECTED END OF RECORD"}},
    {-22, {"ILLEGAL COMBINATION OF TRANSNOD AND TRANSNOR", " ON \"BNDOF\" CARD,   NODENO=$$$$$$$$"}},
    {-23, {"NODE ALLREADY GOT A TRANSFORMATION"}},
    {-24, {"TRANSFORMATION $$$$$$$$$ DO NOT EXIST"}},
    {-25, {"TRANSFORMATION $$$$$$$$$ ALLREADY EXISTS"}},
    {-26, {"TRANSFORMATION MATRIX IS NOT ORTHONORMAL"}},
    {-27, {"FIXATION NUMBER $$$$$$$ ALREADY EXSISTS."}},
    {-29, {"ELEMENT $$$$$$$$$ INTERNAL ALREADY EXISTS"}},
    {-30, {"ELEMENT $$$$$$$$$ EXTERNAL ALREADY EXISTS"}},
    {-31, {"TOO MANY NODES ON A ELEMENT"}},
    {-32, {"ELEMENT WITH ELNO=$$$$$$$$ DOES NOT EXIST"}},
    {-33, {"$$$$$$$$$$$$$$$ NUMBER $$$$$$$ DOES NOT EXSIST"}},
    {-34, {"More than one transformations per element", "not implemented"}},
    {-35, {"EXTERNAL NODE NUMBER ALLREADY EXIST"}},
    {-36, {"MORE THAN ONE GRAVITY LOAD ON LOAD CASE $$$$$$$"}},
    {-37, {"SECTON NUMBER $$$$$$ IS REFERED TO BY TWO GBEAMG", "OR TWO OTHER SECTION CARDS."}},
    {-38, {"ILLEGAL NUMBER, $$$$$$$,OF DEGREES OF FREEDOM"}},
    {-39, {"ECCENTRICITY NUMBER $$$$$$$$ REFERED TO ON TWO", "GECCEN CARDS."}},
    {-40, {"READING OF SUPER ELEMENT ABORTED.", "SUPER ELEMENT IS NOT COMPLETE.", "TOO MANY ERRORS DETECTED."}},
    {-41, {"NODE $$$$$$$$ INITIAL DISPLACEMENT ALREADY DEFINED"}},
    {-42, {"POINT/DISTRIBUTED LOAD NOT IDENTIFIED ON LOCAL", "LOAD CASE NUMBER $$$$$$$$"}},
    {-43, {"ILLEGAL POINT DISTRIBUTED LOAD DATA IN", "LOAD CASE NUMBER $$$$$$$$"}},
    {-44, {"ELEMENT TYPE $$ IS NOT IMPLEMENTED."}},
    {-45, {"ILLEGAL NUMBER OF NODES, $$$ ON ELEMENT TYPE $$$"}},
    {-46, {"NODE $$$$$$$$ INITIAL VELOCITY ALREADY DEFINED"}},
    {-49, {"ELEMENT DOES NOT REQUIRE LOCAL COORDINATE SYSTEM"}},
    {-50, {"MATERIAL NUMBER $$$$$$$ ALREADY EXSIST"}},
    {-51, {"ERROR READING FROM INPUT INTERFACE FILE"}},
    {-52, {"NODE WITH NODENO=$$$$$$$$ HAS NO COORDINATES"}},
    {-53, {"SECOND CARD OF ITS KIND FOR NODENO=$$$$$$$$"}},
    {-54, {"SECOND CARD OF ITS KIND FOR ELNO=$$$$$$$$"}},
    {-55, {"CARD OF $$$$$$$$ LINES WHERE ITS VALUES NEED $$$$$$$$"}},
};

// Message 18 for FIELD with the value as it stands in the file.
void illegal_value(std::string_view FIELD, float VALUE) {
    REAMSG(-18);
    MSGTXT(FIELD);
    // Fifteen characters, the width of the second $ field of message 18.
    std::string shown(15, ' ');
    if (std::isfinite(VALUE)) {
        RTXFLD(shown, 1, 15, 'E', 7, VALUE);
    } else {
        // A NaN or an infinity has no digits to format, so a word stands in the field instead.
        shown = std::isnan(VALUE) ? "NaN" : (VALUE > 0 ? "+Infinity" : "-Infinity");
    }
    MSGTXT(shown);
    MSGUSE(-1);
}

}  // namespace

// Puts only the text lines. Fields and severity are left to the caller, which must supply as many
// values as the message has $ fields.
void REAMSG(int I) {
    if (I >= 0) {
        MSGMIS("REAMSG", "\"I\" MUST BE NEGATIVE, I=", I);
        return;
    }
    // The numbers have gaps, such as -17 and -28, so the table is searched by number and not
    // indexed; a number in a gap ends in MSGMIS with no line put.
    const auto* it = std::find_if(std::begin(kMessages), std::end(kMessages),
                                  [I](const ReaderMessage& m) { return m.number == I; });
    if (it == std::end(kMessages)) {
        MSGMIS("REAMSG", "NO ERRROR MESSAGE CORRESPONDING TO I=", I);
        return;
    }
    for (std::string_view line : it->lines) {
        // A message with fewer than four texts leaves the rest of its array empty, and those put
        // no line.
        if (!line.empty()) MSGPUT(line);
    }
}

namespace reader {

void report(int I, int ISEV) {
    REAMSG(I);
    MSGUSE(ISEV);
}

// For messages with a single number field: report(-15, 7, 2) puts 7 in the node field and uses
// severity 2.
void report(int I, int VALUE, int ISEV) {
    REAMSG(I);
    MSGINT(VALUE);
    MSGUSE(ISEV);
}

void illegal(std::string_view FIELD, int VALUE, int ISEV) {
    REAMSG(-18);
    MSGTXT(FIELD);
    MSGINT(VALUE);
    MSGUSE(ISEV);
}

// The result is false in every case, so a check can report and refuse in one return statement.
bool value_refused(std::string_view FIELD, float VALUE) {
    illegal_value(FIELD, VALUE);
    return false;
}

// VALUE is written only on success, so a refused record leaves the caller's variable as it was.
// Both bounds are allowed values; with LOW above HIGH every value is refused.
bool integer_in(const Record& REC, int K, std::string_view FIELD, int LOW, int HIGH, int& VALUE) {
    int v = 0;
    if (!integer_value(REC, K, FIELD, v)) return false;
    if (v < LOW || v > HIGH) {
        // Shows the real from the record, not the converted integer, so the message matches the
        // file.
        illegal_value(FIELD, value(REC, K));
        return false;
    }
    VALUE = v;
    return true;
}

// Tests only that the value is finite; any range is the caller's to check. VALUE is unchanged on
// refusal.
bool real_value(const Record& REC, int K, std::string_view FIELD, float& VALUE) {
    const float v = value(REC, K);
    if (!std::isfinite(v)) {
        illegal_value(FIELD, v);
        return false;
    }
    VALUE = v;
    return true;
}

// LAST is a long long so that a caller can add a start position and a count from the file without
// int overflow. Only the values now in REC count, not those of a later continuation.
bool values_delivered(const Record& REC, long long LAST, int ISEV) {
    if (LAST <= REC.count) return true;
    REAMSG(-14);
    MSGUSE(ISEV);
    return false;
}

bool record_length(const Record& REC, long long LAST, int ISEV) {
    if (!values_delivered(REC, LAST, ISEV)) return false;
    // The length is judged only for a record marked complete; otherwise having the needed values
    // is enough.
    if (REC.complete == 0) return true;
    // LAST lies within the values delivered, so both counts are ints.
    const int need = std::max(1, static_cast<int>((LAST + kValuesPerLine - 1) / kValuesPerLine));
    // Both line counts round up. If a line held 4 values, LAST = 9 would need 3 lines: 12
    // delivered values pass, 16 make 4 lines and bring message 55. The minimum of one line lets a
    // record with LAST = 0 still have its first line.
    const int lines = (REC.count + kValuesPerLine - 1) / kValuesPerLine;
    if (lines <= need) return true;
    REAMSG(-55);
    MSGINT(lines);
    MSGINT(need);
    MSGUSE(ISEV);
    return false;
}

// Called after read_continuation returns false. A read error goes out through IERR with IFLAG
// untouched; a record that merely stops short clears IFLAG and leaves IERR as it was, so the
// caller must have set both beforehand.
void continuation_failed(const Record& REC, int& IFLAG, int& IERR) {
    if (REC.status != 0) {
        REAMSG(-51);
        MSGOPR(REC.status);
        MSGUSE(-1);
        IERR = REC.status;
        return;
    }
    // Message 2 when the file itself ended, message 21 when only the record did.
    REAMSG(REC.end_of_file != 0 ? -2 : -21);
    MSGUSE(-1);
    IFLAG = 0;
}

}  // namespace reader

}  // namespace vantel
