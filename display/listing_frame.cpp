// The listing frame: start of a listing, the print-file line writer, the
// paging check, the listing messages and the paging alternatives.
#include "display/listing_frame.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/settings.h"
#include "platform/units.h"
#include "support/messages.h"
#include "support/print_pages.h"
#include "support/registry.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// The print file keeps column 1 for the printer control; at most 131 columns
// of text follow it.
constexpr int kPrintFileColumns = 131;
// The last field decides this length: the date starts at column 71 and is 11 characters long, so
// it ends at column 81.
constexpr int kMainHeadingLength = 81;
// The program's descriptive title in the main heading (36 characters, ending " -").
constexpr std::string_view kHeadingTitle = "FINITE ELEMENT MODEL PRE-PROCESSOR -";
// The title starts at column 16, so 36 characters end at column 51 and leave three blanks before
// the field at column 55. A longer title would run towards that field, so a change of text has to
// keep the size or move the columns.
static_assert(kHeadingTitle.size() == 36);

// The main heading line: built by each print-file start, kept for the run.
std::string& main_heading() {
    static std::string line(kMainHeadingLength, ' ');
    return line;
}

// Lays the heading out by fixed columns: the 15-character prefix in 1 to 15, the title from 16,
// then three texts fetched with GETC at 55, 62 and 71. The line is blanked first, so nothing of an
// earlier listing's heading remains in the gaps.
void build_main_heading() {
    std::string& line = main_heading();
    line.assign(kMainHeadingLength, ' ');
    put_text(line, 1, "ORBIK:VANTEL - ");
    put_text(line, 16, kHeadingTitle);
    std::string text(7, ' ');
    GETC(1, text);
    put_text(line, 55, std::string_view(text).substr(0, 6));
    std::string version(7, ' ');
    GETC(25, version);
    put_text(line, 62, version);
    std::string date(11, ' ');
    GETC(26, date);
    put_text(line, 71, date);
}

struct ListingMessage {
    int number;
    std::array<std::string_view, 2> lines;  // an unused line is empty
};

// Keyed by the positive number, while PRIMSG is called with the negative one. The $ fields are
// filled by the MSGINT or MSGTXT calls that follow PRIMSG, in the order they stand in the text;
// message 13, for instance, takes NALT first and then MALT.
constexpr ListingMessage kMessages[] = {
    {1, {"UNKNOWN LOAD KIND / TYPE"}},
    {11, {"IASET IS NOT NEGATIVE, IASET = $$$$$$$$"}},
    {12, {"NO ALTERNATIVE SET CORRESPONDING TO", "IASET = $$$$$$$$"}},
    {13, {"ILLEGAL COMBINATION OF NALT AND MALT", "NALT = $$$$$$$$  MALT = $$$$$$$$"}},
    {14, {"ILLEGAL COMBINATION OF NALT AND IDFLA", "NALT = $$$$$$$$  IDFLA = $$$$$$$$"}},
    {501, {"ERROR WHEN DECODING TRANSFORMATION MATRIX", " IERR = $$$$$"}},
    {502, {"ASSEMBLY TABLE OF LOWER LEVEL SUPER ELEMENTS IS EMPTY"}},
    {503, {"LOAD CASE COMBINATION TABLE IS EMPTY"}},
    {504, {"SUPERELEMENT TYPE=$$$$$$$$ INDEX= $$$$$$$$", "             DOES NOT EXIST"}},
    {505, {"BASIC ELEMENT TABLE IS EMPTY"}},
    {506, {"MATERIAL TABLE IS EMPTY"}},
    {507, {"ILLEGAL VALUE OF MATTYP = $$$$$$$$"}},
    {508, {"$$$$$$$$$$$$$$$$$$$$$$$$$$$$ TABLE IS EMPTY"}},
    {509, {"ILLEGAL VALUE OF $$$$$$$$$ = $$$$$$$$"}},
    {510, {"NODE COORDINATE TABLE IS EMPTY"}},
    {511, {"LOCAL COORDINATE SYSTEM TABLE IS EMPTY"}},
    {512, {"ECCENTRICITY TABLE IS EMPTY"}},
    {513, {"ERROR WHEN DECODING TRANSFORMATION MATRIX"}},
    {514, {"SECTION TABLE IS EMPTY"}},
    {515, {"NODE MASS TABLE IS EMPTY"}},
    {516, {"NO LOADCASES TO BE PRINTED"}},
    {517, {"NO INERTIA LOADS TO BE PRINTED"}},
    {518, {"OUTPUT IS NOT COMPLETELY SORTED"}},
    {519, {"NO NODE LOADS TO BE PRINTED"}},
    {520, {"NO ELEMENT LOADS TO BE PRINTED"}},
    {521, {"HINGE TABLE IS EMPTY"}},
    {522, {"NODE INITIAL CONDITION TABLE IS EMPTY"}},
    {523, {"RIGID-BODY-ACCELERATION      TABLE IS EMPTY"}},
    {524, {"RIGID-BODY-VELOCITY          TABLE IS EMPTY"}},
};

