// Projection onto connector surfaces: the profile curves copied to the
// point's turn, the nearest copy, the end-zone test of the thread's run-in and
// run-out, and the surface normal from the profile tangent and the second
// direction of the surface (circumferential, or the generated helical line).
#include "geometry/kernel/connector_projection.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/commands/generate.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/materials.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using P3 = std::array<float, 3>;

constexpr int kConnectorSurface = 7;

// A connector part as the projections use it: its coordinate system (local to
// global, rows of the local axes then the origin), its profile curves and the
// end-zone data of its thread record.
struct Part {
    int ip = -1;
    std::array<float, 12> sys{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::array<int, 30> profiles{};
    int n = 0;
    std::array<int, 5> ival{};
    std::array<float, 5> rval{};
};

Part load_part(int ip) {
    Part part;
    part.ip = ip;
    load_thread_data(ip);
    std::string code;
    int flag = 0, trn = NONE(), ipthr = NONE(), nstart = 0, iw19 = 0;
    std::array<int, 2> iw14{};
    float r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0, r10 = 0, r17 = 0, r18 = 0, r30 = 0;
    GCNDAT(ip, code, flag, r5, r6, r7, r8, r9, r10, trn, iw14);
    GCNPAR(ip, r17, r18, ipthr, r30, nstart, iw19, part.profiles);
    // A rigid transformation (rotation by columns, then the translation) holds
    // the local axes and the origin in the order of a coordinate system.
    if (trn != NONE()) {
        int number = 0;
        GTRNMX(trn, number, part.sys);
    }
    if (ipthr != NONE()) {
        std::array<int, 6> curves{};
        GCNTHR(ipthr, part.n, curves, part.ival, part.rval);
    } else {
        while (part.n < 30 && part.profiles[static_cast<std::size_t>(part.n)] != NONE()) ++part.n;
    }
    part.n = std::max(0, std::min(part.n, 30));
    return part;
}

// P in the part's cylindrical coordinates (radius, angle in degrees, z).
P3 local_cylindrical(const Part& part, std::span<const float> p) {
    P3 local{}, rtz{};
    TRFPNT(p, part.sys, 0, 1, local);
    CARCYL(local, rtz);
    return rtz;
}

// The temporary copies of profile curves; deleted when the search is over,
// also when it ends in a stop.
struct WorkingCurves {
    std::vector<int> copies;
    std::vector<int> originals;
    WorkingCurves() = default;
    WorkingCurves(const WorkingCurves&) = delete;
    WorkingCurves& operator=(const WorkingCurves&) = delete;
    ~WorkingCurves() {
        for (int& c : copies) {
            if (c != NONE()) BSPDEL(c);
        }
    }
};

// Copies COUNT profile curves from list entry FIRST (0-based), moved by OFFSET
// in the part's cylindrical coordinates.
void copy_profiles(const Part& part, int first, int count, const P3& offset, WorkingCurves& work,
                   std::string_view routine) {
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        if (index < 0 || index >= 30) SYSERR(routine);
        const int curve = part.profiles[static_cast<std::size_t>(index)];
        int copy = NONE(), istat = 0;
        BSPCPM(curve, offset, 2, part.sys, copy, istat);
        if (istat != 0 || copy == NONE()) SYSERR(routine);
        work.copies.push_back(copy);
        work.originals.push_back(curve);
    }
}

struct Nearest {
    int k = 0;  // from 1
    float t = 0.0f;
    float dist = 0.0f;
};

// The nearest working curve to P: a later curve replaces the best when it is
// nearer or, for KIND 2, equally near within TC and the thread record's
// third end-zone curve.
Nearest nearest(const WorkingCurves& work, const Part& part, std::span<const float> p, int kind, float tc,
                std::string_view routine) {
    Nearest best;
    best.dist = 100.0f * thread_data().w[6];
    for (std::size_t i = 0; i < work.copies.size(); ++i) {
        const int curve = work.copies[i];
        float t1 = 0.0f, t2 = 0.0f;
        BSPRNG(curve, t1, t2);
        float t = t1, dist = 0.0f;
        int istat = 0;
        BSPLC2(curve, p, t1, t2, tc, TOLZER(), t, dist, istat);
        if (istat != 0) SYSERR(routine);
        const int k = static_cast<int>(i) + 1;
        if (dist < best.dist || (kind == 2 && std::fabs(dist - best.dist) < tc && k == part.ival[2])) {
            best = {k, t, dist};
        }
    }
    return best;
}

