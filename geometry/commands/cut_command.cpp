// CUT: the dialogue (what to cut, the tool), the temporary plane of a
// constructed tool, the dispatch to the cut of each kind and its report, and
// the cut of a whole set.
#include "geometry/commands/cut_command.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/cut_graphics.h"
#include "geometry/commands/cut_lines.h"
#include "geometry/commands/cut_surfaces.h"
#include "geometry/commands/point_commands.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

// Not a tool type: item_type_ takes this value when the selection holds more than one line or
// surface, and dispatch() then cuts through CUTSET.
constexpr int kSetType = 170;
constexpr int kPointTool = 120;
// Both lists that dispatch() hands to a cut have this length, so the limit passed with them fits
// either one.
constexpr int kMostPieces = kCutListSize;

constexpr int kToolMenu = -717;
constexpr int kPlaneMenu = -718;
constexpr int kPointMenu = -719;
constexpr int kPromptWhat = -277;
constexpr int kPromptTool = -278;
constexpr int kPromptPlane = -2011;
constexpr int kPromptValue = -2012;
// Prompt of the first point of a general plane; general_plane() counts down from it, so the three
// points use -313, -314 and -315.
constexpr int kPromptFirstPoint = -313;
constexpr int kDefineMenu = -111;
constexpr int kPromptX = -212;

// Code of REPEAT in the plane menu, and the default answer when that menu is first shown.
constexpr int kRepeat = 1;
constexpr int kPlaneShape = 1;
// Word of a point record with the head of its referrer sequence; make_cut_plane() reads it and
// writes it back when it detaches the plane from a point.
constexpr int kUsers = 114;
constexpr std::string_view kPlaneName = "LEFCJELW";

bool snap_on() { return GETR(248) > 0.0F; }

// The report of one cut; false when the command must end (a failed cut).
bool report(int count, int status, int& menu_default) {
    // The count is tested before the status: without pieces the cut is reported as a miss and the
    // command may go on. Setting menu_default to 0 makes the plane menu ask without a default next
    // time.
    if (count <= 0) {
        MSGPUT("Not able to perform the cut with this tool.");
        MSGUSE(1);
        menu_default = 0;
    } else if (status == 2) {
        // A full list is no failure: the pieces that were made stay, and the caller may go on with
        // the next cut.
        MSGPUT("More than 100 cut found.");
        MSGUSE(1);
        menu_default = 0;
    } else if (status != 0 && status != 1) {
        MSGPUT("Error when performing the cut with this tool.");
        MSGUSE(2);
        return false;
    }
    return true;
}

// One run of CUT: what it made for the tool, removed on every way out.
class Cut {
public:
    // The drawing setting is read before the dialogue can change it, since finish() puts this
    // value back. Snap state and offset are fixed here for the whole run.
    Cut() : drawing_(automatic_drawing()), snap_(snap_on()), q_(predefined_plane_offset()) {}
    ~Cut() { finish(); }
    Cut(const Cut&) = delete;
    Cut& operator=(const Cut&) = delete;

    void run();

private:
    int choose_item();
    bool ask_tool(std::array<int, 3>& types, int ntypes, int& code, int& tool, int& type);
    void dispatch(int tool_type, int tool, int& menu_default, bool& go_on);
    bool general_plane();
    void predefined_plane();
    bool plane_from_points();
    void drawing_off() const { set_automatic_drawing(0); }
    void drawing_back() const { set_automatic_drawing(drawing_); }
    void finish();

    int drawing_;
    bool snap_;
    float q_;
    // The set that PF3GEO hands over. The pieces of a cut replace their item in it, so it
    // describes what the next cut of the same run works on.
    int selection_ = NONE();
    int item_type_ = 0;
    int item_ = NONE();
    // The plane made for the tool, NONE while there is none; an existing tool that the user named
    // is not kept here and so is not deleted.
    int shape_ = NONE();
    int shape_existed_ = 0;
    std::array<int, 3> points_{NONE(), NONE(), NONE()};
    // Starts at 1, meaning "keep", and goes back to 1 once the points are dealt with; a 0 marks a
    // point that this run made and must delete.
    std::array<int, 3> existed_{1, 1, 1};
};

