// DEFINE and CHANGE TRANSFORMATION with their step dialogue, the creation of
// a named transformation and the search for an equal one, and the matrices
// the steps and the corner commands are built from.
#include "geometry/commands/transformations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Matrix = std::array<float, 12>;
using Vec = std::array<float, 3>;

// Record type numbers as the database knows them; the question helpers pass them to PFMNAM to
// limit which items may be picked, and CRETRN writes 70 into the name record.
constexpr int kTransformationType = 70;
constexpr int kPointType = 120;
constexpr int kLineType = 130;
// Words of the transformation record: 114 heads the sequence of its users, which COMTRN tests
// before a change, and 115 points back to its name record.
constexpr int kUsers = 114;
constexpr int kNameItem = 115;
constexpr int kTransformationNames = 6;  // item kind of automatic transformation names

// A menu whose one choice is END, answered as code 1; it goes along with questions for an item or
// a number so that they can be ended too.
constexpr int kEndOnlyMenu = -204;
constexpr int kKindMenu = -701;
// The kind word of a transformation moved or scaled by its steps: no longer a
// plain rotation (the transformation property refuses it), and no cylindrical
// (2) or spherical (3) coordinate system either, which users of coordinate
// systems and the listing would take it for; they read it as cartesian.
constexpr int kMovedOrScaled = 0;
constexpr int kRotateMenu = -702;
constexpr int kTranslateMenu = -307;

constexpr int kPromptName = -271;
constexpr int kPromptPoint = -141;
constexpr int kPromptMirrorPoint = -142;
constexpr int kPromptStart = -143;
constexpr int kPromptEnd = -144;
constexpr int kPromptCentre = -145;
constexpr int kPromptAxis = -146;
constexpr int kPromptKind = -147;
constexpr int kPromptRotateBy = -148;
constexpr int kPromptDegrees = -149;
constexpr int kPromptDefinition = -272;

// Indexed by direction, 0 to 2 for X to Z, in step with the components the answers are stored in.
constexpr std::array<std::string_view, 3> kTranslatePrompts{
    "TRANSLATE IN X DIRECTION  ", "TRANSLATE IN Y DIRECTION  ", "TRANSLATE IN Z DIRECTION  "};
constexpr std::array<std::string_view, 3> kScalePrompts{
    "SCALING FACTOR X-DIRECTION", "SCALING FACTOR Y-DIRECTION", "SCALING FACTOR Z-DIRECTION"};

Matrix unit_matrix() { return {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}; }

Matrix translation(const Vec& t) { return {1, 0, 0, 0, 1, 0, 0, 0, 1, t[0], t[1], t[2]}; }

Vec coordinates(int point) {
    Vec p{};
    GPNTCO(point, p);
    return p;
}

Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// How a question was answered.
enum class Answer { Given, End, Interrupted };

// An existing item of one of TYPES under PROMPT, END allowed; ITYPE its type.
Answer ask_item(int prompt, std::span<const int> types, int& item, int& itype) {
    std::string name(8, ' ');
    int nchar = 0, icode = 0;
    item = NONE();
    PFMNAM(name, nchar, item, itype, icode, kEndOnlyMenu, -1, prompt, 2, types, static_cast<int>(types.size()));
    if (CMDABT() != 0) return Answer::Interrupted;
    if (icode == 1 || item == NONE()) return Answer::End;
    return Answer::Given;
}

// XYZ is written only for a given point; after END or an interrupt it keeps its old value, so
// callers must look at the answer first.
Answer ask_point(int prompt, Vec& xyz, int& point) {
    static constexpr std::array<int, 1> kPoints{kPointType};
    int itype = 0;
    const Answer a = ask_item(prompt, kPoints, point, itype);
    if (a == Answer::Given) xyz = coordinates(point);
    return a;
}

// A plain real under a text prompt; false on an interrupt.
bool ask_real(float& value, float def, std::string_view prompt) {
    float v = def;
    NXTREA(v, def, prompt);
    if (CMDABT() != 0) return false;
    value = v;
    return true;
}

