#include "mesh/driver/mesh_command.h"

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "cmdinput/abandoned_journal_line.h"
#include "cmdinput/command_input.h"
#include "display/drawing/display_state.h"
#include "frame/display_driver.h"
#include "frame/item_names.h"
#include "frame/model_open_close.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/beam_axes.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/bodies/body_meshing.h"
#include "mesh/geometry_counts.h"
#include "mesh/lines/line_meshing.h"
#include "mesh/mesh_numbering.h"
#include "mesh/driver/remesh.h"
#include "mesh/springs/spring_meshing.h"
#include "mesh/surfaces/surface_meshing.h"
#include "modeldb/full_model_file.h"
#include "modeldb/instances.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"
#include "modeldb/restore_point.h"
#include "modeldb/unfinished_change.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "picture/colour/progress_bar.h"
#include "properties/connect_command.h"
#include "properties/point_count.h"
#include "properties/transfer/boundary_transfer.h"
#include "properties/transfer/dependency_transfer.h"
#include "properties/transfer/initial_condition_transfer.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace w = geometry_words;

namespace {

constexpr int kMeshKey = 1;
constexpr int kSetType = 170;
constexpr int kNodeType = 10;
constexpr int kElementType = 20;

// The buffers a MESH command takes fresh from the pool's memory at most
// (32 MiB); past them it replaces pages as a full pool does. A mesh makes
// its pages one after another and comes back to few of them but those of
// the nodes it links elements into: the pages it leaves are written once,
// as the save would write them, and the memory a larger pool would fill
// with them is not taken.
constexpr int kMeshFreshBuffers = 512;

// Menu -214 codes.
constexpr int kAll = 1;
constexpr int kPart = 2;
constexpr int kAdjust = 4;
constexpr int kCrack = 6;

constexpr std::string_view kNotCreated = "MESH NOT CREATED. USE CHECK MESH AHEAD OF MESHING";

// The items the last whole-model or set meshing run left unmeshed.
int last_failures = 0;

void not_created_count(int failures) {
    if (failures <= 0) return;
    MSGPUT("MESH NOT CREATED FOR $$$$ GEOMETRIES.");
    MSGPUT("USE CHECK MESH/MESH ADJUST AHEAD OF MESHING");
    MSGINT(failures);
    MSGUSE(1);
}

void not_created() {
    MSGPUT(kNotCreated);
    MSGUSE(1);
}

// The boundary records of a meshing command's end, the thickness attribute
// records of its surfaces and the owner words of its surfaces and bodies,
// foretold for the nodes and elements it makes (see
// modeldb/record_forecasts.h), from start_run to the end of the command. A
// node or element still holding a foretold word at the end (its pass did
// not run) gets it back as without the forecast.
struct ForecastWindow {
    ForecastWindow() = default;
    ForecastWindow(const ForecastWindow&) = delete;
    ForecastWindow& operator=(const ForecastWindow&) = delete;
    ~ForecastWindow() {
        for (RecordForecast* forecast :
             {&boundary_forecast(), &thickness_forecast(), &node_owner_forecast(), &element_owner_forecast()}) {
            // While a stop unwinds, the pages are not touched at all.
            if (forecast->holding() && std::uncaught_exceptions() == 0) {
                try {
                    int status = 0;
                    CURSEL(kMeshKey, 0, status);
                    if (status == 0 && forecast->in_database()) forecast->settle();
                    CURAUX(1, status);
                } catch (...) {
                    // A stop under way: the run ends, and the half-made mesh
                    // is no state to save.
                }
            }
            forecast->close();
        }
    }
};

// Starts a meshing run: selection 1 current, the node keys restarted,
// auxiliary 1 current again. False (silently) when a switch fails.
bool start_run() {
    int status = 0;
    CURSEL(kMeshKey, 0, status);
    if (status != 0) return false;
    NDKINI();
    for (RecordForecast* forecast :
         {&boundary_forecast(), &thickness_forecast(), &node_owner_forecast(), &element_owner_forecast()})
        forecast->open();
    CURAUX(1, status);
    return status == 0;
}

// The surface rule: a surface is meshed on its own when it has an element
// type or belongs to no body; otherwise it is meshed with its body.
bool meshed_alone(int isur) {
    int nlin = 0, type = 0;
    GSURMS(isur, nlin, type);
    if (type != 0) return true;
    int referrers = NONE();
    GSURIP(isur, 114, referrers);
    int member = NONE(), found = 0;
    FNDSQM(referrers, w::kBodyType, NONE(), member, found);
    return found == 0;
}

// One item of a kind meshed; STATUS not 0 when it was not.
void mesh_item(int kind, int item, int& element_type, int& status) {
    int flag = 0;
    switch (kind) {
    case w::kLineType: ELMLIN(item, kMeshKey, status); break;
    case w::kSurfaceType: ELMSUR(item, 1, element_type, flag, kMeshKey, status); break;
    case w::kBodyType: MSHBOD(item, kMeshKey, status); break;
    default: ELMSDM(item, kMeshKey, status); break;
    }
}

// The items of every kind to mesh, in their order.
struct Work {
    std::vector<int> lines, surfaces, bodies, springs;
    int total() const {
        return static_cast<int>(lines.size() + surfaces.size() + bodies.size() + springs.size());
    }
};

template <typename First, typename Next>
std::vector<int> all_of(First first, Next next) {
    std::vector<int> items;
    int item = NONE();
    for (first(item); item != NONE(); next(item, item)) items.push_back(item);
    return items;
}

Work whole_model() {
    Work work;
    work.lines = all_of(FSTLIN, NXTLIN);
    work.surfaces = all_of(FSTSUR, NXTSUR);
    work.bodies = all_of(FSTBOD, NXTBOD);
    work.springs = all_of(FSTSDM, NXTSDM);
    return work;
}

std::vector<int> members_of(int iset, int type) {
    std::vector<int> found;
    int status = 0;
    OPNSET(iset, status);
    if (status != 0) return found;
    RWDSET(iset, type);
    int aux = 0, sel = 0, t = 0, member = NONE();
    for (NXMSET(iset, aux, sel, t, member); member != NONE(); NXMSET(iset, aux, sel, t, member))
        if (t == type) found.push_back(member);
    CLOSET(iset);
    return found;
}

Work set_members(int iset) {
    Work work;
    work.lines = members_of(iset, w::kLineType);
    work.surfaces = members_of(iset, w::kSurfaceType);
    work.bodies = members_of(iset, w::kBodyType);
    work.springs = members_of(iset, w::kSpringType);
    return work;
}

// The progress display of a meshing loop.
struct Progress {
    int counter = 0;
    int mode = 0;
    void start(std::string_view text, int total, int threshold) {
        mode = 1;
        PRGBAR(text, counter, total, threshold, mode);
    }
    void step(std::string_view text, int total, int threshold) { PRGBAR(text, counter, total, threshold, mode); }
    void end(std::string_view text, int total, int threshold) {
        mode = 3;
        PRGBAR(text, counter, total, threshold, mode);
    }
};

// One kind of the loop of ALL and PART, with its own progress bar. False on an abandon.
bool mesh_kind(int kind, const std::vector<int>& items, std::string_view text, int threshold, int& element_type,
               int& failures) {
    const int total = static_cast<int>(items.size());
    Progress bar;
    bar.start(text, total, threshold);
    for (const int item : items) {
        if (kind == w::kSurfaceType && !meshed_alone(item)) continue;
        if (CMDABT() != 0) return false;
        bar.step(text, total, threshold);
        int status = 0;
        mesh_item(kind, item, element_type, status);
        if (status != 0) ++failures;
    }
    return true;
}

// Says why WORK meshes nothing when it holds nothing that could be meshed:
// no line, surface, body or spring/damper, or only lines and none of them
// with an element type (a surface or body without one says so itself).
void say_when_nothing_to_mesh(const Work& work) {
    if (!work.surfaces.empty() || !work.bodies.empty() || !work.springs.empty()) return;
    if (work.lines.empty()) {
        MSGPUT("NOTHING TO MESH: THERE IS NO LINE, SURFACE, BODY OR SPRING/DAMPER.");
        MSGUSE(1);
        return;
    }
    for (const int line : work.lines) {
        int kind = 0, type = 0;
        GLINET(line, kind, type);
        if (type != 0) return;
    }
    MSGPUT("NOTHING TO MESH: NO LINE HAS AN ELEMENT TYPE.");
    MSGPUT("GIVE ONE WITH SET ELEMENT-TYPE LINE, OR WITH SET DEFAULT ELEMENT-TYPE");
    MSGPUT("BEFORE THE LINES ARE DEFINED.");
    MSGUSE(1);
}

// ALL and PART on a list of items, each kind with its own progress bar.
// False on an abandon.
bool mesh_work(const Work& work) {
    say_when_nothing_to_mesh(work);
    int element_type = 0, failures = 0;
    const bool done =
        mesh_kind(w::kLineType, work.lines, "Meshing lines", 100, element_type, failures) &&
        mesh_kind(w::kSurfaceType, work.surfaces, "Meshing surfaces", 100, element_type, failures) &&
        mesh_kind(w::kBodyType, work.bodies, "Meshing bodies", 100, element_type, failures) &&
        mesh_kind(w::kSpringType, work.springs, "Meshing spring/dampers", 10, element_type, failures);
    if (!done) return false;
    not_created_count(failures);
    Progress bar;
    bar.end("Meshing", work.total(), 100);
    return true;
}

// The end of a command on an abandon: the pass runs only when the abandon
// has gone meanwhile.
void end_abandoned() {
    if (CMDABT() != 0) {
        MSGPUT("MESH terminated without calculation of boundary conditions");
        MSGPUT("Give the command MESH END to calculate these");
        MSGUSE(1);
        return;
    }
    XBNALL();
}

// Deletes ISET unless it has a name of its own.
void drop_unnamed(int& iset) {
    std::string name(8, ' ');
    int nchar = 0;
    DMGNAM(iset, name, nchar);
    if (nchar == 0) DMDEL(iset);
}

// Every spring/damper named as IREF. False on an abandon.
bool mesh_springs_named(int iref) {
    int iw1 = 0, name_record = NONE(), kind = 0, p1 = NONE(), p2 = NONE();
    GSDMDT(iref, iw1, name_record, kind, p1, p2);
    std::string wanted(8, ' ');
    int nchar = 0;
    GDANAM(name_record, wanted, nchar);
    int failures = 0;
    for (const int spring : all_of(FSTSDM, NXTSDM)) {
        if (CMDABT() != 0) return false;
        int sw1 = 0, snr = NONE(), skind = 0, s1 = NONE(), s2 = NONE();
        GSDMDT(spring, sw1, snr, skind, s1, s2);
        std::string name(8, ' ');
        int n = 0;
        GDANAM(snr, name, n);
        if (name != wanted) continue;
        int status = 0;
        ELMSDM(spring, kMeshKey, status);
        if (status != 0) ++failures;
    }
    not_created_count(failures);
    return true;
}

// A named set: lines, surfaces by the surface rule, bodies, springs/dampers;
// the first failure stops it. False on an abandon.
bool mesh_named_set(int& iset) {
    const Work work = set_members(iset);
    int element_type = 0;
    bool abandoned = false;
    const auto run = [&](int kind, const std::vector<int>& items) {
        for (const int item : items) {
            if (kind == w::kSurfaceType && !meshed_alone(item)) continue;
            int status = 0;
            mesh_item(kind, item, element_type, status);
            if (status != 0) {
                not_created();
                return false;
            }
            if (kind != w::kSpringType) SHWMSH(kind, item);
            if (CMDABT() != 0) {
                abandoned = true;
                return false;
            }
        }
        return true;
    };
    (void)(run(w::kLineType, work.lines) && run(w::kSurfaceType, work.surfaces) && run(w::kBodyType, work.bodies) &&
           run(w::kSpringType, work.springs));
    drop_unnamed(iset);
    return !abandoned;
}

// MESH ADJUST: the counts of the chosen lines are raised until the surfaces
// next to them can be meshed. False when the command ends.
bool adjust() {
    PUTI(195, 1);
    const int remesh = GETI(194) <= 1 ? 1 : 0;
    int iset = NONE();
    PF3GEO(14, 0, 1, iset, 0);
    if (iset == NONE() || CMDABT() != 0) {
        if (iset != NONE()) DMDEL(iset);
        PUTI(195, 0);
        return false;
    }
    EXPSET(iset, 7, 1, 1, 2, 1, 0);
    int tree = 0;
    if (BTMNEW(tree, 2, 1, 1, 0) == 0) {
        for (const int line : members_of(iset, w::kLineType)) {
            int inserted = 0;
            MSHAFL(line, tree, inserted);
        }
        REMESH(tree, remesh);
        BTMFRE(tree);
    }
    DMDEL(iset);
    PUTI(195, 0);
    return true;
}

void mesh_command() {
    // A stop before the command ends must not save a half-made mesh.
    const UnfinishedChange unfinished;
    const ForecastWindow forecast;
    const FreshBufferBound fresh_buffers(kMeshFreshBuffers);
    int exists = 0, status = 0;
    EXSSEL(kMeshKey, 0, exists, status);
    if (status != 0 || exists == 0) return;
    if (!start_run()) return;
    transformation_copy_tree(1);
    static constexpr std::array<int, 5> kTypes{w::kLineType, w::kSurfaceType, w::kBodyType, w::kSpringType, kSetType};
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0, iref = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, iref, itype, icode, -214, -1, -134, 6, kTypes, static_cast<int>(kTypes.size()));
        if (CMDABT() != 0) return end_abandoned();
        const bool known = icode == 0 || icode == kAll || icode == kPart || icode == kCrack || icode == kAdjust;
        if (!known) {
            XBNALL();
            return;
        }
        CURLCS(0, 1);
        switch (icode) {
        case kAll:
            if (!mesh_work(whole_model())) return end_abandoned();
            XBNALL();
            return;
        case kPart: {
            int iset = NONE();
            PF3GEO(142, -857, 1, iset, 0);
            if (iset == NONE() || CMDABT() != 0) {
                if (iset != NONE()) DMDEL(iset);
                return;
            }
            const bool done = mesh_work(set_members(iset));
            DMDEL(iset);
            if (!done) return end_abandoned();
            break;
        }
        case kCrack:
            status = 0;
            ELMCRK(status);
            return;
        case kAdjust:
            if (!adjust()) return;
            break;
        default:
            if (iref == NONE()) break;
            if (itype == w::kSpringType) {
                if (!mesh_springs_named(iref)) return end_abandoned();
            } else if (itype == kSetType) {
                if (!mesh_named_set(iref)) return end_abandoned();
            } else {
                int element_type = 0;
                status = 0;
                mesh_item(itype, iref, element_type, status);
                if (status == 0) SHWMSH(itype, iref);
                else not_created();
            }
            break;
        }
    }
}

