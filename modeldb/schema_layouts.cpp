// The model database's schema: the program switches, the declarations of its
// record types in a directory, and the type-layout table from which every
// record family takes its word offsets.
#include <array>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/set_names.h"
#include "modeldb/sets.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Holds the run's one schema state: eight program switches and the table of word offsets. SPGSWT
// sets the switches from a program name, the NCM functions walk a Cursor over each record's fields
// to fill the table, and the NTP functions declare the types in the current directory, mostly
// through NEWTYP. The switches must be set first, because switch 7 adds words to the element and
// node records and switches 1, 2, 3 and 6 decide which node types are declared. NCMNOD must come
// before NTPNOD, which stores the search tree's head in the node layout that NCMNOD clears. Other
// code reads the result through pg::program_switch and pg::layouts.
struct Schema {
    std::array<bool, 8> switches{};
    pg::Layouts layouts;
};

// Built on the first call, so it is usable whatever the order of static initialisation.
// reset_schema assigns to this same object, so references to it stay valid while the values
// change.
Schema& schema() {
    static Schema s;
    return s;
}

// Computes the offsets of one record in field order: an integer takes one
// word, a pointer words-per-pointer words, a real words-per-real words.
class Cursor {
public:
    Cursor(int wpr, int wpp) : wpr_(wpr), wpp_(wpp) {}
    int integer(int n = 1) { return take(n); }
    int pointer(int n = 1) { return take(n * wpp_); }
    int real(int n = 1) { return take(n * wpr_); }
    // Words taken so far. After the last fixed field this is the record's length, or the offset at
    // which a tail of varying length begins.
    int words() const { return next_; }

private:
    // Returns the offset from 0 of the first word taken and moves past the whole group. With two
    // words per real, real(3) at offset 5 returns 5 and the next field starts at 11. The order of
    // the calls therefore is the record's layout, and swapping two of them moves the fields.
    int take(int n) {
        const int at = next_;
        next_ += n;
        return at;
    }
    int wpr_;
    int wpp_;
    int next_ = 0;
};

// Layouts that are fixed word for word accept only one word per real and per pointer.
void require_standard_widths(int WPR, int WPP, std::string_view routine) {
    // SYSERR does not return, so whatever follows this check in a caller runs only with one-word
    // reals and pointers.
    if (WPR == 1 && WPP == 1) return;
    SPGMSG(-301);
    SYSERR(routine);
}

// One pair of widths serves all families, so the last caller's values stand.
void store_widths(int WPR, int WPP) {
    schema().layouts.wpr = WPR;
    schema().layouts.wpp = WPP;
}

// Declares TYPE with mode 2 (declare, or accept the existing declaration),
// variable length and self pointer. True when STATUS is 0.
bool declare(int TYPE, bool links, int keys, int& STATUS) {
    // Mode 2 passes both of NEWTYP's existence checks, but a type already declared with other
    // options still fails with -13. With links and one key the option word is 1 + 2 + 4 + 16 = 23;
    // with neither it is 3.
    NEWTYP(TYPE, 2, 1, 1, links ? 1 : 0, 0, keys, 0, STATUS);
    return STATUS == 0;
}

// The head of the B-tree of TYPE: the type's first instance when the tree is
// there already (a second declaration must not make a second head), else a new one.
int btree_head(int TYPE, int KEYLEN, int NINT, int NREAL) {
    int count = 0;
    ANTDAT(TYPE, count);
    // For an existing tree KEYLEN, NINT and NREAL are not looked at: its head is returned as it
    // stands.
    if (count > 0) return GPTNXT(TYPE, 1);
    int head = NONE();
    NEWBTR(TYPE, head, KEYLEN, NINT, NREAL);
    return head;
}

// A type with one search key and list links: the numbered property families.
void declare_numbered(int TYPE, int& STATUS, std::string_view routine) {
    // The returned bool can be dropped because STATUS carries the same result on to CHKPGE.
    declare(TYPE, true, 1, STATUS);
    CHKPGE(STATUS, routine);
}

}  // namespace

