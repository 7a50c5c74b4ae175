// Load listings on the mesh: the loads the transfer put on nodes and
// elements, by superelement, load case and member of the selection, one row
// group a load or (accumulation ON) the loads of a member summed; and the
// rigid-body accelerations and velocities of the load cases.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/drawing/display_state.h"
#include "display/drawing/load_walkers.h"
#include "display/listing_frame.h"
#include "display/listings/load_listings.h"
#include "display/listings/kept_texts.h"
#include "display/listings/load_table_frame.h"
#include "display/listings/model_table.h"
#include "frame/settings.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/set_walks.h"
#include "modeldb/sets.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

constexpr int kNodeType = 10, kElementType = 20;
constexpr int kCaseNumber = 218;
constexpr int kTitleWidth = 50;
constexpr int kMaxElementNodes = 27;
// Integer and real settings the tables read.
constexpr int kAccumulation = 171, kMidsideNodes = 173, kDifferenceCheck = 174, kFourDigits = 175;
constexpr int kTemperatureTolerance = 240;

using listing::kept_field;
using listing::NodeNumbers;
using listing::put_kept;
using listing::RealTexts;
using listing::RisingNumbers;

char form_of(std::string_view FORM) { return FORM.empty() ? 'E' : FORM[0]; }

void put_real(std::string& line, int first, int last, std::string_view FORM, int NDEC, float value) {
    static RealTexts texts;
    texts.put(line, first, last, form_of(FORM), NDEC, value);
}

// Columns of a node-number field: its heading's last column less the width
// setting (1 with SET PRINT 4-DIGITS, so four digits show).
struct NodeField {
    int cut = 0;
    NodeNumbers* numbers = nullptr;
    void put(std::string& line, int first, int last, int node) const { numbers->put(line, first, last - cut, node); }
    // The five columns of a field of this kind: the number's text, blank
    // past its width.
    void text5(char* to, int node) const {
        const int width = 5 - cut;
        std::memcpy(to, numbers->text(width, node), 5);
        if (width < 5) to[4] = ' ';
    }
};

// The lines of one row group; their strings are kept for the next group.
class Rows {
public:
    // A new blank line at the end.
    std::string& add() {
        if (used_ == lines_.size()) lines_.emplace_back(kListingWidth, ' ');
        std::string& line = lines_[used_++];
        line.assign(kListingWidth, ' ');
        return line;
    }
    // The same, as the characters of a row of kListingWidth.
    char* add_row() { return add().data(); }
    std::string& back() { return lines_[used_ - 1]; }
    bool empty() const { return used_ == 0; }
    int size() const { return static_cast<int>(used_); }
    std::span<std::string> lines() { return {lines_.data(), used_}; }
    void clear() { used_ = 0; }

private:
    std::vector<std::string> lines_;
    std::size_t used_ = 0;
};

// Writes the row group LINES after its paging check, and empties it.
bool write_group(LoadTableFrame& frame, Rows& lines) {
    if (lines.empty()) return true;
    const bool going = frame.group(lines.size());
    if (going) frame.write(lines.lines());
    lines.clear();
    return going;
}

std::string& new_line(Rows& lines) { return lines.add(); }

// An element's number, type and node pointers.
struct Element {
    int number = 0, type = 0, nnod = 0;
    int loads = 0;  // the first load head on it (kind 2 only)
    bool chained = false;  // a mesh element (kind 2), LOADS read
    // NNOD node pointers where its reader keeps them (good until its next read).
    const int* nodes = nullptr;
    // The node at local position K (from 1); NONE outside the node list.
    int node(int k) const { return k >= 1 && k <= nnod ? nodes[k - 1] : NONE(); }
};

// Reads the elements of a table, each from one fetch of its record.
class ElementReader {
public:
    // The element at PTR; its load heads handed to LOADS.
    const Element& read(int ptr, MeshLoadWalker& loads) {
        const Element& element = read(ptr);
        if (element.chained) loads.element_heads(ptr, element.loads);
        return element;
    }
    const Element& read(int ptr) {
        const ElementRow& row = table_.read_nodes(ptr);
        if (row.kind != 2) {
            // Only mesh elements carry these words: the getters stop the run as they should.
            element_.chained = false;
            GELIDT(ptr, 206, element_.number);
            GELIDT(ptr, 207, element_.type);
            GELBIP(ptr, kMaxElementNodes, nodes_, element_.nnod);
            element_.nnod = std::clamp(element_.nnod, 0, kMaxElementNodes);
            element_.nodes = nodes_.data();
            return element_;
        }
        element_.number = row.number;
        element_.type = row.type;
        element_.loads = row.loads;
        element_.chained = true;
        element_.nnod = std::clamp(std::min(row.nnod, static_cast<int>(row.nodes.size())), 0, kMaxElementNodes);
        element_.nodes = row.nodes.data();
        return element_;
    }

private:
    ElementTableReader table_;
    Element element_;
    std::array<int, kMaxElementNodes> nodes_{};  // those of an element read by the getters
};

