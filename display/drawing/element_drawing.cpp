// Element drawing: the walk over the elements of the display selection with
// their colours (DRWELS) and the drawing of one element (SHDELM).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/interrupt_poll.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "display/drawing/beam_sections.h"
#include "display/drawing/depth_order.h"
#include "display/drawing/display_state.h"
#include "display/drawing/element_outlines.h"
#include "display/drawing/geometry_drawers.h"
#include "display/drawing/mesh_drawing.h"
#include "display/drawing/mesh_drawing_internal.h"
#include "display/drawing/node_positions.h"
#include "display/drawing/node_symbols.h"
#include "frame/startup.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_accessors.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/set_walks.h"
#include "modeldb/sets.h"
#include "modeldb/single_use_accessors.h"
#include "picture/colour/colour_scale.h"
#include "picture/colour/colours.h"
#include "picture/colour/progress_bar.h"
#include "picture/core/draw3d.h"
#include "picture/core/extent_cache.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "picture/core/zoom.h"
#include "platform/machine.h"
#include "properties/transfer/beam_element_axes.h"
#include "support/float_lanes.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

int digit_count(int n) {
    if (n < 1) return n < 0 ? static_cast<int>(std::to_string(n).size()) : 1;
    return static_cast<int>(std::trunc(std::log10(static_cast<double>(n) + 0.5))) + 1;
}

namespace {

constexpr int kElementType = 20;
constexpr int kElementKind = 2;
constexpr int kMostNodes = 27;
constexpr int kMostTableEntries = 15;  // thicknesses and materials listed before drawing
constexpr int kSectionReals = 40;
constexpr int kThicknessSection = 8;
constexpr int kOtherMaterialKind = 28;  // materials of this kind are not listed
constexpr int kNameItem = 115;
constexpr int kSpringRecordType = 210;  // the spring, damper or mass behind an element

// Colour identification modes, as LABEL COLOUR-IDENTIFICATION sets them.
constexpr int kColourOff = 1;
constexpr int kColourMaterial = 2;
constexpr int kColourRanges = 4;
constexpr int kColourDiscrete = 5;

// Kept between calls: the element count of the progress display (from the
// last sorted drawing), the thickness table and the material list.
struct ElementDrawingState {
    int progress_total = 0;
    std::array<float, kMostTableEntries> thicknesses{};
    int thickness_count = 0;
    std::array<std::string, kMostTableEntries> material_names;
    std::array<int, kMostTableEntries> material_numbers{};
    int material_count = 0;
};

ElementDrawingState& drawing_state() {
    static ElementDrawingState state;
    return state;
}

// Set while the element numbers and names are drawn over a hidden-line
// picture (draw_element_labels): the elements' bodies are not drawn then.
bool labels_only = false;

// One reader of element records for every element drawn: the record type is
// looked up once for a whole walk.
ElementTableReader& element_reader() {
    static ElementTableReader reader;
    return reader;
}

float section_thickness(int section, bool& is_thickness) {
    std::array<float, kSectionReals> reals{};
    int number = 0, kind = 0, integer = 0, nr = kSectionReals;
    GSCTP(section, number, kind, integer, reals, nr);
    is_thickness = kind == kThicknessSection;
    return reals[0];
}

// Inserts T into the ascending thickness table unless a value within TOL is
// already there; a full table keeps its 15 smallest values.
void insert_thickness(float t, float tol) {
    ElementDrawingState& s = drawing_state();
    int position = 1;
    for (int k = s.thickness_count; k >= 1; --k) {
        const float v = s.thicknesses[static_cast<std::size_t>(k - 1)];
        if (std::fabs(v - t) <= tol) return;
        if (v < t) {
            position = k + 1;
            break;
        }
    }
    const int count = s.thickness_count == kMostTableEntries ? kMostTableEntries : s.thickness_count + 1;
    if (position > count) return;
    for (int k = count; k > position; --k)
        s.thicknesses[static_cast<std::size_t>(k - 1)] = s.thicknesses[static_cast<std::size_t>(k - 2)];
    s.thicknesses[static_cast<std::size_t>(position - 1)] = t;
    s.thickness_count = count;
}

// The members a group's walk hands out at a time: their records are read
// again for drawing while they are still in the processor's cache.
constexpr std::size_t kWalkBatch = 4096;

// The members of the element groups of the display set, one group (a
// superelement's selection) at a time: EACH(member) returns false to end the
// group. The set is read with auxiliary 1 current, the members with their
// group's selection current; auxiliary 1 is current again on return.
template <typename Each>
void walk_elements(int set, Each&& each) {
    int status = 0;
    CURAUX(1, status);
    OPNSET(set, status);
    if (status != 0) return;
    RWDSET(set, kElementType);
    std::vector<int> members;
    int aux = -1, sel = -1;
    for (CURSTP(set, aux, sel); aux != -1; NXTSET(set, aux, sel)) {
        // A group whose selection cannot be made current, or whose walk EACH
        // ends, is left for the next one.
        for (bool more = true; more;) {
            CURAUX(1, status);
            rest_of_group(set, members, kWalkBatch);
            if (members.empty()) break;
            CURSEL(aux, sel, status);
            if (status != 0) break;
            for (const int member : members) {
                if (!each(member, aux, sel)) {
                    more = false;
                    break;
                }
            }
        }
    }
    CURAUX(1, status);
    CLOSET(set);
}

// The element count of the selection of the display set's first element.
int first_selection_elements(int set) {
    int status = 0;
    CURAUX(1, status);
    OPNSET(set, status);
    if (status != 0) return 0;
    RWDSET(set, kElementType);
    int aux = -1, sel = -1, type = 0, member = NONE();
    NXMSET(set, aux, sel, type, member);
    int count = 0;
    if (member != NONE()) {
        CURSEL(aux, sel, status);
        if (status == 0) NUMELM(count);
        CURAUX(1, status);
    }
    CLOSET(set);
    return count;
}

// The names and numbers of the first 15 materials (unnamed ones and those of
// kind 28 left out) as legend keys; false when there is none to list.
bool list_materials(float tol) {
    ElementDrawingState& s = drawing_state();
    s.material_count = 0;
    int total = 0;
    NUMMAT(total);
    int material = NONE();
    GFSMAT(material);
    for (int k = 0; k < std::min(total, kMostTableEntries) && material != NONE(); ++k) {
        int number = 0, kind = 0, nr = 0;
        std::array<float, 1> none{};
        GMATP(material, number, kind, none, nr);
        int name = NONE();
        GMATIP(material, kNameItem, name);
        if (kind != kOtherMaterialKind && name != NONE()) {
            std::string text(8, ' ');
            int nchar = 8;
            GDANAM(name, text, nchar);
            const auto i = static_cast<std::size_t>(s.material_count++);
            s.material_names[i] = text;
            s.material_numbers[i] = number;
        }
        int next = NONE();
        GNXMAT(material, next);
        material = next;
    }
    if (s.material_count == 0) return false;
    CLRLEG(1, tol);
    PUTLGK(s.material_names, s.material_numbers, s.material_count);
    return true;
}

// The smallest thickness of the thickness sections on the element's nodes,
// when node 1 has one.
bool element_thickness(std::span<const int> sections, float& t) {
    if (sections.empty() || sections[0] == NONE()) return false;
    bool thick = false;
    t = section_thickness(sections[0], thick);
    if (!thick) return false;
    for (std::size_t k = 1; k < sections.size(); ++k) {
        if (sections[k] == NONE()) continue;
        bool is_thickness = false;
        const float v = section_thickness(sections[k], is_thickness);
        if (is_thickness) t = std::min(t, v);
    }
    return true;
}

// The thickness table of the elements of the display set (colour mode 5).
void fill_thickness_table(int set, const ColourIdentification& ci, bool sorted) {
    ElementDrawingState& s = drawing_state();
    s.thickness_count = 0;
    int count = 0, mode = 1;
    const int total = s.progress_total;
    if (sorted) PRGBAR("Calculating thickness table", count, total, 1, mode);
    ElementTableReader& reader = element_reader();
    walk_elements(set, [&](int member, int, int) {
        if (VISEXT(kElementType, member) == 0) return CMDABT() == 0;
        if (sorted) PRGBAR("Calculating thickness table", count, total, 1, mode);
        const ElementRow& row = reader.read(member);
        if (row.kind != kElementKind || row.nnod < 1) return true;
        std::array<int, kMostNodes> sections{};
        if (!reader.attributes(kSectionItem, sections) || sections[0] == NONE()) return true;
        bool thick = false;
        const float t = section_thickness(sections[0], thick);
        if (!thick) return true;
        if (ci.lower_limit_on != 0 && t < ci.lower_limit) return true;
        if (ci.upper_limit_on != 0 && t > ci.upper_limit) return true;
        insert_thickness(t, ci.tolerance);
        return true;
    });
    if (sorted) {
        mode = 3;
        PRGBAR("Calculating thickness table", count, total, 1, mode);
    }
}

// The depth key of an element whose N nodes lie at the DEPTHS (PNTDEP): its
// depth in millionths, as a 64-bit integer.
std::int64_t depth_key(std::span<const float> DEPTHS, int n) {
    float largest = 0.0f, sum = 0.0f;
    for (int k = 0; k < n; ++k) {
        const float d = DEPTHS[static_cast<std::size_t>(k)];
        largest = k == 0 ? d : std::max(largest, d);
        sum += d;
    }
    const float depth = (4.0f * largest + sum / static_cast<float>(n)) / 5.0f;
    return static_cast<std::int64_t>(std::llround(static_cast<double>(depth) / 1.0e-6));
}

// An element waiting in the depth order: the element, its colours and the
// group (from 1) whose selection holds it.
struct DepthEntry {
    int element, line, fill, group;
    // An element drawn as one face through its nodes in turn: its type and
    // where the places of its nodes' points are kept (-1: read it again).
    int type = 0, kept = -1;
    // Where the item-extent cache kept its box when the walk met it.
    std::uint32_t box = kNoBoxPlace;
};

// The arrays of the depth-sorted drawing: the elements in the order of the
// walk, the points of their faces' nodes as the walk read and saw them, and
// their depth keys with their places, sorted. A pass drawn again in
// quadrants takes its faces' points from there instead of reading every node
// from the model again, in an order of pages that the buffer pool does not
// hold. Kept with their room from one drawing to the next, so that a large
// model's arrays are neither allocated again nor their pages cleared again
// by the system for every drawing.
struct DepthOrder {
    LargeVector<DepthEntry> entries;
    KeptPoints kept;
    DepthPlaces places, spare;
};

DepthOrder& kept_depth_order() {
    static DepthOrder order;
    return order;
}

// The kept arrays, emptied, for one drawing, which hands them back
// (keep_depth_order): a drawing started inside another (from a progress
// display's events) would find none and make its own.
DepthOrder take_depth_order() {
    DepthOrder order = std::move(kept_depth_order());
    order.entries.clear();
    order.kept.points.clear();
    order.kept.places.clear();
    order.places.clear();
    return order;
}

// V's room given back where it is more than twice the USED part.
template <typename Vector>
void trim(Vector& v, std::size_t used) {
    if (v.capacity() / 2 > used) Vector().swap(v);
}

// Keeps ORDER's arrays for the next drawing, each with no more room than
// twice what this drawing used: what is kept stays about what the last
// drawing needed.
void keep_depth_order(DepthOrder&& order) {
    trim(order.entries, order.entries.size());
    trim(order.kept.points, order.kept.points.size());
    trim(order.kept.places, order.kept.places.size());
    trim(order.places, order.places.size());
    trim(order.spare, order.places.size());
    kept_depth_order() = std::move(order);
}

// One table for every drawing, forgotten at the start of each.
NodePositions& node_positions() {
    static NodePositions positions;
    return positions;
}

// The checks after each element drawn: a graphics warning kept (the word
// GETGWR reads) or the command interrupted (CMDABT, its usual answer given in
// line). The words are found once for a drawing.
class ElementPolls {
public:
    bool interrupted_or_warned() const { return warned() || poll_interrupt(poll_) != 0; }
    bool warned() const { return errors_[0] != 0; }

private:
    const std::array<int, 6>& errors_ = GERRST();
    const InterruptPoll& poll_ = interrupt_poll();
};

// --- The elements inside a quadrant --------------------------------------------------------------

// A drawing too large for the picture store is drawn again quadrant by
// quadrant (draw_viewport_by_quadrants), each pass walking the display set
// anew, while most of its elements lie outside the quadrant: the passes
// grow with the elements, so walking them all in each pass grows as their
// square. A pass keeps the elements it found inside its quadrant (VISEXT
// not 0), in the order met, and the passes of the quadrants split from it
// walk only those: every element inside a quadrant is inside the one it was
// split from. What a pass draws stays the same: the same elements in the
// same order; an element left out would only have widened the picture
// extent by its box, which the pass that left it out already did.
//
// A pass that draws as it walks and overflows the store ends each group's
// drawing where it overflows, as ever, and only asks VISEXT about the
// group's remaining elements, so that its list is whole; an interrupted
// pass keeps none. A drawing started inside the walk (from a progress
// display's events) walks the whole set and keeps nothing.
//
// A hidden-line pass sorts what it draws by depth, and a pass that
// overflows the store keeps its depth order instead (the whole viewport's
// pass too): the passes split from it take the entries inside their
// quadrant from it, in its order, which is the order their own walk and
// sort would give, as the sort keeps elements of equal depth in walk order.
// They neither read the elements again nor sort them. The first of them
// splits its parent's list for all four (split_quarters): each then looks
// only at the entries inside its own window, and notes the window reads the
// entries passed over stand for (note_window_reads).
class QuadrantMembers {
public:
    // An element and where the item-extent cache keeps its box.
    struct Member {
        int member, aux, sel;
        std::uint32_t place;
    };
    // The elements a hidden-line drawing met in its walk, with what they
    // are drawn from, shared by the passes that take their entries from it.
    struct Sorted {
        LargeVector<DepthEntry> entries;
        KeptPoints kept;
        std::vector<std::array<int, 2>> groups;
        // The entries in the order drawn, and at each position of it the
        // entry's stored box as the viewports see it (seen_extent_span),
        // which stays while the quadrant passes narrow the window; boxed 0
        // where it had none. The passes split from the one that sorted them
        // read these in this order, each a few bytes after the one before.
        DepthPlaces order;
        LargeVector<std::array<float, 4>> spans;
        LargeVector<std::uint8_t> boxed;
    };
    // A hidden-line pass's list split for the four quadrants split from it:
    // for quadrant D the positions in the list, in order, of the entries
    // whose span overlaps WINDOWS[D - 1] and of every entry without a span.
    struct Quarters {
        bool made = false;
        std::array<std::array<float, 4>, 4> windows{};
        std::array<std::vector<std::uint32_t>, 4> positions;
    };
    struct List {
        int path, turn;
        bool whole;
        std::vector<Member> members;
        // A hidden-line pass's entries in the order drawn: positions in
        // SORTED's order, or every position of it (ALL).
        std::shared_ptr<Sorted> sorted;
        LargeVector<std::uint32_t> order;
        bool all;
        // The window the pass drew in (WINDOWED: read), and its list split
        // for the passes split from it.
        std::array<float, 4> window{};
        bool windowed = false;
        Quarters quarters;
        std::size_t size() const { return all ? sorted->order.size() : order.size(); }
        std::uint32_t at(std::size_t k) const { return all ? static_cast<std::uint32_t>(k) : order[k]; }
    };