// Why a step ended: done (the kind menu comes again) or the definition is abandoned.
enum class Step { Done, Abandoned };

// Reflects the matrix so far in the plane midway between a point and its mirror image. END at
// either question abandons the whole definition, not just this step. The kind word is left alone.
Step mirror_step(Matrix& w, int& mirrored) {
    Vec p1{}, p2{};
    for (;;) {
        int first = NONE(), second = NONE();
        if (ask_point(kPromptPoint, p1, first) != Answer::Given) return Step::Abandoned;
        if (ask_point(kPromptMirrorPoint, p2, second) != Answer::Given) return Step::Abandoned;
        // The same point twice gives no direction for the plane's normal, so both answers are
        // asked again.
        if (first != second) break;
        NEWTRY(2);
    }
    // The plane passes through the midpoint at right angles to the join: for points (0,0,0) and
    // (4,0,0) it is x = 2, and the first point maps onto the second.
    const Vec mid{(p1[0] + p2[0]) / 2.0f, (p1[1] + p2[1]) / 2.0f, (p1[2] + p2[2]) / 2.0f};
    Matrix step{};
    MIRAPL(step, 3, 4, p2, mid);
    // TRNCMB puts its first matrix after its second, so the new step acts on the result of all
    // earlier ones; the output may be the same array as an input.
    TRNCMB(step, w, w);
    mirrored = 1;
    return Step::Done;
}

// Turns the start direction onto the end direction as seen from the centre. Only directions count,
// not distances: with centre (1,0,0), start (2,0,0) and end (1,3,0) it is a quarter turn, and the
// start point lands on (1,1,0), not on the end point.
Step rotate_by_points(Matrix& w) {
    Vec s{}, e{}, o{};
    int point = NONE();
    if (ask_point(kPromptStart, s, point) != Answer::Given) return Step::Abandoned;
    if (ask_point(kPromptEnd, e, point) != Answer::Given) return Step::Abandoned;
    if (ask_point(kPromptCentre, o, point) != Answer::Given) return Step::Abandoned;
    Matrix rotation{};
    ROTVEC(rotation, minus(s, o), minus(e, o));
    // ROTVEC turns about the origin, so the centre is moved there first and moved back afterwards;
    // changing the order of these three would turn about another place.
    TRNCMB(translation({-o[0], -o[1], -o[2]}), w, w);
    TRNCMB(rotation, w, w);
    TRNCMB(translation(o), w, w);
    return Step::Done;
}

// The axis of a rotation by an angle: a point and an end point, or a line.
// An axis shorter than the coordinate tolerance is asked again.
Answer ask_axis(float angle, Matrix& rotation) {
    static constexpr std::array<int, 2> kPointsAndLines{kPointType, kLineType};
    for (;;) {
        int item = NONE(), itype = 0;
        const Answer a = ask_item(kPromptAxis, kPointsAndLines, item, itype);
        if (a != Answer::Given) return a;
        Vec start{}, end{};
        // How many answers NEWTRY takes back when the axis is too short: one for a line, two for a
        // point and its end point.
        int fields = 1;
        if (itype == kLineType) {
            int ips = NONE(), ipe = NONE();
            GEPLIN(item, ips, ipe);
            start = coordinates(ips);
            end = coordinates(ipe);
        } else {
            start = coordinates(item);
            int point = NONE();
            const Answer b = ask_point(kPromptEnd, end, point);
            if (b != Answer::Given) return b;
            fields = 2;
        }
        int ierr = 0;
        ROTAXS(rotation, 3, 4, start, end, GCOTOL(), angle, ierr);
        if (ierr == 0) return Answer::Given;
        // Only -2, the axis that is too short, can be cured by another answer; another status
        // stops the run.
        if (ierr != -2) {
            MSGPUT("THE ROTATION ABOUT AN AXIS CANNOT BE BUILT");
            SYSERR("DFTRNF");
        }
        NEWTRY(fields);
    }
}