// What a table reads of its members besides their loads, through readers
// kept for the database of one group of members.
struct TableReaders {
    ElementReader elements;
    NodeNumbers numbers;
    void forget() {
        elements = ElementReader();
        numbers.forget();
    }
};

// What every mesh table reads before it starts, and its readers.
struct MeshTableSettings {
    bool accumulate = GETI(kAccumulation) == 1;
    TableReaders readers;
    NodeField node{GETI(kFourDigits) == 1 ? 1 : 0, &readers.numbers};
    MeshTableSettings() = default;
    MeshTableSettings(const MeshTableSettings&) = delete;
    MeshTableSettings& operator=(const MeshTableSettings&) = delete;
};

// The column heading block: superelement and load case lines, two blank
// lines, then HEADING and DASHES.
std::vector<std::string> mesh_headings(std::string_view heading, std::string_view dashes) {
    return {padded("SUPER ELEMENT NUMBER : $$$$$$$$", kListingWidth),
            padded("LOAD CASE NUMBER     : $$$$$$$$", kListingWidth),
            std::string(kListingWidth, ' '),
            std::string(kListingWidth, ' '),
            padded(heading, kListingWidth),
            padded(dashes, kListingWidth)};
}

// Walks the members of record type TYPE of ISET group by group (one group a
// superelement, its selection current) and, in each group, load case by
// load case (number ILC, or every one for NONE): EACH(member, walker of the
// load case) returns false to end the listing; END_CASE(), after a load
// case's members, too. SE_LINE is the heading line of the superelement number, the
// load case line follows it. The main directory is current again and the
// set closed on return.
template <typename Each, typename EndCase>
void walk_mesh(LoadTableFrame& frame, int SE_LINE, int ILC, int ISET, int TYPE, TableReaders& readers, Each&& each,
               EndCase&& end_case) {
    if (ISET == NONE()) return;
    int status = 0;
    OPNSET(ISET, status);
    if (status != 0) return;
    RWDSET(ISET, TYPE);
    int aux = -1, sel = -1;
    bool going = true;
    std::vector<int> members;
    // One load case takes the members a batch at a time, each member's
    // records read while the set walk has left them in the cache; every load
    // case walks all the members of a group once each.
    constexpr std::size_t kBatch = 1024;
    const std::size_t batch = ILC != NONE() ? kBatch : SIZE_MAX;
    for (CURSTP(ISET, aux, sel); going && aux != -1; NXTSET(ISET, aux, sel)) {
        // The set is read with the main directory current, the members' loads
        // with their group's selection current.
        const auto next_members = [&] {
            CURAUX(1, status);
            rest_of_group(ISET, members, batch);
            CURSEL(aux, sel, status);
            return status == 0;
        };
        if (!next_members()) break;
        int count = 0;
        CNTLOD(213, count);
        if (count == 0) continue;
        const auto one_case = [&](int lc) {
            int number = 0;
            GLCADT(lc, kCaseNumber, number);
            frame.put_number(SE_LINE, 24, 31, aux);
            frame.put_number(SE_LINE + 1, 24, 31, number);
            frame.start_case();
            readers.forget();
            MeshLoadWalker walker(number);
            for (;;) {
                for (const int member : members) {
                    if (!each(member, walker)) return false;
                }
                if (batch == SIZE_MAX || members.empty()) break;
                if (!next_members()) return false;
                if (members.empty()) break;
            }
            return end_case();
        };
        if (ILC != NONE()) {
            int lc = NONE();
            GKYLOD(ILC, lc);
            if (lc != NONE()) going = one_case(lc);
        } else {
            int lc = NONE();
            for (GFSLOD(lc); going && lc != NONE(); GNXLOD(lc, lc)) going = one_case(lc);
        }
    }
    CURAUX(1, status);
    CLOSET(ISET);
}

template <typename Each>
void walk_mesh(LoadTableFrame& frame, int SE_LINE, int ILC, int ISET, int TYPE, TableReaders& readers, Each&& each) {
    walk_mesh(frame, SE_LINE, ILC, ISET, TYPE, readers, each, [] { return true; });
}

// The loads a walker gives one at a time (ROW after each WALK(r, index) of
// status 0, r = 1 and then the index reached plus 1), or all summed in one
// call with r = 0 when ACCUMULATE. False when ROW ended the listing.
// WALK runs a step of WALKER; no step is tried past the last record it walked.
template <typename Walk, typename Row>
bool each_load(bool accumulate, const MeshLoadWalker& walker, Walk&& walk, Row&& row) {
    int index = 0;
    if (accumulate) return walk(0, index) != 0 || row();
    for (int r = 1; walk(r, index) == 0; r = index + 1) {
        if (!row()) return false;
        if (walker.ends_at(index)) break;
    }
    return true;
}


// The local node positions of one side of an element type; FOUND false when
// the element-type table has no such side.
struct SideNodes {
    int type = -1;
    bool found = false;
    int n = 0;
    std::array<int, kMaxElementNodes> positions{};
};

