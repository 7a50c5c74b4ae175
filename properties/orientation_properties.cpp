// PROPERTY POINT-MASS, LOCAL-COORDINATE-SURFACE, HINGE, LOCAL-COORDINATE-BEAM
// and ECCENTRICITY-BEAM. Each handler selects items, asks for the data once
// for the whole selection, stores it on every item of it and carries it onto
// the item's mesh, then writes its journal line and selects again until END.
#include "properties/orientation_properties.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/expression_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/beam_axes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/beam_guiding_planes.h"
#include "properties/connect_command.h"
#include "properties/coordinate_system_question.h"
#include "properties/transfer/initial_condition_transfer.h"
#include "properties/transfer/shell_systems_hinges.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kPropertyChain = 137;

// Selection kinds masks.
constexpr int kPointsOnly = 1;
constexpr int kLinesOnly = 2;
constexpr int kSurfacesOnly = 4;

constexpr int kEndOnlyMenu = -204;
constexpr int kCoordinateTolerance = 201;  // real settings
constexpr int kZeroTolerance = 226;

bool interrupted() { return CMDABT() != 0; }

// Deletes the selection set ISET when there is one.
void drop_set(int& iset) {
    if (iset != NONE()) DMDEL(iset);
    iset = NONE();
}

// --- Point masses ---------------------------------------------------------------------------

constexpr int kPromptFirstMass = -871;  // "Translational mass X-direction", on to -876

// --- Surface coordinate systems ------------------------------------------------------------

// Replaces the coordinate system of surface ISUR, keeping the referrer
// sequences of the transformations it names in step.
void give_surface_system(int isur, int icsys, int itrn) {
    int old_system = NONE(), old_transformation = NONE();
    surface_coordinate_system(isur, old_system, old_transformation);
    drop_transformation_user(old_system, isur, kSurfaceType);
    drop_transformation_user(old_transformation, isur, kSurfaceType);
    PSURCS(isur, icsys, itrn);
    CNTTRN(icsys, isur, kSurfaceType);
    CNTTRN(itrn, isur, kSurfaceType);
}

// --- End points given by name patterns -------------------------------------------------------

// A point name or a name pattern (prompt IPROMPT, END menu -204): false for
// END or an interrupt.
bool ask_pattern(int iprompt, std::string& pattern) {
    ALTTXT();
    PALTXT(" ");
    int code = 0;
    MENSEL(code, kEndOnlyMenu, iprompt, -1);
    if (interrupted() || code != 0) return false;
    std::string text(80, ' ');
    int length = 0;
    GALTXT(text, length);
    if (length <= 0) return false;
    pattern = text.substr(0, static_cast<std::size_t>(length));
    return true;
}

// The end point of line ILIN that PATTERN names when applied to the line's
// name; NONE when the name is no point or no end of the line.
int end_point_named(int ilin, const std::string& pattern) {
    std::string line_name(8, ' ');
    int nline = 0;
    GLINNM(ilin, line_name, nline);
    std::string name(16, ' ');
    int nname = 0;
    PATNAM(line_name, nline, pattern, static_cast<int>(pattern.size()), name, nname);
    if (nname <= 0 || nname > static_cast<int>(name.size())) return NONE();
    int ip = NONE(), itype = 0;
    FNDNAM(name, nname, ip, itype);
    if (ip == NONE() || itype != kPointType) return NONE();
    int start = NONE(), end = NONE();
    GEPLIN(ilin, start, end);
    return ip == start || ip == end ? ip : NONE();
}

// Adds a property record of code ICODE at the head of line ILIN's chain;
// false when it could not be made.
bool add_line_record(int ilin, int icode, std::span<const float> reals, std::span<const int> ints) {
    int head = NONE();
    GIPLIN(ilin, kPropertyChain, head);
    int record = NONE(), status = 0;
    NEWGPR(icode, reals, static_cast<int>(reals.size()), ints, static_cast<int>(ints.size()), head, record, status);
    if (record == NONE() || status != 0) return false;
    PIPLIN(ilin, kPropertyChain, record);
    return true;
}