void mesh_all() {
    const UnfinishedChange unfinished;
    const ForecastWindow forecast;
    last_failures = 0;
    if (!start_run()) return;
    CURLCS(0, 1);
    const Work work = whole_model();
    const int total = work.total();
    int element_type = 0, failures = 0;
    Progress bar;
    bar.start("Meshing lines", total, 100);
    const auto kind = [&](int k, const std::vector<int>& items, std::string_view text) {
        bool first = true;
        for (const int item : items) {
            if (k == w::kSurfaceType && !meshed_alone(item)) continue;
            if (CMDABT() != 0) return false;
            if (first && k != w::kLineType) bar.mode = 4;
            first = false;
            bar.step(text, total, 100);
            int status = 0;
            mesh_item(k, item, element_type, status);
            if (status != 0) ++failures;
        }
        return true;
    };
    const bool done = kind(w::kLineType, work.lines, "Meshing lines") && kind(w::kSurfaceType, work.surfaces, "Meshing surfaces") &&
           kind(w::kBodyType, work.bodies, "Meshing bodies") &&
           kind(w::kSpringType, work.springs, "Meshing spring/dampers");
    last_failures = failures;
    if (!done) return end_abandoned();
    not_created_count(failures);
    bar.end("Meshing", total, 100);
    XBNALL();
}