// The local node positions of side S (1 to kSides) of element type TYPE,
// kept in KEPT per side for the type asked last: a walk over a mesh asks for
// the same sides of one type element after element.
const SideNodes& side_nodes(int type, int s, std::array<SideNodes, kSides>& kept) {
    SideNodes& side = kept[static_cast<std::size_t>(s - 1)];
    if (side.type != type) {
        side = SideNodes{};
        side.type = type;
        int status = 0;
        DTDSND(type, s, side.n, side.positions, status);
        side.n = std::clamp(side.n, 0, kMaxElementNodes);
        side.found = status == 0;
    }
    return side;
}

// ITXFLD(LINE, FIRST, LAST, VALUE) for the side and edge numbers (0 to 31)
// that every row group repeats: their texts are kept by value and width.
constexpr int kSmallNumbers = 32, kSmallWidest = 4;

// The WIDTH (1 to kSmallWidest) characters ITXFLD writes for VALUE (0 to kSmallNumbers - 1).
const char* small_number_text(int width, int value) {
    struct Text {
        int width = 0;  // 0: none kept
        std::array<char, kSmallWidest> text{};
    };
    static std::array<Text, kSmallNumbers> texts;
    Text& t = texts[static_cast<std::size_t>(value)];
    if (t.width != width) {
        std::string field(static_cast<std::size_t>(width), ' ');
        ITXFLD(field, 1, width, value);
        field.copy(t.text.data(), field.size());
        t.width = width;
    }
    return t.text.data();
}

void put_small_number(std::string& line, int first, int last, int value) {
    if (value < 0 || value >= kSmallNumbers || !kept_field(line, first, last, kSmallWidest)) {
        ITXFLD(line, first, last, value);
        return;
    }
    const int width = last - first + 1;
    put_kept(line, first, small_number_text(width, value), width);
}

// The same for edge E (a drawing line of the element type).
bool edge_nodes(int type, int e, int& n, std::array<int, kMaxElementNodes>& positions) {
    int status = 0;
    DTDSDN(type, e, n, positions, status);
    n = std::clamp(n, 0, kMaxElementNodes);
    return status == 0;
}

}  // namespace

// --- Node loads ---------------------------------------------------------------------------------

void NODPRM(int LC, int NODE, int R, int SUB, int& IDX, int& CPLX, std::span<float, 12> VAL, int& STATUS) {
    MeshLoadWalker(LC).prescribed_motions(NODE, R, SUB, IDX, CPLX, VAL, STATUS);
}

namespace {

// The one- or two-line row group of six node values (real sums 1-6, then imaginary 7-12).
void node_rows(Rows& lines, const NodeField& field, int node, int complex,
               std::span<const float, 12> sums, std::string_view FORM, int NDEC) {
    for (int part = 0; part <= complex; ++part) {
        std::string& line = new_line(lines);
        if (part == 0) field.put(line, 1, 5, node);
        put_text(line, 7, part == 0 ? "R" : "I");
        for (int k = 0; k < 6; ++k)
            put_real(line, 9 + 11 * k, 19 + 11 * k, FORM, NDEC, sums[static_cast<std::size_t>(part * 6 + k)]);
    }
}

constexpr std::string_view kNodeDashes = "----- -  ---------- ---------- ---------- ---------- ---------- ----------";

// The table of PIMCON and PIMSPC: WALK(walker, node, r, index, complex, sums) gives a node's loads.
template <typename Walk>
void node_table(LoadTableFrame& frame, int ILC, int ISET, std::string_view FORM, int NDEC, Walk&& walk) {
    MeshTableSettings settings;
    Rows lines;
    walk_mesh(frame, 1, ILC, ISET, kNodeType, settings.readers, [&](int node, MeshLoadWalker& loads) {
        int complex = 0;
        std::array<float, 12> sums{};
        return each_load(
            settings.accumulate, loads, [&](int r, int& index) { return walk(loads, node, r, index, complex, sums); },
            [&] {
                node_rows(lines, settings.node, node, complex, sums, FORM, NDEC);
                return write_group(frame, lines);
            });
    });
    frame.finish();
}

}  // namespace

void PIMCON(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int /*IGNORE*/, int ISET) {
    LoadTableFrame frame(ISCR, NLPAGE, "CONCENTRATED LOADS ON NODES", 27, kTitleWidth, "CONCENTRATED LOAD");
    frame.headings = mesh_headings("NODE     FX         FY         FZ         MX         MY         MZ", kNodeDashes);
    node_table(frame, ILC, ISET, FORM, NDEC,
               [](MeshLoadWalker& loads, int node, int r, int& index, int& complex, auto& sums) {
                   int status = 0;
                   loads.node_forces(node, r, index, complex, sums, status);
                   return status;
               });
}

void PIMSPC(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IKIND, int ISET) {
    const bool displacement = IKIND == 1;
    LoadTableFrame frame(ISCR, NLPAGE, displacement ? "PRESCRIBED-DISPL. LOAD ON MESH" : "PRESCRIBED-ACCL.  LOAD ON MESH",
                         32, kTitleWidth, displacement ? "PRESCRIBED-DISP. LOAD" : "PRESCRIBED-ACCL. LOAD");
    frame.headings = mesh_headings("NODE     X          Y          Z          RX         RY         RZ", kNodeDashes);
    node_table(frame, ILC, ISET, FORM, NDEC,
               [IKIND](MeshLoadWalker& loads, int node, int r, int& index, int& complex, auto& sums) {
                   int status = 0;
                   loads.prescribed_motions(node, r, IKIND, index, complex, sums, status);
                   return status;
               });
}

