// Connector records, generated names and the thread data block.
#include "geometry/kernel/connector_records.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/commands/generate.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kConnectorType = 260;

// Word numbers of a connector record.
constexpr int kKind = 0;
constexpr int kCode = 3;
constexpr int kPart = 4;
constexpr int kAxialStart = 5;      // reals 5-10
constexpr int kIntegers14 = 14;     // 14-15
constexpr int kTransformation = 16;
constexpr int kRunIn = 17;
constexpr int kRunOut = 18;
constexpr int kWord19 = 19;
constexpr int kCounts = 20;         // 20-28
constexpr int kThread = 29;
constexpr int kPitch = 30;
constexpr int kStarts = 31;
constexpr int kProfiles = 34;       // 34-63
// Words of a thread record.
constexpr int kThreadCount = 3;
constexpr int kThreadCurves = 4;    // 4-9
constexpr int kThreadIntegers = 10; // 10-14
constexpr int kThreadReals = 15;    // 15-19

// One record's address and length as BUFDAT returns them. The pair stays together because each
// word read takes the length along with the address.
struct Words {
    int a = 0;
    int len = 0;
};

Words connector(int ip) {
    Words w;
    BUFDAT(kConnectorType, ip, w.a, w.len);
    return w;
}

// Fetches the record anew for a single word. Readers of several fields call connector once and
// reuse the result.
int int_word(int ip, int k) {
    const Words w = connector(ip);
    int v = 0;
    GEINVA(w.a, k, w.len, v);
    return v;
}

float real_word(const Words& w, int k) {
    float v = 0.0f;
    GEREVA(w.a, k, w.len, v);
    return v;
}

}  // namespace

void GCNKND(int IP, int& KIND) { KIND = int_word(IP, kKind); }

void GCNPRT(int IP, int& IPART) { IPART = int_word(IP, kPart); }

// TEXT is set to one blank first, so it has exactly one character for GECHVA to fill whatever it
// held before.
void GCONID(int IP, std::string& TEXT) {
    const Words w = connector(IP);
    TEXT.assign(1, ' ');
    GECHVA(w.a, kCode, w.len, TEXT, 1);
}

void GCNDAT(int IP, std::string& CODE, int& IPART, float& R5, float& R6, float& R7, float& R8, float& R9,
            float& R10, int& IW16, std::span<int> IW14) {
    GCONID(IP, CODE);
    const Words w = connector(IP);
    GEINVA(w.a, kPart, w.len, IPART);
    R5 = real_word(w, kAxialStart);
    R6 = real_word(w, kAxialStart + 1);
    R7 = real_word(w, kAxialStart + 2);
    R8 = real_word(w, kAxialStart + 3);
    R9 = real_word(w, kAxialStart + 4);
    R10 = real_word(w, kAxialStart + 5);
    GEINVA(w.a, kTransformation, w.len, IW16);
    GEINAR(w.a, kIntegers14, w.len, IW14, 2);
}

void GCNNUM(int IP, std::span<int> N20) {
    const Words w = connector(IP);
    GEINAR(w.a, kCounts, w.len, N20, 9);
}

// ICURV needs room for 30 integers, since the whole profile list is copied whether or not the part
// fills it.
void GCNPAR(int IP, float& R17, float& R18, int& IPTHR, float& R30, int& NSTART, int& IW19,
            std::span<int> ICURV) {
    const Words w = connector(IP);
    R17 = real_word(w, kRunIn);
    R18 = real_word(w, kRunOut);
    GEINVA(w.a, kThread, w.len, IPTHR);
    R30 = real_word(w, kPitch);
    GEINVA(w.a, kStarts, w.len, NSTART);
    GEINVA(w.a, kWord19, w.len, IW19);
    GEINAR(w.a, kProfiles, w.len, ICURV, 30);
}