// --- Hinges ------------------------------------------------------------------------------------

constexpr int kPromptHingeLines = -451;   // "Select lines for Hinge"
constexpr int kPromptHingePoint = -452;   // "Point(s) on line where hinge is"
constexpr int kHingeMenu = -324;
constexpr int kPromptHingeKind = -453;    // "Type of hinge"
constexpr int kInfinityMenu = -325;
constexpr int kExpressionEndMenu = -217;
constexpr int kPromptFirstAlpha = -454;   // "Alpha 1", on to -459
constexpr int kPromptFirstStiffness = -461;  // "C(1)", on to -466
constexpr int kFixation = 1;
constexpr int kStiffness = 2;
constexpr float kInfiniteStiffness = -1.0F;

enum class Components { Given, End, Interrupted };

// The six components of a hinge of kind KIND into REALS(2..7) and their
// expressions into INTS(2..7).
Components hinge_components(int kind, std::array<float, 7>& reals, std::array<int, 11>& ints) {
    for (int k = 1; k <= 6; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        reals[i] = 0.0F;
        ints[i] = NONE();
        if (kind == kFixation) {
            int iend = 0;
            INPEXP(iend, reals[i], ints[i], kExpressionEndMenu, kPromptFirstAlpha - (k - 1), 1, "", 0);
            if (interrupted()) return Components::Interrupted;
            if (iend != 0) return Components::End;
        } else {
            // A stiffness is a number or INFINITY.
            ALTREA();
            PALREA(0.0F);
            int code = 0;
            MENSEL(code, kInfinityMenu, kPromptFirstStiffness - (k - 1), 0);
            if (interrupted()) return Components::Interrupted;
            reals[i] = code == 0 ? GALREA() : kInfiniteStiffness;
        }
    }
    return Components::Given;
}

// --- Local coordinates of beams --------------------------------------------------------------