// --- Pressures on element sides ---------------------------------------------------------------------

namespace {

// Up to four pairs of node number and value in the columns of the side and
// temperature tables.
constexpr std::array<int, 4> kPairColumns{11, 28, 45, 62};
static_assert(kPairColumns[3] + 15 <= kListingWidth);
// One pair after another at a fixed step.
static_assert(kPairColumns[1] - kPairColumns[0] == kPairColumns[2] - kPairColumns[1] &&
              kPairColumns[3] - kPairColumns[2] == kPairColumns[1] - kPairColumns[0]);

}  // namespace

namespace {

// The sides whose counters in COUNTS are not 0, as bits (side S bit S).
unsigned loaded_sides(const std::array<int, kSides>& counts) {
    unsigned loaded = 0;
    for (int s = 1; s <= kSides; ++s) loaded |= (counts[static_cast<std::size_t>(s - 1)] != 0 ? 1U : 0U) << s;
    return loaded;
}

// The tables of loads on element sides: WALK(walker, element, type, r,
// index, complex, loaded) runs the table's walker, LOADED the sides it found
// loaded as bits (side S bit S); SIDE(lines, node field, element, side, node
// count, local node positions, complex) adds the rows of a loaded side, the
// sides taken in increasing order. A side the element type lacks ends the
// listing.
template <typename Walk, typename Side>
void side_table(LoadTableFrame& frame, int ILC, int ISET, Walk&& walk, Side&& side) {
    MeshTableSettings settings;
    ElementReader& elements = settings.readers.elements;
    Rows lines;
    std::array<SideNodes, kSides> sides;
    walk_mesh(frame, 1, ILC, ISET, kElementType, settings.readers, [&](int ptr, MeshLoadWalker& loads) {
        const Element& element = elements.read(ptr, loads);
        int complex = 0;
        unsigned loaded = 0;
        return each_load(
            settings.accumulate, loads,
            [&](int r, int& index) { return walk(loads, ptr, element.type, r, index, complex, loaded); },
            [&] {
                for (; loaded != 0; loaded &= loaded - 1) {
                    const int s = std::countr_zero(loaded);
                    const SideNodes& nodes = side_nodes(element.type, s, sides);
                    if (!nodes.found) return false;
                    side(lines, settings.node, element, s, std::min(nodes.n, kSideNodes), nodes.positions, complex);
                }
                return write_group(frame, lines);
            });
    });
    frame.finish();
}

}  // namespace

void PIMNPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET) {
    LoadTableFrame frame(ISCR, NLPAGE, "NORMAL PRESSURE LOADS ON MESH", 29, kTitleWidth, "NORMAL PRESSURE LOAD");
    RisingNumbers element_numbers;
    frame.headings =
        mesh_headings("ELEM  S   NODE  PRESSURE   NODE  PRESSURE   NODE  PRESSURE   NODE  PRESSURE",
                      "----- - - ----- ---------- ----- ---------- ----- ---------- ----- ----------");
    // The loads summed (accumulation ON, r = 0), or one record at a time seen where the walker keeps it.
    std::array<float, kSideValues> values{};
    MeshLoadWalker::SidePressure one;
    bool summed = false;
    RealTexts pressures;
    const char form = form_of(FORM);
    side_table(
        frame, ILC, ISET,
        [&](MeshLoadWalker& loads, int ptr, int type, int r, int& index, int& complex, unsigned& loaded) {
            int status = 0;
            summed = r == 0;
            if (summed) {
                std::array<int, kSides> counts{};
                loads.normal_pressures(ptr, type, r, index, complex, counts, values, status);
                loaded = loaded_sides(counts);
                return status;
            }
            loads.normal_pressure(ptr, type, r, index, one, status);
            if (status == 0) {
                loaded = 1U << one.side;
                complex = one.complex;
            }
            return status;
        },
        [&](Rows& lines, const NodeField& field, const Element& element, int s, int n,
            const std::array<int, kMaxElementNodes>& positions, int complex) {
            // Four nodes a line, the real parts first, then as many lines of imaginary parts.
            // Every field lies within the row at a width fixed here.
            for (int part = 0; part <= complex; ++part) {
                // The side's values of this part, from the sums or from the record.
                std::array<float, kSideNodes> side_values;
                if (summed) {
                    for (int k = 0; k < n; ++k)
                        side_values[static_cast<std::size_t>(k)] =
                            values[static_cast<std::size_t>(((s - 1) * kSideNodes + k) * 2 + part)];
                } else {
                    one.values(part, side_values);
                }
                for (int first = 0; first < n; first += 4) {
                    char* row = lines.add_row();
                    if (first == 0) {
                        if (part == 0) put_kept(row, 1, element_numbers.text(5, element.number), 5);
                        put_kept(row, 7, small_number_text(1, s), 1);
                    }
                    row[8] = part == 0 ? 'R' : 'I';
                    // A pair of node number and value fills 16 columns of the row.
                    const int last = std::min(n, first + 4);
                    char* pair = row + (kPairColumns[0] - 1);
                    for (int k = first; k < last; ++k, pair += kPairColumns[1] - kPairColumns[0]) {
                        field.text5(pair, element.node(positions[static_cast<std::size_t>(k)]));
                        const float value = side_values[static_cast<std::size_t>(k)];
                        std::memcpy(pair + 5, pressures.text(11, form, NDEC, value), 11);
                    }
                }
            }
        });
}

void PIMCPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET) {
    LoadTableFrame frame(ISCR, NLPAGE, "COMPONENT PRESSURE LOADS ON MESH", 32, kTitleWidth, "COMPONENT PRESSURE LOAD");
    RisingNumbers element_numbers;
    frame.headings = mesh_headings("ELEM  S NODE     PX         PY         PZ",
                                   "----- - ----- -  ---------- ---------- ----------");
    std::array<float, kSideVectors> vectors{};
    side_table(
        frame, ILC, ISET,
        [&](MeshLoadWalker& loads, int ptr, int type, int r, int& index, int& complex, unsigned& loaded) {
            int status = 0;
            std::array<int, kSides> counts{};
            loads.component_pressures(ptr, type, r, index, complex, counts, vectors, status);
            loaded = loaded_sides(counts);
            return status;
        },
        [&](Rows& lines, const NodeField& field, const Element& element, int s, int n,
            const std::array<int, kMaxElementNodes>& positions, int complex) {
            // A line a node, each followed by its imaginary line for a complex load.
            for (int k = 0; k < n; ++k) {
                for (int part = 0; part <= complex; ++part) {
                    std::string& line = new_line(lines);
                    if (k == 0 && part == 0) {
                        element_numbers.put(line, 1, 5, element.number);
                        put_small_number(line, 7, 7, s);
                    }
                    if (part == 0) field.put(line, 9, 13, element.node(positions[static_cast<std::size_t>(k)]));
                    put_text(line, 15, part == 0 ? "R" : "I");
                    const auto at = static_cast<std::size_t>(((s - 1) * kSideNodes + k) * 6 + part * 3);
                    for (int c = 0; c < 3; ++c)
                        put_real(line, 17 + 11 * c, 27 + 11 * c, FORM, NDEC, vectors[at + static_cast<std::size_t>(c)]);
                }
            }
        });
}

void PIMHPR(int ISCR, int NLPAGE, std::string_view /*FORM*/, int /*NDEC*/, int ILC, int ISET) {
    LoadTableFrame frame(ISCR, NLPAGE, "HYDRO PRESSURE LOADS ON MESH", 28, kTitleWidth, "HYDRO PRESSURE LOAD");
    RisingNumbers element_numbers;
    frame.headings = mesh_headings("ELEM  SIDE H-P SIDE H-P SIDE H-P SIDE H-P SIDE H-P SIDE H-P",
                                   "----- ---- --- ---- --- ---- --- ---- --- ---- --- ---- ---");
    MeshTableSettings settings;
    ElementReader& elements = settings.readers.elements;
    Rows lines;
    walk_mesh(frame, 1, ILC, ISET, kElementType, settings.readers, [&](int ptr, MeshLoadWalker& loads) {
        const Element& element = elements.read(ptr, loads);
        std::array<int, kSides> signs{}, codes{};
        return each_load(
            settings.accumulate, loads,
            [&](int r, int& index) {
                int status = 0;
                loads.hydro_pressures(ptr, element.type, r, index, signs, codes, status);
                return status;
            },
            [&] {
                int nside = 0, status = 0;
                DTDNSD(element.type, nside, status);
                std::string& line = new_line(lines);
                element_numbers.put(line, 1, 5, element.number);
                for (int s = 1; s <= std::min(nside, kSides); ++s) {
                    const int at = 7 + 9 * (s - 1);
                    put_small_number(line, at, at + 3, s);
                    const int sign = signs[static_cast<std::size_t>(s - 1)];
                    if (sign != 0) put_text(line, static_cast<std::size_t>(at + 5), sign < 0 ? "OUT" : "INS");
                }
                return write_group(frame, lines);
            });
    });
    frame.finish();
}

// --- Temperatures ---------------------------------------------------------------------------------------

