// The PRINT command: the menu, the destination and print file, the item
// questions of each choice and the listings they run.
#include "display/print_command.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "display/geometry_listings.h"
#include "display/listings/load_listings.h"
#include "display/listing_frame.h"
#include "display/listings/listing_services.h"
#include "display/listings/model_tables.h"
#include "display/listings/spring_connector_listings.h"
#include "display/status_listing.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/model_open_close.h"
#include "frame/numbered_messages.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/set_walks.h"
#include "modeldb/sets.h"
#include "properties/load_transfer.h"
#include "support/banner_page.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Codes of menu -501.
enum Choice {
    kAll = 1, kBody = 2, kLine = 3, kPoint = 4, kSurface = 5, kElement = 6, kNode = 7, kLoad = 8,
    kMaterial = 9, kShape = 10, kSection = 11, kTransformation = 12, kStatus = 13, kSpringDamper = 14,
    kConnector = 15, kLayered = 17, kSet = 18, kEnd = -1,
};

// Codes of menu -505 (load types).
enum LoadType {
    kAllTypes = 1, kConcentrated = 4, kNormalPressure = 5, kComponentPressure = 6, kGravity = 7,
    kLineMoment = 8, kDisplacement = 9, kAccelerated = 10, kTemperature = 11, kHydroPressure = 13,
    kLineLoad = 14, kRigidAcceleration = 15, kRigidVelocity = 16, kLoadTypeEnd = 17, kBeamConcentrated = 18,
    kPartLineLoad = 19,
};

// Kinds masks of the selection input and its expansion options.
constexpr int kPoints = 1, kLines = 2, kSurfaces = 4, kBodies = 8, kNodes = 16, kElements = 32, kShapes = 64,
              kSprings = 128;
constexpr int kBodyToSurface = 1, kSurfaceToLine = 2, kLineToPoint = 4, kToElements = 8 | 16 | 32,
              kToNodes = 64 | 128 | 256 | 512 | 1024;

constexpr int kPrintMenu = -501;
constexpr int kNameMenu = -504;

// The whole PRINT command's state: the destination and settings of a pass.
struct Pass {
    int iscr = 1;
    int nlpage = 24;
};

bool interrupted() { return CMDABT() != 0; }

void model_current() {
    int status = 0;
    CURAUX(1, status);
}

// The format letter of text setting 28 and its decimals: 6 for "F", 7 for any other.
std::string letter_format(int& ndec) {
    std::string letter(1, ' ');
    GETC(28, letter);
    letter[0] = upper_letter(letter[0]);
    ndec = letter == "F" ? 6 : 7;
    return letter;
}

// Opens the print file when it is not open (or must be opened again); false
// after message -404 when it cannot be opened.
bool open_print_file() {
    const int unit = GETI(103);
    const int state = GETI(161);
    int status = 0;
    if (state == 2) CLSUNI(unit, status);
    if (state == 0 || state == 2) {
        std::string prefix(40, ' '), name(40, ' '), extension(10, ' ');
        GETC(31, prefix);
        GETC(5, name);
        GETC(13, extension);
        OPNTXT(unit, prefix, name, extension, "NEW", status);
        if (status != 0) {
            std::string joined(90, ' ');
            JOIN3T(prefix, name, extension, joined);
            MESMSG(-404);
            MSGTXT("PRINT");
            MSGTXT(trimmed(joined));
            MSGOPR(status);
            MSGUSE(-1);
            return false;
        }
        FILIDT("OPEN", "VANTEL-PRINT", prefix, name);
        PUTI(161, 1);
    }
    return true;
}

// Starts a pass of the menu: the destination, the listing start and, on the
// file, the banner page. False when the print file cannot be opened.
bool start_pass(int code, Pass& pass) {
    pass.iscr = (code != kAll && GETI(144) != 0) ? 1 : 0;
    if (pass.iscr != 0) {
        pass.nlpage = GETI(137);
        INIPRI(1);
        return true;
    }
    pass.nlpage = GETI(139);
    if (!open_print_file()) return false;
    INIPRI(0);
    std::string name(20, ' '), title(80, ' '), version(20, ' '), text4(50, ' '), text5(50, ' '), date(11, ' ');
    PRGIDT(name, title, version, text4, text5, date);
    BANNER(GETI(103), name, title, version, text4, text5, date, "LONG");
    return true;
}