// Asks how to rotate, then hands over to the points form or asks angle and axis itself. A choice
// other than 1 or 2 ends the step with the matrix unchanged.
Step rotate_step(Matrix& w) {
    for (;;) {
        int by = 0;
        MENSEL(by, kRotateMenu, kPromptRotateBy, -1);
        if (CMDABT() != 0) return Step::Abandoned;
        if (by == 1) return rotate_by_points(w);
        if (by != 2) return Step::Done;
        // The angle is an alternative answer to the END menu: ALTREA announces it before the
        // question and GALREA fetches it after, so the three calls belong in this order.
        ALTREA();
        int code = 0;
        MENSEL(code, kEndOnlyMenu, kPromptDegrees, 0);
        if (CMDABT() != 0) return Step::Abandoned;
        // END at the angle goes back to the choice of rotation, while END at the axis below
        // abandons the definition.
        if (code == 1) continue;
        const float angle = GALREA();
        Matrix rotation{};
        if (ask_axis(angle, rotation) != Answer::Given) return Step::Abandoned;
        TRNCMB(rotation, w, w);
        return Step::Done;
    }
}

// The displacement is added to the translation: a pure translation applied
// after the matrix so far, never rotated by it.
Step translate_step(Matrix& w, int& kind) {
    int by = 0;
    MENSEL(by, kTranslateMenu, kPromptDefinition, -1);
    if (CMDABT() != 0) return Step::Abandoned;
    Vec d{};
    if (by == 1) {
        // All three displacements are collected before the matrix is touched; an unanswered
        // direction defaults to 0, which moves nothing.
        for (std::size_t k = 0; k < 3; ++k)
            if (!ask_real(d[k], 0.0f, kTranslatePrompts[k])) return Step::Abandoned;
    } else if (by == 2) {
        Vec s{}, e{};
        int point = NONE();
        if (ask_point(kPromptStart, s, point) != Answer::Given) return Step::Abandoned;
        if (ask_point(kPromptEnd, e, point) != Answer::Given) return Step::Abandoned;
        d = minus(e, s);
    } else {
        return Step::Done;
    }
    // Adding to reals 10 to 12 is the same as combining with a translation matrix afterwards: A x
    // + t becomes A x + t + d, and A does not change.
    for (std::size_t k = 0; k < 3; ++k) w[9 + k] += d[k];
    kind = kMovedOrScaled;
    return Step::Done;
}

// Only the diagonal of the matrix is scaled; the translation stays.
Step scale_step(Matrix& w, int& kind) {
    Vec f{};
    for (std::size_t k = 0; k < 3; ++k)
        if (!ask_real(f[k], 1.0f, kScalePrompts[k])) return Step::Abandoned;
    // The matrix is stored by columns, so 4k gives 0, 4 and 8, its diagonal. A factor of 1, the
    // default, leaves its element as it is.
    for (std::size_t k = 0; k < 3; ++k) w[4 * k] *= f[k];
    kind = kMovedOrScaled;
    return Step::Done;
}

// The highest number a transformation has, 0 when the model has none.
int highest_number() {
    int count = 0;
    NUMTRN(count);
    if (count <= 0) return 0;
    int number = 0;
    if (GPTSEQ(kTransformationType, 1, count, number) == NONE()) return 0;
    return number;
}

}  // namespace

// --- The command -------------------------------------------------------------------------------