// Runs from the destructor, so each return in the dialogue may leave its temporary items behind in
// the members. Points and plane are removed if this run made them, then the selection set, and
// automatic drawing comes back last.
void Cut::finish() {
    delete_cut_points(points_, existed_);
    if (shape_ != NONE() && shape_existed_ == 0) delete_cut_plane(shape_);
    shape_ = NONE();
    if (selection_ != NONE()) {
        std::string name(8, ' ');
        int nchar = 0;
        DMGNAM(selection_, name, nchar);
        // A name length of 0 means a set without a name, which is deleted with the run; a set that
        // carries a name is kept.
        if (nchar == 0) DMDEL(selection_);
        selection_ = NONE();
    }
    drawing_back();
}

// The item to cut: the one line or surface of the selection, else the
// selection itself (item type 0 when it holds neither). The number of lines.
int Cut::choose_item() {
    // Called again before each cut because the selection changes. A single line cut into two
    // pieces leaves two lines in the set, so the next cut finds item type 170 and goes through
    // CUTSET.
    const std::vector<int> lines = set_members(selection_, kLineType);
    const std::vector<int> surfaces = set_members(selection_, kSurfaceType);
    item_type_ = 0;
    item_ = NONE();
    if (lines.size() + surfaces.size() == 1) {
        item_type_ = lines.empty() ? kSurfaceType : kLineType;
        item_ = lines.empty() ? surfaces.front() : lines.front();
    } else if (!lines.empty() || !surfaces.empty()) {
        item_type_ = kSetType;
        item_ = selection_;
    }
    return static_cast<int>(lines.size());
}

// Asks until the answer can be used. Codes 0 and 1 bring an existing item as the tool, 2 is the
// predefined plane, 3 the general plane and 4 the graphical cut; false means an interrupt or code
// -1.
bool Cut::ask_tool(std::array<int, 3>& types, int ntypes, int& code, int& tool, int& type) {
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0;
        tool = NONE();
        type = 0;
        code = 0;
        PFMNAM(name, nchar, tool, type, code, kToolMenu, 0, kPromptTool, 3, types, ntypes);
        if (CMDABT() != 0 || code == -1) return false;
        if (code < 0 || code > 4) continue;
        // An answer that should name an item but found none is asked again, so run() does not
        // dispatch a cut with a NONE tool.
        if ((code == 0 || code == 1) && tool == NONE()) continue;
        return true;
    }
}

// Cuts the present selection with one tool, puts the pieces into the selection, reports, and then
// drops a plane made for this cut. GO_ON becomes false when the command must end.
void Cut::dispatch(int tool_type, int tool, int& menu_default, bool& go_on) {
    std::array<int, kMostPieces> pieces{};
    std::array<float, kCutListSize> work{};
    int count = 0, status = 0;
    choose_item();
    if (item_type_ == kLineType) CUTLNT(item_, tool_type, tool, pieces, work, kMostPieces, count, status);
    else if (item_type_ == kSurfaceType) CUTSFT(item_, tool_type, tool, pieces, work, kMostPieces, count, status);
    else CUTSET(item_, tool_type, tool, pieces, work, kMostPieces, count, status);
    // The pieces of one item take its place in the selection, for the next cut of REPEAT.
    if (item_type_ != kSetType && count > 1) replace_in_set(selection_, item_type_, item_, pieces, count);
    // A surface the tool misses comes back as its own only piece: nothing was cut.
    if (item_type_ == kSurfaceType && count == 1 && pieces[0] == item_) count = 0;
    go_on = report(count, status, menu_default);
    // The plane is the tool, so it goes after the cut. Clearing shape_ keeps finish() from
    // deleting it a second time and lets REPEAT make a new one.
    if (shape_ != NONE() && shape_existed_ == 0) delete_cut_plane(shape_);
    shape_ = NONE();
}