// The record type of a geometry kind's listing, for the name sort.
void sort_if_alphabetic(int set, int type) {
    if (GETI(162) == 1) SRTNAM(set, type);
}

// --- Geometry selections -----------------------------------------------------------------

// BODY, LINE, POINT and SURFACE: a selection, then menu -507 until END, then
// a new selection. False on an interrupt (the command ends).
bool print_geometry(int code, const Pass& pass) {
    struct Kind {
        int mask, opt, prompt, type;
    };
    Kind kind{};
    switch (code) {
    case kBody: kind = {kBodies, 0, -541, 150}; break;
    case kLine: kind = {kLines | kSurfaces | kBodies, kBodyToSurface | kSurfaceToLine, -542, 130}; break;
    case kPoint:
        kind = {kPoints | kLines | kSurfaces | kBodies, kBodyToSurface | kSurfaceToLine | kLineToPoint, -543, 120};
        break;
    default: kind = {kSurfaces | kBodies, kBodyToSurface, -544, 140}; break;
    }
    for (;;) {
        int set = NONE();
        PF3GEO(kind.mask, kind.prompt, 1, set, kind.opt);
        if (interrupted()) {
            if (set != NONE()) DMDEL(set);
            return false;
        }
        if (set == NONE()) return true;
        sort_if_alphabetic(set, kind.type);
        int idef = 1;
        for (;;) {
            int answer = 3;
            MENSEL(answer, -507, -521, idef);
            if (interrupted() || answer == 3) break;
            idef = 3;
            const int igeo = answer == 1 ? 1 : 0;
            switch (code) {
            case kBody: PRIBOD(pass.iscr, pass.nlpage, "E", 5, igeo, set); break;
            case kLine: PRILIN(pass.iscr, pass.nlpage, "F", 3, igeo, set); break;
            case kPoint:
                if (igeo == 1) {
                    PRIPNT(pass.iscr, pass.nlpage, "E", 5, 1, GETI(163), set);
                } else {
                    int ndec = 0;
                    const std::string letter = letter_format(ndec);
                    PRIPMS(pass.iscr, pass.nlpage, letter, ndec, set);
                }
                break;
            default: PRISUR(pass.iscr, pass.nlpage, "E", 5, igeo, set); break;
            }
            if (interrupted()) {
                DMDEL(set);
                return false;
            }
        }
        DMDEL(set);
        if (CMDABT() != 0) return false;
        SKPINP();
    }
}

// SHAPE and SPRING-DAMPER: a selection, one listing, a new selection.
bool print_once_per_selection(int code, const Pass& pass) {
    const bool shapes = code == kShape;
    for (;;) {
        int set = NONE();
        PF3GEO(shapes ? kShapes : kSprings, shapes ? -546 : -549, 1, set, 0);
        if (interrupted()) {
            if (set != NONE()) DMDEL(set);
            return false;
        }
        if (set == NONE()) return true;
        sort_if_alphabetic(set, shapes ? 160 : 210);
        if (shapes) {
            PRISHP(pass.iscr, pass.nlpage, "E", 5, 1, set);
        } else {
            int ndec = 0;
            const std::string letter = letter_format(ndec);
            PRISDM(pass.iscr, pass.nlpage, letter, ndec, set);
        }
        DMDEL(set);
        if (interrupted()) return false;
        SKPINP();
    }
}

// --- Elements and nodes ------------------------------------------------------------------------