constexpr int kPlaneMenu = -312;
constexpr int kPromptPlane = -1041;       // "Plane defined by Guiding Direction"
constexpr int kDirectionMenu = -313;
constexpr int kPromptDirection = -1042;   // "Guiding direction vector as"
constexpr int kPromptFixedX = -1047;      // "X-Coordinate of Fixed Point", then Y and Z
constexpr int kPlaneEnd = 3;
constexpr int kGuidingPointDirection = 7;
constexpr int kTowardsFixedPoint = 8;
constexpr int kFromFixedPoint = 9;
constexpr std::array<std::array<float, 3>, 6> kAxes{
    {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

// The direction from the point of line ILIN's curve nearest to FIXED towards
// it (TOWARDS) or away from it; false when the point cannot be located.
bool fixed_point_direction(int ilin, const std::array<float, 3>& fixed, bool towards, std::array<float, 3>& dir) {
    int curve = NONE(), word = 0;
    float t1 = 0.0F, t2 = 0.0F;
    GLINCV(ilin, curve, word, t1, t2);
    if (curve == NONE()) return false;
    const float tolerance = GETR(kCoordinateTolerance) / 10.0F;
    float t = 0.0F, distance = 0.0F;
    int status = 0;
    BSPLOC(curve, fixed, tolerance, GETR(kZeroTolerance), t, distance, status);
    if (status != 0) return false;
    std::array<float, 3> on{};
    BSPVAL(curve, t, 0, on);
    for (std::size_t k = 0; k < 3; ++k) dir[k] = towards ? fixed[k] - on[k] : on[k] - fixed[k];
    return true;
}

// --- Eccentricities ----------------------------------------------------------------------------

constexpr int kPromptEccentricityLines = -352;  // "Select lines for Eccentricity"
constexpr int kEccentricityMenu = -150;
constexpr int kPromptEccentricityMethod = -353;
constexpr int kPromptEccentricityX = -354;      // "Eccentricity in beam local X", then Y and Z
constexpr int kPromptEccentricityEnd = -358;    // "End point for Eccentricity"
constexpr int kLocalOffset = 1;
constexpr int kOneEndOffset = 3;

// One pass of HINGE on the lines of ISET: the hinge point, the coordinate
// system, the kind and the six components, then a hinge record on every line
// that has the point at one of its ends.
void hinge_pass(int iset) {
    std::string pattern;
    if (!ask_pattern(kPromptHingePoint, pattern)) return;
    std::array<float, 7> reals{};
    std::array<int, 11> ints{};
    ints.fill(NONE());
    int system = NONE(), transformation = NONE(), local_beam = 0;
    ASKHCS(system, transformation, local_beam);
    if (interrupted()) return;
    int kind = 0;
    MENSEL(kind, kHingeMenu, kPromptHingeKind, -1);
    if (interrupted() || (kind != kFixation && kind != kStiffness)) return;
    if (hinge_components(kind, reals, ints) != Components::Given) return;
    ints[0] = kind;
    ints[8] = system;
    ints[9] = transformation;
    ints[10] = local_beam;
    for (const int line : set_members(iset, kLineType)) {
        ints[7] = end_point_named(line, pattern);
        if (ints[7] == NONE()) continue;
        if (!add_line_record(line, kPropertyHinge, reals, ints)) continue;
        CNTTRN(system, line, kLineType);
        CNTTRN(transformation, line, kLineType);
        XFRHNG(line);
    }
}

// One pass of ECCENTRICITY-BEAM on the lines of ISET; false when the method
// answer ends the command.
bool eccentricity_pass(int iset) {
    int method = 0;
    MENSEL(method, kEccentricityMenu, kPromptEccentricityMethod, -1);
    if (interrupted()) return true;
    if (method < 1 || method > 4) return false;
    std::array<float, 3> reals{};
    std::array<int, 5> ints{method, NONE(), NONE(), NONE(), NONE()};
    std::string pattern;
    if (method == kOneEndOffset && !ask_pattern(kPromptEccentricityEnd, pattern)) return true;
    if (method == kLocalOffset || method == kOneEndOffset) {
        for (std::size_t k = 0; k < 3; ++k) {
            int iend = 0;
            INPEXP(iend, reals[k], ints[k + 1], 0, kPromptEccentricityX - static_cast<int>(k), 1, "", 0);
            if (interrupted()) return true;
        }
    }
    int received = 0;
    for (const int line : set_members(iset, kLineType)) {
        if (method == kOneEndOffset) {
            ints[4] = end_point_named(line, pattern);
            if (ints[4] == NONE()) continue;
        }
        if (!add_line_record(line, kPropertyEccentricity, reals, ints)) continue;
        ++received;
        CNCECC(line);
        UPDBLA(line);
    }
    if (received == 0) {
        MSGPUT("The specified ECCENTRICITY could not be given to any LINE");
        MSGPUT("Check the input");
        MSGUSE(1);
    }
    return true;
}

}  // namespace

// --- Stores ----------------------------------------------------------------------------------------

void PUTPMS(int IPNT, std::span<const float> RMASS) {
    namespace w = geometry_words;
    const w::Record r = w::bring(w::kPointType, IPNT, w::kPointBound);
    PUINVA(r.a, w::kPointMassFlag, r.len, 1);
    PUREAR(r.a, w::kPointMass, r.len, RMASS, 6);
}

void PSURCS(int ISUR, int ICSYS, int ITRN) {
    namespace w = geometry_words;
    w::put_word(w::kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceCoordinateSystem, ICSYS);
    w::put_word(w::kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceSystemTransformation, ITRN);
}

void surface_coordinate_system(int ISUR, int& ICSYS, int& ITRN) {
    namespace w = geometry_words;
    ICSYS = w::get_word(w::kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceCoordinateSystem);
    ITRN = w::get_word(w::kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceSystemTransformation);
}

// --- The handlers ----------------------------------------------------------------------------------

void PRPPMS(int& /*MODE*/) {
    for (;;) {
        int set = NONE();
        PF3GEO(kPointsOnly, 0, 1, set, 0);
        if (interrupted() || set == NONE()) {
            drop_set(set);
            return;
        }
        std::array<float, 6> given{};
        bool stop = false;
        for (int k = 0; k < 6 && !stop; ++k) {
            ASKREA(given[static_cast<std::size_t>(k)], 0.0F, kPromptFirstMass - k);
            stop = interrupted();
        }
        if (!stop) {
            for (const int point : set_members(set, kPointType)) {
                std::array<float, 6> mass{};
                int flag = 0;
                GPNTMS(point, mass, flag);
                if (flag == 1) {
                    std::string name(8, ' ');
                    int nchar = 0;
                    GPNTNM(point, name, nchar);
                    MSGPUT("MASS ACCUMULATED ON POINT $$$$$$$$ ");
                    MSGTXT(name.substr(0, static_cast<std::size_t>(std::max(nchar, 0))));
                    MSGUSE(1);
                } else {
                    mass.fill(0.0F);
                }
                for (std::size_t k = 0; k < 6; ++k) mass[k] += given[k];
                PUTPMS(point, mass);
                XFRPMS(point);
            }
        }
        drop_set(set);
        if (stop) return;
        WRILOG();
    }
}

void PRPLCS(int& MODE) {
    for (;;) {
        int set = NONE();
        PF3GEO(kSurfacesOnly, 0, MODE == 1 ? 1 : 0, set, 0);
        if (interrupted() || set == NONE()) {
            drop_set(set);
            return;
        }
        int system = NONE(), transformation = NONE();
        ASKCSY(system, transformation);
        const bool stop = interrupted();
        if (!stop) {
            for (const int surface : set_members(set, kSurfaceType)) {
                give_surface_system(surface, system, transformation);
                XFRLCS(surface);
            }
        }
        drop_set(set);
        if (stop) return;
        WRILOG();
    }
}

void PRPHNG(int& /*MODE*/) {
    for (;;) {
        int set = NONE();
        PF3GEO(kLinesOnly, kPromptHingeLines, 1, set, 0);
        if (interrupted() || set == NONE()) {
            drop_set(set);
            return;
        }
        hinge_pass(set);
        drop_set(set);
        if (interrupted()) return;
        WRILOG();
    }
}

void PRPLCB(int& /*MODE*/) {
    int plane = 1;
    for (;;) {
        int code = 0;
        MENSEL(code, kPlaneMenu, kPromptPlane, plane);
        if (interrupted() || code == kPlaneEnd || code < 1 || code > 2) return;
        plane = code;
        std::array<float, 3> dir{};
        std::array<float, 3> fixed{};
        int how = 0;
        MENSEL(how, kDirectionMenu, kPromptDirection, -1);
        if (interrupted()) return;
        if (how >= 1 && how <= 6) {
            dir = kAxes[static_cast<std::size_t>(how - 1)];
        } else if (how == kGuidingPointDirection) {
            if (!ask_guiding_direction(dir)) return;
        } else if (how == kTowardsFixedPoint || how == kFromFixedPoint) {
            for (int k = 0; k < 3; ++k) {
                ASKREA(fixed[static_cast<std::size_t>(k)], 0.0F, kPromptFixedX - k);
                if (interrupted()) return;
            }
        }
        int set = NONE();
        PF3GEO(kLinesOnly, 0, 1, set, 0);
        const bool stop = interrupted();
        if (!stop && set != NONE()) {
            for (const int line : set_members(set, kLineType)) {
                if ((how == kTowardsFixedPoint || how == kFromFixedPoint) &&
                    !fixed_point_direction(line, fixed, how == kTowardsFixedPoint, dir)) {
                    continue;
                }
                PLCBLN(line, plane, dir);
                UPDBLA(line);
                CNCECC(line);
            }
        }
        drop_set(set);
        if (stop) return;
        WRILOG();
        plane = kPlaneEnd;
    }
}

void PRPECC(int& /*MODE*/) {
    for (;;) {
        int set = NONE();
        PF3GEO(kLinesOnly, kPromptEccentricityLines, 1, set, 0);
        if (interrupted() || set == NONE()) {
            drop_set(set);
            return;
        }
        const bool ended = !eccentricity_pass(set);
        drop_set(set);
        if (ended || interrupted()) return;
        WRILOG();
    }
}

}  // namespace vantel
