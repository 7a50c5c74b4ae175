// The stored-expression buffer, its cursors and the records of type 240.
#include "frame/expression_store.h"

#include <array>
#include <string_view>

#include "frame/expression_store_internal.h"
#include "frame/record_layouts.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kType = 240;
// Places of each array of the buffer, and the number of evaluation or source
// reals at which a record is closed before a new code or item, so that the
// three reals of a point always go into one record. Part of the record
// format: a record never holds more.
constexpr int kPlaces = 100;
constexpr int kRealsClosing = 98;

// Code and kind values with a meaning of their own.
constexpr int kUnset = -1;
constexpr int kEnd = -1;
constexpr int kNumber = 1;
constexpr int kPoint = 2;

struct Buffer {
    std::array<int, kPlaces> codes{};
    std::array<float, kPlaces> reals{};
    std::array<int, kPlaces> kinds{};
    std::array<float, kPlaces> source_reals{};
    std::array<int, kPlaces> source_integers{};
    // Entries held.
    int ncodes = 0;
    int nreals = 0;
    int nkinds = 0;
    int nsource_reals = 0;
    int nsource_integers = 0;
    // Cursors: position (from 1) of the current code or item, 0 before the
    // first; the first real of the current code 1 or 2; the value of the
    // current kind-1 or kind-2 item. Reading also keeps the next unread real.
    int code = 0;
    int real = 0;
    int kind = 0;
    int source_real = 0;
    int source_integer = 0;
    int next_real = 0;
    int next_source_real = 0;
    int next_source_integer = 0;

    // The expression: its first record (NONE while none is written), the
    // record in the buffer (reading) or the last written (writing), and the
    // next record of the one in the buffer (reading).
    int first = NONE();
    int current = NONE();
    int next = NONE();
    bool loaded = false;  // reading: a record has been loaded since the open or rewind
    bool open = false;
    bool writing = false;
    bool transfer = false;  // PUTEXP and GETEXP may run
    int caution = 0;
    bool text_held = false;  // the current item's word is still to be written

    void empty() {
        ncodes = nreals = nkinds = nsource_reals = nsource_integers = 0;
        code = real = kind = source_real = source_integer = 0;
        next_real = next_source_real = next_source_integer = 0;
        text_held = false;
    }
};

Buffer buffer;

constexpr std::array<std::string_view, 8> kMessages{
    "ROUTINE IS LOCAL. ILLEGALY CALLED", "CURRENT EXPRESSION ALREADY EXIST", "NO EXPRESSION CURRENT",
    "EXPRESSION CURRENT",                "CHANGE NOT LEGAL",                 "CHANGE OF OPERATOR ILLEGAL",
    "WRONG OPERATOR CURRENT FOR THIS CALL", "NIOEXP NOT CALLED"};

[[noreturn]] void misuse(int n, std::string_view routine) {
    MSGEXP(n);
    SYSERR(routine);
}

void require_open(std::string_view routine) {
    if (!buffer.open) misuse(-3, routine);
}

// A put operation: the expression must be open for writing.
void require_writing(std::string_view routine) {
    require_open(routine);
    if (!buffer.writing) misuse(-5, routine);
}

std::size_t at(int position) { return static_cast<std::size_t>(position - 1); }

// The buffer written as a record behind the last one; the first record is
// remembered; the buffer starts empty.
void write_buffer() {
    buffer.transfer = true;
    int record = NONE();
    PUTEXP(record);
    buffer.transfer = false;
    if (record != NONE() && buffer.first == NONE()) buffer.first = record;
    buffer.empty();
}

// Reading: loads the next record of the expression; false past the last one.
bool load_next() {
    int record = buffer.next;
    if (!buffer.loaded) {
        record = buffer.first;
    } else if (record == NONE()) {
        return false;
    }
    buffer.transfer = true;
    GETEXP(record);
    buffer.transfer = false;
    buffer.loaded = true;
    return true;
}

// Moves a reading cursor past its count into the next record that has an
// entry there; false when the expression has no more.
bool advance(int& cursor, const int& count) {
    ++cursor;
    while (cursor > count) {
        if (!load_next()) {
            cursor = count + 1;
            return false;
        }
        cursor = 1;
    }
    return true;
}