// Tags (tag 2 = 1) the elements or nodes of SET in the first superelement,
// tag 2 = 0 on all others; deletes the set. The set lives in the model's
// auxiliary, so its members are read there first, and the set is deleted
// then, while the pages of its member tree are still in the pool (after the
// walk below they would have been written out, to be read and written
// again); the tags are then written with each member's own selection
// current. One walk of the mesh gives every item of the first
// superelement's own selection its tag, and writes only a tag that changes:
// a page of items whose tags stand as they should is neither changed nor
// written back. False when the mesh cannot be made current.
bool tag_members(int& set, bool elements) {
    const int type = elements ? 20 : 10;
    // The members of the set's first group of the type, with its auxiliary and selection.
    std::vector<int> members;
    int aux = 1, sel = 0;
    int status = 0;
    OPNSET(set, status);
    if (status == 0) {
        RWDSET(set, type);
        rest_of_group(set, members);
        if (!members.empty()) CURSTP(set, aux, sel);
        CLOSET(set);
    }
    model_current();
    DMDEL(set);
    const auto fail = [&] {
        model_current();
        return false;
    };
    CURSEL(1, 0, status);
    if (status != 0) return fail();
    const auto tag = [elements](int p, int value) {
        if (elements) PELTG(p, 2, value);
        else PNODTG(p, 2, value);
    };
    const bool walked_here = aux == 1 && sel == 0;
    // The members of the selection walked, sorted; met when the walk finds them.
    std::vector<int> here;
    if (walked_here) {
        // The members are not read again: they move rather than be copied.
        here = std::move(members);
        // A listed group gives its members in ascending order already.
        if (!std::is_sorted(here.begin(), here.end())) std::sort(here.begin(), here.end());
        here.erase(std::unique(here.begin(), here.end()), here.end());
    }
    std::vector<bool> met(here.size(), false);
    // Every item of the selection, a page of records at a time. The walk
    // gives the items in rising order as a rule, and the members are sorted:
    // each item's place among them follows on from the one before it (a
    // search of a million members for each item took 3 % of the time of
    // PRINT NODE); an item below the one before is searched for.
    InstanceReader items(type);
    std::vector<int> run;
    auto at = here.begin();
    int before = NONE();
    for (int last = NONE();;) {
        run.clear();
        items.next_run(last, run, 4096);
        if (run.empty()) break;
        for (const int p : run) {
            if (p < before) at = std::lower_bound(here.begin(), here.end(), p);
            while (at != here.end() && *at < p) ++at;
            before = p;
            const bool member = at != here.end() && *at == p;
            if (member) met[static_cast<std::size_t>(at - here.begin())] = true;
            tag(p, member ? 1 : 0);
        }
        last = run.back();
    }
    for (std::size_t k = 0; k < here.size(); ++k) {
        if (!met[k]) tag(here[k], 1);
    }
    if (!walked_here) {
        CURSEL(aux, sel, status);
        if (status != 0) return fail();
        for (const int p : members) tag(p, 1);
    }
    model_current();
    return true;
}

bool print_mesh_tables(int code, const Pass& pass) {
    const bool elements = code == kElement;
    // The selection, the tags and the tables replace pages past 16 MiB of
    // buffers instead of taking fresh memory. They go through the nodes or
    // elements once each (the selection's member tree is made page after page
    // and deleted, each item's page is tagged once and listed once), so a
    // larger pool holds nothing they come back to, while a buffer's first
    // touch costs the system several ms a MiB where its memory is short: the
    // tables of the 980 x 980 plate take about a quarter less processor time.
    const FreshBufferBound bound(kOnePassFreshBuffers);
    for (;;) {
        int set = NONE();
        if (elements) PF3GEO(kLines | kSurfaces | kBodies | kElements, -554, 1, set, kToElements);
        else PF3GEO(kPoints | kLines | kSurfaces | kBodies | kNodes, -553, 1, set, 64 | 128 | 256 | 512);
        if (interrupted()) {
            if (set != NONE()) DMDEL(set);
            return false;
        }
        if (set == NONE()) return true;
        if (!tag_members(set, elements)) return false;
        int idef = 1;
        for (;;) {
            // END is -1 in menu -509 (its own default) and 5 in menu -502.
            const int end = elements ? -1 : 5;
            int answer = end;
            MENSEL(answer, elements ? -509 : -502, -521, idef);
            if (interrupted()) return false;
            if (answer == end) break;
            idef = elements ? -1 : 5;
            int status = 0;
            CURSEL(1, 0, status);
            if (elements) {
                switch (answer) {
                case 1: PRIELB(1, pass.iscr, "E", 4, "E", 4, 2, 1); break;
                case 2: PRIELL(1, pass.iscr, "F", 3, 2, 1, GETR(231)); break;
                case 3: PRIELE(1, pass.iscr, "F", 3, 2, 1); break;
                default: PRIELH(1, pass.iscr, "F", 3, 2, 1); break;
                }
            } else {
                int ndec = 0;
                const std::string letter = letter_format(ndec);
                static constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
                switch (answer) {
                case 1: PRINDC(2, pass.iscr, letter, ndec, 2, 1, GETI(163), kIdentity); break;
                case 2: PRINDB(GETI(146), pass.iscr, 2, 1); break;
                case 3: PRINDL(3, pass.iscr, "F", 3, 2, 1); break;
                case 4: PRINDI(2, pass.iscr, "F", 3, 2, 1); break;
                default: PRINDM(2, pass.iscr, "F", 6, 2, 1); break;
                }
            }
            model_current();
            if (interrupted()) return false;
        }
        SKPINP();
    }
}