void PIMTMP(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET) {
    LoadTableFrame frame(ISCR, NLPAGE, "TEMPERATURE LOADS ON MESH", 25, kTitleWidth, "TEMPERATURE LOAD");
    RisingNumbers element_numbers;
    frame.headings =
        mesh_headings("ELEM  TYP NODE  TEMP       NODE  TEMP       NODE  TEMP       NODE  TEMP",
                      "----- --- ----- ---------- ----- ---------- ----- ---------- ----- ----------");
    MeshTableSettings settings;
    ElementReader& elements = settings.readers.elements;
    Rows lines;
    walk_mesh(frame, 1, ILC, ISET, kElementType, settings.readers, [&](int ptr, MeshLoadWalker& loads) {
        const Element& element = elements.read(ptr, loads);
        std::array<int, kLoadInts> ints{};
        std::array<float, kLoadReals> reals{};
        const auto real = [&](int k) { return k >= 1 && k <= kLoadReals ? reals[static_cast<std::size_t>(k - 1)] : 0.0F; };
        return each_load(
            settings.accumulate, loads,
            [&](int r, int& index) {
                int status = 0;
                loads.temperatures(ptr, r, index, ints, reals, status);
                return status;
            },
            [&] {
                std::string& first = new_line(lines);
                element_numbers.put(first, 1, 5, element.number);
                const int n = element.nnod;
                if (ints[1] == 2) {
                    // Per node with a difference: two nodes a line.
                    put_text(first, 7, "TD");
                    for (int k = 1; k <= n; ++k) {
                        if (k > 1 && k % 2 == 1) new_line(lines);
                        const int c = k % 2 == 1 ? 11 : 45;
                        settings.node.put(lines.back(), c, c + 4, element.node(k));
                        put_real(lines.back(), c + 5, c + 15, FORM, NDEC, real(k));
                        put_real(lines.back(), c + 22, c + 32, FORM, NDEC, real(n + k));
                    }
                } else if (ints[4] == 1) {
                    put_text(first, 7, "C");
                    put_real(first, 16, 26, FORM, NDEC, real(1));
                } else if (ints[1] == 1) {
                    for (int k = 1; k <= n; ++k) {
                        if (k > 1 && k % 4 == 1) new_line(lines);
                        const int c = kPairColumns[static_cast<std::size_t>((k - 1) % 4)];
                        settings.node.put(lines.back(), c, c + 4, element.node(k));
                        put_real(lines.back(), c + 5, c + 15, FORM, NDEC, real(k));
                    }
                }
                return write_group(frame, lines);
            });
    });
    frame.finish();
}

void PIMTND(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int /*IGNORE*/, int ISET) {
    LoadTableFrame frame(ISCR, NLPAGE, "TEMPERATURE LOADS ON NODES", 26, kTitleWidth, "TEMPERATURE LOAD");
    frame.headings = mesh_headings("NODE   TEMP        NODE   TEMP        NODE   TEMP        NODE   TEMP",
                                   "------ ----------- ------ ----------- ------ ----------- ------ -----------");
    const bool midside = GETI(kMidsideNodes) == 1;
    const bool check = GETI(kDifferenceCheck) == 1;
    const float tolerance = GETR(kTemperatureTolerance);
    std::string line(kListingWidth, ' ');
    int used = 0;
    const auto flush = [&] {
        if (used == 0) return true;
        used = 0;
        const bool going = frame.group(1);
        if (going) frame.write(line);
        line.assign(kListingWidth, ' ');
        return going;
    };
    TableReaders readers;
    ElementReader& elements = readers.elements;
    NodeNumbers& numbers = readers.numbers;
    walk_mesh(
        frame, 1, ILC, ISET, kNodeType, readers,
        [&](int node, MeshLoadWalker& loads) {
            int count = 0;
            GNODID(node, 202, count);
            bool first = true, has = false, marked = false, skip = false;
            float temperature = 0.0F;
            for (int k = 1; k <= count; ++k) {
                int ptr = NONE();
                GNODIP(node, k, 22, ptr);
                if (ptr == NONE()) continue;
                const Element& element = elements.read(ptr);
                int dim = 0, status = 0;
                DTDDIM(element.type, dim, status);
                if (dim < 3) continue;
                int position = 0;
                for (int p = 1; p <= element.nnod; ++p) {
                    if (element.node(p) == node) position = p;
                }
                std::array<int, kLoadInts> ints{};
                std::array<float, kLoadReals> reals{};
                int index = 0;
                loads.temperatures(ptr, 1, index, ints, reals, status);
                float value = 0.0F;
                if (status == 0) {
                    has = true;
                    if (ints[4] == 1) value = reals[0];
                    else if (position >= 1 && position <= kLoadReals) value = reals[static_cast<std::size_t>(position - 1)];
                }
                if (first) {
                    first = false;
                    temperature = value;
                    int kind = 0;
                    DTDNKD(element.type, position, kind);
                    if (kind < 0) return false;
                    skip = !midside && kind == 1;
                } else if (std::fabs(value - temperature) > tolerance) {
                    marked = true;
                }
            }
            if (!has || skip) return true;
            const int c = 1 + 19 * used;
            ITXFLD(line, c, c + 4, numbers(node));
            if (marked && check) put_text(line, static_cast<std::size_t>(c + 5), "#");
            put_real(line, c + 7, c + 17, FORM, NDEC, temperature);
            return ++used < 4 || flush();
        },
        flush);
    frame.finish();
}

// --- Line loads and concentrated loads on beams -----------------------------------------------------------