// Whether the chosen curve K may pass the end-zone test at all.
bool qualifies(int k, int n, int kind, const Part& part) {
    if (!(k == 1 || k == n || kind != 1)) return false;
    if (kind == 2 && k != part.ival[2] && k != part.ival[3]) return false;
    return true;
}

// The end-zone test of the result T on working curve CURVE (the K-th):
// the run-in and run-out markers of the thread curves are placed like the
// copies (OFFSET; NSTART above 1 moves them to that start first) and located
// on the curve, and T must lie between the right pair.
bool end_zone(const Part& part, int curve, int k, float t, int kind, const P3& offset, int nstart, float tc,
              std::string_view routine) {
    const ThreadData& td = thread_data();
    const int n = std::max(1, std::min(part.n, 6));
    auto thread_curve = [&](int number) {
        const int c = number >= 1 && number <= 6 ? td.curves[static_cast<std::size_t>(number - 1)] : NONE();
        if (c == NONE()) SYSERR(routine);
        return c;
    };
    auto value = [&](int number, float tt) {
        P3 x{};
        BSPVAL(thread_curve(number), tt, 0, x);
        return x;
    };
    auto end_point = [&](int number, bool last) {
        float t1 = 0.0f, t2 = 0.0f;
        BSPRNG(thread_curve(number), t1, t2);
        return value(number, last ? t2 : t1);
    };
    const P3 last_end = end_point(n, true);
    const float f = std::fabs(last_end[2]) > TOLZER() ? td.p30 / last_end[2] : 1.0f;
    std::array<float, 12> flank{};
    THRSYS(flank);

    // A marker of the flank system in global coordinates, located on CURVE.
    auto locate = [&](const P3& m) {
        const P3 s{m[0] * f, m[1] * f, m[2] * f};
        P3 c{};
        for (std::size_t i = 0; i < 3; ++i) c[i] = flank[i] * s[0] + flank[3 + i] * s[1] + flank[6 + i] * s[2] + flank[9 + i];
        P3 rtz{};
        CARCYL(c, rtz);
        if (nstart >= 2) {
            P3 moved{};
            THRTRN(rtz, nstart, moved);
            rtz = moved;
        }
        for (std::size_t i = 0; i < 3; ++i) rtz[i] += offset[i];
        P3 local{}, global{};
        CYLCAR(rtz, local);
        TRFPNT(local, part.sys, 0, 0, global);
        float t1 = 0.0f, t2 = 0.0f;
        BSPRNG(curve, t1, t2);
        float tm = t1, dist = 0.0f;
        int istat = 0;
        BSPLC2(curve, global, t1, t2, tc, TOLZER(), tm, dist, istat);
        if (istat != 0) SYSERR(routine);
        return tm;
    };
    auto between = [&](float ta, float tb) {
        int in = 0;
        BSPINR(curve, ta, tb, t, tc, in);
        return in == 1;
    };
    const auto& iv = part.ival;
    const auto& rv = part.rval;
    if (kind == 1) {
        if (k == 1 && between(locate(end_point(1, false)), locate(value(iv[0], rv[0])))) return true;
        return between(locate(value(iv[4], rv[4])), locate(last_end));
    }
    const float tb = locate(value(iv[2], rv[2]));
    if (k == iv[2] && between(locate(value(iv[1], rv[1])), tb)) return true;
    return between(tb, locate(value(iv[3], rv[3])));
}

// The result of a connector projection with the profile tangent at it.
struct Projection {
    int curve = -1;
    float t = 0.0f;
    P3 q{};
    P3 tangent{};
    int nstart = 0;
    int nprof = 0;
    int nseg = 0;
};

