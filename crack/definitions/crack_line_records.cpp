// Crack lines as line records: the naming, the lines on their curves, and the
// shared pieces of the crack line builders.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/name_counters.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/names.h"
#include "support/mathlib.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace crack_lines {

namespace {
// Names are blank-filled to this width, and the same value is passed on as the buffer length to
// CREPNT and CRLINE.
constexpr int kNameLength = 8;
}  // namespace

// NCHAR receives the count of significant characters, without the padding and at most eight.
// Prefix "AB" with superelement 12 gives "AB12" followed by four blanks, and NCHAR 4.
std::string item_name(std::string_view prefix, int isup, int& nchar) {
    std::string text = std::string(prefix) + std::to_string(isup);
    nchar = static_cast<int>(std::min<std::size_t>(text.size(), kNameLength));
    return padded(text, kNameLength);
}

int crack_point(std::string_view prefix, int isup, const Vec& xyz, int& istat) {
    int nchar = 0;
    std::string name = prefix.empty() ? std::string(kNameLength, ' ') : item_name(prefix, isup, nchar);
    int point = NONE(), aux = 0;
    // A point already at this place is shared and the proposed name dropped. Crack lines can
    // therefore have end points in common with other geometry, which is why DELPBS checks the
    // referrers before it deletes one.
    FNDPNT(xyz, point, aux);
    if (point != NONE()) {
        istat = 0;
        return point;
    }
    if (nchar > 0) {
        int existing = NONE(), flag = 0;
        GPENAM(name, nchar, existing, flag);
        // A name that already belongs to an item is given up for a blank one with count 0, so a
        // clash does not stop the point from being created.
        if (name_names_an_item(existing, name, nchar)) {
            name.assign(kNameLength, ' ');
            nchar = 0;
        }
    }
    int existed = 0;
    istat = 0;
    CREPNT(name, kNameLength, nchar, xyz, 0, point, aux, existed, istat);
    return istat == 0 ? point : NONE();
}

int curve_through(const std::vector<float>& points, int dimension, int order, int& istat) {
    istat = 0;
    // POINTS is a flat list with DIMENSION values per point, so 12 values in dimension 3 make 4
    // points; an incomplete last point is ignored.
    const int n = static_cast<int>(points.size()) / dimension;
    int hdr = BSPNHD(true, dimension, istat);
    if (istat != 0) return NONE();
    int prev = hdr;
    for (int k = 0; k < n && istat == 0; ++k) {
        const std::span<const float> p(points.data() + k * dimension, static_cast<std::size_t>(dimension));
        // Each data point is chained behind the previous one, so the order in POINTS is the order
        // along the curve.
        prev = BSPNDT(p, dimension, 0, std::span<const int>(), prev, istat);
    }
    int curve = NONE();
    if (istat == 0) {
        BSPNAU(hdr, n, 0);
        // The order cannot exceed the number of points: order 4 asked for with 3 points becomes 3.
        curve = NEWBSP(hdr, 1, std::min(order, n), 1, istat);
        if (istat != 0) curve = NONE();
    }
    // The point chain is only working data and is released on success and on failure alike, which
    // is why the loop above stops on an error without returning.
    BSPDLC(hdr);
    return curve;
}

Vec curve_point(int curve, float t) {
    Vec p{};
    BSPVAL(curve, t, 0, p);
    return p;
}

Vec point_xyz(int ipnt) {
    Vec p{};
    GPNTCO(ipnt, p);
    return p;
}

Vec line_end(int ilin, bool end) {
    int start = NONE(), last = NONE();
    GEPLIN(ilin, start, last);
    return point_xyz(end ? last : start);
}

void delete_crack_line(int& line) {
    if (line == NONE()) return;
    int head = NONE(), member = NONE(), found = 0;
    GIPLIN(line, 114, head);
    FNDSQM(head, 140, NONE(), member, found);
    // DELPBS makes the same test but does not report its outcome. Without the test here, the curve
    // of a line that was kept for its surface would be deleted.
    if (found == 0) {
        int curve = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(line, curve, word, t1, t2);
        DELPBS(line);
        if (curve != NONE()) BSPDEL(curve);
    }
    // The caller's reference is cleared even when a surface keeps the line alive.
    line = NONE();
}

int line_over_curve(int curve, std::string_view start_prefix, std::string_view end_prefix,
                    std::string_view line_prefix, int isup, bool reuse, std::string_view routine) {
    float t1 = 0.0f, t2 = 0.0f;
    // The end points come from the curve's own parameter range, so NEWCRL can locate them on the
    // curve again.
    BSPRNG(curve, t1, t2);
    int status = 0;
    const int start = crack_point(start_prefix, isup, curve_point(curve, t1), status);
    if (status != 0 || start == NONE()) SYSERR(routine);
    const int end = crack_point(end_prefix, isup, curve_point(curve, t2), status);
    if (status != 0 || end == NONE()) SYSERR(routine);
    int nchar = 0;
    std::string name = item_name(line_prefix, isup, nchar);
    int line = NONE(), reused = 0, flag = 0;
    CRLINE(name, kNameLength, nchar, start, end, reuse ? 1 : 0, 0, curve, line, reused, flag, status);
    // A reused line has a curve of its own, so the one passed in is deleted and the caller must
    // not use it afterwards. A newly created line refers to CURVE itself.
    if (reused != 0) BSPDEL(curve);
    return line;
}