    // Called as DRWELS starts walking: true when the pass records what it
    // finds inside (a quadrant below the whole viewport, whose split parts
    // may be drawn next, or with DEPTH_LISTS the whole viewport as well);
    // FROM is then the parent quadrant's list, or null when the whole set is
    // to be walked.
    bool begin(List*& from, bool depth_lists) {
        from = nullptr;
        if (recording_ != nullptr) return false;
        const QuadrantPass q = quadrant_pass();
        if (q.drawing == 0) {
            lists_.clear();
            drawing_ = 0;
            return false;
        }
        if (q.drawing != drawing_) {
            lists_.clear();
            drawing_ = q.drawing;
        }
        // The walks of one pass are told apart by their turn in it.
        turn_ = q.pass == pass_ ? turn_ + 1 : 1;
        pass_ = q.pass;
        const int path = zoom_path();
        if (path == 0 && !depth_lists) return false;
        // Only the lists of the quadrants this one lies in are needed again.
        std::erase_if(lists_, [&](const List& l) { return !encloses(l.path, path); });
        lists_.push_back(List{path, turn_, true, {}, {}, {}, false, {}, false, {}});
        recording_ = &lists_.back();
        recording_->windowed = window_in_place(recording_->window);
        for (List& l : lists_) {
            if (&l != recording_ && l.path == path / 5 && l.turn == turn_ && l.whole) from = &l;
        }
        return true;
    }
    // The positions in PARENT's list of the entries the pass of its quadrant
    // DIGIT looks at, in a picture window WINDOW: the list split for all
    // four quadrants at the first call. Null where WINDOW is not the window
    // that quadrant was split for: the pass then looks at every entry.
    static const std::vector<std::uint32_t>* quarter(List& parent, int digit, const std::array<float, 4>& window) {
        if (digit < 1 || digit > 4 || !parent.windowed || parent.sorted == nullptr) return nullptr;
        Quarters& q = parent.quarters;
        if (!q.made) split_quarters(parent);
        const std::size_t d = static_cast<std::size_t>(digit - 1);
        return window == q.windows[d] ? &q.positions[d] : nullptr;
    }
    // Called for an element found inside. FROM and the list recorded stay
    // where they are until end.
    void inside(int member, int aux, int sel, std::uint32_t place) {
        recording_->members.push_back({member, aux, sel, place});
    }
    // The element inside met last had no box; it now has one at PLACE, or
    // lies outside (PLACE kNoBoxPlace) and is taken off the list again.
    void measured(std::uint32_t place) {
        if (place == kNoBoxPlace) recording_->members.pop_back();
        else recording_->members.back().place = place;
    }
    // The walk was interrupted: its list is not whole.
    void interrupted() { recording_->whole = false; }
    // A hidden-line pass that kept no depth order (it did not overflow the
    // store; a drawer after it may have): its list records no members, so
    // the passes split from it walk the whole set.
    void kept_no_order() { recording_->whole = false; }
    // A hidden-line pass that overflowed the store keeps the entries it
    // drew from, at the positions ORDER of SORTED's order (or all of them),
    // for the passes split from it.
    void keep_order(std::shared_ptr<Sorted> sorted, LargeVector<std::uint32_t>&& order, bool all) {
        recording_->sorted = std::move(sorted);
        recording_->order = std::move(order);
        recording_->all = all;
    }
    // Called as the walk of a begin that returned true ends.
    void end() { recording_ = nullptr; }

private:
    // PARENT's list split for its four quadrants, each window as PICWIN
    // halves PARENT's, each entry put where span_visible would find it in
    // that window.
    static void split_quarters(List& parent) {
        Quarters& q = parent.quarters;
        q.made = true;
        for (std::size_t d = 0; d < 4; ++d) q.windows[d] = quadrant_window(parent.window, static_cast<int>(d) + 1);
        const Sorted& from = *parent.sorted;
        const std::size_t n = parent.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t at = parent.at(k);
            const bool boxed = from.boxed[at] != 0;
            for (std::size_t d = 0; d < 4; ++d) {
                if (!boxed || span_visible_in(from.spans[at], q.windows[d]) != 0)
                    q.positions[d].push_back(static_cast<std::uint32_t>(k));
            }
        }
    }
    // OUTER's quadrant holds PATH's (an ancestor on the zoom path), itself apart.
    static bool encloses(int outer, int path) {
        for (int p = path / 5; p > 0; p /= 5) {
            if (p == outer) return true;
        }
        return outer == 0 && path != 0;
    }
    long drawing_ = 0, pass_ = 0;
    int turn_ = 0;
    std::vector<List> lists_;
    List* recording_ = nullptr;
};