void DFTRNF(std::span<float> MATRIX, int& KIND, int& ISTAT, int& MIRROR) {
    ISTAT = 0;
    // The steps work on copies of the matrix and kind, so an abandoned definition leaves MATRIX
    // and KIND as they came in. MIRROR is written directly by the mirror step, so callers should
    // test ISTAT before using it.
    Matrix w{};
    std::copy_n(MATRIX.begin(), 12, w.begin());
    int kind = KIND;
    for (;;) {
        int code = 0;
        MENSEL(code, kKindMenu, kPromptKind, -1);
        if (CMDABT() != 0) {
            ISTAT = 1;
            return;
        }
        Step step = Step::Done;
        switch (code) {
        case 1:
            // The identity choice throws away all earlier steps, and with them the mark that a
            // translation or scaling left in the kind word.
            w = unit_matrix();
            kind = 1;
            break;
        case 2: step = mirror_step(w, MIRROR); break;
        case 3: step = rotate_step(w); break;
        case 4: step = translate_step(w, kind); break;
        case 5: step = scale_step(w, kind); break;
        // END, or another code outside 1 to 5, is the one way out that hands the result back to
        // the caller.
        default:
            std::copy(w.begin(), w.end(), MATRIX.begin());
            KIND = kind;
            return;
        }
        if (step == Step::Abandoned) {
            ISTAT = 1;
            return;
        }
    }
}

// MODE 1 defines a new transformation, another value changes an existing one. Both run the same
// dialogue and the same storing code; they differ in the starting matrix (unit, or the stored one)
// and in whether a record is created.
void COMTRN(int MODE) {
    static constexpr std::array<int, 1> kTransformations{kTransformationType};
    std::string name(8, ' ');
    int nchar = 0, itrn = NONE(), number = 0, kind = 1;
    Matrix w = unit_matrix();
    for (;;) {
        name.assign(8, ' ');
        nchar = 0;
        itrn = NONE();
        int itype = 0, icode = 0;
        PFMNAM(name, nchar, itrn, itype, icode, kEndOnlyMenu, -1, kPromptName, MODE == 1 ? 1 : 2, kTransformations,
               1);
        if (CMDABT() != 0 || icode == 1) return;
        if (MODE == 1) break;
        if (itrn == NONE()) return;
        int head = NONE(), member = NONE(), found = 0;
        GTRNIP(itrn, kUsers, head);
        // Looks for a first member of the user sequence. A transformation in use may not change,
        // because its users were built with the matrix it has now; the name is then asked again.
        FNDSQM(head, -1, NONE(), member, found);
        if (found == 0) {
            GTRNMX(itrn, number, w);
            GTRNW1(itrn, kind);
            break;
        }
        MSGPUT("ILLEGAL TO CHANGE THIS TRANSFORMATION");
        MSGUSE(-1);
        NEWTRY(1);
    }
    int status = 0, mirrored = 0;
    DFTRNF(w, kind, status, mirrored);
    if (status != 0 || CMDABT() != 0) return;
    // The record is created only after the dialogue has succeeded, so an abandoned DEFINE leaves
    // no name or record behind. CRETRN fills START with the unit matrix, and the call after this
    // block stores the real one.
    if (MODE == 1) {
        Matrix start{};
        CRETRN(name, 8, nchar, start, itrn, number, 0, status);
        if (status != 0 || itrn == NONE()) return;
    }
    PTRNMX(itrn, number, w, status);
    if (status != 0) SYSERR("COMTRN");
    PTRNW1(itrn, kind);
    if (mirrored != 0) {
        int one = 1;
        GPTRNW(1, itrn, one);
    }
    WRILOG();
}

// --- Records -------------------------------------------------------------------------------------