// --- Names -------------------------------------------------------------------------------------

// One name of record type TYPE through menu -504: the item (NONE for ALL);
// false for END or an interrupt.
bool ask_name(int type, int prompt, int& item) {
    std::string name(8, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    const std::array<int, 1> types{type};
    PFMNAM(name, nchar, iref, itype, icode, kNameMenu, 0, prompt, 3, types, 1);
    if (interrupted() || icode == 2) return false;
    item = icode == 1 ? NONE() : iref;
    return true;
}

bool print_named(int code, const Pass& pass) {
    switch (code) {
    case kMaterial:
    case kSection:
        for (;;) {
            int item = NONE();
            if (!ask_name(code == kMaterial ? 40 : 30, code == kMaterial ? -545 : -547, item)) return !interrupted();
            if (code == kMaterial) PRIMAT(pass.iscr, "E", 4, item, 1, 0);
            else PRISCT(2, pass.iscr, "F", 6, item, 1, 0);
            if (interrupted()) return false;
            SKPINP();
        }
    case kTransformation:
        for (;;) {
            int item = NONE();
            if (!ask_name(70, -548, item)) return !interrupted();
            int idef = 1;
            for (;;) {
                int answer = 3;
                MENSEL(answer, -508, -523, idef);
                if (interrupted()) return false;
                if (answer == 3) break;
                idef = 3;
                PRITRN(answer, pass.iscr, "F", 4, GETR(202), 0.0001f, item, 1);
                if (interrupted()) return false;
            }
            SKPINP();
        }
    case kLayered: {
        int item = NONE();
        if (!ask_name(390, -1727, item)) return !interrupted();
        PRIGSW(pass.iscr, "F", 6, item);
        return !interrupted();
    }
    default: {
        int item = NONE();
        if (!ask_name(170, -1013, item)) return !interrupted();
        PRISET(pass.iscr, item, 1);
        return !interrupted();
    }
    }
}

// --- Loads -------------------------------------------------------------------------------------

struct LoadOptions {
    int extent = 1;         // 1 geometry, 2 mesh, 3 all
    bool nodal = false;     // temperatures: nodal values from solids
    int mask = 0, opt = 0;  // of the item selection
    bool mesh_needed() const { return extent != 1 || nodal; }
    bool geometry() const { return extent != 2; }
    bool mesh() const { return extent != 1; }
};

LoadOptions load_options() {
    LoadOptions o;
    o.extent = GETI(170);
    o.nodal = GETI(172) == 1;
    const int geometry = kPoints | kLines | kSurfaces | kBodies;
    const int all_opt = kBodyToSurface | kSurfaceToLine | kLineToPoint | kToElements | kToNodes;
    if (o.extent == 2 || o.extent == 3) {
        o.mask = geometry | kNodes | kElements;
        o.opt = all_opt;
    } else if (o.nodal) {
        o.mask = geometry | kNodes | kElements;
        o.opt = all_opt & ~kToElements;
    } else {
        o.mask = geometry;
        o.opt = kBodyToSurface | kSurfaceToLine | kLineToPoint;
    }
    return o;
}

// Recomputes the load totals when they are due, then transfers the geometry
// loads of load case number LC (ALL not 0: of every load case) onto the mesh.
void transfer_loads(int lc, bool all) {
    if (GETI(196) == 1) {
        CURLCS(0, 1);
        RCLLTM(0, 1);
        PUTI(196, 0);
    }
    CURLCS(lc, all ? 1 : 0);
    XFRLOD(lc, all ? 1 : 0);
}

// The listing words of the display state that choose the line loads the
// mesh line-load listing takes: part-line loads (PART) and whole-line loads (LINE).
void set_listing_words(int part, int line) {
    DisplayState state = get_display_state();
    state.part_line = part;
    state.line = line;
    put_display_state(state);
}

// The listing block of load type TYPE for load case record LCREC and number
// LCNUM: the geometry listing when G, the mesh listing when M; HYDRO_DEC the
// decimals of the geometry listing of hydro pressures.
void load_block(int type, const Pass& pass, const LoadOptions& o, bool g, bool m, int lcrec, int lcnum, int set,
                int hydro_dec) {
    const int s = pass.iscr, n = pass.nlpage;
    switch (type) {
    case kConcentrated:
        if (g) PILCON(s, n, "E", 5, lcrec, 120, set);
        if (m) PIMCON(s, n, "E", 4, lcnum, 120, set);
        break;
    case kNormalPressure:
        if (g) PILNPR(s, n, "E", 4, lcrec, set);
        if (m) PIMNPR(s, n, "E", 4, lcnum, set);
        break;
    case kComponentPressure:
        if (g) PILCPR(s, n, "E", 4, lcrec, set);
        if (m) PIMCPR(s, n, "E", 4, lcnum, set);
        break;
    case kGravity:
        if (g) PILGRV(s, n, "E", 5, lcrec);
        break;
    case kLineMoment:
        if (g) PILLEX(s, n, "E", 5, lcrec, set, 3);
        break;
    case kDisplacement:
        if (g) PRISPC(s, n, "E", 5, lcrec, 1, set);
        if (m) PIMSPC(s, n, "E", 4, lcnum, 1, set);
        break;
    case kAccelerated:
        if (g) PRISPC(s, n, "E", 5, lcrec, 2, set);
        if (m) PIMSPC(s, n, "E", 4, lcnum, 3, set);
        break;
    case kTemperature:
        if (g) PILTMP(s, n, "E", 5, lcrec, set);
        if (m) PIMTMP(s, n, "E", 4, lcnum, set);
        if (o.nodal) PIMTND(s, n, "E", 4, lcnum, 1, set);
        break;
    case kHydroPressure:
        if (g) PILHPR(s, n, "E", hydro_dec, lcrec, set);
        if (m) PIMHPR(s, n, "E", 4, lcnum, set);
        break;
    case kLineLoad:
        set_listing_words(get_display_state().part_line, 1);
        if (g) PILLEX(s, n, "E", 5, lcrec, set, 1);
        if (m) PIMLIN(s, n, "E", 4, lcnum, set, 1);
        break;
    case kPartLineLoad:
        set_listing_words(1, get_display_state().line);
        if (g) PILLEX(s, n, "E", 5, lcrec, set, 4);
        if (m) PIMLIN(s, n, "E", 4, lcnum, set, 4);
        break;
    case kBeamConcentrated:
        if (g) PILLEX(s, n, "E", 5, lcrec, set, 2);
        if (m) PIMBCO(s, n, "E", 4, lcnum, set);
        break;
    case kRigidAcceleration: PRILRI(s, n, "E", 5, 1, 1, 0, lcrec, 0); break;
    case kRigidVelocity: PRILRI(s, n, "E", 5, 1, 2, 0, lcrec, 0); break;
    default: break;
    }
}

// The blocks of ALL-LOADTYPES, in their order.
constexpr std::array<int, 14> kAllLoadTypes{kConcentrated, kNormalPressure, kComponentPressure, kGravity,
                                            kLineMoment, kDisplacement, kAccelerated, kTemperature,
                                            kHydroPressure, kLineLoad, kPartLineLoad, kRigidAcceleration,
                                            kBeamConcentrated, kRigidVelocity};

bool print_loads(const Pass& pass) {
    const LoadOptions o = load_options();
    for (;;) {
        int count = 0;
        CNTLOD(213, count);
        if (count == 0) {
            MSGPUT("NO LOADCASES DEFINED");
            MSGUSE(-1);
            return true;
        }
        ALTINT();
        int answer = 2;
        MENSEL(answer, kNameMenu, -515, -1);
        if (interrupted()) return false;
        if (answer == 2) return true;
        int lcrec = NONE(), lcnum = 0;
        if (answer == 0) {
            lcnum = GALINT();
            GKYLOD(lcnum, lcrec);
            if (lcrec == NONE()) {
                MESMSG(-410);
                MSGINT(lcnum);
                MSGUSE(-1);
                NEWTRY(1);
                continue;
            }
        }
        const bool all = lcrec == NONE();
        if (o.mesh_needed()) transfer_loads(lcnum, all);
        NOAINT();
        int set = NONE();
        int idef = kAllTypes;
        for (;;) {
            set_listing_words(0, 0);
            int type = kLoadTypeEnd;
            MENSEL(type, -505, -516, idef);
            if (interrupted()) {
                if (set != NONE()) DMDEL(set);
                return false;
            }
            if (type == kLoadTypeEnd) break;
            idef = kLoadTypeEnd;
            if (set != NONE()) DMDEL(set);
            PF3GEO(o.mask, -857, 1, set, o.opt);
            if (interrupted()) {
                if (set != NONE()) DMDEL(set);
                return false;
            }
            if (set == NONE()) continue;
            if (type == kAllTypes) set_listing_words(1, 1);
            const auto run = [&](int rec, int num) {
                if (type == kAllTypes) {
                    for (const int t : kAllLoadTypes) {
                        load_block(t, pass, o, o.geometry(), o.mesh(), rec, num, set, 5);
                        if (interrupted()) return false;
                    }
                    return true;
                }
                load_block(type, pass, o, o.geometry(), o.mesh(), rec, num, set, 5);
                return !interrupted();
            };
            if (!all) {
                if (!run(lcrec, lcnum)) {
                    DMDEL(set);
                    return false;
                }
            } else {
                int lc = NONE();
                for (GFSLOD(lc); lc != NONE(); GNXLOD(lc, lc)) {
                    int number = 0;
                    GLCADT(lc, 218, number);
                    if (!run(lc, number)) {
                        DMDEL(set);
                        return false;
                    }
                }
            }
        }
        if (set != NONE()) DMDEL(set);
        SKPINP();
    }
}

// --- PRINT ALL -------------------------------------------------------------------------------

// Every listing, in its fixed order, to the print file. False on an interrupt.
bool print_all(const Pass& pass) {
    const LoadOptions o = load_options();
    if (o.mesh_needed()) transfer_loads(0, true);
    model_current();
    int set = NONE();
    NEWSET(set);
    int status = 0;
    // Every item of a type: a group of the type, made a whole-type group.
    const auto whole = [&](int aux, int type) {
        ADTSET(set, aux, 0, type, status);
        ADWSET(set, aux, 0, type, status);
    };
    for (const int type : {120, 130, 140, 150, 210, 160}) whole(0, type);
    if (o.extent != 1) whole(1, 20);
    if (o.extent != 1 || o.nodal) whole(1, 10);
    for (const int type : {120, 130, 140, 150, 210, 160}) sort_if_alphabetic(set, type);

    const int s = 0, n = pass.nlpage;
    int ndec = 0;
    const std::string letter = letter_format(ndec);
    const auto steps = std::to_array<std::function<void()>>({
        [&] { PRSTAT(2, s, n, "E", 3); },
        [&] { PRIPNT(s, n, "E", 5, 1, GETI(163), set); },
        [&] { PRIPMS(s, n, letter, ndec, set); },
        [&] { PRILIN(s, n, "F", 3, 1, set); },
        [&] { PRILIN(s, n, "F", 3, 0, set); },
        [&] { PRISUR(s, n, "E", 5, 1, set); },
        [&] { PRISUR(s, n, "E", 5, 0, set); },
        [&] { PRIBOD(s, n, "E", 5, 1, set); },
        [&] { PRIBOD(s, n, "E", 5, 0, set); },
        [&] { PRISDM(s, n, "E", 5, set); },
        [&] { PRISHP(s, n, "E", 5, 1, set); },
        [&] { PRISET(s, NONE(), 1); },
        [&] { PRITRN(1, s, "F", 4, GETR(202), 0.0001f, NONE(), 1); },
        [&] { PRIMAT(s, "E", 4, NONE(), 1, 0); },
        [&] { PRISCT(2, s, "F", 6, NONE(), 1, 0); },
        [&] { PILGRV(s, n, "E", 5, NONE()); },
        [&] { PRILRI(s, n, "E", 5, 1, 1, 0, NONE(), 0); },
        [&] { PRILRI(s, n, "E", 5, 1, 2, 0, NONE(), 0); },
    });
    bool ok = true;
    for (const auto& step : steps) {
        step();
        if (interrupted()) {
            ok = false;
            break;
        }
    }
    // The geometry load listings of all load cases, each followed by its mesh listing.
    constexpr std::array<int, 9> kLoadOrder{kConcentrated, kLineLoad,     kLineMoment,
                                            kNormalPressure, kComponentPressure, kHydroPressure,
                                            kDisplacement, kAccelerated,  kTemperature};
    for (std::size_t i = 0; ok && i < kLoadOrder.size(); ++i) {
        load_block(kLoadOrder[i], pass, o, true, o.mesh(), NONE(), NONE(), set, 4);
        ok = !interrupted();
    }
    if (ok) {
        int composite = NONE();
        PRIGSW(s, "F", 6, composite);
        ok = !interrupted();
    }
    if (ok) {
        CURSEL(1, 0, status);
        static constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        const auto tables = std::to_array<std::function<void()>>({
            [&] { PRINDC(2, s, letter, ndec, 0, 0, GETI(163), kIdentity); },
            [&] { PRINDB(GETI(146), s, 0, 0); },
            [&] { PRINDL(3, s, "F", 3, 0, 0); },
            [&] { PRINDI(2, s, "F", 3, 0, 0); },
            [&] { PRIELB(1, s, "E", 4, "E", 4, 0, 0); },
            [&] { PRIELL(1, s, "F", 3, 0, 0, GETR(231)); },
            [&] { PRIELE(1, s, "F", 3, 0, 0); },
        });
        for (const auto& table : tables) {
            table();
            if (interrupted()) {
                ok = false;
                break;
            }
        }
    }
    model_current();
    DMDEL(set);
    return ok;
}

// Runs choice CODE after its pass started; false when the command ends.
bool run_choice(int code, const Pass& pass) {
    switch (code) {
    case kAll: return print_all(pass);
    case kBody:
    case kLine:
    case kPoint:
    case kSurface: return print_geometry(code, pass);
    case kElement:
    case kNode: return print_mesh_tables(code, pass);
    case kLoad: return print_loads(pass);
    case kShape:
    case kSpringDamper: return print_once_per_selection(code, pass);
    case kStatus:
        PRSTAT(2, pass.iscr, pass.nlpage, "E", 3);
        return !interrupted();
    case kConnector:
        PRICON(pass.iscr, pass.nlpage, "F", 3, 1);
        return !interrupted();
    default: return print_named(code, pass);
    }
}

}  // namespace

void COMPRI() {
    int idef = -1;
    bool listed = false;
    for (;;) {
        int code = kEnd;
        MENSEL(code, kPrintMenu, -511, idef);
        if (interrupted() || code == kEnd) break;
        idef = -1;
        Pass pass;
        if (!start_pass(code, pass)) continue;
        listed = true;
        const bool go_on = run_choice(code, pass);
        model_current();
        if (!go_on) break;
        SKPINP();
    }
    if (listed) model_current();
}

}  // namespace vantel