QuadrantMembers& quadrant_members() {
    static QuadrantMembers members;
    return members;
}

// walk_elements over the members of FROM: the same calls of EACH, with the
// same selection current, for the members listed (with their boxes' places).
template <typename Each>
void walk_listed(int set, const std::vector<QuadrantMembers::Member>& from, Each&& each) {
    int status = 0;
    CURAUX(1, status);
    OPNSET(set, status);
    if (status != 0) return;
    RWDSET(set, kElementType);
    // The group whose walk EACH ended or whose selection cannot be made
    // current is passed over to its end.
    std::array<int, 2> group{-1, -1};
    bool skip = false;
    for (const QuadrantMembers::Member& m : from) {
        if (group != std::array<int, 2>{m.aux, m.sel}) {
            group = {m.aux, m.sel};
            CURAUX(1, status);
            CURSEL(m.aux, m.sel, status);
            skip = status != 0;
        }
        if (!skip && !each(m.member, m.aux, m.sel, m.place)) skip = true;
    }
    CURAUX(1, status);
    CLOSET(set);
}

// --- One element ------------------------------------------------------------------------------

struct Presentation {
    float shrink;
    float symbol_size;     // picture real setting 18
    float normal_length;   // picture real setting 21
    float name_height;     // picture real setting 9
    float section_factor;  // picture real setting 19
    int decimals;          // integer setting 153
    int number_format;     // integer setting 155
    int beam;              // the BEAM-ELEMENT word (integer setting 178)
    int shading;           // the shading word (integer setting 190)
};

Presentation read_presentation() {
    Presentation p{};
    p.shrink = GETR(209);
    p.symbol_size = GETPRR(18);
    p.normal_length = GETPRR(21);
    p.name_height = GETPRR(9);
    p.section_factor = GETPRR(19);
    p.number_format = GETI(155);
    p.decimals = GETI(153);
    p.beam = GETI(178);
    p.shading = GETI(190);
    const DisplayState& ds = get_display_state();
    if (ds.beam_element != p.beam || ds.shading_word != p.shading) {
        DisplayState changed = ds;
        changed.beam_element = p.beam;
        changed.shading_word = p.shading;
        put_display_state(changed);
    }
    return p;
}

std::span<float> at(std::span<float> X, int k) { return X.subspan(3 * static_cast<std::size_t>(k - 1), 3); }

void write_non_orthogonal(int number) {
    MSGPUT("Element $$$$$$$ has a non-orthogonal local coordinate system.");
    MSGINT(number);
    MSGPUT("This may occur if the element has an automatically calculated ");
    MSGPUT("eccentricity (as a stiffener) and the adjacent shell elements ");
    MSGPUT("belong to a surface with varying curvature. ");
    MSGPUT("Workaround: Define an explicit eccentricity by using the ");
    MSGPUT("LOCAL-COORDINATE-OFFSET option.");
    MSGUSE(0);
}

// The section of a beam drawn at its nodes (presentations 2 to 4); false
// when its local axes cannot be formed or are not orthogonal (reported).
bool beam_section(int ELEM, const ElementRow& row, int pres, float s, int LINECOL, int FILLCOL, int FILL,
                  std::span<float> X) {
    const float tol = GETR(231);
    std::array<float, 27> axes{};
    std::array<float, 3> guide{};
    int nsys = 0, novec = 0, status = 0;
    GLCELM(ELEM, tol, guide, 0, axes, nsys, novec, status);
    int ok = 0;
    if (status == 0) ORTCHK(std::span<const float>(axes).first(9), 3, tol, ok);
    if (status != 0 || ok != 1) {
        write_non_orthogonal(row.number);
        return false;
    }
    int section = NONE();
    GELIP(ELEM, 1, kSectionItem, section);
    if (section == NONE()) return true;
    std::array<float, 3 * kMostOutlinePoints> P{};
    std::array<int, kMostOutlinePoints> F{};
    int np = 0, type = 0;
    GEOSCT(section, pres == 2 ? 1 : 2, P, F, np, type);
    // v_j := T P_j, P_j = (0, y, z).
    const auto turned = [&](int j) {
        const auto i = static_cast<std::size_t>(3 * (j - 1));
        std::array<float, 3> v{};
        for (std::size_t r = 0; r < 3; ++r) v[r] = axes[3 + r] * P[i + 1] + axes[6 + r] * P[i + 2];
        return v;
    };
    if (pres == 4) {
        const int segments = row.type == 23 ? 2 : 1;
        for (int a = 1; a <= segments; ++a) {
            const std::span<const float> xa = at(X, a), xb = at(X, a + 1);
            std::array<float, 12> quad{};  // A_j, B_j, B_{j-1}, A_{j-1}
            for (int j = 2; j <= np; ++j) {
                const std::array<float, 3> v = turned(j);
                std::array<float, 3> A{}, B{};
                for (std::size_t r = 0; r < 3; ++r) {
                    A[r] = xa[r] + s * v[r];
                    B[r] = xb[r] + s * v[r];
                }
                if (F[static_cast<std::size_t>(j - 1)] == 1) {
                    for (std::size_t r = 0; r < 3; ++r) {
                        quad[r] = A[r];
                        quad[3 + r] = B[r];
                    }
                    BFACEV(1);
                    DRAWPL(quad, 4, 2, FILLCOL, LINECOL, 1, FILL);
                    BFACEV(0);
                }
                for (std::size_t r = 0; r < 3; ++r) {
                    quad[6 + r] = B[r];
                    quad[9 + r] = A[r];
                }
            }
        }
        return true;
    }
    const std::span<const float> x1 = at(X, 1);
    for (int j = 2; j <= np; ++j) {
        const std::array<float, 3> v = turned(j);
        std::array<float, 3> q{};
        for (std::size_t r = 0; r < 3; ++r) q[r] = x1[r] + s * v[r];
        DRWL3D(q, F[static_cast<std::size_t>(j - 1)]);
    }
    return true;
}