// Makes the plane of the three points in points_; false when it cannot be made.
bool Cut::plane_from_points() {
    int status = 0;
    make_cut_plane(points_, existed_, shape_, shape_existed_, status);
    // make_cut_plane() has deleted the temporary points and set points_ to NONE; the flags return
    // to their starting value to match.
    existed_.fill(1);
    return status == 0 && shape_ != NONE();
}

// Collects three points, each an existing one or one made from typed coordinates, then makes the
// plane. On a false return the points made so far stay in points_ with flag 0, and finish()
// deletes them.
bool Cut::general_plane() {
    static constexpr std::array<int, 1> kPoints{kPointType};
    for (int k = 0; k < 3; ++k) {
        std::string name(8, ' ');
        int nchar = 0, iref = NONE(), itype = 0, code = 0;
        PFMNAM(name, nchar, iref, itype, code, kPointMenu, -1, kPromptFirstPoint - k, 3, kPoints, 1);
        if (CMDABT() != 0 || code == -1) return false;
        if (code == 0 && iref != NONE()) {
            points_[static_cast<std::size_t>(k)] = iref;
            // A point picked by the user counts as existing, so it outlives the plane.
            existed_[static_cast<std::size_t>(k)] = 1;
            continue;
        }
        if (code != 1) {
            // Undoes the loop's own step, so the same point is asked for again after an answer
            // that is neither an existing point nor the request for a new one.
            --k;
            continue;
        }
        std::array<float, 3> xyz{};
        std::vector<int> iedit;
        std::vector<float> redit;
        int status = 0, status2 = 0;
        RDPNTC(xyz, status, kDefineMenu, kPromptX, iedit, redit, status2);
        if (CMDABT() != 0 || status != 0 || status2 != 0) return false;
        drawing_off();
        int ipnt = NONE(), existed = 0;
        make_cut_point(k + 1, xyz, snap_, ipnt, existed, status);
        drawing_back();
        if (status != 0) return false;
        points_[static_cast<std::size_t>(k)] = ipnt;
        existed_[static_cast<std::size_t>(k)] = existed;
    }
    return plane_from_points();
}

// Asks for a plane direction and a value, cuts, and starts again if REPEAT was chosen. The last
// direction and value become the defaults of the next round, except that a missed or overflowing
// cut clears the direction.
void Cut::predefined_plane() {
    int menu_default = kRepeat;
    float value_default = 0.0F;
    bool repeat = false;
    for (;;) {
        int code = 0;
        if (menu_default == 0) NODFLT();
        MENSEL(code, kPlaneMenu, kPromptPlane, menu_default);
        if (CMDABT() != 0 || code == -1) return;
        if (code == kRepeat) {
            // REPEAT is a switch and not a plane, so the menu comes back at once, now without a
            // default.
            repeat = true;
            menu_default = 0;
            continue;
        }
        if (code < 2 || code > 4) {
            menu_default = 0;
            continue;
        }
        menu_default = code;
        float c = value_default;
        ASKREA(c, value_default, kPromptValue);
        if (CMDABT() != 0) return;
        value_default = c;

        std::array<float, 9> asked{};
        predefined_plane_points(code, c, q_, asked);
        bool placed = false;
        // The first attempt uses the asked place. If a point is reused slightly off it, the plane
        // is shifted and the second attempt uses the new place; a second shift counts as not
        // placed.
        for (int attempt = 1; attempt <= 2 && !placed; ++attempt) {
            drawing_off();
            bool shifted = false;
            for (std::size_t j = 0; j < 3 && !shifted; ++j) {
                const std::span<const float> xyz(asked.data() + 3 * j, 3);
                int ipnt = NONE(), existed = 0, status = 0;
                make_cut_point(static_cast<int>(j) + 1, xyz, snap_, ipnt, existed, status);
                // Points already made stay in the members, and finish() deletes them and turns
                // drawing back on or off as it was.
                if (status != 0) return;
                points_[j] = ipnt;
                existed_[j] = existed;
                if (existed == 0) continue;
                std::array<float, 3> at{};
                GPNTCO(ipnt, at);
                // The comparison is exact: even a small difference would tilt the plane, since one
                // of its points would lie off the asked plane and the other two on it.
                if (at[0] == xyz[0] && at[1] == xyz[1] && at[2] == xyz[2]) continue;
                // A point near the asked place: the plane is moved to pass through it.
                const std::array<float, 3> shift{at[0] - xyz[0], at[1] - xyz[1], at[2] - xyz[2]};
                // The points made so far must go before the retry, which would otherwise find them
                // near the shifted places and reuse them.
                delete_cut_points(points_, existed_);
                existed_.fill(1);
                // All nine values move by the same vector, so the plane keeps its direction. With
                // z = 10 asked and a reused point at z = 10.002, each of the three points moves to
                // z = 10.002.
                for (std::size_t i = 0; i < 9; ++i) asked[i] += shift[i % 3];
                shifted = true;
            }
            placed = !shifted;
        }
        drawing_back();
        if (!placed) {
            MSGPUT("Not able to perform the cut with this tool.");
            MSGUSE(1);
            menu_default = 0;
        } else {
            if (!plane_from_points()) return;
            bool go_on = true;
            dispatch(kShapeType, shape_, menu_default, go_on);
            if (!go_on) return;
        }
        // Without REPEAT one round is all, whether the plane could be placed or not.
        if (!repeat) return;
    }
}