// Reading: the next N values of a list from NEXT on, checked against the
// count held (a code or item without its values is a damaged record).
int take(int& next, int n, int held, std::string_view routine) {
    if (next + n > held) expression_store::damaged(routine);
    const int first = next + 1;
    next += n;
    return first;
}

}  // namespace

// --- Opening and closing --------------------------------------------------------------

void INIEXP(int IREC) {
    if (buffer.open) misuse(-2, "INIEXP");
    buffer.empty();
    buffer.first = IREC;
    buffer.current = NONE();
    buffer.next = NONE();
    buffer.loaded = false;
    buffer.writing = IREC == NONE();
    buffer.open = true;
}

void BEGEXP(int IREC) {
    CLREXP();
    INIEXP(IREC);
}

void CLREXP() {
    buffer.open = false;
    buffer.writing = false;
    buffer.empty();
}

void ENDEXP(int& IREC, float& VALUE) {
    require_writing("ENDEXP");
    if (buffer.ncodes <= 1 && buffer.first == NONE()) {
        IREC = NONE();
        if (buffer.ncodes == 1 && buffer.codes[0] == kNumber) VALUE = buffer.reals[0];
    } else {
        write_buffer();
        IREC = buffer.first;
    }
    CLREXP();
}

// --- Source list ---------------------------------------------------------------------------

void NIOEXP(int& KIND) {
    require_open("NIOEXP");
    Buffer& b = buffer;
    if (b.writing) {
        if (b.nkinds >= kPlaces || b.nsource_integers >= kPlaces || b.nsource_reals >= kRealsClosing) {
            write_buffer();
        }
        b.kinds[at(++b.nkinds)] = kUnset;
        b.kind = b.nkinds;
        KIND = kUnset;
        return;
    }
    if (!advance(b.kind, b.nkinds)) {
        KIND = kEnd;
        return;
    }
    KIND = b.kinds[at(b.kind)];
    if (KIND == kNumber) b.source_real = take(b.next_source_real, 1, b.nsource_reals, "NIOEXP");
    if (KIND == kPoint) b.source_integer = take(b.next_source_integer, 1, b.nsource_integers, "NIOEXP");
}

void PIOEXP(int KIND) {
    require_writing("PIOEXP");
    Buffer& b = buffer;
    if (b.kind == 0) misuse(-8, "PIOEXP");
    if (b.kinds[at(b.kind)] != kUnset) misuse(-6, "PIOEXP");
    b.kinds[at(b.kind)] = KIND;
    if (KIND == kNumber) {
        b.source_real = ++b.nsource_reals;
        b.source_reals[at(b.source_real)] = 0.0F;
    } else if (KIND == kPoint) {
        b.source_integer = ++b.nsource_integers;
        b.source_integers[at(b.source_integer)] = NONE();
    }
}

void PIREXP(float VALUE) {
    require_writing("PIREXP");
    if (buffer.kind == 0 || buffer.kinds[at(buffer.kind)] != kNumber) misuse(-7, "PIREXP");
    buffer.source_reals[at(buffer.source_real)] = VALUE;
}

void PIPEXP(int IREC) {
    require_writing("PIPEXP");
    if (buffer.kind == 0 || buffer.kinds[at(buffer.kind)] != kPoint) misuse(-7, "PIPEXP");
    buffer.source_integers[at(buffer.source_integer)] = IREC;
}

void GIOEXP(int& KIND) {
    require_open("GIOEXP");
    const Buffer& b = buffer;
    KIND = b.kind >= 1 && b.kind <= b.nkinds ? b.kinds[at(b.kind)] : kEnd;
}

void GIREXP(float& VALUE) {
    require_open("GIREXP");
    const Buffer& b = buffer;
    if (b.kind < 1 || b.kind > b.nkinds || b.kinds[at(b.kind)] != kNumber) misuse(-7, "GIREXP");
    VALUE = b.source_reals[at(b.source_real)];
}

void GIPEXP(int& IREC) {
    require_open("GIPEXP");
    const Buffer& b = buffer;
    if (b.kind < 1 || b.kind > b.nkinds || b.kinds[at(b.kind)] != kPoint) misuse(-7, "GIPEXP");
    IREC = b.source_integers[at(b.source_integer)];
}

// --- Evaluation list --------------------------------------------------------------------------