namespace {

constexpr int kTwoNodeBeam = 15;

// What the edge walkers give of an element's line loads.
struct EdgeLoads {
    int complex = 0;
    std::array<int, kEdges> counts{};
    std::array<float, kEdgeVectors> vectors{};
    std::array<int, kLoadInts> ints{};
    std::array<float, kLoadReals> reals{};
};

// The tables of loads on element edges: TAKE(walker, element pointer)
// false passes an element over; WALK(walker, element, type, r, index,
// loads) runs the table's walker; EDGE(lines, node field, element, edge, node
// count, local node positions, loads) adds the rows of a loaded edge (the
// edge of a two-node beam is the beam, nodes 1 and 2).
template <typename Take, typename Walk, typename Edge>
void edge_table(LoadTableFrame& frame, int SE_LINE, int ILC, int ISET, Take&& take, Walk&& walk, Edge&& edge) {
    MeshTableSettings settings;
    EdgeLoads loads;
    ElementReader& elements = settings.readers.elements;
    Rows lines;
    walk_mesh(frame, SE_LINE, ILC, ISET, kElementType, settings.readers, [&](int ptr, MeshLoadWalker& walker) {
        if (!take(walker, ptr)) return true;
        const Element& element = elements.read(ptr, walker);
        return each_load(
            settings.accumulate, walker, [&](int r, int& index) { return walk(walker, ptr, element.type, r, index, loads); },
            [&] {
                for (int e = 1; e <= kEdges; ++e) {
                    if (loads.counts[static_cast<std::size_t>(e - 1)] == 0) continue;
                    int n = 2;
                    std::array<int, kMaxElementNodes> positions{1, 2};
                    if (element.type != kTwoNodeBeam && !edge_nodes(element.type, e, n, positions)) continue;
                    edge(lines, settings.node, element, e, std::min(n, kEdgeNodes), positions, loads);
                }
                return write_group(frame, lines);
            });
    });
    frame.finish();
}

}  // namespace

void PIMLIN(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET, int IKIND) {
    // Part-line loads name their own kind when there is none.
    LoadTableFrame frame(ISCR, NLPAGE, "LINE LOADS ON MESH", 18, kTitleWidth,
                         IKIND == 4 ? "PART-LINE LOAD" : "LINE LOAD");
    RisingNumbers element_numbers;
    frame.headings = mesh_headings("ELEM  L NODE     FX         FY         FZ         DIST",
                                   "----- - ----- -  ---------- ---------- ---------- ----------");
    const DisplayState& state = get_display_state();
    const bool part_lines = state.part_line == 1, whole_lines = state.line == 1;
    edge_table(
        frame, 1, ILC, ISET,
        [&](MeshLoadWalker& walker, int ptr) {
            int part = 0, whole = 0, status = 0;
            walker.line_classes(ptr, part, whole, status);
            return status == 0 && ((part == 1 && part_lines) || (whole == 1 && whole_lines));
        },
        [](MeshLoadWalker& walker, int ptr, int type, int r, int& index, EdgeLoads& l) {
            int status = 0;
            walker.line_loads(ptr, type, r, index, l.complex, l.counts, l.vectors, status, l.ints, l.reals);
            return status;
        },
        [&](Rows& lines, const NodeField& field, const Element& element, int e, int n,
            const std::array<int, kMaxElementNodes>& positions, const EdgeLoads& l) {
            for (int k = 0; k < n; ++k) {
                for (int p = 0; p <= l.complex; ++p) {
                    std::string& line = new_line(lines);
                    if (k == 0 && p == 0) {
                        element_numbers.put(line, 1, 5, element.number);
                        put_small_number(line, 7, 7, e);
                    }
                    if (p == 0) field.put(line, 9, 13, element.node(positions[static_cast<std::size_t>(k)]));
                    put_text(line, 15, p == 0 ? "R" : "I");
                    const auto at = static_cast<std::size_t>(((e - 1) * kEdgeNodes + k) * 6 + p * 3);
                    for (int c = 0; c < 3; ++c)
                        put_real(line, 17 + 11 * c, 27 + 11 * c, FORM, NDEC, l.vectors[at + static_cast<std::size_t>(c)]);
                    // The stretch of a part-line load on a two-node beam: its
                    // distances from the first and from the second end.
                    if (p == 0 && element.type == kTwoNodeBeam && IKIND == 4 && k < 2)
                        put_real(line, 50, 60, FORM, NDEC, l.reals[static_cast<std::size_t>(k)]);
                }
            }
        });
}