namespace pg {

// Switches are numbered from 1 and stored from 0. A number outside 1 to 8 reads as off instead of
// reaching past the array.
bool program_switch(int n) { return n >= 1 && n <= 8 && schema().switches[static_cast<std::size_t>(n - 1)]; }

const Layouts& layouts() { return schema().layouts; }
// The same object that layouts() returns, but writable: a change made here is seen at once by
// anyone holding that reference.
Layouts& layouts_to_fill() { return schema().layouts; }

}  // namespace pg

// --- Program switches ----------------------------------------------------------------

void SPGSWT(std::string_view NAME) {
    struct Program {
        std::string_view name;
        std::initializer_list<int> on;
    };
    // Each row lists switch numbers, not array positions: VANTEL's 1, 2, 3, 6, 7 set elements 0,
    // 1, 2, 5 and 6. It is the only row with switch 7, so the extra element and node words exist
    // for that name alone.
    static const Program kPrograms[] = {
        {"QJ3111", {1, 3, 6}},          {"QJ3113", {2, 3, 6, 8}},
        {"TOBRIGEN", {2, 3, 6, 8}},     {"VANTEL", {1, 2, 3, 6, 7}},
        {"FENDO", {1, 2, 3, 4, 5, 6}},  {"WESKOLAND", {3, 6}},
    };
    std::array<bool, 8>& sw = schema().switches;
    // Clears what an earlier call set, so the switches of two programs never mix.
    sw.fill(false);
    // Element 5 is switch 6; it is on before the name is looked up, and each row lists it too.
    sw[5] = true;
    for (const Program& program : kPrograms) {
        if (!same_text(NAME, program.name)) continue;
        for (int n : program.on) sw[static_cast<std::size_t>(n - 1)] = true;
        return;
    }
    // Reached only when no row matched the name, as a match returns from inside the loop.
    SPGMSG(-103);
    MSGTXT(NAME);
    SYSERR("SPGSWT");
}

// --- Header layouts --------------------------------------------------------------------

namespace pg {

// Called by NCMHED: the layouts of the four root-directory types.
void fill_header_layouts(int NINT, int NREAL, int WPR, int WPP, int CPW) {
    Layouts& t = schema().layouts;
    t.wpr = WPR;
    t.wpp = WPP;
    t.cpw = CPW;

    ProgramVariablesLayout& v = t.variables;
    v.stamp = 0;
    v.version = 1;
    v.name = 2;
    // A CPW of zero or less counts as 4 characters a word, which also avoids dividing by zero. The
    // division drops any remainder.
    v.name_words = kProgramNameLength / (CPW > 0 ? CPW : 4);
    v.nint = v.name + v.name_words + 1;  // one word unused after the name
    v.nreal = v.nint + 1;
    // Slot 0 is the nreal word itself, so integer slot i lies at int_slot0 + i. With name_words 2,
    // nint is at 5 and nreal at 6; ten integers then fill 7 to 16, word 17 stays unused and the
    // reals start at 18.
    v.int_slot0 = v.nreal;
    v.real_slot1 = v.int_slot0 + NINT + 2;  // one word unused after the integers
    // One word more than the reals fill: five one-word reals from offset 18 end at 22, and the
    // length is 24.
    v.length = v.real_slot1 + NREAL * WPR + 1;

    // With one-word reals and pointers the directory is at 2, the two groups of reals at 3 and 6,
    // and word9 at 9, giving a length of 10. With wider fields word9 no longer lies at offset 9.
    Cursor s(WPR, WPP);
    t.selection.isutp = s.integer();
    t.selection.isuin = s.integer();
    t.selection.directory = s.pointer();
    t.selection.reals1 = s.real(3);
    t.selection.reals2 = s.real(3);
    t.selection.word9 = s.integer();
    t.selection.length = s.words();

    Cursor a(WPR, WPP);
    t.auxiliary.iaux = a.integer();
    t.auxiliary.directory = a.pointer();
    t.auxiliary.length = a.words();

    // With one-word fields the three pointers take 0 to 2, the six integers 3 to 8 and the twelve
    // reals 9 to 20, so the length is 21.
    Cursor u(WPR, WPP);
    SuperelementLayout& su = t.superelement;
    su.predecessor = u.pointer();
    su.first_child = u.pointer();
    su.next_sibling = u.pointer();
    su.isutp = u.integer();
    su.isuin = u.integer();
    su.position = u.integer();
    su.height = u.integer();
    su.word7 = u.integer();
    su.tags = u.integer();
    su.reals = u.real(12);
    su.length = u.words();
}

}  // namespace pg