// The alternative set of the paging question of PRPAGE.
const std::array<std::string, 2>& paging_alternatives() {
    // The order matters: PRPAGE takes answer 2 as END.
    static const std::array<std::string, 2> alternatives{"CONTINUE", "END     "};
    return alternatives;
}

}  // namespace

// --- Starting a listing --------------------------------------------------------------

void INIPRI(int ISCR) {
    // The screen gets its own page settings and unit and an empty main heading; only the print
    // file carries the heading line.
    if (ISCR != 0) {
        INIPAG(GETI(137), GETI(138), 1, 0);
        INIUNI(GETI(102));
        MAIHDG({}, 0, 0);
        return;
    }
    INIPAG(GETI(139), GETI(140), 1, 0);
    INIUNI(GETI(103));
    build_main_heading();
    MAIHDG(std::span<const std::string>(&main_heading(), 1), 1, 1);
}

void LSTIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"PRILIB", "ORBIK listing library", "3.2-01", "", "", "18-JAN-2011"});
}

// --- Lines and pages ---------------------------------------------------------------------

void WRLINE(std::string& TEXT) {
    // The layout is read once for the whole call, but the line position is asked for again with
    // CURLIN below, because the warning block moves it.
    PrintLayout layout = print_layout();
    if (layout.unit < 1 || layout.unit > 99) PRTMIS("WRLINE", "IMPERMISSIBLE FORTRAN UNIT NO.", layout.unit);
    const int length = static_cast<int>(TEXT.size());
    if (length > layout.line_width) {
        // The warning takes five lines, three blank and two of text, so room for five is asked for
        // and five are counted before they are written.
        CHGPAG(5);
        count_print_lines(5);
        for (int i = 0; i < 3; ++i) write_line(layout.unit, "");
        write_line(layout.unit, "  ***WARNING*** FROM PRINT MODULE. ");
        std::string warning = " NEXT LINE HAS ";
        std::string number(4, ' ');
        ITXFLD(number, 1, 4, length);
        warning += number;
        warning += " CHARACTERS - TRUNCATED TO";
        ITXFLD(number, 1, 4, layout.line_width);
        warning += number;
        write_line(layout.unit, warning);
    }
    // The check comes before the line is counted, so a line that finds the page full is counted on
    // the new page.
    if (CURLIN() >= layout.page_length) CHGPAG(0);
    count_print_lines(1);
    // The smallest limit wins: a text of 100 characters at a line width of 80 is written as 80.
    const int shown = std::min({length, layout.line_width, kPrintFileColumns});
    // The record is built where the one before was, without an allocation a line.
    static std::string record;
    record.assign(1, ' ');
    if (shown > 0) record.append(TEXT, 0, static_cast<std::size_t>(shown));
    // The lines of a page go to the file together, at the next page's start
    // or the end of the command, instead of a system call each.
    write_line_held(layout.unit, record);
    // TEXT is cleared only after its characters are in the record. A caller that needs the text
    // again must keep a copy when this flag is set.
    if (layout.clear_flag != 0) set_text(TEXT, "");
    // The text line itself is the first feed, so 2 line feeds add one blank line and 1 adds none.
    for (int i = 1; i < layout.line_feeds; ++i) {
        count_print_lines(1);
        write_line_held(layout.unit, "");
    }
}

// IEND is -1 only for the answer END. An interrupt at the question leaves it 0, so callers have to
// test CMDABT as well, as ListingTable::row does.
void PRPAGE(int ISCR, int NLINES, int& IEND) {
    IEND = 0;
    if (ISCR == 0) {
        CHGPAG(NLINES);
        return;
    }
    if (NLINES != 0 && CURLIN() + NLINES <= PAGLEN() - 2) return;
    const auto& alternatives = paging_alternatives();
    int answer = 1;
    NXTALT(answer, 1, "CONTINUE or END", alternatives, static_cast<int>(alternatives.size()));
    if (CMDABT() != 0) return;
    if (answer == 2) {
        IEND = -1;
        return;
    }
    CHGSCR(0);
}