void finish(const WorkingCurves& work, const Nearest& best, Projection& out) {
    const int copy = work.copies[static_cast<std::size_t>(best.k - 1)];
    out.curve = work.originals[static_cast<std::size_t>(best.k - 1)];
    out.t = best.t;
    BSPVAL(copy, best.t, 0, out.q);
    P3 d{};
    BSPVAL(copy, best.t, 1, d);
    VUNITN(d, 3, out.tangent);
}

int axial(const Part& part, std::span<const float> p, int kind, Projection& out) {
    const float tc = GCOTOL() / 10.0f;
    const ThreadData& td = thread_data();
    const P3 rtz = local_cylindrical(part, p);
    const float z = rtz[2];
    const float z0 = td.thread_start();
    const float lead = td.lead();
    int turns = lead != 0.0f ? static_cast<int>((z - z0) / lead + 0.001f) : 0;
    if (kind == 2 && z > 0.0f && z < z0 && td.w[7] > tc) --turns;
    const float h = static_cast<float>(turns) * lead;
    // The part is a surface of revolution: its profiles are turned to the
    // point's own angle as well, so that the nearest point lies beside it.
    const P3 offset{td.slope() * h, 360.0f * static_cast<float>(turns) + rtz[1], h};
    WorkingCurves work;
    copy_profiles(part, 0, part.n, offset, work, "PROTAX");
    if (work.copies.empty()) return 1;
    const Nearest best = nearest(work, part, p, kind, tc, "PROTAX");
    if (best.k == 0) return 1;
    finish(work, best, out);
    if (!qualifies(best.k, part.n, kind, part)) return 1;
    return end_zone(part, work.copies[static_cast<std::size_t>(best.k - 1)], best.k, best.t, kind, offset, 0, tc,
                    "PROTAX")
               ? 0
               : 1;
}

int thread(int isrf, std::span<const float> p, Projection& out) {
    const float tc = GCOTOL() / 10.0f;
    int kind = 0, shape = NONE(), r2 = 0, r3 = 0, r4 = 0, sign = 0;
    GT510D(isrf, kind, shape, r2, r3, r4, sign);
    if (kind != kConnectorSurface) SYSERR("PROSTH");
    int name = 0, shape_kind = 0;
    std::array<int, 3> points{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
    GSHPP(shape, name, shape_kind, points, ints, reals);
    int ip = points[0];
    const int surface_kind = ints[0];
    if (surface_kind == 2) FNDCNC(1, 1, ip);
    if (ip == NONE()) return 1;
    const Part part = load_part(ip);
    const ThreadData& td = thread_data();
    const P3 rtz = local_cylindrical(part, p);
    const float angle = rtz[1];
    const float lead = td.lead();
    const float z0 = td.thread_start();
    const float starts = td.w[9];
    const float h = rtz[2] - angle / 360.0f * lead;
    const int o = h < z0 ? -1 : static_cast<int>((h - z0) / lead + 0.001f);
    const float t = 360.0f * static_cast<float>(o) + angle;
    out.nseg = static_cast<int>(starts) + static_cast<int>(t / (360.0f / starts) + 0.001f) + (t >= 0.0f ? 1 : 0);
    if (t >= 0.0f) {
        out.nstart = static_cast<int>((h - z0 - static_cast<float>(o) * lead) / td.w[10] + 0.001f) + 1;
    } else {
        out.nstart = static_cast<int>(starts) + static_cast<int>((h - z0) / td.w[10] - 0.001f);
    }
    const float dz = lead * t / 360.0f;
    const P3 offset{td.slope() * dz, t, dz};
    WorkingCurves work;
    copy_profiles(part, (out.nstart - 1) * part.n, part.n, offset, work, "PROSTH");
    if (work.copies.empty()) return 1;
    Nearest best = nearest(work, part, p, surface_kind, tc, "PROSTH");
    if (best.k == 0) return 1;
    if (!qualifies(best.k, part.n, surface_kind, part)) {
        if (surface_kind != 2) {
            finish(work, best, out);
            out.nprof = best.k;
            return 1;
        }
        // Once more with the point moved radially onto the taper of the
        // threaded part of kind 2.
        int other = NONE();
        FNDCNC(2, 1, other);
        P3 local{};
        TRFPNT(p, part.sys, 0, 1, local);
        float ra = 0.0f, rb = 0.0f;
        int ierr = 0;
        GCORAD(other, local[2], ra, rb, ierr);
        if (rtz[0] > TOLZER()) {
            local[0] *= ra / rtz[0];
            local[1] *= ra / rtz[0];
        }
        P3 moved{};
        TRFPNT(local, part.sys, 0, 0, moved);
        best = nearest(work, part, moved, surface_kind, tc, "PROSTH");
        if (best.k == 0) return 1;
        finish(work, best, out);
        out.nprof = best.k;
        if (!qualifies(best.k, part.n, surface_kind, part)) return 1;
    } else {
        finish(work, best, out);
        out.nprof = best.k;
    }
    return end_zone(part, work.copies[static_cast<std::size_t>(best.k - 1)], best.k, best.t, surface_kind, offset,
                    out.nstart, tc, "PROSTH")
               ? 0
               : 1;
}

void copy_out(const P3& x, std::span<float> y) {
    for (std::size_t i = 0; i < 3; ++i) y[i] = x[i];
}

// A part of the axisymmetric model lies in the model's X-Y plane, X the
// radius and Y the axis, while its profile curves are kept in the
// connector's own coordinates (the radius as x, the axis as z): a point of
// the plane, and each point and direction found for it, change their second
// and third coordinates.
bool in_plane(int ip) {
    int model = 0;
    GCNPRT(ip, model);
    return model == 2;
}

P3 swapped(std::span<const float> p) { return {p[0], p[2], p[1]}; }

// The projection of P onto part IP of revolution, in the plane when the part
// lies there.
int axial_in_model(int ip, std::span<const float> p, int kind, Projection& out) {
    if (!in_plane(ip)) return axial(load_part(ip), p, kind, out);
    const int status = axial(load_part(ip), swapped(p), kind, out);
    out.q = swapped(out.q);
    out.tangent = swapped(out.tangent);
    return status;
}

int digits_less_one(int n) { return n > 0 ? static_cast<int>(std::log10(static_cast<float>(n))) : 0; }

}  // namespace