void Cut::run() {
    PF3GEO(2 | 4, kPromptWhat, 1, selection_, 0);
    if (CMDABT() != 0 || selection_ == NONE()) return;
    const int nlines = choose_item();
    if (item_type_ == 0) {
        MSGPUT("No geometry was selected!!!");
        MSGUSE(0);
        return;
    }

    std::array<int, 3> types{kLineType, kShapeType, kPointTool};
    // The point is last in the list, so a count of 2 leaves it out when the selection has no line
    // to cut at a point.
    const int ntypes = nlines == 0 ? 2 : 3;
    int code = 0, tool = NONE(), type = 0;
    if (!ask_tool(types, ntypes, code, tool, type)) return;
    int menu_default = 0;
    bool go_on = true;
    switch (code) {
    case 0:
    case 1: dispatch(type, tool, menu_default, go_on); return;
    case 2: predefined_plane(); return;
    case 3:
        if (!general_plane()) return;
        dispatch(kShapeType, shape_, menu_default, go_on);
        return;
    default:
        // One dragged cut per round, with the item chosen anew because the round before may have
        // split it. The loop ends on code 1, an interrupt or a status other than 0, 1 or 2.
        for (;;) {
            int done = 0, status = 0;
            choose_item();
            cut_graphics_pass(item_type_, item_, selection_, done, status);
            if (done == 1 || CMDABT() != 0) return;
            if (status == 2) {
                MSGPUT("More than 100 cut found.");
                MSGUSE(1);
            } else if (status != 0 && status != 1) {
                return;
            }
        }
    }
}

}  // namespace

// --- Temporary tool items ---------------------------------------------------------------------

float predefined_plane_offset() { return (snap_on() ? 5.0F : 1.2F) * GETR(201); }

// With KIND 3, C = 5 and Q = 0.05 the points are (0, 5, 0), (0.05, 5, 0) and (0, 5, 0.05). A KIND
// other than 3 or 4 is treated as the XY-PLANE.
void predefined_plane_points(int KIND, float C, float Q, std::span<float> XYZ) {
    std::fill(XYZ.begin(), XYZ.begin() + 9, 0.0F);
    // The axis that C fixes, then the two axes along which the points lie apart.
    std::size_t fixed = 2, first = 0, second = 1;
    if (KIND == 3) {
        fixed = 1;
        second = 2;
    } else if (KIND == 4) {
        fixed = 0;
        first = 1;
        second = 2;
    }
    for (std::size_t j = 0; j < 3; ++j) XYZ[3 * j + fixed] = C;
    XYZ[3 + first] = Q;
    XYZ[6 + second] = Q;
}