void CRETRN(std::string& NAME, int LEN, int& NCHAR, std::span<float> MATRIX, int& ITRN, int& NUMBER, int IGIVEN,
            int& ISTAT) {
    ISTAT = 0;
    ITRN = NONE();
    if (IGIVEN == 0) {
        const Matrix unit = unit_matrix();
        std::copy(unit.begin(), unit.end(), MATRIX.begin());
    }
    // Must be noted before CRENAM, which sets NCHAR; the external name further down depends on it.
    const bool automatic = NCHAR <= 0;
    if (automatic) {
        NAME.assign(static_cast<std::size_t>(std::max(LEN, 1)), ' ');
        CRENAM(kTransformationNames, NAME, NCHAR);
    }
    int existing = NONE(), flag = 0, iname = NONE();
    GPENAM(NAME, NCHAR, existing, flag);
    if (existing != NONE()) {
        // A name that already names an item is never taken from it.
        int type = 0, object = NONE();
        GNAMP(existing, type, object);
        // Type -1 with object NONE is a name record that names nothing yet; such a name may be
        // used, and the record is not deleted if the creation fails later.
        if (type != -1 || object != NONE()) {
            ISTAT = -1;
            return;
        }
    }
    NEWNAM(NAME, NCHAR, iname, flag, ISTAT);
    if (ISTAT != 0 || iname == NONE()) {
        // A missing record with status 0 is turned into -1, so callers see a failure in ISTAT
        // alone.
        if (ISTAT == 0) ISTAT = -1;
        return;
    }
    // Gaps left by deletions below the highest number are not filled: after 1, 2 and 5 comes 6.
    NUMBER = highest_number() + 1;
    NEWTRN(NUMBER, MATRIX, ITRN, ISTAT);
    if (ISTAT != 0 || ITRN == NONE()) {
        // Nothing of the transformation is kept, not even a name record made for it.
        if (existing == NONE()) DELNAM(iname);
        ITRN = NONE();
        if (ISTAT == 0) ISTAT = -1;
        return;
    }
    if (automatic) CREXNM(iname);
    // The link runs both ways, name to transformation and transformation to name; both must be
    // set, or a lookup from one side would miss the other.
    PNAMP(iname, kTransformationType, ITRN);
    PTRNIP(ITRN, kNameItem, iname);
}

// Tries the numbers upwards from 1. NUMBER is written only on a match, so callers must test ITRN
// before reading it.
void MTCTRN(std::span<const float> MATRIX, int KIND, int& ITRN, int& NUMBER) {
    ITRN = NONE();
    // Two tolerances, because the matrix elements are pure ratios while the translation is a
    // length in model coordinates.
    const float relative = TOLREL();
    const float coordinate = GCOTOL();
    const int highest = highest_number();
    for (int n = 1; n <= highest; ++n) {
        int candidate = NONE();
        GKYTRN(n, candidate);
        if (candidate == NONE()) continue;
        Matrix t{};
        int number = 0;
        GTRNMX(candidate, number, t);
        bool agree = true;
        for (std::size_t row = 0; row < 3 && agree; ++row) {
            for (std::size_t col = 0; col < 3 && agree; ++col)
                agree = std::fabs(t[3 * col + row] - MATRIX[3 * col + row]) <= relative;
            agree = agree && std::fabs(t[9 + row] - MATRIX[9 + row]) <= coordinate;
        }
        if (!agree) continue;
        int kind = 0;
        GTRNW1(candidate, kind);
        if (kind == KIND) {
            ITRN = candidate;
            NUMBER = number;
        }
        // The first equal matrix ends the search whatever its kind: if number 3 agrees but has
        // another kind, an equal number 7 of the right kind is not looked at.
        return;
    }
}

// --- Matrices ------------------------------------------------------------------------------------

void MIRAPL(std::span<float> T, int N, int M, std::span<const float> P, std::span<const float> PM) {
    Matrix t = translation({-PM[0], -PM[1], -PM[2]});
    const Vec d{P[0] - PM[0], P[1] - PM[1], P[2] - PM[2]};
    // The axis d is least aligned with: its component of d is smallest in size
    // (x first, later ones only when strictly smaller). It lies at least 54
    // degrees from d, so the rotations between them are never taken for the
    // unit matrix, which would tilt the mirror plane by up to the relative
    // tolerance when d runs nearly against an axis.
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(d[static_cast<std::size_t>(i)]) < std::fabs(d[static_cast<std::size_t>(k)])) k = i;
    Vec axis{};
    axis[static_cast<std::size_t>(k)] = 1.0f;
    Matrix rotation{};
    ROTVEC(rotation, d, axis);
    TRNCMB(rotation, t, t);
    Matrix mirror{};
    int ierr = 0;
    // AXSMIR counts the axes from 1, K from 0.
    AXSMIR(mirror, 3, 4, k + 1, ierr);
    if (ierr != 0) {
        MSGPUT("THE MIRROR IN A COORDINATE PLANE CANNOT BE BUILT");
        SYSERR("MIRAPL");
    }
    TRNCMB(mirror, t, t);
    // The same two directions swapped give the inverse turn, which brings the plane back to its
    // own orientation.
    ROTVEC(rotation, axis, d);
    TRNCMB(rotation, t, t);
    for (std::size_t i = 0; i < 3; ++i) t[9 + i] += PM[i];
    const std::size_t count = static_cast<std::size_t>(std::clamp(N * M, 0, 12));
    std::copy_n(t.begin(), count, T.begin());
}

