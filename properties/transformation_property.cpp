// PROPERTY TRANSFORMATION: the working matrix M (12 reals, the local axes by
// columns and then the origin) starts from the identity for a new
// transformation and from the stored matrix for a changed one; each
// definition step rebuilds or extends it, and it is stored once the
// definition menu is left.
#include "properties/orientation_properties.h"

#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/mathlib.h"

namespace vantel {

namespace {

using Matrix = std::array<float, 12>;
using Vec = std::array<float, 3>;

constexpr int kTransformationType = 70;
constexpr int kPointType = 120;
constexpr int kUsers = 114;                  // the referrer sequence
constexpr int kRelativeTolerance = 228;      // real setting
constexpr int kCoordinateTolerance = 201;    // real setting
// Kind words of a transformation that mark a plain one (a new record has 1);
// coordinate systems and translated or scaled transformations carry others.
constexpr int kPlainKind = 1;

constexpr int kEndOnlyMenu = -204;
constexpr int kCoordinateEndMenu = -303;
constexpr int kDefinitionMenu = -304;
constexpr int kSystemMenu = -305;
constexpr int kAxisMenu = -306;

constexpr int kPromptName = -271;            // "Transformation Name"
constexpr int kPromptDefinition = -341;      // " Definition by"
constexpr int kPromptSystem = -342;          // " Coordinate System"
constexpr int kPromptAxis = -344;            // " Axis"
constexpr int kPromptAngle = -345;           // " Angle"
constexpr std::array<int, 6> kPromptGuiding{-346, -347, -348, -349, -350, -351};
constexpr int kPromptFirstPoint = -215;
constexpr int kPromptSecondPoint = -216;

// Entries of the definition menu.
constexpr int kGuidingPoint = 1;
constexpr int kRotation = 2;
constexpr int kArbitrary = 3;

enum class Step { Done, Back, Interrupted };

bool interrupted() { return CMDABT() != 0; }

void say(std::string_view line, int severity) {
    MSGPUT(line);
    MSGUSE(severity);
}

// One coordinate of the guiding-point question: false for END or an interrupt.
bool coordinate(int prompt, float& value) {
    ALTREA();
    int code = 0;
    MENSEL(code, kCoordinateEndMenu, prompt, -1);
    if (interrupted() || code != 0) return false;
    value = GALREA();
    return true;
}

// GUIDING-POINT: the second point S gives the local x axis, the guiding point
// G the x-y plane; the rotation is applied after M.
Step guiding_point(Matrix& m) {
    float tolerance = 0.0F;
    GETR(kRelativeTolerance, tolerance);
    for (;;) {
        std::array<float, 6> v{};
        int given = 0;
        while (given < 6 && coordinate(kPromptGuiding[static_cast<std::size_t>(given)],
                                       v[static_cast<std::size_t>(given)])) {
            ++given;
        }
        if (interrupted()) return Step::Interrupted;
        if (given == 0) return Step::Back;
        if (given < 6) continue;
        const Vec s{v[0], v[1], v[2]};
        const Vec g{v[3], v[4], v[5]};
        Matrix r{};
        MZERO(r, 3, 4);
        const std::span<float> x(r.data(), 3), y(r.data() + 3, 3), z(r.data() + 6, 3);
        const float length = VLENGN(3, s);
        int ok = 0;
        if (length > 0.0F) {
            for (std::size_t k = 0; k < 3; ++k) x[k] = s[k] / length;
            VCRSUN(g, x, tolerance, y, ok);
            if (ok == 1) VCRSUN(x, y, tolerance, z, ok);
        }
        if (ok != 1) {
            MESMSG(-232);
            MSGUSE(1);
            continue;
        }
        TRNCMB(r, m, m);
        return Step::Done;
    }
}

// The angle in degrees (no default); false on an interrupt.
bool angle(float& degrees) {
    NODFLT();
    ASKREA(degrees, 0.0F, kPromptAngle);
    return !interrupted();
}

// ROTATION: rotations about global axes or about the axes of M itself, each
// applied after M, until END of the coordinate-system menu.
Step rotation(Matrix& m) {
    float tolerance = 0.0F;
    GETR(kRelativeTolerance, tolerance);
    for (;;) {
        int system = 0;
        MENSEL(system, kSystemMenu, kPromptSystem, -1);
        if (interrupted()) return Step::Interrupted;
        if (system != 1 && system != 2) return Step::Done;
        int axis = 0;
        MENSEL(axis, kAxisMenu, kPromptAxis, -1);
        if (interrupted()) return Step::Interrupted;
        if (axis < 1 || axis > 3) return Step::Back;
        float degrees = 0.0F;
        if (!angle(degrees)) return Step::Interrupted;
        Matrix r{};
        int status = 0;
        if (system == 1) {
            ROTGAX(r, 3, 4, axis, degrees, status);
        } else {
            // About M's own axis, through M's origin: M's origin stays where it is.
            ROTLAX(r, 3, 4, m, tolerance, axis, degrees, status);
        }
        if (status != 0) {
            MSGPUT(" AXES OF THE TRANSFORMATION ARE NOT ORTHONORMAL:");
            say(" ROTATION ABOUT A LOCAL AXIS NOT POSSIBLE", 1);
            continue;
        }
        TRNCMB(r, m, m);
    }
}

// A point by name; NONE for END or an interrupt.
int point(int prompt, Vec& xyz) {
    static constexpr std::array<int, 1> kPoints{kPointType};
    std::string name(8, ' ');
    int nchar = 0, item = NONE(), itype = 0, icode = 0;
    PFMNAM(name, nchar, item, itype, icode, kEndOnlyMenu, -1, prompt, 2, kPoints, 1);
    if (interrupted() || icode != 0 || item == NONE()) return NONE();
    GPNTCO(item, xyz);
    return item;
}

// ARBITRARY: the rotation about the axis from the first to the second point
// replaces M.
Step arbitrary(Matrix& m) {
    float tolerance = 0.0F;
    GETR(kCoordinateTolerance, tolerance);
    for (;;) {
        Vec p1{}, p2{};
        if (point(kPromptFirstPoint, p1) == NONE()) return interrupted() ? Step::Interrupted : Step::Back;
        if (point(kPromptSecondPoint, p2) == NONE()) {
            if (interrupted()) return Step::Interrupted;
            continue;
        }
        if (VDISTN(3, p1, p2) < tolerance) {
            say(" POINTS TOO CLOSE TO DEFINE AXIS", 1);
            continue;
        }
        float degrees = 0.0F;
        if (!angle(degrees)) return Step::Interrupted;
        Matrix r{};
        int status = 0;
        ROTAXS(r, 3, 4, p1, p2, tolerance, degrees, status);
        if (status != 0) {
            say(" POINTS TOO CLOSE TO DEFINE AXIS", 1);
            continue;
        }
        m = r;
        return Step::Done;
    }
}

// The transformation to define or change: NONE when the command ends here.
int named_transformation(int mode, Matrix& m, int& number) {
    static constexpr std::array<int, 1> kTransformations{kTransformationType};
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0, itrn = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, itrn, itype, icode, kEndOnlyMenu, -1, kPromptName, mode == 1 ? 1 : 2,
               kTransformations, 1);
        if (interrupted() || icode != 0) return NONE();
        if (mode == 1) {
            int status = 0;
            CRETRN(name, 8, nchar, m, itrn, number, 0, status);
            if (status != 0 || itrn == NONE()) {
                MSGPUT("TRANSFORMATION COULD NOT BE CREATED");
                SYSERR("PRPTRN");
            }
            return itrn;
        }
        if (itrn == NONE()) return NONE();
        int head = NONE(), member = NONE(), found = 0;
        GTRNIP(itrn, kUsers, head);
        FNDSQM(head, -1, NONE(), member, found);
        if (found != 0) {
            say("ILLEGAL TO CHANGE THIS TRANSFORMATION", -1);
            NEWTRY(1);
            continue;
        }
        GTRNMX(itrn, number, m);
        int kind = 0;
        GTRNW1(itrn, kind);
        if (kind != kPlainKind) {
            say("ILLEGAL TRANSFORMATION TYPE", 1);
            return NONE();
        }
        return itrn;
    }
}

}  // namespace