// A thread record is fetched under the same type 260 as a part, so nothing here tells the two
// apart. IPTHR must come from word 29 of a part: in a part record, word 4 is the part flag and not
// a curve.
void GCNTHR(int IPTHR, int& N, std::span<int> ICRV, std::span<int> IVAL, std::span<float> RVAL) {
    const Words w = connector(IPTHR);
    GEINVA(w.a, kThreadCount, w.len, N);
    GEINAR(w.a, kThreadCurves, w.len, ICRV, 6);
    GEINAR(w.a, kThreadIntegers, w.len, IVAL, 5);
    GEREAR(w.a, kThreadReals, w.len, RVAL, 5);
}

// Kind 3 matches on the kind alone, so its part word is not read and IPART has no effect. The
// start value 1 asks GPTNXT for the first record.
void FNDCNC(int KIND, int IPART, int& IP) {
    for (int p = GPTNXT(kConnectorType, 1); p != NONE(); p = GPTNXT(kConnectorType, p)) {
        int kind = 0;
        GCNKND(p, kind);
        if (kind != KIND) continue;
        int part = 0;
        if (KIND != 3) GCNPRT(p, part);
        if (KIND == 3 || part == IPART) {
            IP = p;
            return;
        }
    }
    IP = NONE();
}

// Z counts from the part's start, not from the connector's origin, and is not clamped, so a Z
// outside the part extrapolates the taper. With R5 10, R6 30, R7 50, R9 60, R8 40 and R10 44, Z 5
// gives rb = 50 + 5*10/20 = 52.5 and ra = 40 + 5*4/20 = 41. Kind 2 returns RA 41 and RB 52.5,
// other kinds the reverse.
void GCORAD(int IPCON, float Z, float& RA, float& RB, int& IERR) {
    if (IPCON == NONE()) SYSERR("GCORAD");
    IERR = 0;
    int kind = 0;
    GCNKND(IPCON, kind);
    const Words w = connector(IPCON);
    const float r5 = real_word(w, kAxialStart);
    const float r6 = real_word(w, kAxialStart + 1);
    const float r7 = real_word(w, kAxialStart + 2);
    const float r8 = real_word(w, kAxialStart + 3);
    const float r9 = real_word(w, kAxialStart + 4);
    const float r10 = real_word(w, kAxialStart + 5);
    const float length = r6 - r5;
    float rb = r7;
    float ra = r8;
    if (std::fabs(length) > TOLZER()) {
        rb = r7 + Z * (r9 - r7) / length;
        ra = r8 + Z * (r10 - r8) / length;
    } else {
        // A part of no length has no slope to follow.
        IERR = 1;
    }
    if (kind == 2) {
        RA = ra;
        RB = rb;
    } else {
        RA = rb;
        RB = ra;
    }
}

// --- Generated names ---------------------------------------------------------------------------

void GCNNAM(std::string& NAME, int LEN, int& NCHAR, std::string_view LETTER, int LLEN, int N1, int N2, int N3) {
    // The name is built at full width in a local string, so the search below does not depend on
    // how many characters the caller asked for in LEN.
    std::string name;
    GENNAM(name, 8, NCHAR, LETTER, LLEN, N1, N2, N3);
    NAME.assign(static_cast<std::size_t>(std::max(LEN, 0)), ' ');
    std::copy_n(name.begin(), std::min(name.size(), NAME.size()), NAME.begin());
    // NCHAR 0 from GENNAM means there is no name to look up. Setting it to 0 on a match gives
    // callers one test for both cases, while NAME still holds the text that was built.
    if (NCHAR > 0) {
        int ip = NONE(), type = -1;
        FNDNAM(name, NCHAR, ip, type);
        if (ip != NONE()) NCHAR = 0;
    }
}

// --- Thread data ----------------------------------------------------------------------------------

ThreadData& thread_data() {
    // One block serves the whole program. Loading another part changes what every holder of this
    // reference sees, so load_thread_data has to run for the right part before THRSYS or THRTRN.
    static ThreadData block;
    return block;
}