void make_cut_point(int K, std::span<const float> XYZ, bool SNAP, int& IPNT, int& IEXIST, int& ISTAT) {
    std::string name(8, ' ');
    int nchar = 0;
    if (SNAP) {
        name = "9FCJ" + std::to_string(K);
        // The name is five characters long and is padded with blanks to the eight that CREPNT is
        // told of; nchar gives the used part.
        name.resize(8, ' ');
        nchar = 5;
    }
    int aux = 0;
    IPNT = NONE();
    IEXIST = 0;
    CREPNT(name, 8, nchar, XYZ, SNAP ? 0 : 1, IPNT, aux, IEXIST, ISTAT);
    if (ISTAT != 0) IPNT = NONE();
}

// Since each entry ends as NONE, a second call with the same list deletes nothing. That lets
// finish() call it whatever state the run ended in.
void delete_cut_points(std::span<int> IPNTS, std::span<const int> IEXIST) {
    for (std::size_t k = 0; k < IPNTS.size(); ++k) {
        if (IPNTS[k] != NONE() && IEXIST[k] == 0) {
            int status = 0;
            DLMPNT(IPNTS[k], 1, status);
        }
        IPNTS[k] = NONE();
    }
}

void make_cut_plane(std::span<int> IPNTS, std::span<const int> IEXIST, int& ISHP, int& IEXIST_SHAPE, int& ISTAT) {
    std::string name(kPlaneName);
    int nchar = static_cast<int>(kPlaneName.size());
    const std::array<int, 3> iw3{0, 0, 0};
    std::array<int, 10> items{};
    items.fill(NONE());
    std::copy(IPNTS.begin(), IPNTS.begin() + 3, items.begin());
    std::array<float, 10> pars{};
    ISHP = NONE();
    IEXIST_SHAPE = 0;
    int holder = NONE(), holder_type = -1;
    // The name is looked up first, because an item that already holds it decides whether a new
    // shape may be created.
    FNDNAM(kPlaneName, nchar, holder, holder_type);
    if (holder == NONE()) {
        CRESHP(name, 8, nchar, kPlaneShape, iw3, items, pars, IEXIST_SHAPE, ISHP, ISTAT);
    } else {
        // An item of the model holds the plane's name: a new shape would take
        // the name over and its deletion would leave that item nameless. Only
        // an equal existing shape can serve then.
        FRMSHP(kPlaneShape, items, pars, ISTAT);
        if (ISTAT == 0) TSTSHP(kPlaneShape, pars, ISHP);
        if (ISHP != NONE()) {
            IEXIST_SHAPE = 1;
        } else if (ISTAT == 0) {
            MSGPUT("$$$$$$$$ ALREADY USED AS NAME");
            MSGTXT(kPlaneName);
            MSGUSE(1);
            ISTAT = -1;
        }
    }
    if (ISTAT != 0) ISHP = NONE();
    // A reused shape is left as it is, with its own points; just a new one is detached from the
    // points about to be deleted.
    if (ISHP != NONE() && IEXIST_SHAPE == 0) {
        // The plane keeps only its fitted coefficients of the points that go
        // now, so that its later deletion touches no deleted point.
        bool changed = false;
        for (std::size_t k = 0; k < 3; ++k) {
            if (IEXIST[k] != 0 || IPNTS[k] == NONE()) continue;
            int head = NONE();
            // The head of the sequence is written back after the removal, since the shape taken
            // out may have been its first member.
            GPNTIP(IPNTS[k], kUsers, head);
            REMSEQ(head, ISHP, kShapeType);
            PPNTIP(IPNTS[k], kUsers, head);
            items[k] = NONE();
            changed = true;
        }
        if (changed) {
            int iname = NONE(), kind = 0;
            std::array<int, 3> old_iw3{};
            std::array<int, 10> old_items{};
            // The record is read for its name, kind and coefficients and written back with the
            // shortened item list, so those other words keep their values.
            GSHPP(ISHP, iname, kind, old_iw3, old_items, pars);
            PSHPP(ISHP, iname, kind, old_iw3, items, pars);
        }
    }
    // Reached after a failed creation too, so the caller's list is all NONE whatever the outcome.
    delete_cut_points(IPNTS, IEXIST);
}