bool read_real(float& value, int prompt) {
    // Called before the question so that the 0.0 passed to ASKREA does not stand as a default
    // answer.
    NODFLT();
    float v = 0.0f;
    ASKREA(v, 0.0f, prompt);
    if (CMDABT() != 0) return false;
    // Stored only after the interrupt test, so VALUE is unchanged when false is returned.
    value = v;
    return true;
}

}  // namespace crack_lines

using namespace crack_lines;

// --- Crack lines --------------------------------------------------------------------------

void CRLINE(std::string& NAME, int LEN, int NCHAR, int IPS, int IPE, int IREUSE, int /*ICKIND*/, int ICURVE,
            int& ILIN, int& IREUSD, int& IFLAG, int& ISTAT) {
    ISTAT = 0;
    IREUSD = 0;
    IFLAG = 0;
    if (IREUSE != 0) {
        const std::array<int, 4> items{ICURVE, NONE(), NONE(), NONE()};
        const std::array<float, 3> offset{};
        int found = NONE();
        MTCLIN(IPS, IPE, items, 8, 2, found, offset, NONE());
        // With a match no name is registered and ICURVE is not attached to anything; IREUSD tells
        // the caller that the curve is still its own to delete.
        if (found != NONE()) {
            ILIN = found;
            IREUSD = 1;
            IFLAG = 1;
            return;
        }
    }
    NEWCRL(NAME, LEN, NCHAR, IPS, IPE, ICURVE, ILIN, ISTAT);
}

void NEWCRL(std::string& NAME, int LEN, int NCHAR, int IPS, int IPE, int ICURVE, int& ILIN, int& ISTAT) {
    ILIN = NONE();
    ISTAT = 0;
    if (static_cast<int>(NAME.size()) < LEN) NAME.resize(static_cast<std::size_t>(LEN), ' ');
    int existing = NONE(), flag = 0;
    if (NCHAR > 0) {
        GPENAM(NAME, NCHAR, existing, flag);
        // A name already in use is not an error: the count of 0 leads to an automatic name below.
        if (name_names_an_item(existing, NAME, NCHAR)) NCHAR = 0;
    }
    const bool automatic = NCHAR < 1;
    if (automatic) {
        CRENAM(2, NAME, NCHAR);
        // EXISTING must describe the name finally used, because the failure path below relies on
        // it to decide whether the name entry may be deleted.
        existing = NONE();
        GPENAM(NAME, NCHAR, existing, flag);
    }
    const float tol = 0.1f * GCOTOL();
    float ts = 0.0f, te = 0.0f, dist = 0.0f;
    // Both ends must lie on the curve within a tenth of the coordinate tolerance. A failure
    // returns here, before any name or line record has been made.
    BSPLOC(ICURVE, point_xyz(IPS), tol, TOLZER(), ts, dist, ISTAT);
    if (ISTAT == 0) BSPLOC(ICURVE, point_xyz(IPE), tol, TOLZER(), te, dist, ISTAT);
    if (ISTAT != 0) return;
    // A line runs the way of its curve.
    if (te < ts) {
        // Parameters and points are exchanged together so that IPS still belongs to ts: 0.8 and
        // 0.2 become 0.2 and 0.8 with the end points reversed.
        std::swap(ts, te);
        std::swap(IPS, IPE);
    }
    int iname = NONE();
    NEWNAM(NAME, NCHAR, iname, flag, ISTAT);
    if (ISTAT != 0 || iname == NONE()) {
        // A missing record with a good status is turned into -12, so a caller that tests only
        // ISTAT still sees the failure.
        if (ISTAT == 0) ISTAT = -12;
        return;
    }
    int nel = GETI(147);
    if (nel < 1) nel = 1;
    const std::array<int, 4> items{NONE(), NONE(), NONE(), NONE()};
    NEWLIN(0, iname, IPS, IPE, items, 0, 1, 2, 8, nel, ILIN, ISTAT);
    if (ISTAT != 0 || ILIN == NONE()) {
        // Only a name entry made by this call is taken back; one that was there before stays.
        if (existing == NONE()) DELNAM(iname);
        ILIN = NONE();
        if (ISTAT == 0) ISTAT = -12;
        return;
    }
    if (automatic) CREXNM(iname);
    PLINGM(ILIN, ICURVE, 1, ts, te);
    PNAMP(iname, 130, ILIN);
    // These entries are the type 130 referrers that DELPBS looks for; without them a point shared
    // with another line would be deleted as unused.
    ADRPNT(IPS, ILIN, 130);
    ADRPNT(IPE, ILIN, 130);
    SHWLIN(ILIN);
}

void CRMIDP(int LA, int LB, float& DIST) {
    const auto middle = [](int line) {
        int curve = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(line, curve, word, t1, t2);
        // The middle is taken in the curve parameter, not in arc length: a range from 2 to 6 is
        // evaluated at 4. Both lines must have a curve.
        return curve_point(curve, 0.5f * (t1 + t2));
    };
    DIST = VDISTN(3, middle(LA), middle(LB));
}

}  // namespace vantel