// The name of the spring, damper or mass behind element ELEM of type TYPE,
// when LABEL shows it, written at C after the element's own picture: as a
// labelled item picture of its own while items are offered for picks
// (LABELLED), else into the model picture the element is drawn in. The
// element's selection is current again after.
void spring_name(int ELEM, int TYPE, const Presentation& p, std::span<const float> c, bool LABELLED) {
    const DisplayState& ds = get_display_state();
    if (!((ds.mass_element_names != 0 && TYPE == 11) || (ds.spring_names != 0 && (TYPE == 16 || TYPE == 18)) ||
          (ds.damper_names != 0 && (TYPE == 17 || TYPE == 19))))
        return;
    int owner = 0, record = NONE();
    GELMW2(ELEM, owner, record);
    if (owner != kSpringRecordType || record == NONE()) return;
    int aux = -1, sel = -1, status = 0;
    WHCSEL(aux, sel, status);
    CURAUX(1, status);
    if (status != 0) return;
    int word1 = 0, name = NONE(), kind = 0, p1 = NONE(), p2 = NONE();
    GSDMDT(record, word1, name, kind, p1, p2);
    if (name != NONE()) {
        const int colour = GETPRI(9);
        if (LABELLED) {
            BGNLBL(name, 2, colour, colour);
        } else {
            SETCOL(colour);
        }
        WRTNAM(name, p.name_height, c);
        if (LABELLED) ENDLBL();
    }
    if (aux != -1) CURSEL(aux, sel, status);
}

void line_element(int ELEM, const ElementRow& row, const Presentation& p, int MODE, int LINECOL, int FILLCOL,
                  int FILL, std::span<float> X) {
    const int n = row.nnod;
    const int pres = p.beam % 8;
    const bool beam = row.type == 15 || row.type == 23;
    const float s = p.section_factor;
    std::array<float, 3 * kMostNodes> unshifted{};
    std::copy_n(X.begin(), 3 * n, unshifted.begin());
    bool eccentric = false;
    if (beam && pres != 0) {
        for (int k = 1; k <= n; ++k) {
            int ecc = NONE();
            GELIP(ELEM, k, kEccentricityItem, ecc);
            if (ecc == NONE()) continue;
            int number = 0, integer = 0, ref1 = NONE(), ref2 = NONE();
            std::array<float, 6> reals{};
            GECCDT(ecc, number, integer, ref1, ref2, reals);
            eccentric = true;
            const std::span<float> x = at(X, k);
            for (std::size_t r = 0; r < 3; ++r) x[r] += s * reals[r];
        }
    }
    int count = n;
    if (eccentric && (p.beam & 8) != 0) {
        std::copy_n(unshifted.begin(), 3 * n, X.begin() + 3 * n);
        count = 2 * n;
    }
    float size = p.symbol_size;
    DRWELM(ELEM, row.type, p.shrink, size, pres == 4 ? 4 : 1, FILL, LINECOL, FILLCOL, MODE, X, count);
    const DisplayState& ds = get_display_state();
    if (beam && pres >= 2 && pres <= 4) {
        if (!beam_section(ELEM, row, pres, s, LINECOL, FILLCOL, FILL, X)) return;
    }
    if (ds.element_normal != 0) {
        SETCOL(GETPRI(24));
        std::array<float, 3> v{};
        GELZVC(ELEM, 1, v);
        DRWARW(at(X, 1), v, 1, p.normal_length, 1, 1);
    }
}

void surface_thickness(int ELEM, const ElementRow& row, const Presentation& p, int MODE, int LINECOL, int FILLCOL,
                       int FILL, std::span<float> X, std::span<float> normals, int& ns) {
    const DisplayState& ds = get_display_state();
    const int n = row.nnod;
    std::array<int, kMostNodes> side{};
    int status = 0;
    DTDSND(row.type, 1, ns, side, status);
    ns = std::clamp(ns, 0, n);
    std::array<int, kMostNodes> sections{};
    std::fill(sections.begin(), sections.end(), NONE());
    element_reader().attributes(kSectionItem, sections);
    std::array<float, kMostNodes> t{};
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        bool thick = false;
        t[i] = sections[i] != NONE() ? section_thickness(sections[i], thick) : (k == 0 ? 0.0f : t[i - 1]);
    }
    const int presentation = ds.element_thickness;
    if (ds.element_normal != 0 || presentation >= 2) {
        std::array<float, kMostNodes> ones{};
        std::fill_n(ones.begin(), n, 1.0f);
        ELSNRM(row.type, 0, X.first(3 * static_cast<std::size_t>(n)), std::span<const float>(ones).first(n),
               normals);
    }
    const float s = p.section_factor;
    if (presentation == 1) {
        TXTSIZ(GETPRR(8));
        DRWVAL(X, t, ns, 0.0f, 0.0f, 0.0f, p.decimals, p.number_format, GCOTOL() / s);
    } else if (presentation == 2) {
        std::array<float, 3 * kMostNodes> offset{};
        for (const float sign : {-1.0f, 1.0f}) {
            std::copy_n(X.begin(), 3 * n, offset.begin());
            for (int k = 0; k < ns; ++k) {
                const auto i = static_cast<std::size_t>(k);
                for (std::size_t r = 0; r < 3; ++r)
                    offset[3 * i + r] = X[3 * i + r] + sign * s * t[i] / 2.0f * normals[3 * i + r];
            }
            float size = p.symbol_size;
            DRWELM(ELEM, row.type, 1.0f, size, sign < 0.0f ? 3 : 4, FILL, LINECOL, FILLCOL, MODE, offset, n);
        }
    }
}

void other_element(int ELEM, const ElementRow& row, const Presentation& p, int MODE, int LINECOL, int FILLCOL,
                   int FILL, std::span<float> X, int dim) {
    const DisplayState& ds = get_display_state();
    const int n = row.nnod;
    const bool layered = row.type == 34 || row.type == 35;
    if (!(p.shading != 0 && layered)) {
        float size = p.symbol_size;
        DRWELM(ELEM, row.type, p.shrink, size, 1, FILL, LINECOL, FILLCOL, MODE, X, n);
    }
    SETCOL(GETPRI(4));
    if (dim != 2 || (ds.element_thickness == 0 && p.shading == 0 && ds.element_normal == 0)) return;
    std::array<float, 3 * kMostNodes> normals{};
    int ns = 0;
    if (layered && p.shading != 0) {
        DRWGSW(ELEM, MODE, LINECOL, FILLCOL, FILL, p.shading, X, n);
        if (ds.element_normal != 0) {
            std::array<float, kMostNodes> ones{};
            std::fill_n(ones.begin(), n, 1.0f);
            ELSNRM(row.type, 0, X.first(3 * static_cast<std::size_t>(n)), std::span<const float>(ones).first(n),
                   normals);
        }
    } else {
        surface_thickness(ELEM, row, p, MODE, LINECOL, FILLCOL, FILL, X, normals, ns);
    }
    if (ds.element_normal == 0) return;
    SETCOL(GETPRI(24));
    DRWARW(X.first(3), std::span<const float>(normals).first(3), 1, p.normal_length, 1, 1);
    if (layered && row.transformation != NONE()) {
        std::array<float, 12> m{};
        int number = 0;
        GTRNMX(row.transformation, number, m);
        DRWARW(X.first(3), std::span<const float>(m).first(3), 1, p.normal_length, 1, 1);
    }
}

// Room for an element's node positions and, for an eccentric beam, its unshifted nodes.
using ElementPoints = std::array<float, 2 * 3 * kMostNodes>;

// The mean of the N points at X.
std::array<float, 3> element_centre(const ElementPoints& X, int n) {
    std::array<float, 3> c{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        for (std::size_t r = 0; r < 3; ++r) c[r] += X[3 * k + r];
    }
    for (float& v : c) v /= static_cast<float>(n);
    return c;
}