void mesh_set(int& ISET) {
    const UnfinishedChange unfinished;
    const ForecastWindow forecast;
    last_failures = 0;
    if (!start_run()) {
        DMDEL(ISET);
        return;
    }
    const std::vector<int> lines = members_of(ISET, w::kLineType);
    const std::vector<int> surfaces = members_of(ISET, w::kSurfaceType);
    int element_type = 0;
    bool abandoned = false;
    for (int k = 0; k < 2 && !abandoned; ++k) {
        const int kind = k == 0 ? w::kLineType : w::kSurfaceType;
        for (const int item : k == 0 ? lines : surfaces) {
            if (kind == w::kSurfaceType && !meshed_alone(item)) continue;
            int status = 0;
            mesh_item(kind, item, element_type, status);
            if (status != 0) {
                ++last_failures;
                MSGPUT("MESH NOT CREATED. USE CHECK MESH/MESH ADJUST AHEAD OF MESHING");
                MSGUSE(1);
            }
            if (CMDABT() != 0) {
                abandoned = true;
                break;
            }
        }
    }
    DMDEL(ISET);
    if (!abandoned) XBNALL();
}

}  // namespace

bool taken_back_when_full(const std::function<void()>& body) {
    if (full_model_file_stops() || !take_restore_point()) {
        body();
        return true;
    }
    const int held = restore_points_held();
    try {
        const FullModelFileStop stop;
        body();
    } catch (const ModelFileFull&) {
        // Points the stopped run took are let go: this one kept every record
        // written since it was taken, theirs too.
        while (restore_points_held() > held) drop_restore_point();
        return_to_restore_point(true);
        int status = 0;
        CURAUX(1, status);
        MSGPUT("THE MODEL FILE IS FULL; THE MESH IS TAKEN BACK AND THE MODEL IS AS BEFORE.");
        MSGPUT("ONE SUPERELEMENT HOLDS NO LARGER MESH: SPLIT THE MODEL INTO SUPERELEMENTS.");
        MSGUSE(2);
        // Taken back, the command stands in the journal as a comment: a
        // replay does not meet it again.
        abandon_journal_line();
        leave_failed_command_file();
        return false;
    } catch (...) {
        while (restore_points_held() >= held) drop_restore_point();
        throw;
    }
    while (restore_points_held() >= held) drop_restore_point();
    return true;
}