void NXOEXP(int& ICODE) {
    require_open("NXOEXP");
    Buffer& b = buffer;
    if (b.writing) {
        if (b.ncodes >= kPlaces || b.nreals >= kRealsClosing) write_buffer();
        b.codes[at(++b.ncodes)] = kUnset;
        b.code = b.ncodes;
        ICODE = kUnset;
        return;
    }
    if (!advance(b.code, b.ncodes)) {
        ICODE = kEnd;
        return;
    }
    ICODE = b.codes[at(b.code)];
    if (ICODE == kNumber) b.real = take(b.next_real, 1, b.nreals, "NXOEXP");
    if (ICODE == kPoint) b.real = take(b.next_real, 3, b.nreals, "NXOEXP");
}

void PEOEXP(int ICODE) {
    require_writing("PEOEXP");
    Buffer& b = buffer;
    if (b.code == 0 || b.codes[at(b.code)] != kUnset) misuse(-7, "PEOEXP");
    b.codes[at(b.code)] = ICODE;
    const int n = ICODE == kNumber ? 1 : ICODE == kPoint ? 3 : 0;
    if (n == 0) return;
    b.real = b.nreals + 1;
    for (int k = 0; k < n; ++k) b.reals[at(++b.nreals)] = 0.0F;
}

void PEREXP(float VALUE) {
    require_writing("PEREXP");
    if (buffer.code == 0 || buffer.codes[at(buffer.code)] != kNumber) misuse(-7, "PEREXP");
    buffer.reals[at(buffer.real)] = VALUE;
}

void PEPEXP(std::span<const float> POINT) {
    require_writing("PEPEXP");
    if (buffer.code == 0 || buffer.codes[at(buffer.code)] != kPoint) misuse(-7, "PEPEXP");
    for (std::size_t k = 0; k < 3; ++k) buffer.reals[at(buffer.real) + k] = POINT[k];
}

void GEREXP(float& VALUE) {
    const Buffer& b = buffer;
    if (!b.open) misuse(-3, "GEREXP");
    if (b.code < 1 || b.code > b.ncodes || b.codes[at(b.code)] != kNumber) misuse(-7, "GEREXP");
    VALUE = b.reals[at(b.real)];
}

void GEPEXP(std::span<float> POINT) {
    const Buffer& b = buffer;
    if (!b.open) misuse(-3, "GEPEXP");
    if (b.code < 1 || b.code > b.ncodes || b.codes[at(b.code)] != kPoint) misuse(-7, "GEPEXP");
    for (std::size_t k = 0; k < 3; ++k) POINT[k] = b.reals[at(b.real) + k];
}

// --- Record transfer --------------------------------------------------------------------------

void PUTEXP(int& IREC) {
    if (!buffer.transfer) misuse(-1, "PUTEXP");
    const Buffer& b = buffer;
    IREC = NONE();
    if (b.ncodes == 0 && b.nreals == 0 && b.nkinds == 0 && b.nsource_integers == 0 && b.nsource_reals == 0) return;
    const ExpressionRecordLayout& l = expression_record_layout();
    const int length = l.first_code + b.ncodes + b.nreals + b.nkinds + b.nsource_integers + b.nsource_reals;
    int status = 0;
    const int record = NEWDAT(kType, length, status);
    CHKPGE(status, "PUTEXP");
    // A full directory passes the page check; the formula cannot be kept, and
    // going on would store a shortened one in its place.
    if (status != 0) SYSERR("PUTEXP");
    int a = 0;
    int len = 0;
    BUFDAT(kType, record, a, len);
    PUINVA(a, l.next, len, NONE());
    PUINVA(a, l.evaluation_codes, len, b.ncodes);
    PUINVA(a, l.source_items, len, b.nkinds);
    PUINVA(a, l.source_integers, len, b.nsource_integers);
    PUINVA(a, l.evaluation_reals, len, b.nreals);
    PUINVA(a, l.source_reals, len, b.nsource_reals);
    int k = l.first_code;
    if (b.ncodes > 0) PUINAR(a, k, len, b.codes, b.ncodes);
    k += b.ncodes;
    if (b.nreals > 0) PUREAR(a, k, len, b.reals, b.nreals);
    k += b.nreals;
    if (b.nkinds > 0) PUINAR(a, k, len, b.kinds, b.nkinds);
    k += b.nkinds;
    if (b.nsource_integers > 0) PUINAR(a, k, len, b.source_integers, b.nsource_integers);
    k += b.nsource_integers;
    if (b.nsource_reals > 0) PUREAR(a, k, len, b.source_reals, b.nsource_reals);
    if (b.current != NONE()) {
        BUFDAT(kType, b.current, a, len);
        PUINVA(a, l.next, len, record);
    }
    buffer.current = record;
    IREC = record;
}