// The node positions of element ELEM (whose row is ROW) into X and their
// mean into C, its box collected in the item-extent cache. Returns its count
// of nodes, 0 when it is not drawn.
int collect_element(int ELEM, const ElementRow& row, NodePositions& positions, ElementPoints& X,
                    std::array<float, 3>& c) {
    if (row.kind != kElementKind) return 0;
    const int n = row.nnod;
    if (n > kMostNodes) SYSERR("SHDELM");
    if (n < 1) return 0;
    // A fixed length for the common small elements is a few stores, where a
    // variable one is a string instruction with a long start.
    if (n <= 4) std::fill_n(X.begin(), 2 * 3 * 4, 0.0f);
    else std::fill_n(X.begin(), 2 * 3 * n, 0.0f);
    BGNEXT(kElementType, ELEM);
    positions.read(row.nodes.first(static_cast<std::size_t>(n)), X);
    for (int k = 0; k < n; ++k) EXTADV(std::span<const float>(X).subspan(3 * static_cast<std::size_t>(k), 3));
    ENDEXT();
    c = element_centre(X, n);
    return n;
}

// Draws the collected element ELEM (N nodes at X, their mean C) after VISEXT
// has found it visible (or without a box): asked about again only when its
// box is not the one that was just found visible.
void draw_collected(int ELEM, const ElementRow& row, const Presentation& p, int MODE, int LINECOL, int FILLCOL,
                    int FILL, ElementPoints& X, const std::array<float, 3>& c) {
    if (!box_unchanged() && VISEXT(kElementType, ELEM) == 0) return;
    // A hidden-line drawing leaves the number and the names to be drawn
    // over its picture; that drawing draws them alone.
    const bool labels = MODE < 4;
    const bool named = !labels_only && begin_numbered_item(kElementType, ELEM, row.number, LINECOL);
    if (labels && get_display_state().element_number != 0) {
        SETCOL(GETPRI(11));
        DRWL3D(c, 0);
        TXTSIZ(GETPRR(2));
        DRWINT(row.number, digit_count(row.number));
    }
    // The row stays valid only until the next element read; keep what is used.
    const ElementRow element = row;
    if (!labels_only) {
        SETCOL(GETPRI(4));
        int dim = 0, status = 0;
        DTDDIM(row.type, dim, status);
        if (dim == 1) line_element(ELEM, element, p, MODE, LINECOL, FILLCOL, FILL, X);
        else other_element(ELEM, element, p, MODE, LINECOL, FILLCOL, FILL, X, dim);
    }
    end_numbered_item(named);
    if (labels) spring_name(ELEM, element.type, p, c, named);
}

// Draws element ELEM whose row the reader has just read, after VISEXT has
// found it visible (or without a box).
void draw_read_element(int ELEM, const ElementRow& row, const Presentation& p, int MODE, int LINECOL, int FILLCOL,
                       int FILL, NodePositions& positions) {
    ElementPoints X;
    std::array<float, 3> c{};
    if (collect_element(ELEM, row, positions, X, c) == 0) return;
    draw_collected(ELEM, row, p, MODE, LINECOL, FILLCOL, FILL, X, c);
}

// How the unsorted drawing may draw its elements' faces, found once for a
// drawing: whether an element of a single face drawn without fill has
// nothing else to show (no numbers, thickness, normals or shading, no
// shrink), and the type met last with its count of face points where it is
// drawn as one face through its nodes in turn (face_in_node_order).
struct FaceWay {
    bool plain = false;
    bool seen = false;  // plain and without shrink: the points may come seen
    int type = -1;
    int points = 0;

    int points_of(int TYPE) {
        if (TYPE != type) {
            type = TYPE;
            points = face_in_node_order(TYPE);
        }
        return points;
    }
};

FaceWay face_way(const Presentation& p) {
    const DisplayState& ds = get_display_state();
    FaceWay way;
    way.plain = ds.element_number == 0 && ds.element_thickness == 0 && p.shading == 0 && ds.element_normal == 0;
    // A picked element is drawn as an item picture of its own
    // (draw_collected), never from its seen points.
    way.seen = way.plain && !(p.shrink > 0.0f && p.shrink < 1.0f) && PICKON() == 0;
    return way;
}

// The count of points of the element's face where its type is drawn as one
// face through all its nodes in turn, with nothing else to show, and
// POSITIONS sees its nodes; else 0.
int seen_face_points(const ElementRow& row, NodePositions& positions, FaceWay& way) {
    if (!way.seen || !positions.viewed() || row.kind != kElementKind) return 0;
    const int nn = way.points_of(row.type);
    return nn == row.nnod ? nn : 0;
}

// The seen points of a face, x, y, z each.
using SeenPoints = std::array<float, 3 * kFacePoints>;

// A face's points as its drawing takes them: seen through the view, the
// positions, and the box of the positions (as NodePositions::seen_box finds
// them from the nodes).
struct FacePoints {
    SeenPoints seen;
    SeenPoints xyz;
    Lanes high, low;
};

// Whether KEPT's points were seen through the very bits of VIEW.
bool seen_through(const KeptPoints& kept, const std::array<float, 16>& view) {
    return std::memcmp(kept.view.data(), view.data(), sizeof view) == 0;
}

// The face of NN nodes whose places in KEPT start at AT, seen through VIEW:
// the points as kept where they were seen through it (SAME), else seen again
// as NodePositions sees a node it reads.
void kept_face(const KeptPoints& kept, int at, int nn, bool same, const std::array<float, 16>& view,
               FacePoints& face) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(nn); ++k) {
        const KeptPoint& p = kept.points[static_cast<std::size_t>(kept.places[static_cast<std::size_t>(at) + k])];
        std::array<float, 3> seen = p.seen;
        if (!same) see_face_point(view, p.xyz, seen);
        add_face_point(k, p.xyz, seen, face.seen, face.high, face.low);
        std::copy(p.xyz.begin(), p.xyz.end(), face.xyz.begin() + static_cast<std::ptrdiff_t>(3 * k));
    }
}

// kept_face's seen points alone, into SEEN.
void kept_seen_points(const KeptPoints& kept, int at, int nn, bool same, const std::array<float, 16>& view,
                      SeenPoints& seen) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(nn); ++k) {
        const KeptPoint& p = kept.points[static_cast<std::size_t>(kept.places[static_cast<std::size_t>(at) + k])];
        const std::span<float> q(seen.data() + 3 * k, 3);
        if (same) std::copy(p.seen.begin(), p.seen.end(), q.begin());
        else see_face_point(view, p.xyz, q);
    }
}

// The entries a pass draws, in order, as places into their entries: those
// of its own sorted order, or those of the order it was split from at the
// positions it listed.
struct DrawnOrder {
    const DepthPlaces* places;
    const LargeVector<std::uint32_t>* positions;  // null: every place in turn
    std::size_t size() const { return positions != nullptr ? positions->size() : places->size(); }
    std::size_t operator[](std::size_t i) const {
        return (*places)[positions != nullptr ? (*positions)[i] : i].place;
    }
};

// Whether drawing the entries DRAWN (out of ENTRIES, their faces' points in
// KEPT) seen through VIEW with hidden lines fills the store's line pieces
// for certain, counting only what is sure: a plain face of four nodes is
// drawn as draw_seen_element draws it, each side of its outline whose ends
// lie inside the window passes the clipper whole, and the capture makes of
// it as many line pieces as the cells of its grid the side crosses.
bool fills_hidden_store(const DrawnOrder& drawn, const LargeVector<DepthEntry>& entries, const KeptPoints& kept,
                        const std::array<float, 16>& view, FaceWay& way) {
    std::array<float, 4> window{};
    const long room = hidden_piece_room(window);
    long pieces = 0;
    const bool same = seen_through(kept, view);
    SeenPoints seen;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DepthEntry& d = entries[drawn[i]];
        if (d.element < 1 || d.kept < 0 || way.points_of(d.type) != 4) continue;
        kept_seen_points(kept, d.kept, 4, same, view, seen);
        std::array<bool, 4> inside{};
        for (std::size_t k = 0; k < 4; ++k) {
            const float x = seen[3 * k], y = seen[3 * k + 1];
            inside[k] = x > window[0] && x < window[1] && y > window[2] && y < window[3];
        }
        if (inside[0] && inside[1] && inside[2] && inside[3]) {
            pieces += hidden_outline_pieces(std::span<const float>(seen.data(), 12), 4);
        } else {
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t to = (k + 1) % 4;
                if (!inside[k] || !inside[to]) continue;
                pieces += hidden_line_pieces(std::span<const float, 3>(seen.data() + 3 * k, 3),
                                             std::span<const float, 3>(seen.data() + 3 * to, 3));
            }
        }
        if (pieces > room) return true;
    }
    return false;
}