void VCRSUN(std::span<const float> A, std::span<const float> B, float TOL, std::span<float> C, int& IOK) {
    IOK = 0;
    const float la = VLENGN(3, A);
    const float lb = VLENGN(3, B);
    if (!(la > 0.0F) || !(lb > 0.0F)) return;
    Vec a{}, b{}, c{};
    for (std::size_t k = 0; k < 3; ++k) {
        a[k] = A[k] / la;
        b[k] = B[k] / lb;
    }
    VCROSS(a, b, c);
    const float lc = VLENGN(3, c);
    if (lc < TOL || !(lc > 0.0F)) return;
    for (std::size_t k = 0; k < 3; ++k) C[k] = c[k] / lc;
    IOK = 1;
}

void PRPTRN(int& MODE) {
    Matrix m{};
    MZERO(m, 3, 4);
    int number = 0;
    const int itrn = named_transformation(MODE, m, number);
    if (itrn == NONE()) return;
    for (;;) {
        int code = 0;
        MENSEL(code, kDefinitionMenu, kPromptDefinition, -1);
        if (interrupted()) return;
        Step step = Step::Done;
        switch (code) {
        case kGuidingPoint: step = guiding_point(m); break;
        case kRotation: step = rotation(m); break;
        case kArbitrary: step = arbitrary(m); break;
        default: break;  // END
        }
        if (step == Step::Interrupted) return;
        if (step == Step::Done) break;
    }
    int status = 0;
    PTRNMX(itrn, number, m, status);
    if (status != 0) SYSERR("PRPTRN");
}

}  // namespace vantel