// --- Record layouts -----------------------------------------------------------------------

void NCMSET(std::string_view /*NAME*/, int WPR, int WPP) {
    require_standard_widths(WPR, WPP, "NCMSET");
    // The three open-set slots start free in every run.
    reset_sets();
}

// Only checks the widths: no offsets are filled for this family and the stored widths stay as they
// were.
void NCMSEQ(std::string_view /*NAME*/, int WPR, int WPP) { require_standard_widths(WPR, WPP, "NCMSEQ"); }

void NCMICO(std::string_view /*NAME*/, int WPR, int WPP) { require_standard_widths(WPR, WPP, "NCMICO"); }

void NCMDEP(std::string_view /*NAME*/, int WPR, int WPP) { require_standard_widths(WPR, WPP, "NCMDEP"); }

void NCMARR(std::string_view /*NAME*/, int WPR, int WPP) {
    require_standard_widths(WPR, WPP, "NCMARR");
    pg::reset_virtual_arrays();
}

void NCMBND(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::BoundaryLayout& b = schema().layouts.boundary;
    b.number = c.integer();
    b.users = c.pointer();
    // A group's offset is that of its first word: the six codes lie at codes to codes + 5.
    b.codes = c.integer(6);
    b.spare = c.integer();
    b.reference = c.pointer();
    b.length = c.words();
}

void NCMECC(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::EccentricityLayout& e = schema().layouts.eccentricity;
    e.number = c.integer();
    e.integer = c.integer();
    e.reference1 = c.pointer();
    e.reference2 = c.pointer();
    e.reals = c.real(6);
    e.length = c.words();
}

void NCMEL(std::string_view /*NAME*/, int WPR, int WPP, int EMAX) {
    store_widths(WPR, WPP);
    pg::ElementLayout& e = schema().layouts.element;
    // Kept for readers of the layout; it has no effect on the offsets computed here.
    e.emax = EMAX;
    Cursor c(WPR, WPP);
    e.kind = c.integer();
    e.number = c.integer();
    e.nnod = c.integer();
    e.attributes = c.pointer();
    e.item6 = c.pointer();
    e.tags = c.integer();
    e.ielnx = c.integer();
    e.itype = c.integer();
    e.word211 = c.integer();
    e.item7 = c.pointer();
    e.item138 = c.pointer();
    e.item3 = c.pointer();
    e.item31 = c.pointer();
    e.load4 = c.pointer();
    e.load7 = c.pointer();
    e.load8 = c.pointer();
    e.load31 = c.pointer();
    // -1 marks the two words as absent. It is set on every call, so offsets from a run with switch
    // 7 on cannot linger.
    e.w2_first = -1;
    e.w2_second = -1;
    if (pg::program_switch(7)) {
        e.w2_first = c.integer();
        e.w2_second = c.pointer();
    }
    // The node list follows the fixed part directly, so both offsets are equal. With one-word
    // pointers they are 17, or 19 when switch 7 adds its two words.
    e.nodes = c.words();
    e.fixed_length = c.words();

    // Kind 1: the first six words as in kind 2.
    Cursor k(WPR, WPP);
    // These three calls only step over the shared words, their offsets being known from above.
    // They must match the first six fields taken by the cursor c, or the kind 1 offsets shift.
    // With one-word fields k1_word204 is at 6, k1_reals at 9 and the length is 21.
    k.integer(3);
    k.pointer(2);
    k.integer();
    e.k1_word204 = k.integer();
    e.k1_word205 = k.integer();
    e.k1_load9 = k.pointer();
    e.k1_reals = k.real(12);
    e.k1_length = k.words();

    Cursor a(WPR, WPP);
    e.attr_item = a.integer();
    e.attr_next = a.pointer();
    e.attr_nodes = a.words();
}