// collect_element's box of an element of NN nodes (seen_face_points) in
// the item-extent cache, and into BOX, as the cache collects it; the nodes
// seen into SEEN. Its positions are read into X (element_points) only where
// it is drawn otherwise. A face whose points a walk kept (GIVEN) is taken
// from there. PLACE is where the cache kept the element's box when a walk
// met it (kNoBoxPlace: not known).
void collect_seen(int ELEM, const ElementRow& row, int nn, NodePositions& positions, SeenPoints& seen,
                  std::array<float, 6>& box, const FacePoints* given = nullptr, std::uint32_t place = kNoBoxPlace) {
    Lanes high{}, low{};
    if (given != nullptr) {
        seen = given->seen;
        high = given->high;
        low = given->low;
    } else {
        positions.seen_box(row.nodes.first(static_cast<std::size_t>(nn)), seen, high, low);
    }
    box = {high[0], high[1], high[2], low[0], low[1], low[2]};
    item_extent_lanes(kElementType, ELEM, high, low, place);
}

// The positions of the NN nodes of an element collect_seen collected into X,
// as collect_element reads them. The first point's coordinates are all
// numbers exactly where those of the largest corner of the box
// collect_seen found are (box_is_numbers): a corner starts at the first
// point and a number never gives way to a number that is not. GIVEN as for
// collect_seen.
void element_points(const ElementRow& row, int nn, NodePositions& positions, ElementPoints& X,
                    const FacePoints* given = nullptr) {
    std::fill_n(X.begin(), 2 * 3 * std::max(nn, 4), 0.0f);
    if (given != nullptr) std::copy_n(given->xyz.begin(), 3 * nn, X.begin());
    else positions.read(row.nodes.first(static_cast<std::size_t>(nn)), X);
}

bool box_is_numbers(const std::array<float, 6>& box) {
    return box[0] == box[0] && box[1] == box[1] && box[2] == box[2];
}

// draw_read_element of an element of NN nodes (seen_face_points) inside its
// model picture: DRWELM's face drawn from the seen nodes. A face filled as
// one polygon whose colours have device indices has its calls up to ENDMPC
// served through face_picture, which ends the model picture: true then.
// GIVEN and PLACE as for collect_seen.
bool draw_seen_element(int ELEM, const ElementRow& row, int nn, const Presentation& p, int MODE, int LINECOL,
                       int FILLCOL, int FILL, NodePositions& positions, const FacePoints* given = nullptr,
                       std::uint32_t place = kNoBoxPlace) {
    SeenPoints seen;
    std::array<float, 6> box;
    collect_seen(ELEM, row, nn, positions, seen, box, given, place);
    if (!box_unchanged() && VISEXT(kElementType, ELEM) == 0) return false;
    if (!box_is_numbers(box)) {
        ElementPoints X;
        element_points(row, nn, positions, X, given);
        draw_collected(ELEM, row, p, MODE, LINECOL, FILLCOL, FILL, X, element_centre(X, nn));
        return false;
    }
    FacePicture face;
    if (allocated_index(GETPRI(4), face.colour) &&
        gather_seen_face(std::span<const float>(seen).first(3 * static_cast<std::size_t>(nn)),
                         box_unchanged_in_extent() ? std::span<const float>() : std::span<const float>(box), nn, MODE,
                         FILLCOL, LINECOL, 1, FILL, face)) {
        // SETCOL, BFACEV(1), the face, BFACEV(0), SETCOL and ENDMPC's library calls.
        face_picture(face);
        model_picture_ended();
        return true;
    }
    SETCOL(GETPRI(4));
    BFACEV(1);
    draw_seen_face(std::span<const float>(seen).first(3 * static_cast<std::size_t>(nn)),
                   box_unchanged_in_extent() ? std::span<const float>() : std::span<const float>(box), nn, MODE,
                   FILLCOL, LINECOL, 1, FILL);
    int warning = 0;
    GETGWR(warning);
    BFACEV(0);
    SETCOL(GETPRI(4));
    return false;
}

// Collects the box of element ELEM (whose row the reader has just read, with
// NN as seen_face_points gives it) as draw_read_element or draw_seen_element
// would collect it as they draw it, and asks VISEXT about it as they then
// do: 1 when it is seen, 0 when it lies outside the window. PLACE becomes
// where the cache keeps the box.
int measure_element(int ELEM, const ElementRow& row, int nn, NodePositions& positions, std::uint32_t& PLACE) {
    if (nn != 0) {
        SeenPoints seen;
        std::array<float, 6> box;
        collect_seen(ELEM, row, nn, positions, seen, box);
    } else {
        ElementPoints X;
        std::array<float, 3> c{};
        collect_element(ELEM, row, positions, X, c);
    }
    PLACE = kNoBoxPlace;
    return visible_extent_at(kElementType, ELEM, PLACE);
}

// The model picture of element ELEM, as BGNMPC, draw_read_element and ENDMPC
// draw it. The outline of a single face, drawn without fill with nothing else
// to show, whose box is the one VISEXT just found visible and whose colours
// need no device entry defined, has its picture's library calls served
// through two entries. Where the face runs through all the element's nodes
// in turn and POSITIONS sees them through the current view, its points come
// seen from there.
void element_picture(int ELEM, const ElementRow& row, const Presentation& p, int MODE, int LINECOL, int FILLCOL,
                     int FILL, NodePositions& positions, FaceWay& way) {
    // The labels alone: in a model picture, as no item picture of its own.
    if (labels_only) {
        BGNMPC();
        draw_read_element(ELEM, row, p, MODE, LINECOL, FILLCOL, FILL, positions);
        ENDMPC();
        return;
    }
    // An element offered for picks is an item picture of its own
    // (draw_collected), which may not be begun inside a model picture.
    if (PICKON() != 0) {
        draw_read_element(ELEM, row, p, MODE, LINECOL, FILLCOL, FILL, positions);
        return;
    }
    int number = 0;
    if (!plain_model_picture(number)) {
        BGNMPC();
        draw_read_element(ELEM, row, p, MODE, LINECOL, FILLCOL, FILL, positions);
        ENDMPC();
        return;
    }
    begin_face_picture(number);
    ElementPoints X;
    std::array<float, 3> c{};
    FacePicture face;
    const int nn = MODE / 2 == 0 ? seen_face_points(row, positions, way) : 0;
    if (nn != 0) {
        SeenPoints seen;
        std::array<float, 6> box;
        collect_seen(ELEM, row, nn, positions, seen, box);
        int outline = 0;
        if (allocated_index(GETPRI(4), face.colour) && allocated_index(LINECOL, outline)) {
            // A box stored new or changed is asked about now, as draw_collected
            // asks before DRWELM draws: outside the window, the picture ends
            // empty; else VISEXT has widened the picture extent by it, as it
            // widened it by an equal box just before where the box is unchanged.
            if (!box_unchanged() && VISEXT(kElementType, ELEM) == 0) {
                ENDMPC();
                return;
            }
            const std::span<const float> widen =
                box_unchanged_in_extent() ? std::span<const float>() : std::span<const float>(box);
            if (box_is_numbers(box)) {
                gather_seen_face_outline(std::span<const float>(seen).first(3 * static_cast<std::size_t>(nn)), widen,
                                         nn, MODE, 1, outline, face);
            } else {
                element_points(row, nn, positions, X);
                if (!gather_single_face(row.type, p.shrink, 1, LINECOL, MODE, X, nn, face)) SYSERR("DRWELM");
            }
            face_picture(face);
            model_picture_ended();
            return;
        }
        element_points(row, nn, positions, X);
        draw_collected(ELEM, row, p, MODE, LINECOL, FILLCOL, FILL, X, element_centre(X, nn));
        ENDMPC();
        return;
    }
    const int n = collect_element(ELEM, row, positions, X, c);
    if (n == 0) {
        ENDMPC();
        return;
    }
    if (box_unchanged() && way.plain && allocated_index(GETPRI(4), face.colour) &&
        gather_single_face(row.type, p.shrink, 1, LINECOL, MODE, X, n, face)) {
        face_picture(face);
        model_picture_ended();
        return;
    }
    draw_collected(ELEM, row, p, MODE, LINECOL, FILLCOL, FILL, X, c);
    ENDMPC();
}

}  // namespace

void SHDELM(int ELEM, int MODE, int LINECOL, int FILLCOL, int FILL) {
    if (VISEXT(kElementType, ELEM) == 0) return;
    const Presentation p = read_presentation();
    NodePositions& positions = node_positions();
    positions.forget();
    positions.view(nullptr);
    draw_read_element(ELEM, element_reader().read(ELEM), p, MODE, LINECOL, FILLCOL, FILL, positions);
}

std::vector<float> thickness_table() {
    const ElementDrawingState& s = drawing_state();
    return {s.thicknesses.begin(), s.thicknesses.begin() + s.thickness_count};
}