// --- The command ------------------------------------------------------------------------------------

void COMMSH() { taken_back_when_full(mesh_command); }

void MSHALL() { taken_back_when_full(mesh_all); }

void MSHSEL(int& ISET) {
    if (!taken_back_when_full([&] { mesh_set(ISET); })) DMDEL(ISET);
}

int meshing_failures() { return last_failures; }

// --- Driver services -----------------------------------------------------------------------------------

void SHWMSH(int KIND, int IREF) {
    if (automatic_drawing() == 0) return;
    int set = NONE(), status = 0;
    NEWSET(set);
    ADMSET(set, 0, 0, KIND, IREF, status);
    ADWSET(set, 1, kMeshKey, kNodeType, status);
    ADWSET(set, 1, kMeshKey, kElementType, status);
    DisplayState state = get_display_state();
    const int previous = state.display_set;
    state.display_set = set;
    put_display_state(state);
    EXPSET(set, 1016, 1, 1, 2, 1, 0);
    DSPDRV(1, 8);
    state = get_display_state();
    state.display_set = previous;
    put_display_state(state);
    NEWDSS();
    DMDEL(set);
    ENDDRW();
}

void XBNALL() {
    int bodies = 0, lines = 0, surfaces = 0, points = 0;
    ANTBOD(bodies);
    ANTLIN(lines);
    ANTSUR(surfaces);
    CNTPNT(points);
    int exists = 0, status = 0;
    EXSSEL(kMeshKey, 0, exists, status);
    if (status != 0 || exists == 0) return;
    CURSEL(kMeshKey, 0, status);
    if (status != 0) return;
    int nodes = 0, identifications = 0;
    NUMNOD(nodes, identifications);
    Progress bar;
    if (nodes == 0) {
        CURAUX(1, status);
        bar.end("Calculating Boundary conditions", 0, 100);
        return;
    }
    const int total = 2 * lines + 2 * bodies + nodes + 2 * surfaces + 2 * points;
    constexpr std::string_view kText = "Calculating Boundary conditions";
    bar.start(kText, total, 100);
    const std::array<int, 6> zeros{};
    // The nodes that hold the pointer of the record they get here (made by
    // this command at the end of the node space): their records are made in
    // node order without reading the nodes again; a node gets its word
    // written only where the record made is not the one foretold.
    ForecastRun forecast = boundary_forecast().take(false);
    // The nodes whose records this run made as the pass would leave them:
    // they come in the walk in the order made, as a rule, and are passed by.
    const std::vector<int> as_made = boundary_records_as_made(nodes);
    std::size_t next_as_made = 0;
    NodeTableReader walk;
    for (int node = walk.next(NONE()); node != NONE(); node = walk.next(node)) {
        if (forecast.count > 0 && node == forecast.holder) {
            for (;; forecast.next()) {
                bar.step(kText, total, 100);
                int record = NONE(), made = 0;
                NEWBND(0, zeros, NONE(), record, made);
                if (made != 0) record = NONE();
                if (record != forecast.record) PNODIP(forecast.holder, 1, 2, record);
                if (forecast.count == 1) break;
            }
            node = forecast.holder;
            forecast.count = 0;
            continue;
        }
        bar.step(kText, total, 100);
        if (next_as_made < as_made.size() && node == as_made[next_as_made]) {
            ++next_as_made;
            continue;
        }
        BNDNOD(node, NONE(), zeros);
    }
    // Not reached by the walk (it visits every node): nothing foretold stays.
    for (; forecast.count > 0; forecast.next()) PNODIP(forecast.holder, 1, 2, NONE());
    CURAUX(1, status);
    if (status != 0) return;

    const auto group = [&](std::string_view text, const std::vector<int>& items, auto first, auto second) {
        bool started = false;
        for (const int item : items) {
            if (!started) bar.mode = 4;
            started = true;
            bar.step(text, total, 100);
            first(item);
        }
        for (const int item : items) {
            bar.step(text, total, 100);
            second(item);
        }
    };
    group("Calculating Boundary conditions bodies", all_of(FSTBOD, NXTBOD),
          [](int b) {
              XBNBOD(b);
              XICBOD(b);
          },
          [](int b) { XLDBOD(b); });
    group("Calculating Boundary conditions surfaces", all_of(FSTSUR, NXTSUR),
          [](int s) {
              XBNSUR(s);
              XICSUR(s);
          },
          [](int s) { XLDSUR(s); });
    group("Calculating Boundary conditions lines", all_of(FSTLIN, NXTLIN),
          [](int l) {
              int chain = NONE();
              GIPLIN(l, 137, chain);
              if (chain != NONE()) {
                  XBNLIN(l);
                  CNCECC(l);
              }
              UPDBLA(l);
              XICLIN(l);
          },
          [](int l) { XLDLIN(l, kMeshKey); });
    group("Calculating Boundary conditions points", all_of(FSTPNT, NXTPNT),
          [](int p) {
              XBNPNT(p);
              XICPNT(p);
              XMSPNT(p);
          },
          [](int p) { XLDPNT(p); });
    CURAUX(1, status);
    bar.end(kText, total, 100);
}

void SURNPR(int ISUR, int ILIN, int N) {
    const int nlin = w::get_word(w::kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceLineCount);
    const std::vector<int> lines = w::array_items(w::get_word(w::kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceLines), nlin);
    int position = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] == ILIN) {
            position = static_cast<int>(k) + 1;
            break;
        }
    }
    if (position == 0) return;
    int array = w::get_word(w::kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceEdgeData);
    int status = 0;
    if (array == NONE()) {
        NWIARR(w::kArrayType, array, nlin, 0, status);
        if (status != 0) return;
    }
    int slot = 0;
    FIXARR(w::kArrayType, array, slot, status);
    if (status != 0) return;
    PUIARR(slot, position, N, status);
    int released = 0;
    RELARR(array, slot, released);
    if (status != 0 || released != 0) return;
    w::put_word(w::kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceEdgeData, array);
}

}  // namespace vantel