void NCMHNG(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::HingeLayout& h = schema().layouts.hinge;
    h.number = c.integer();
    h.integer1 = c.integer();
    h.integer2 = c.integer();
    h.reference = c.pointer();
    h.reals = c.real(6);
    h.length = c.words();
}

void NCMLOD(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    pg::LoadLayout& l = schema().layouts.load;

    Cursor c(WPR, WPP);
    l.case_number = c.integer();
    l.case_attribute = c.integer();
    // The array is indexed by the load kind itself. Kinds without a chain in the case record, such
    // as 19 and 25 to 29, keep -1, so a reader must test for it before using the offset.
    l.case_head.fill(-1);
    // The pointers are packed without gaps for the missing kinds. With one-word pointers kinds 1
    // to 18 lie at 2 to 19, kinds 20 to 24 at 20 to 24, kind 30 at 25 and kind 31 at 26; the
    // length is 28.
    for (int kind = 1; kind <= 18; ++kind) l.case_head[static_cast<std::size_t>(kind)] = c.pointer();
    for (int kind = 20; kind <= 24; ++kind) l.case_head[static_cast<std::size_t>(kind)] = c.pointer();
    l.case_head[30] = c.pointer();
    l.case_head[31] = c.pointer();
    l.case_reserved = c.pointer();
    l.case_length = c.words();

    Cursor h(WPR, WPP);
    l.head_kind = h.integer();
    l.head_nidx = h.integer();
    l.head_case = h.pointer();
    l.head_next = h.pointer();
    l.head_previous = h.pointer();
    l.head_next_target = h.pointer();
    l.head_previous_target = h.pointer();
    l.head_target = h.pointer();
    l.head_first = h.pointer();
    l.head_length = h.words();

    l.index_tree_type = pg::type::kLoadIndexTree;

    Cursor d(WPR, WPP);
    l.data_case = d.pointer();
    l.data_head = d.pointer();
    l.data_entry = d.pointer();
    l.data_next = d.pointer();
    l.data_previous = d.pointer();
    l.data_itopt = d.integer();
    l.data_ipel = d.pointer();
    l.data_iptrn = d.pointer();
    l.data_ni = d.integer();
    l.data_ni4 = d.integer();
    l.data_nr = d.integer();
    // The values begin where the header ends, so both offsets are the same, 11 with one-word
    // pointers. A field added to the header must be taken before this line.
    l.data_values = d.words();
    l.data_header = d.words();
}

void NCMMAT(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::MaterialLayout& m = schema().layouts.material;
    m.number = c.integer();
    m.kind = c.integer();
    m.users = c.pointer();
    m.item115 = c.pointer();
    m.next = c.pointer();
    m.item3 = c.pointer();
    m.owner = c.pointer();
    m.owner_type = c.integer();
    m.nreal = c.integer();
    // The reals are a tail whose count is in each record's nreal word, so no fixed length is
    // stored. The words per real are kept beside it for stepping through them.
    m.reals = c.words();
    m.wpr = WPR;
}

void NCMNOD(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    pg::NodeLayout& n = schema().layouts.node;
    n.type = pg::type::kNode;
    Cursor c(WPR, WPP);
    n.external = c.pointer();
    n.number = c.integer();
    n.xyz = c.real(3);
    n.boundary = c.pointer();
    n.item135 = c.pointer();
    n.item136 = c.pointer();
    n.item3 = c.pointer();
    n.load2 = c.pointer();
    n.load3 = c.pointer();
    n.item120 = c.pointer();
    n.item122 = c.pointer();
    n.item123 = c.pointer();
    n.w2_first = -1;
    n.w2_second = -1;
    // Unlike in the element record, these two words sit in the middle, and the second is an
    // integer, not a pointer. They move all later fields: with one-word fields load5 is at 14
    // without them and at 16 with them, and the length is 22 or 24.
    if (pg::program_switch(7)) {
        n.w2_first = c.integer();
        n.w2_second = c.integer();
    }
    n.load5 = c.pointer();
    n.load6 = c.pointer();
    n.item4 = c.pointer();
    n.tags = c.integer();
    n.coordinates = c.pointer();
    n.element_list = c.pointer();
    n.element_count = c.integer();
    n.item124 = c.pointer();
    n.length = c.words();

    // Six reals and nothing else, so the pointer width plays no part.
    n.coordinate_length = 6 * WPR;

    Cursor l(WPR, WPP);
    n.list_next = l.pointer();
    n.list_second = l.pointer();
    n.list_element = l.pointer();
    n.list_length = l.words();

    Cursor e(WPR, WPP);
    n.entry_next = e.pointer();
    n.entry_previous = e.pointer();
    n.entry_node = e.pointer();

    n.search_tree_type = pg::type::kNodeSearchTree;
    // Forgets any head found earlier. Calling this after NTPNOD loses the head until NTPNOD runs
    // again and finds it through btree_head.
    n.search_tree_head = NONE();
}