void PROTAX(int IPCON, int KIND, std::span<const float> P, int& ICURVE, float& T, std::span<float> Q, int& IERR) {
    IERR = 0;
    int ip = IPCON;
    if (KIND == 2) FNDCNC(1, 2, ip);
    if (ip == NONE()) {
        IERR = 1;
        return;
    }
    Projection out;
    IERR = axial_in_model(ip, P, KIND, out);
    if (out.curve == NONE()) return;
    ICURVE = out.curve;
    T = out.t;
    copy_out(out.q, Q);
}

void PROSTH(int ISRF, std::span<const float> P, int& NSTART, int& NPROF, int& NSEG, int& ICURVE, float& T,
            std::span<float> Q, int& IERR) {
    Projection out;
    IERR = thread(ISRF, P, out);
    NSTART = out.nstart;
    NPROF = out.nprof;
    NSEG = out.nseg;
    if (out.curve == NONE()) return;
    ICURVE = out.curve;
    T = out.t;
    copy_out(out.q, Q);
}

void NRMCNC(int ISRF, std::span<const float> P, std::span<float> Q, std::span<float> N, int& IERR) {
    int kind = 0, shape = NONE(), r2 = 0, r3 = 0, r4 = 0, sign = 0;
    GT510D(ISRF, kind, shape, r2, r3, r4, sign);
    int name = 0, shape_kind = 0;
    std::array<int, 3> points{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
    GSHPP(shape, name, shape_kind, points, ints, reals);
    const int connector = points[0];
    const int surface_kind = ints[0];
    int flag = 0;
    GCNPRT(connector, flag);
    Projection out;
    if (flag == 1) {
        IERR = thread(ISRF, P, out);
    } else {
        int ip = connector;
        if (surface_kind == 2) FNDCNC(1, 2, ip);
        if (ip == NONE()) {
            IERR = 1;
            return;
        }
        IERR = axial_in_model(ip, P, surface_kind, out);
    }
    if (out.curve != NONE()) copy_out(out.q, Q);
    if (IERR != 0) return;
    const P3 d = out.tangent;
    P3 l{};
    if (flag != 1 && in_plane(connector)) {
        // In the plane: the normal of the part of revolution at angle 0 (the
        // circumferential direction y there), turned into the plane.
        P3 n{};
        VCROSS(P3{0.0f, 1.0f, 0.0f}, swapped(d), n);
        copy_out(swapped(n), N);
        return;
    }
    if (flag != 1) {
        // Parts of revolution: the circumferential direction.
        const Part part = load_part(connector);
        P3 local{}, moved{};
        TRFPNT(out.q, part.sys, 0, 1, local);
        local[1] = 1.0f;
        TRFPNT(local, part.sys, 0, 0, moved);
        l = {moved[0] - out.q[0], moved[1] - out.q[1], moved[2] - out.q[2]};
    } else {
        // The generated helical line through Q, found by its name.
        int ip = connector;
        if (surface_kind == 2) FNDCNC(1, flag, ip);
        if (ip == NONE()) ip = connector;
        std::array<int, 9> counts{};
        GCNNUM(ip, counts);
        std::string code;
        int part_flag = 0, trn = 0, ipthr = 0, nstarts = 0, iw19 = 0;
        std::array<int, 2> iw14{};
        std::array<int, 30> curves{};
        float r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0, r10 = 0, runin = 0, runout = 0, pitch = 0;
        GCNDAT(ip, code, part_flag, r5, r6, r7, r8, r9, r10, trn, iw14);
        GCNPAR(ip, runin, runout, ipthr, pitch, nstarts, iw19, curves);
        const float length = r6 - r5;
        const float rise = r10 - r8;
        const float along = std::sqrt(rise * rise + length * length);
        const float axial_pitch = along > 0.0f ? length * pitch / along : 0.0f;
        int k = (axial_pitch > 0.0f ? static_cast<int>((length - runin - runout) / axial_pitch + 0.0001f) : 0) +
                nstarts + 1;
        const float ctol = GCOTOL();
        int width = k;
        int nstart = out.nstart;
        int nseg = out.nseg;
        if (surface_kind == 2) {
            if ((k == 10 || k == 100 || k == 1000) && runin < ctol) width = k - 1;
            else if ((k == 9 || k == 99 || k == 999) && runin > ctol) width = k + 1;
            if (runin < ctol) {
                const int a = k - nstart - 1;
                const int s = nstarts;
                if (nseg >= a) {
                    nseg = a;
                    if (nstart == 1) {
                        nseg -= s;
                        nstart = s;
                    } else {
                        --nstart;
                    }
                } else {
                    nseg = std::max(nseg, s - nstart + 1);
                    if (nseg == s - nstart + 1) {
                        nseg += s;
                        nstart = nstart == s ? 1 : nstart + 1;
                    }
                }
            }
        }
        std::array<int, 3> first{}, last{};
        first[0] = 3;
        last[0] = 3 + digits_less_one(nstarts);
        first[1] = last[0] + 1;
        last[1] = first[1] + 1;
        first[2] = last[1] + 1;
        last[2] = first[2] + digits_less_one(width);
        set_generated_name_layout(code.empty() ? std::string(" ") : code.substr(0, 1), 3, first, last);
        int nprof = out.nprof + 20;
        if (counts[0] == 2 && out.nprof == 4) nprof = out.nprof + 19;
        std::string line_name;
        int nchar = 0;
        GCNNAM(line_name, 8, nchar, "K", 1, nstart, nprof, nseg);
        int line = NONE(), type = -1;
        FNDNAM(line_name, std::min(last[2], 8), line, type);
        if (line == NONE()) {
            IERR = 1;
            return;
        }
        int curve = NONE(), iword = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(line, curve, iword, t1, t2);
        float t = t1, dist = 0.0f;
        BSPLC2(curve, out.q, t1, t2, TOLZER(), ctol, t, dist, IERR);
        if (IERR != 0) return;
        P3 tl{};
        BSPVAL(curve, t, 1, tl);
        VUNITN(tl, 3, l);
    }
    P3 n{};
    VCROSS(l, d, n);
    copy_out(n, N);
}

}  // namespace vantel