void load_thread_data(int IPCON) {
    ThreadData& t = thread_data();
    std::string code;
    int part = 0, trn = 0, nstart = 0, iw19 = 0, ipthr = NONE(), n = 0;
    std::array<int, 2> iw14{};
    std::array<int, 30> profiles{};
    std::array<int, 5> ival{};
    std::array<float, 5> rval{};
    float r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0, r10 = 0, r17 = 0, r18 = 0, r30 = 0;
    GCNDAT(IPCON, code, part, r5, r6, r7, r8, r9, r10, trn, iw14);
    GCNPAR(IPCON, r17, r18, ipthr, r30, nstart, iw19, profiles);
    // The order differs from the record's: W0 and W1 are the start radii, W2 the axial start, W3
    // and W4 the end radii, W5 the axial end, W6 the length, W7 the run-in and W8 the run-out. The
    // methods of ThreadData index by these positions.
    t.w = {r7, r8, r5, r9, r10, r6, r6 - r5, r17, r18, static_cast<float>(nstart), 0.0f};
    const float rise = t.w[4] - t.w[1];
    const float along = std::sqrt(rise * rise + t.w[6] * t.w[6]);
    // The record's pitch runs along the taper line and is projected onto the axis here. A rise of
    // 3 over a length of 4 gives along = 5, so a pitch of 10 becomes 4*10/5 = 8. The test avoids
    // 0/0 for a part with neither rise nor length.
    t.w[10] = along > 0.0f ? t.w[6] * r30 / along : 0.0f;
    t.p30 = r30;
    // Cleared first because the block outlives each load: a part without a thread record would
    // otherwise keep the curves of the part loaded before it.
    t.curves.fill(NONE());
    if (ipthr != NONE()) GCNTHR(ipthr, n, t.curves, ival, rval);
}

// The origin is the point of the taper line where the run-in ends, and v runs from there to the
// line's end. One axis is the angle direction, another is perpendicular to the flank in the
// (radius, z) half-plane, and the third lies along the flank. The block must be loaded with a part
// whose length is not zero, as W6 is a divisor.
void THRSYS(std::span<float> TRN) {
    const ThreadData& t = thread_data();
    const std::array<float, 3> o{t.w[1] + (t.w[4] - t.w[1]) * t.w[7] / t.w[6], 0.0f, t.w[7] + t.w[2]};
    const std::array<float, 3> e{t.w[4], 0.0f, t.w[6] + t.w[2]};
    const std::array<float, 3> v{e[0] - o[0], e[1] - o[1], e[2] - o[2]};
    // v[1] is left out because both points have angle component 0. Using this size for the second
    // axis point keeps it as far from the origin as the flank is long.
    const float size = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    const std::array<float, 3> up{0.0f, size, 0.0f};
    std::array<float, 3> side{};
    VCROSS(up, v, side);
    const std::array<float, 3> py{o[0], o[1] + size, o[2]};
    const std::array<float, 3> px{o[0] + side[0], o[1] + side[1], o[2] + side[2]};
    std::array<float, 12> global_to_local{};
    int ierr = 0;
    TRN3PT(o, px, py, TOLZER(), global_to_local, ierr);
    TRNINV(global_to_local, TRN);
}

// Turn 1 is the profile's own position, and each further turn adds one axial pitch W10, not the
// lead. With W10 8 and slope 0.75, N 3 moves z by 16 and the radius by 12, so the point stays at
// the same distance from the taper line. Both results are computed before Q is written, so P and Q
// may be the same storage.
void THRTRN(std::span<const float> P, int N, std::span<float> Q) {
    const ThreadData& t = thread_data();
    const float z = P[2] + static_cast<float>(N - 1) * t.w[10];
    const float r = P[0] + (z - P[2]) * t.slope();
    Q[1] = P[1];
    Q[0] = r;
    Q[2] = z;
}

}  // namespace vantel