// --- Messages and the paging alternatives ---------------------------------------------------

void PRIMSG(int I) {
    // Only puts the text in place. The caller then supplies the values and finishes with MSGUSE or
    // SYSERR.
    if (I >= 0) {
        MSGMIS("PRIMSG", "\"I\" MUST BE NEGATIVE, I=", I);
        return;
    }
    for (const ListingMessage& message : kMessages) {
        if (message.number != -I) continue;
        for (const std::string_view line : message.lines) {
            if (!line.empty()) MSGPUT(line);
        }
        return;
    }
    MSGMIS("PRIMSG", "NO ERRROR MESSAGE CORRESPONDING TO I=", I);
}

void PRSNXA(int IASET, int MALT, int& IDFLA, std::string& PROMPT, std::span<std::string> ALTS, int& NALT) {
    if (IASET >= 0) {
        PRIMSG(-11);
        MSGINT(IASET);
        SYSERR("PRSNXA");
    }
    // Set -119 is the one accepted.
    if (-IASET != 119) {
        PRIMSG(-12);
        MSGINT(IASET);
        SYSERR("PRSNXA");
    }
    // Set before the capacity test, which compares NALT and reports it.
    NALT = 2;
    IDFLA = 1;
    // Both the stated capacity MALT and the real size of ALTS must hold two entries. The writes to
    // ALTS below have no test of their own and rely on this one.
    if (NALT > MALT || static_cast<std::size_t>(NALT) > ALTS.size()) {
        PRIMSG(-13);
        MSGINT(NALT);
        MSGINT(MALT);
        SYSERR("PRSNXA");
    }
    set_text(PROMPT, "CONTINUE OR END");
    set_text(ALTS[0], "CONTINUE");
    set_text(ALTS[1], "END");
}

// --- The shape of a table ---------------------------------------------------------------------

ListingTable::ListingTable(int ISCR, std::string_view TITLE, int UNDERLINE, int WIDTH,
                           std::span<const std::string> HEADINGS, std::string_view EMPTY_TEXT)
    : iscr_(ISCR), empty_text_(EMPTY_TEXT.empty() ? TITLE : EMPTY_TEXT) {
    // Only headings are set here; the first page waits for start(). On the print file the title
    // stands between a blank line and a row of "=", each filled out to WIDTH, while the screen has
    // its sub-heading emptied so that none is carried over.
    if (ISCR == 0) {
        const std::array<std::string, 3> block{std::string(static_cast<std::size_t>(WIDTH), ' '),
                                               padded(TITLE, static_cast<std::size_t>(WIDTH)),
                                               padded(std::string(static_cast<std::size_t>(UNDERLINE), '='),
                                                      static_cast<std::size_t>(WIDTH))};
        SUBHDG(block, 3, 1);
    } else {
        SUBHDG({}, 0, 0);
    }
    TABHDG(HEADINGS, static_cast<int>(HEADINGS.size()));
}

// Opens the first page once, however often it is called. started_ also tells finish() whether the
// table had any output.
void ListingTable::start() {
    if (started_) return;
    started_ = true;
    if (iscr_ == 0) CHGPAG(0);
    else CHGSCR(0);
}

// The lines of a row are checked as one block, so a page break falls before the row and not inside
// it. False means END or an interrupt, with nothing of this row written. An empty block on the
// screen counts as NLINES 0 and brings the paging question at once.
bool ListingTable::row(std::span<std::string> LINES) {
    start();
    int iend = 0;
    PRPAGE(iscr_, static_cast<int>(LINES.size()), iend);
    if (iend != 0 || CMDABT() != 0) return false;
    for (std::string& line : LINES) write(line);
    return true;
}

void ListingTable::write(std::string& LINE) {
    if (iscr_ == 0) WRLINE(LINE);
    else WRSCR(LINE);
}

// Only the screen is told of an empty table; a print-file table that was never started ends
// without a message.
void ListingTable::finish() const {
    if (!started_ && iscr_ != 0) report_empty_table(empty_text_);
}

void report_empty_table(std::string_view TITLE) {
    PRIMSG(-508);
    MSGTXT(TITLE);
    MSGUSE(0);
}

}  // namespace vantel