void DRWELS(int MODE, int FILL) {
    const DisplayState& ds = get_display_state();
    const int set = ds.display_set;
    if (set == NONE()) return;
    const ColourIdentification ci = ds.colour_identification;
    const int line0 = GETPRI(4), fill0 = GETPRI(25);
    const bool sorted = MODE >= 2;
    ElementDrawingState& st = drawing_state();
    if (sorted) st.progress_total = first_selection_elements(set);
    reserve_extents(sorted ? st.progress_total : first_selection_elements(set));

    int e = kColourOff;
    if (labels_only) {
        // Drawn in the colours of the labels; the legend was drawn with the picture.
    } else if (ci.mode == kColourMaterial) {
        int status = 0;
        CURSEL(1, 0, status);
        if (status != 0) return;
        if (list_materials(ci.tolerance)) e = kColourMaterial;
        CURAUX(1, status);
    } else if (ci.mode == kColourRanges) {
        e = kColourRanges;
    } else if (ci.mode == kColourDiscrete) {
        fill_thickness_table(set, ci, sorted);
        if (st.thickness_count > 0) {
            CLRLEG(2, ci.tolerance);
            PUTLEG(st.thicknesses, st.thickness_count);
            e = kColourDiscrete;
        }
    }

    int count = 0, progress = 1;
    const int total = st.progress_total;
    // The depth order: the elements in the order they are met, sorted by key
    // afterwards so that elements of equal depth stay in that order.
    DepthOrder order = sorted ? take_depth_order() : DepthOrder{};
    if (sorted) {
        PRGBAR("Processing the elements", count, total, 100, progress);
    }
    // The settings SHDELM reads for every element cannot change while the
    // elements are drawn: read once.
    const Presentation presentation = read_presentation();
    // The selections of the groups met, so that sorted drawing reads each
    // element in its own superelement.
    std::vector<std::array<int, 2>> groups;
    ElementTableReader& reader = element_reader();
    NodePositions& positions = node_positions();
    positions.forget();
    FaceWay way = face_way(presentation);
    // The view a face is seen through is the one current when it is drawn.
    const auto view = [&] { return way.seen ? face_view_matrix() : nullptr; };
    std::array<int, 2> walked{-1, -1};
    std::array<float, 3 * kMostNodes> X{};
    std::array<float, kMostNodes> depths{};
    const ElementPolls polls;
    QuadrantMembers& quadrant = quadrant_members();
    // A hidden-line drawing without colour identification keeps depth
    // orders for its quadrant passes (a legend is made again by each pass
    // from the elements it meets: with one, every pass walks).
    const bool depth_lists = MODE >= 4 && e == kColourOff;
    QuadrantMembers::List* parent = nullptr;
    const bool record = quadrant.begin(parent, depth_lists);
    // A hidden-line drawing leaves out the faces inside its solids, counted
    // as its walk meets the elements: a pass that takes its entries from the
    // pass it was split from keeps that pass's count.
    const bool solids = MODE >= 4 && !(presentation.shrink > 0.0f && presentation.shrink < 1.0f);
    struct SharedFacesOff {
        bool on;
        ~SharedFacesOff() {
            if (on) end_shared_faces();
        }
    } shared_off{solids};
    if (solids) begin_shared_faces(parent == nullptr || parent->sorted == nullptr);
    // The faces each entry of the walk counted, in the order of the entries.
    std::vector<std::array<std::size_t, 2>> face_ranges;
    const bool listing = record && !depth_lists;
    // The group whose drawing overflowed the picture store: its elements
    // are only asked about.
    std::array<int, 2> overflowed{-1, -1};
    const auto each = [&](int member, int aux, int sel, std::uint32_t place) {
        if (walked != std::array<int, 2>{aux, sel}) {
            walked = {aux, sel};
            positions.forget();
        }
        if (listing && overflowed == walked) {
            if (visible_extent_at(kElementType, member, place) != 0) quadrant.inside(member, aux, sel, place);
            return true;
        }
        if (!sorted) positions.view(view());
        if (visible_extent_at(kElementType, member, place) == 0) return true;
        if (listing) quadrant.inside(member, aux, sel, place);
        const ElementRow& row = reader.read(member);
        if (row.kind != kElementKind) return true;
        int L = line0, F = fill0;
        if (e == kColourMaterial) {
            if (row.material != NONE()) LEGKEY(material_number(row.material), sorted ? 1 : 0, L, F);
        } else if (e == kColourRanges || e == kColourDiscrete) {
            std::array<int, kMostNodes> sections{};
            float t = 0.0f;
            if (reader.attributes(kSectionItem, sections) &&
                element_thickness(std::span<const int>(sections).first(std::clamp(row.nnod, 0, kMostNodes)), t))
                LEGVAL(t, sorted ? 1 : 0, L, F);
        }
        if (!sorted) {
            element_picture(member, row, presentation, MODE, L, F, FILL, positions, way);
            if (!polls.interrupted_or_warned()) return true;
            if (listing && polls.warned()) {
                overflowed = walked;
                return true;
            }
            if (record) quadrant.interrupted();
            return false;
        }
        const int n = std::clamp(row.nnod, 0, kMostNodes);
        if (n < 1) return true;
        positions.view(view(), &depth_view_matrix());
        positions.read_depths(row.nodes.first(static_cast<std::size_t>(n)), X, depths);
        const std::size_t faces_from = solids ? counted_faces() : 0;
        if (solids) count_solid_faces(row.type, std::span<const float>(X).first(3 * static_cast<std::size_t>(n)));
        const int nn = seen_face_points(row, positions, way);
        // A hidden-line drawing too large for the store is drawn again in
        // quadrants, each pass walking the elements its parent found inside.
        // An element without a box counts as inside every one of them until
        // its drawing collects its box, and a pass draws only until the
        // store is full: its box is collected here instead, as its drawing
        // would collect it, and an element outside the window, which its
        // drawing would leave out then, is left out now, here and in the
        // passes split from this one.
        if (MODE >= 4 && place == kNoBoxPlace && row.nnod == n) {
            const int seen = measure_element(member, row, nn, positions, place);
            if (listing) quadrant.measured(seen != 0 ? place : kNoBoxPlace);
            if (seen == 0) return true;
        }
        if (groups.empty() || groups.back() != std::array<int, 2>{aux, sel}) groups.push_back({aux, sel});
        DepthEntry entry{member, L, F, static_cast<int>(groups.size())};
        entry.box = place;
        // A face's points kept for its drawing, which then reads neither the
        // element nor its nodes again.
        if (nn != 0) {
            // Room at the first for as many nodes for every element (the
            // elements of a mesh mostly share their type), and for half as
            // many points again as elements (a mesh of faces has about as
            // many nodes as faces, or fewer).
            const std::size_t elements = static_cast<std::size_t>(std::max(total, 1));
            if (order.kept.places.empty()) {
                order.kept.places.reserve(elements * static_cast<std::size_t>(nn));
                order.kept.points.reserve(elements + elements / 2);
            }
            const int at = static_cast<int>(order.kept.places.size());
            if (positions.keep_points(row.nodes.first(static_cast<std::size_t>(nn)), order.kept)) {
                entry.type = row.type;
                entry.kept = at;
            }
        }
        order.places.push_back({depth_key(depths, n), order.entries.size()});
        order.entries.push_back(entry);
        if (solids) face_ranges.push_back({faces_from, counted_faces()});
        PRGBAR("Processing the elements", count, total, 100, progress);
        if (!polls.interrupted_or_warned()) return true;
        if (record) quadrant.interrupted();
        return false;
    };
    // The entries drawn from: this walk's, or those of the pass this one was split from.
    std::shared_ptr<QuadrantMembers::Sorted> from = parent != nullptr ? parent->sorted : nullptr;
    // A pass split from another: the positions in FROM's order of the entries it draws.
    LargeVector<std::uint32_t> listed;
    if (sorted && from == nullptr) {
        order.entries.reserve(static_cast<std::size_t>(std::max(total, 0)));
        order.places.reserve(static_cast<std::size_t>(std::max(total, 0)));
    }
    if (from != nullptr) {
        // The parent's entries inside this quadrant, in its order. A box
        // seen in a window is the box seen in the whole viewport, and the
        // whole viewport's pass widened the picture extent by it: VISEXT is
        // asked only about an entry without a box.
        const std::size_t parents = parent->size();
        // Whether the entry at AT is inside, as VISEXT or span_visible finds it.
        const auto unboxed_inside = [&](std::uint32_t at) {
            DepthEntry& d = from->entries[from->order[at].place];
            return visible_extent_at(kElementType, d.element, d.box) != 0;
        };
        // The parent's entries up to K looked at; STOPPED: interrupted.
        std::size_t k = 0;
        bool stopped = false;
        std::array<float, 4> window{};
        const std::vector<std::uint32_t>* quarter =
            window_in_place(window) ? QuadrantMembers::quarter(*parent, zoom_path() % 5, window) : nullptr;
        if (quarter != nullptr) {
            // Only the entries of this quadrant's share of the list. Every
            // entry passed over has a span outside the window, which
            // span_visible would have read once to find so.
            listed.reserve(quarter->size());
            bool rest = false;
            for (const std::uint32_t p : *quarter) {
                const long passed = static_cast<long>(p - k);
                k = p + 1;
                const std::uint32_t at = parent->at(p);
                bool inside = true;
                if (from->boxed[at] != 0) {
                    note_window_reads(passed + 1);
                } else {
                    note_window_reads(passed);
                    inside = unboxed_inside(at);
                }
                if (!inside) continue;
                listed.push_back(at);
                PRGBAR("Processing the elements", count, total, 100, progress);
                if (polls.interrupted_or_warned()) {
                    quadrant.interrupted();
                    stopped = true;
                    break;
                }
                // A window changed meanwhile (by what the poll let run)
                // leaves the rest to be looked at one by one.
                std::array<float, 4> now{};
                if (!window_in_place(now) || now != window) {
                    rest = true;
                    break;
                }
            }
            if (!stopped && !rest) {
                note_window_reads(static_cast<long>(parents - k));
                k = parents;
            }
        } else {
            listed.reserve(parents);
        }
        // The window span_visible would read for each boxed entry, read once
        // while nothing else runs, and those reads noted at once before
        // anything else is called.
        std::array<float, 4> now{};
        bool known = false;
        long reads = 0;
        const auto note_reads = [&reads] {
            if (reads > 0) note_window_reads(reads);
            reads = 0;
        };
        for (; !stopped && k < parents; ++k) {
            const std::uint32_t at = parent->at(k);
            bool inside = false;
            if (from->boxed[at] != 0) {
                if (!known) known = window_in_place(now);
                if (known) {
                    ++reads;
                    inside = span_visible_in(from->spans[at], now) != 0;
                } else {
                    inside = span_visible(from->spans[at]) != 0;
                }
            } else {
                note_reads();
                inside = unboxed_inside(at);
                known = false;
            }
            if (!inside) continue;
            note_reads();
            listed.push_back(at);
            // What the progress display and the poll let run may move the window.
            known = false;
            PRGBAR("Processing the elements", count, total, 100, progress);
            if (!polls.interrupted_or_warned()) continue;
            quadrant.interrupted();
            break;
        }
        note_reads();
    } else if (parent != nullptr) {
        walk_listed(set, parent->members, each);
    } else {
        walk_elements(set, [&](int member, int aux, int sel) { return each(member, aux, sel, kNoBoxPlace); });
    }
    if (record && !depth_lists) quadrant.end();
    if (!sorted) return;

    progress = 3;
    PRGBAR("Processing the elements", count, total, 100, progress);
    // The keys sorted with the places of their entries: the same order as
    // the entries sorted by key, equal keys in walk order.
    // A solid element all of whose faces it shares with others of the
    // drawing lies inside and draws nothing (unless offered for picks).
    if (solids && from == nullptr && PICKON() == 0 && face_ranges.size() == order.places.size()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < order.places.size(); ++i) {
            if (!all_faces_shared(face_ranges[i][0], face_ranges[i][1])) order.places[kept++] = order.places[i];
        }
        order.places.resize(kept);
    }
    if (from == nullptr) sort_by_depth(order.places, order.spare);
    const LargeVector<DepthEntry>& entries = from != nullptr ? from->entries : order.entries;
    const KeptPoints& kept = from != nullptr ? from->kept : order.kept;
    const std::vector<std::array<int, 2>>& drawn_groups = from != nullptr ? from->groups : groups;
    const DrawnOrder drawn = from != nullptr ? DrawnOrder{&from->order, &listed} : DrawnOrder{&order.places, nullptr};
    int status = 0, group = 0;
    // A hidden-line pass in line mode whose faces fill the store for certain
    // would draw them until the store is full and then be drawn again in
    // quadrants: it reports the store full at once, as that drawing would,
    // instead, and draws nothing (its picture is thrown away in either case).
    bool fills = false;
    if (record && depth_lists && picture_state().interactive == 0 && way.seen && drawn_groups.size() == 1 &&
        drawn.size() != 0 && !polls.warned()) {
        // The group's selection made current as the first entry drawn makes it.
        const std::array<int, 2>& g = drawn_groups[0];
        CURSEL(g[0], g[1], status);
        if (status == 0) {
            group = 1;
            positions.forget();
            positions.view(view());
            fills = positions.viewed() && fills_hidden_store(drawn, entries, kept, *view(), way);
        }
    }
    if (fills) {
        BGNMPC();
        report_hidden_lines_full();
        ENDMPC();
    }
    // The kept points seen through the view the faces are drawn in: found once for the pass.
    const bool same_view = view() != nullptr && seen_through(kept, *view());
    for (std::size_t i = 0; i < drawn.size() && !fills; ++i) {
        const DepthEntry& d = entries[drawn[i]];
        if (d.group != group) {
            group = d.group;
            const std::array<int, 2>& g = drawn_groups[static_cast<std::size_t>(group - 1)];
            CURSEL(g[0], g[1], status);
            if (status != 0) break;
            positions.forget();
        }
        // The walk found the element visible, and its box has not changed since.
        if (d.element >= 1 && PICKON() != 0) {
            // Offered for picks: its item picture alone, as element_picture
            // draws it, with the row that holds its external number.
            positions.view(view());
            draw_read_element(d.element, reader.read(d.element), presentation, MODE, d.line, d.fill, FILL, positions);
        } else if (d.element >= 1) {
            BGNMPC();
            positions.view(view());
            // A face the walk kept is drawn from its kept points: its row
            // names no nodes, and seen_face_points gives it all its points.
            ElementRow face;
            FacePoints points;
            const FacePoints* given = nullptr;
            if (d.kept >= 0 && positions.viewed()) {
                face.kind = kElementKind;
                face.type = d.type;
                face.nnod = way.points_of(d.type);
                kept_face(kept, d.kept, face.nnod, same_view, *view(), points);
                given = &points;
            }
            const ElementRow& row = face.kind == kElementKind ? face : reader.read(d.element);
            const int nn = seen_face_points(row, positions, way);
            if (nn == 0) draw_read_element(d.element, row, presentation, MODE, d.line, d.fill, FILL, positions);
            if (nn == 0 || !draw_seen_element(d.element, row, nn, presentation, MODE, d.line, d.fill, FILL, positions,
                                              given, d.box))
                ENDMPC();
        }
        if (polls.interrupted_or_warned()) break;
    }
    CURAUX(1, status);
    BGNMPC();
    if (e == kColourMaterial) DRWLEG("Material", 8, 1);
    else if (e == kColourRanges || e == kColourDiscrete) DRWLEG("Thickness", 9, 3);
    ENDMPC();
    if (record && depth_lists) {
        // Overflowed: the passes split from this one take their entries from its order.
        if (polls.warned()) {
            if (from == nullptr) {
                // The sort's work room goes first (the order it sorted
                // leaves this drawing's arrays, so it would not be kept):
                // the spans below then take pages the system has just had
                // back instead of new ones, which this kind of machine
                // serves slowly.
                DepthPlaces().swap(order.spare);
                from = std::make_shared<QuadrantMembers::Sorted>(
                    QuadrantMembers::Sorted{std::move(order.entries), std::move(order.kept), std::move(groups),
                                            std::move(order.places), {}, {}});
                from->spans.reserve(from->order.size());
                from->boxed.reserve(from->order.size());
                for (const DepthPlace& p : from->order) {
                    DepthEntry& d = from->entries[p.place];
                    std::array<float, 4> span{};
                    from->boxed.push_back(seen_extent_span(kElementType, d.element, d.box, span) ? 1 : 0);
                    from->spans.push_back(span);
                }
                quadrant.keep_order(std::move(from), {}, true);
            } else {
                quadrant.keep_order(std::move(from), std::move(listed), false);
            }
        } else {
            quadrant.kept_no_order();
        }
        quadrant.end();
    }
    keep_depth_order(std::move(order));
}

void release_depth_order() { kept_depth_order() = DepthOrder{}; }

void draw_element_labels(int FILL) {
    const DisplayState& ds = get_display_state();
    if (ds.element_number == 0 && ds.spring_names == 0 && ds.damper_names == 0 && ds.mass_element_names == 0) return;
    labels_only = true;
    DRWELS(0, FILL);
    labels_only = false;
}

}  // namespace vantel