void GETEXP(int IREC) {
    if (!buffer.transfer) misuse(-1, "GETEXP");
    Buffer& b = buffer;
    b.empty();
    b.current = IREC;
    b.next = NONE();
    if (IREC == NONE()) {
        b.codes[0] = kEnd;
        b.ncodes = 1;
        return;
    }
    const ExpressionRecordLayout& l = expression_record_layout();
    int a = 0;
    int len = 0;
    BUFDAT(kType, IREC, a, len);
    if (len < l.first_code) expression_store::damaged("GETEXP");
    const auto count = [&](int k) {
        int v = 0;
        GEINVA(a, k, len, v);
        if (v < 0 || v > kPlaces) expression_store::damaged("GETEXP");
        return v;
    };
    const int ncodes = count(l.evaluation_codes);
    const int nkinds = count(l.source_items);
    const int nintegers = count(l.source_integers);
    const int nreals = count(l.evaluation_reals);
    const int nsource_reals = count(l.source_reals);
    if (l.first_code + ncodes + nreals + nkinds + nintegers + nsource_reals > len) {
        expression_store::damaged("GETEXP");
    }
    GEINVA(a, l.next, len, b.next);
    int k = l.first_code;
    if (ncodes > 0) GEINAR(a, k, len, b.codes, ncodes);
    k += ncodes;
    if (nreals > 0) GEREAR(a, k, len, b.reals, nreals);
    k += nreals;
    if (nkinds > 0) GEINAR(a, k, len, b.kinds, nkinds);
    k += nkinds;
    if (nintegers > 0) GEINAR(a, k, len, b.source_integers, nintegers);
    k += nintegers;
    if (nsource_reals > 0) GEREAR(a, k, len, b.source_reals, nsource_reals);
    b.ncodes = ncodes;
    b.nreals = nreals;
    b.nkinds = nkinds;
    b.nsource_integers = nintegers;
    b.nsource_reals = nsource_reals;
}

// --- Messages ----------------------------------------------------------------------------------

void MSGEXP(int N) {
    if (N >= 0) {
        MSGPUT("PARAMETER MUST BE NEGATIVE");
        SYSERR("MSGEXP");
    }
    if (N < -static_cast<int>(kMessages.size())) {
        MSGPUT("NO SUCH MESSAGE");
        SYSERR("MSGEXP");
    }
    MSGPUT(kMessages[static_cast<std::size_t>(-N - 1)]);
}

int expression_caution() { return buffer.caution; }

void reset_expression_store() { buffer = Buffer{}; }

// --- The buffer as the input and the evaluations see it -------------------------------------------

namespace expression_store {

bool is_open() { return buffer.open; }

bool is_writing() { return buffer.open && buffer.writing; }

void rewind() {
    Buffer& b = buffer;
    if (b.loaded && b.current == b.first) {
        b.code = b.real = b.kind = b.source_real = b.source_integer = 0;
        b.next_real = b.next_source_real = b.next_source_integer = 0;
        return;
    }
    b.empty();
    b.loaded = false;
}

void discard() {
    if (buffer.open && buffer.writing) {
        const ExpressionRecordLayout& l = expression_record_layout();
        for (int record = buffer.first; record != NONE();) {
            int a = 0;
            int len = 0;
            BUFDAT(kType, record, a, len);
            int next = NONE();
            GEINVA(a, l.next, len, next);
            DELDAT(kType, record);
            record = next;
        }
    }
    CLREXP();
}

void require_reading(std::string_view routine) {
    if (!buffer.open) misuse(-3, routine);
    if (buffer.writing) misuse(-4, routine);
}

void damaged(std::string_view routine) {
    MSGPUT("STORED EXPRESSION RECORD $$$$$$$$$$ IS DAMAGED");
    MSGINT(buffer.current);
    SYSERR(routine);
}

void set_caution(int flag) { buffer.caution = flag; }

bool text_held() { return buffer.text_held; }

void set_text_held(bool held) { buffer.text_held = held; }

}  // namespace expression_store

}  // namespace vantel
