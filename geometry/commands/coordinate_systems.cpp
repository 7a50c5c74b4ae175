// DEFINE COORDINATE-SYSTEM and the construction of a local system from three
// points.
#include "geometry/commands/coordinate_systems.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Matrix = std::array<float, 12>;
using Vec = std::array<float, 3>;

constexpr int kTransformationType = 70;
constexpr int kNameItem = 115;
constexpr int kEndOnlyMenu = -204;
constexpr int kTypeMenu = -151;
constexpr int kPromptType = -157;
constexpr int kPromptName = -158;

float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Three reals under PROMPTS with DEFAULTS; false on an interrupt.
bool ask_point(const std::array<int, 3>& prompts, const Vec& defaults, Vec& p) {
    for (std::size_t k = 0; k < 3; ++k) {
        float v = defaults[k];
        ASKREA(v, defaults[k], prompts[k]);
        if (CMDABT() != 0) return false;
        p[k] = v;
    }
    return true;
}

void refuse(std::string_view text) {
    MSGPUT(text);
    MSGUSE(1);
    NEWTRY(3);
}

// The name of transformation ITRN, eight blanks when it has none.
std::string name_of(int itrn) {
    std::string name(8, ' ');
    int iname = NONE();
    GTRNIP(itrn, kNameItem, iname);
    if (iname == NONE()) return name;
    int nchar = 8;
    GDANAM(iname, name, nchar);
    return name.substr(0, static_cast<std::size_t>(std::max(nchar, 0)));
}

}  // namespace

// --- The command -------------------------------------------------------------------------------

void COMCSY(int MODE) {
    static constexpr std::array<int, 1> kTransformations{kTransformationType};
    std::string name(8, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    PFMNAM(name, nchar, iref, itype, icode, kEndOnlyMenu, -1, kPromptName, MODE, kTransformations, 1);
    if (CMDABT() != 0 || icode == 1) return;
    int kind = 2;
    MENSEL(kind, kTypeMenu, kPromptType, kind);
    if (CMDABT() != 0) return;
    Matrix matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int system = NONE(), status = 0;
    DEFLCS(kind, name, 8, nchar, system, matrix, status);
    if (CMDABT() != 0) return;
    if (status == -1) {
        MSGPUT("COORDINATE SYSTEM PREVIOUSLY DEFINED AS $$$$$$$$");
        MSGTXT(name_of(system));
        MSGPUT("DEFINITION IGNORED");
        MSGUSE(0);
        return;
    }
    if (status != 0) return;
    WRILOG();
}

// --- Systems from three points --------------------------------------------------------------------

void DEFLCS(int KIND, std::string& NAME, int LEN, int& NCHAR, int& ISYS, std::span<float> MATRIX, int& ISTAT) {
    ISYS = NONE();
    ISTAT = 1;
    const float tol = GCOTOL();
    Vec o{}, z{}, p{};
    if (!ask_point({-161, -162, -163}, {0.0f, 0.0f, 0.0f}, o)) return;
    for (;;) {
        Vec q{};
        if (!ask_point({-191, -194, -195}, {o[0], o[1], o[2] + 1.0f}, q)) return;
        z = {q[0] - o[0], q[1] - o[1], q[2] - o[2]};
        if (dot(z, z) >= tol * tol) break;
        refuse("Illegal Z-vector length");
    }
    const float lz = std::sqrt(dot(z, z));
    const Vec zu{z[0] / lz, z[1] / lz, z[2] / lz};
    Vec y{};
    for (;;) {
        Vec q{};
        if (!ask_point({-192, -194, -195}, {o[0] + 1.0f, o[1], o[2]}, q)) return;
        p = {q[0] - o[0], q[1] - o[1], q[2] - o[2]};
        // Y = Z x P; its length is the distance of the PHI = 0 point from the Z
        // axis, which must be above the tolerance as the vector's length is.
        VCROSS(zu, p, y);
        if (dot(p, p) >= tol * tol && dot(y, y) >= tol * tol) break;
        refuse("Illegal vector length to define phi=0");
    }
    const float ly = std::sqrt(dot(y, y));
    for (float& c : y) c /= ly;
    Vec x{};
    VCROSS(y, zu, x);
    // The axes are built at the global origin and the system's origin put in
    // afterwards: the points O + X and O + Y of a system far from the global
    // origin would round its axes away from their directions.
    const Vec zero{};
    Matrix global_to_local{};
    int ierr = 0;
    TRN3PT(zero, x, y, TOLZER(), global_to_local, ierr);
    if (ierr != 0) {
        MSGPUT("THE AXES OF A LOCAL SYSTEM CANNOT BE BUILT");
        SYSERR("DEFLCS");
    }
    TRNINV(global_to_local, MATRIX);
    std::copy(o.begin(), o.end(), MATRIX.begin() + 9);
    const int kind = KIND == 3 ? 3 : 2;
    int number = 0;
    MTCTRN(MATRIX, kind, ISYS, number);
    if (ISYS != NONE()) {
        ISTAT = -1;
        return;
    }
    Matrix given{};
    std::copy_n(MATRIX.begin(), 12, given.begin());
    CRETRN(NAME, LEN, NCHAR, given, ISYS, number, 1, ISTAT);
    if (ISTAT != 0 || ISYS == NONE()) {
        ISYS = NONE();
        if (ISTAT == 0) ISTAT = -2;
        return;
    }
    int status = 0;
    PTRNMX(ISYS, number, MATRIX, status);
    if (status != 0) SYSERR("DEFLCS");
    PTRNW1(ISYS, kind);
}

}  // namespace vantel