void delete_cut_plane(int& ISHP) {
    if (ISHP == NONE()) return;
    int status = 0;
    DELSHP(ISHP, status);
    ISHP = NONE();
}

void replace_in_set(int ISET, int ITYPE, int ITEM, std::span<const int> PIECES, int N) {
    int status = 0;
    // The item leaves before the pieces join, so an item that is among its own pieces is still a
    // member at the end.
    RMMSET(ISET, 0, 0, ITYPE, ITEM, status);
    const int n = std::clamp(N, 0, static_cast<int>(PIECES.size()));
    for (int k = 0; k < n; ++k) ADMSET(ISET, 0, 0, ITYPE, PIECES[static_cast<std::size_t>(k)], status);
}

// --- The command and the set cut ---------------------------------------------------------------

void COMCUT() {
    // The destructor of this object does the clean-up, whichever return run() takes.
    Cut cut;
    cut.run();
}

void CUTSET(int ISET, int ITYPE, int ITOOL, std::span<int> IPIECE, std::span<float> WORK, int MAXPCS,
            int& NPIECE, int& ISTAT) {
    NPIECE = 0;
    const int most = std::clamp(MAXPCS, 0, static_cast<int>(IPIECE.size()));
    int tree = 0;
    // Without the tree nothing is cut: NPIECE is 0 and ISTAT keeps the value the caller gave it.
    if (BTMNEW(tree, 2, 1, 1, 0) != 0) return;
    for (const int type : {kLineType, kSurfaceType}) {
        for (const int member : set_members(ISET, type)) {
            // The tool line among the items is not cut by itself.
            if (type == ITYPE && member == ITOOL) continue;
            // The members are copied into the tree before the first cut, because cutting changes
            // the set. Pieces that join it during the walk are therefore not cut again. The type
            // is in the key so that the walk knows which cut to call.
            const std::array<int, 2> key{member, type};
            const std::array<int, 1> data{0};
            int inserted = 0;
            BTMINS(tree, key, data, inserted);
        }
    }
    std::array<int, 2> key{};
    std::array<int, 1> data{};
    int selector = 0, found = 0;
    BTMFST(tree, key, selector, data, found);
    while (found != 0) {
        const int item = key[0], type = key[1];
        std::array<int, kMostPieces> pieces{};
        int count = 0;
        if (type == kLineType) CUTLNT(item, ITYPE, ITOOL, pieces, WORK, kMostPieces, count, ISTAT);
        else CUTSFT(item, ITYPE, ITOOL, pieces, WORK, kMostPieces, count, ISTAT);
        const int made = std::clamp(count, 0, kMostPieces);
        if (made > 1) {
            replace_in_set(ISET, type, item, pieces, made);
            for (int k = 0; k < made; ++k) {
                // NPIECE goes on counting past the end of IPIECE. With room for 100, 98 stored and
                // 3 new pieces, two are stored, the third sets ISTAT to 2 and NPIECE becomes 101.
                if (NPIECE < most) IPIECE[static_cast<std::size_t>(NPIECE)] = pieces[static_cast<std::size_t>(k)];
                else ISTAT = 2;
                ++NPIECE;
            }
        }
        if (ISTAT != 0 && ISTAT != 1 && ISTAT != 2) break;
        if (CMDABT() != 0) break;
        BTMNXT(tree, key, selector, data, found);
    }
    BTMFRE(tree);
}

}  // namespace vantel