void NCMSCT(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::SectionLayout& s = schema().layouts.section;
    s.number = c.integer();
    s.kind = c.integer();
    s.extra = c.integer();
    s.users = c.pointer();
    s.item115 = c.pointer();
    s.nreal = c.integer();
    s.reals = c.words();
    s.wpr = WPR;
}

void NCMTRN(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::TransformationLayout& t = schema().layouts.transformation;
    t.number = c.integer();
    t.users = c.pointer();
    t.item115 = c.pointer();
    t.kind = c.integer();
    t.flag = c.integer();
    t.reals = c.real(12);
    t.length = c.words();
}

void NCM510(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::CrackSurfaceLayout& s = schema().layouts.crack_surface;
    s.kind = c.integer();
    s.references = c.pointer(4);
    s.integer = c.integer();
    s.length = c.words();
}

void NCM500(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::CrackLayout& k = schema().layouts.crack;
    k.number = c.integer();
    k.integer1 = c.integer();
    // The 12 here is the number of reals. In most later names the number is the word offset with
    // one-word fields: real15 is at 15, refs48 at 48, integer54 at 54.
    k.reals12 = c.real(12);
    k.spare14 = c.integer();
    k.real15 = c.real();
    k.refs16 = c.pointer(2);
    k.refs18 = c.pointer(2);
    k.ref20 = c.pointer();
    k.ints21 = c.integer(2);
    k.real23 = c.real();
    k.real24 = c.real();
    k.real25 = c.real();
    k.ints26 = c.integer(3);
    k.refs29 = c.pointer(2);
    k.counts31 = c.integer(5);  // five element counts
    k.spare36 = c.integer(10);
    k.integer46 = c.integer();
    k.load_chain = c.pointer();
    k.refs48 = c.pointer(4);
    k.integer52 = c.integer();
    k.real53 = c.real();
    k.integer54 = c.integer();
    // Not named in the layout, but still counted: with one-word fields the length is 57, not 55.
    c.integer(2);  // spare
    k.length = c.words();
    k.wpr = WPR;
}

void NCMCBX(std::string_view /*NAME*/, int WPR, int WPP) {
    store_widths(WPR, WPP);
    Cursor c(WPR, WPP);
    pg::CrackBlockLayout& b = schema().layouts.crack_block;
    b.kind = c.integer();
    b.slot_refs = c.pointer(6);
    b.slot_ints1 = c.integer(6);
    b.slot_ints2 = c.integer(6);
    b.slot_refs2 = c.pointer(6);
    b.nparts = c.integer();
    b.nnodes = c.integer();
    // The parts are a tail after the fixed words, at 27 with one-word pointers. The pointer width
    // is kept with the layout for that tail.
    b.parts = c.words();
    b.wpp = WPP;
}

void NCMSCO(std::string_view /*NAME*/, int WPR, int WPP) {
    require_standard_widths(WPR, WPP, "NCMSCO");
    pg::ConceptLayout& k = schema().layouts.concept_record;
    // Word i simply lies at offset i, which holds only while each field is one word; hence the
    // width check first.
    for (std::size_t i = 0; i < k.word.size(); ++i) k.word[i] = static_cast<int>(i);
    k.length = static_cast<int>(k.word.size());
}