void PIMBCO(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET) {
    LoadTableFrame frame(ISCR, NLPAGE, "CONCENTRATED LOADS ON BEAM", 26, kTitleWidth, "CONCENTRATED-BEAM");
    RisingNumbers element_numbers;
    frame.headings = {std::string(kListingWidth, ' '),
                      padded("SUPER ELEMENT NUMBER : $$$$$$$$", kListingWidth),
                      padded("LOAD CASE NUMBER     : $$$$$$$$", kListingWidth),
                      std::string(kListingWidth, ' '),
                      padded("ELEM  L START DIST.TO", kListingWidth),
                      padded("NR      NODE  START NODE     FX         FY         FZ", kListingWidth),
                      padded("----- - ----- ---------- --- ---------- ---------- ----------", kListingWidth)};
    edge_table(
        frame, 2, ILC, ISET, [](MeshLoadWalker&, int) { return true; },
        [](MeshLoadWalker& walker, int ptr, int type, int r, int& index, EdgeLoads& l) {
            int status = 0;
            walker.beam_point_loads(ptr, type, r, index, l.complex, l.counts, l.vectors, status, l.ints, l.reals);
            return status;
        },
        [&](Rows& lines, const NodeField& field, const Element& element, int e, int,
            const std::array<int, kMaxElementNodes>& positions, const EdgeLoads& l) {
            // One line at the edge's start node, and its imaginary line for a complex load.
            for (int p = 0; p <= l.complex; ++p) {
                std::string& line = new_line(lines);
                if (p == 0) {
                    element_numbers.put(line, 1, 5, element.number);
                    put_small_number(line, 7, 7, e);
                    field.put(line, 9, 13, element.node(positions[0]));
                    put_real(line, 15, 24, FORM, NDEC, l.reals[0]);
                    put_text(line, 26, "REA");
                } else {
                    static constexpr std::array<std::string_view, 4> kMarks{"", "IMA", "DEG", "RAD"};
                    const int mark = l.ints[0];
                    if (mark >= 1 && mark <= 3) put_text(line, 26, kMarks[static_cast<std::size_t>(mark)]);
                }
                const auto at = static_cast<std::size_t>((e - 1) * kEdgeNodes * 6 + p * 3);
                for (int c = 0; c < 3; ++c)
                    put_real(line, 30 + 11 * c, 39 + 11 * c, FORM, NDEC, l.vectors[at + static_cast<std::size_t>(c)]);
            }
        });
}

// --- Inertia loads -----------------------------------------------------------------------------------------

void PRILRI(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int /*ALLV*/, int KIND, int /*FILTER*/, int ILCP,
            int /*SE*/) {
    LoadTableFrame frame(ISCR, NLPAGE, "INERTIA LOADS", 13, 13, "");
    frame.start_case();
    const bool velocity = KIND == 2;
    const auto one_case = [&](int lc) {
        int number = 0;
        GLCADT(lc, kCaseNumber, number);
        int head = NONE();
        GLCAIP(lc, 51, head);
        if (head == NONE()) return true;
        for (int load = [&] { int first = NONE(); GIPLDF(head, first); return first; }(); load != NONE();
             GLDLNK(load, load)) {
            std::array<int, 2> index{};
            GLODIX(load, 2, index);
            if (index[0] != KIND + 1) continue;
            std::array<int, 2> ints{};
            std::array<float, 15> reals{};
            int ni = 2, nr = 15;
            GLODAR(load, ni, ints, nr, reals);
            if (ints[1] != 0 && ints[1] != 1) {
                MSGPUT("ILLEGAL CONTRIBUTION CODE $$$$$$$$");
                MSGINT(ints[1]);
                SYSERR("PRILRI");
            }
            const auto values = [&](std::string_view label, int first) {
                std::string line = padded(label, kListingWidth);
                for (int k = 0; k < 3; ++k)
                    put_real(line, 28 + 15 * k, 41 + 15 * k, FORM, NDEC, reals[static_cast<std::size_t>(first - 1 + k)]);
                return line;
            };
            const bool complex = ints[0] == 1;
            std::vector<std::string> lines;
            lines.emplace_back(kListingWidth, ' ');
            lines.push_back(padded(velocity ? "RIGID-BODY-VELOCITY" : "RIGID-BODY-ACCELERATION", kListingWidth));
            std::string& case_line = lines.emplace_back(padded("L O A D C A S E          :", kListingWidth));
            ITXFLD(case_line, 58, 71, number);
            std::string& contribution = lines.emplace_back(padded("  CONTRIBUTION           :", kListingWidth));
            put_text(contribution, 28,
                     ints[1] == 0 ? "FROM FLEXIBLE PART OF ELEMENT ONLY" : "FROM PROJECTED LENGTH OF ELEMENT");
            lines.push_back(values("  REAL PART     TX TY TZ :", 1));
            lines.push_back(values("                RX RY RZ :", 4));
            if (complex) {
                lines.push_back(values("  IMG. PART     TX TY TZ :", 7));
                lines.push_back(values("                RX RY RZ :", 10));
            }
            lines.push_back(values(velocity ? "  POINT OF VEL.  X  Y  Z :" : "  POINT OF ACC.  X  Y  Z :",
                                   complex ? 13 : 7));
            if (!frame.group(static_cast<int>(lines.size()), true)) return false;
            frame.write(lines);
        }
        return true;
    };
    if (ILCP != NONE()) {
        one_case(ILCP);
    } else {
        int lc = NONE();
        for (GFSLOD(lc); lc != NONE(); GNXLOD(lc, lc)) {
            if (!one_case(lc)) break;
        }
    }
    if (!frame.printed() && ISCR != 0) {
        PRIMSG(velocity ? -524 : -523);
        MSGUSE(0);
    }
}

}  // namespace vantel