// Works by matching two frames that share the normal of A and B. Lengths do not matter, and a zero
// vector gives the unit matrix. T must hold 12 reals, since the zero translation is written too.
void ROTVEC(std::span<float> T, std::span<const float> A, std::span<const float> B) {
    Matrix t = unit_matrix();
    const float la = std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
    const float lb = std::sqrt(B[0] * B[0] + B[1] * B[1] + B[2] * B[2]);
    if (la > 0.0f && lb > 0.0f) {
        const Vec u1{A[0] / la, A[1] / la, A[2] / la};
        const Vec u2{B[0] / lb, B[1] / lb, B[2] / lb};
        Vec n{};
        VCROSS(u1, u2, n);
        // For unit vectors the length of the cross product is the sine of the angle, which is near
        // 0 both for parallel and for opposite directions; neither fixes an axis to turn about.
        if (std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) >= TOLREL()) {
            // Three points in matching order: the direction, the origin and the normal. The normal
            // is the same in both sets, which makes it the axis of the turn.
            const std::array<float, 9> from{u1[0], u1[1], u1[2], 0, 0, 0, n[0], n[1], n[2]};
            const std::array<float, 9> to{u2[0], u2[1], u2[2], 0, 0, 0, n[0], n[1], n[2]};
            int ierr = 0;
            FRMTRN(t, 3, 3, from, to, 0.00001f, ierr);
            if (ierr != 0) {
                MSGPUT("THE ROTATION BETWEEN TWO DIRECTIONS CANNOT BE BUILT");
                SYSERR("ROTVEC");
            }
            // The origin maps onto itself, so the translation is set to exactly zero.
            t[9] = t[10] = t[11] = 0.0f;
        }
    }
    std::copy(t.begin(), t.end(), T.begin());
}

void AXITRN(std::span<const float> O, std::span<const float> A, std::span<const float> R, std::span<float> T) {
    const float tol = GCOTOL();
    // Unit vector from O to a point. A point too close to O stops the run before the division by
    // its distance.
    const auto unit_towards = [&](std::span<const float> to, std::string_view what) {
        Vec v{to[0] - O[0], to[1] - O[1], to[2] - O[2]};
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length < tol) {
            MSGPUT(what);
            SYSERR("AXITRN");
        }
        for (float& c : v) c /= length;
        return v;
    };
    const Vec e1 = unit_towards(A, "THE AXIS POINT LIES AT THE ORIGIN");
    const Vec e3 = unit_towards(R, "THE RADIAL POINT LIES AT THE ORIGIN");
    Vec e2{};
    // Third cross first gives a right-handed frame: with e1 along x and e3 along z, e2 is along y.
    // When A and R are not at right angles seen from O, e2 is shorter than 1.
    VCROSS(e3, e1, e2);
    for (std::size_t i = 0; i < 3; ++i) {
        // Fills the 12 reals column by column, so the local point (1,0,0) maps to O + e1.
        T[i] = e1[i];
        T[3 + i] = e2[i];
        T[6 + i] = e3[i];
        T[9 + i] = O[i];
    }
}

}  // namespace vantel