void NCMSCA(std::string_view /*NAME*/, int WPR, int WPP) {
    require_standard_widths(WPR, WPP, "NCMSCA");
    pg::ConceptAttributeLayout& a = schema().layouts.concept_attribute;
    // Written out instead of taken from a Cursor, which is right only for one-word fields. The
    // reals follow their count at 4, so they start at 5.
    a.name = 0;
    a.value = 1;
    a.description = 2;
    a.kind = 3;
    a.nreal = 4;
    a.reals = 5;
}

// --- Declarations ----------------------------------------------------------------------------

void NTPBTR(int TYPE) {
    int status = 0;
    // Variable length and self pointer, without links or keys: option word 3.
    NEWTYP(TYPE, 2, 1, 1, 0, 0, 0, 0, status);
}

void NTPNOD(std::string_view /*NAME*/, int& STATUS) {
    pg::NodeLayout& n = schema().layouts.node;
    bool ok = declare(pg::type::kNode, true, 1, STATUS);
    // From here each step runs only if the ones before it succeeded, so STATUS still holds the
    // first failure when it reaches CHKPGE.
    if (ok && pg::program_switch(2)) ok = declare(pg::type::kNodeCoordinates, false, 0, STATUS);
    if (ok && pg::program_switch(6)) {
        AVLTYP(pg::type::kNodeNumberTree, 2, STATUS);
        ok = STATUS == 0;
        int count = 0;
        if (ok) ANTDAT(pg::type::kNodeNumberTree, count);
        // A head is made only for an empty tree type. Declaring the types again in a directory
        // that has one keeps it, and the nodes it leads to.
        if (ok && count == 0) {
            int head = NONE();
            AVLHED(pg::type::kNodeNumberTree, head, STATUS);
            ok = STATUS == 0;
        }
    }
    if (ok && pg::program_switch(3)) ok = declare(pg::type::kNodeElementList, false, 0, STATUS);
    if (ok) {
        if (pg::program_switch(1)) {
            NTPBTR(pg::type::kNodeSearchTree);
            // The layout has room for one head, so it belongs to the directory of the last NTPNOD
            // call. An existing tree gives its own head back.
            n.search_tree_head = btree_head(pg::type::kNodeSearchTree, 1, 1, 0);
        } else {
            n.search_tree_head = NONE();
        }
    }
    CHKPGE(STATUS, "NTPNOD");
}

void NTPSET(std::string_view /*NAME*/, int& STATUS) {
    // The tree's type is declared only when the set type was accepted. No head is made here,
    // unlike for names.
    if (declare(pg::type::kSet, true, 0, STATUS)) NTPBTR(pg::type::kSetTree);
    CHKPGE(STATUS, "NTPSET");
}

void NTPNAM(std::string_view /*NAME*/, int& STATUS) {
    if (declare(pg::type::kName, false, 0, STATUS)) {
        NTPBTR(pg::type::kNameTree);
        // Called for its effect alone: it makes the head if the tree has none, and the returned
        // pointer is not needed.
        btree_head(pg::type::kNameTree, 1, 1, 0);
        note_names_declared();
    }
    CHKPGE(STATUS, "NTPNAM");
}

void NTPDES(std::string_view /*NAME*/, int& STATUS) {
    declare(pg::type::kDescription, false, 0, STATUS);
    CHKPGE(STATUS, "NTPDES");
}

void NTPSEQ(std::string_view /*NAME*/, int& STATUS) {
    declare(pg::type::kSequence, false, 0, STATUS);
    CHKPGE(STATUS, "NTPSEQ");
}

void NTPBND(std::string_view /*NAME*/, int& STATUS) { declare_numbered(pg::type::kBoundary, STATUS, "NTPBND"); }
void NTPICO(std::string_view /*NAME*/, int& STATUS) {
    declare_numbered(pg::type::kInitialCondition, STATUS, "NTPICO");
}
void NTPECC(std::string_view /*NAME*/, int& STATUS) { declare_numbered(pg::type::kEccentricity, STATUS, "NTPECC"); }
void NTPHNG(std::string_view /*NAME*/, int& STATUS) { declare_numbered(pg::type::kHinge, STATUS, "NTPHNG"); }
void NTPMAT(std::string_view /*NAME*/, int& STATUS) { declare_numbered(pg::type::kMaterial, STATUS, "NTPMAT"); }
void NTPSCT(std::string_view /*NAME*/, int& STATUS) { declare_numbered(pg::type::kSection, STATUS, "NTPSCT"); }
void NTPTRN(std::string_view /*NAME*/, int& STATUS) {
    declare_numbered(pg::type::kTransformation, STATUS, "NTPTRN");
}

void NTPDEP(std::string_view /*NAME*/, int& STATUS) {
    declare(pg::type::kDependency, false, 0, STATUS);
    CHKPGE(STATUS, "NTPDEP");
}

void NTPLOD(std::string_view /*NAME*/, int& STATUS) {
    bool ok = declare(pg::type::kLoadCase, true, 1, STATUS);
    if (ok) ok = declare(pg::type::kLoadHead, true, 0, STATUS);
    if (ok) {
        // AVLTYP reports only through STATUS, so ok must be set from it before the load data type
        // is declared.
        AVLTYP(pg::type::kLoadIndexTree, 2, STATUS);
        ok = STATUS == 0;
    }
    if (ok) declare(pg::type::kLoadData, true, 0, STATUS);
    CHKPGE(STATUS, "NTPLOD");
}

void NTPEL(std::string_view /*NAME*/, int& STATUS) {
    // Two search keys give this type two key partitions in its slot range and the option word 1 +
    // 2 + 4 + 32 = 39. AVLTYP runs only after success, so it cannot overwrite a failure's STATUS.
    if (declare(pg::type::kElement, true, 2, STATUS)) AVLTYP(pg::type::kElementTree, 2, STATUS);
    CHKPGE(STATUS, "NTPEL");
}

void NTPCBX(std::string_view /*NAME*/, int& STATUS) {
    AVLTYP(pg::type::kCrackBlockTree, 2, STATUS);
    if (STATUS == 0) {
        int head = NONE();
        AVLHED(pg::type::kCrackBlockTree, head, STATUS);
    }
    CHKPGE(STATUS, "NTPCBX");
}

void NTPSCO(std::string_view /*NAME*/, int& STATUS) {
    // One key but no links: option word 1 + 2 + 16 = 19.
    declare(pg::type::kConcept, false, 1, STATUS);
    CHKPGE(STATUS, "NTPSCO");
}

void NTPSCA(std::string_view /*NAME*/, int& STATUS) {
    declare(pg::type::kConceptAttribute, false, 1, STATUS);
    CHKPGE(STATUS, "NTPSCA");
}

void NTPIEQ(std::string_view /*NAME*/, int& STATUS) {
    declare(pg::type::kIeq, false, 0, STATUS);
    CHKPGE(STATUS, "NTPIEQ");
}

void NTP500(std::string_view /*NAME*/, int& STATUS) {
    STATUS = 0;
    // STATUS goes back without passing through CHKPGE, here and in NTP510, so the caller has to
    // test it.
    declare(pg::type::kCrack, false, 0, STATUS);
}

void NTP510(std::string_view /*NAME*/, int& STATUS) {
    STATUS = 0;
    declare(pg::type::kCrackSurface, false, 0, STATUS);
}

void NTPARR(std::string_view /*NAME*/, int TYPE, int& STATUS) {
    // The type number comes from the caller, so this one function can declare several array types,
    // all with the same options.
    declare(TYPE, false, 0, STATUS);
    CHKPGE(STATUS, "NTPARR");
}

void NTPGSW(int& STATUS) {
    if (declare(pg::type::kComposite, false, 0, STATUS)) {
        NTPBTR(pg::type::kCompositeTree);
        // The key is two words long here, against one for names and nodes.
        btree_head(pg::type::kCompositeTree, 2, 1, 0);
    }
    CHKPGE(STATUS, "NTPGSW");
}

// --- Start state -------------------------------------------------------------------------------

namespace pg {

// Turns all switches off, switch 6 included, and puts every layout back to its defaults. SPGSWT
// and the layout functions must run again, in that order, before offsets are used. Types already
// declared in a directory are not touched.
void reset_schema() { schema() = Schema{}; }

}  // namespace pg

}  // namespace vantel
