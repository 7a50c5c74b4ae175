// The readers, the profile counts, the thread layout and the work grid of
// the CREATE CONNECTOR dialogues of both models.
#include "crack/definitions/connector_dialogue_internal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/model_extents.h"
#include "crack/definitions/thread_profile.h"
#include "frame/menus.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel::connector_dialogue {

using namespace connector_slot;

namespace {

// Reads the answers of the connector dialogues and turns them into the counts, layout and storage
// the generators work from. The readers repeat a question until the answer is accepted and return
// false after an interrupt, so a caller can stop at the first false. Results travel in the Run, in
// the generation block and in the shared thread data slots. The radius and z slots must be filled
// before lay_out measures the part from them, and the thread and station counts must be set before
// make_work_grid sizes the grid.
constexpr int kArrayType = -1;

ConnectorGeneration& block() { return connector_generation(); }

int digits(int n) { return static_cast<int>(std::to_string(std::max(n, 1)).size()); }

}  // namespace

void put_real_line(const char* text, float value) {
    MSGPUT(text);
    MSGREA(value);
    MSGAPP(0, ".");
}

void say(std::initializer_list<const char*> lines, int severity) {
    for (const char* line : lines) MSGPUT(line);
    MSGUSE(severity);
}

void refuse(std::initializer_list<const char*> lines, int severity) {
    say(lines, severity);
    NEWTRY(1);
}

bool read_real(float& value, float def, std::string_view prompt, bool offered,
               const std::function<bool(float)>& accept) {
    for (;;) {
        if (!offered) NODFLT();
        // The answer goes to v first, so a refused or interrupted one leaves the caller's value
        // untouched.
        float v = def;
        NXTREA(v, def, prompt);
        if (CMDABT() != 0) return false;
        if (accept(v)) {
            value = v;
            return true;
        }
    }
}

bool read_int(int& value, int def, std::string_view prompt, bool offered, const std::function<bool(int)>& accept) {
    for (;;) {
        if (!offered) NODFLT();
        int v = def;
        NXTINT(v, def, prompt);
        if (CMDABT() != 0) return false;
        if (accept(v)) {
            value = v;
            return true;
        }
    }
}

std::function<bool(float)> positive(const char* text) {
    // The lambda keeps just the pointer, so text must outlive the returned function, as a string
    // literal does. Zero is refused, and so is NaN, because the comparison fails.
    return [text](float v) {
        if (v > 0.0f) return true;
        refuse({text}, -1);
        return false;
    };
}

bool read_count(int& value, std::string_view prompt, bool offered) {
    return read_int(value, value, padded(prompt, 80), offered, [](int v) {
        if (v >= 1) return true;
        refuse({"NUMBER OF ELEMENTS MUST BE POSITIVE."}, 0);
        return false;
    });
}

bool menu(int& answer, int number, int prompt, int def) {
    MENSEL(answer, number, prompt, def);
    return CMDABT() == 0;
}

// The parameters pair start and end of radius A, then of radius B, which is not the slot order;
// the compiler cannot notice two swapped floats. The block's thread count must already be set,
// since it is copied here as a real.
void publish_part(float ras, float rae, float rbs, float rbe, float zs, float ze) {
    auto& w = thread_data().w;
    w[kRadiusAStart] = ras;
    w[kRadiusAEnd] = rae;
    w[kRadiusBStart] = rbs;
    w[kRadiusBEnd] = rbe;
    w[kZStart] = zs;
    w[kZEnd] = ze;
    w[kThreads] = static_cast<float>(block().threads);
}

bool read_profile_counts(const Run& r) {
    ConnectorGeneration& g = block();
    const bool offered = r.counts_offered;
    // A box is not asked for the six stretches and keeps those take_over_pin put in the block.
    // Each count is stored as it is read, so an interrupt leaves the earlier answers in place.
    if (r.part == kPin) {
        static constexpr std::array<const char*, 6> kPrompts{
            "NUMBER OF ELEMENTS FROM START POINT TO FIRST SPLITPOINT",
            "NUMBER OF ELEMENTS FROM FIRST SPLITPOINT TO SECOND SPLITPOINT",
            "NUMBER OF ELEMENTS FROM SECOND SPLITPOINT TO TOPPOINT",
            "NUMBER OF ELEMENTS FROM TOPPOINT TO THIRD SPLITPOINT",
            "NUMBER OF ELEMENTS FROM THIRD SPLITPOINT TO FOURTH SPLITPOINT",
            "NUMBER OF ELEMENTS FROM LAST SPLITPOINT TO THREAD END",
        };
        for (std::size_t k = 0; k < kPrompts.size(); ++k)
            if (!read_count(g.counts[k], kPrompts[k], offered)) return false;
    }
    if (r.cut == kCut && !read_count(g.top_count, "NUMBER OF ELEMENTS ALONG TOP LINE", offered)) return false;
    if (!read_count(g.split_count, "NUMBER OF ELEMENTS ALONG SPLIT LINE", offered)) return false;
    // Derived from the first stretch, the split line and the last stretch: 2, 4 and 3 elements
    // give 9.
    g.side_count = g.counts[0] + g.split_count + g.counts[5];
    return true;
}


void widen(const Matrix& system, float radius, float zstart, float zend) {
    for (const Vec& cyl : {Vec{radius, 180.0f, zend}, Vec{radius, 0.0f, zstart}}) {
        Vec local{}, global{};
        CYLCAR(cyl, local);
        TRFPNT(local, system, 0, 0, global);
        UPDEXT(global);
    }
}

int lay_out(Run& r, float& scale) {
    ConnectorGeneration& g = block();
    auto& w = thread_data().w;
    const float length = w[kZEnd] - w[kZStart];
    const float rise = w[kRadiusBEnd] - w[kRadiusBStart];
    const float slant = std::sqrt(length * length + rise * rise);
    const float sine = rise / slant;
    const float cosine = length / slant;
    // Projects the wavelength, measured along the cone, onto the axis: length 40 and rise 30 give
    // a slant of 50, so a profile length of 5 becomes a pitch of 4.
    const float pitch = length * g.profile_length / slant;
    GCNTHR(r.thread, g.curve_count, g.curves, g.marked_curve, g.marked_value);
    float t0 = 0.0f, t1 = 0.0f;
    const int last = g.curves[static_cast<std::size_t>(g.curve_count - 1)];
    BSPRNG(last, t0, t1);
    Vec end{};
    BSPVAL(last, t1, 0, end);
    // Stretches the stored thread so that the end of its last curve lies one profile length along
    // z.
    scale = g.profile_length / end[2];
    Vec top{};
    BSPVAL(g.curves[static_cast<std::size_t>(g.marked_curve[2] - 1)], g.marked_value[2], 0, top);
    // Axial position of the third marked point after scaling and tilting by the cone's slope.
    // marked_curve numbers curves from 1, hence the subtraction in the index above.
    const float a = cosine * scale * top[2] - sine * scale * top[0];
    float& extension = w[kExtension];
    float& remainder = w[kRemainder];
    if (r.part == kPin) {
        extension = r.side == kSideBox ? pitch - a : 0.0f;
        remainder = 0.0f;
    }
    w[kLength] = length;
    w[kPitch] = pitch;
    THRSPT(r.thread, scale, r.part, r.side, r.h, r.s1, r.s2, r.top, r.s3, r.s4, r.frame);
    widen(r.system, std::max(w[kRadiusBStart], w[kRadiusBEnd]), w[kZStart], w[kZEnd]);
    if (r.part == kPin) {
        if (r.side == kSideBox) remainder = a;
    } else if (r.side == kSidePin) {
        extension = remainder = 0.0f;
    } else {
        extension = a;
        remainder = pitch - a + r.pin_remainder;
    }
    // The small addition keeps a quotient such as 8.99999 from losing a turn. What whole turns
    // leave over becomes the remainder: length 40, pitch 4, extension 1 and remainder 0 give 9
    // turns and a new remainder of 3.
    const int turns = static_cast<int>(std::trunc((length - extension - remainder) / pitch + 0.0001f));
    remainder = length - static_cast<float>(turns) * pitch - extension;
    g.ni = g.threads;
    g.nj = kSlotsPerThread;
    return turns;
}

bool make_work_grid() {
    ConnectorGeneration& g = block();
    const int wt = digits(g.threads), wk = digits(g.nk);
    // Two prefix characters come first, then thread, a two-digit slot and station: 12 threads and
    // 36 stations fill columns 3-4, 5-6 and 7-8. Eight characters suffice while the two variable
    // widths add up to at most 4.
    const std::array<int, 3> first{3, 3 + wt, 5 + wt};
    const std::array<int, 3> last{2 + wt, 4 + wt, 4 + wt + wk};
    set_generated_name_layout(g.part_letter.substr(0, 8), 3, first, last);
    const std::array<int, 3> high{g.ni, g.nj, g.nk};
    set_generation_grid(g.level, high);
    const int size = g.ni * g.nj * g.nk;
    int status = 0;
    NWIARR(kArrayType, g.items, size, NONE(), status);
    if (status == 0) NWNARR(kArrayType, g.flags, size, 1, status);
    if (status == 0) FIXARR(kArrayType, g.items, g.item_slot, status);
    if (status == 0) FIXARR(kArrayType, g.flags, g.flag_slot, status);
    return status == 0;
}

void release_work_grid() {
    ConnectorGeneration& g = block();
    int status = 0;
    // Slot 0 means not fixed, so a grid that was never fixed skips this step. Fixed arrays are
    // released before they are deleted.
    if (g.item_slot != 0) RELARR(g.items, g.item_slot, status);
    if (g.flag_slot != 0) RELARR(g.flags, g.flag_slot, status);
    g.item_slot = g.flag_slot = 0;
    DELARR(kArrayType, g.items);
    DELARR(kArrayType, g.flags);
    g.items = g.flags = NONE();
}

int new_set(std::string_view name, std::initializer_list<int> types) {
    int set = NONE(), status = 0;
    NEWSET(set);
    for (const int type : types) ADTSET(set, 0, 0, type, status);
    DMPNAM(set, name, static_cast<int>(name.size()), status);
    return set;
}

PinWall take_over_pin(Run& r) {
    ConnectorGeneration& g = block();
    PinWall pin;
    std::string code;
    int model = 0, thread = NONE();
    float ext = 0, rem = 0;
    GCNDAT(r.pin, code, model, pin.zs, pin.ze, pin.ras, pin.rbs, pin.rae, pin.rbe, r.csys, r.shapes);
    GCNPAR(r.pin, ext, rem, thread, g.profile_length, g.threads, r.end_shape, r.placed);
    GCNGRD(r.pin, g.side_count, g.circumferential, g.radial);
    std::array<int, 9> n{};
    // store_part writes the cut choice ahead of the counts, so E1 to E6 sit in n[1] to n[6]. Pin
    // counts 2, 3, 4, 5, 6, 7 become 5, 6, 7, 2, 3, 4 for the box.
    GCNNUM(r.pin, n);
    // The box's profile starts at the pin's third split point.
    g.counts = {n[4], n[5], n[6], n[1], n[2], n[3]};
    g.split_count = n[7];
    g.top_count = n[8];
    // lay_out gives a pin on the pin side an extension of exactly 0, so the stored value tells its
    // side and the box takes the opposite one.
    r.side = ext == 0.0f ? kSideBox : kSidePin;
    r.pin_remainder = rem;
    thread_data().w[kExtension] = ext;
    thread_data().w[kRemainder] = rem;
    return pin;
}

int store_part(Run& r, int model, const char* routine) {
    ConnectorGeneration& g = block();
    const auto& w = thread_data().w;
    int record = NONE(), status = 0;
    NEWCON(r.part, record, status);
    if (status != 0 || record == NONE()) SYSERR(routine);
    std::string name(8, ' ');
    int nchar = 0, equal = 0, shape = NONE();
    const std::array<int, 3> iw3{record, r.part, 0};
    // The first item is the part code: the box's threaded surface is the
    // pin's, so the projections onto it (and the crack commands) follow the
    // pin's placed profile curves when it is 2; the listing names the part
    // from it.
    std::array<int, 10> items{};
    items.fill(NONE());
    items[0] = r.part;
    std::array<float, 10> pars{};
    CRESHP(name, 8, nchar, 7, iw3, items, pars, equal, shape, status);
    if (status != 0 || shape == NONE()) SYSERR(routine);
    // The radius-A cone stands first and the radius-B cone second. With shape 10 in first place
    // and a new shape 20, a pin ends with 10, 20 and a box with 20, 10; this must precede PCNDAT,
    // which stores the pair.
    if (r.part == kPin) {
        r.shapes[1] = shape;
    } else {
        r.shapes[1] = r.shapes[0];
        r.shapes[0] = shape;
    }
    PCNDAT(record, g.part_letter, 1, model, w[kZStart], w[kZEnd], w[kRadiusAStart], w[kRadiusBStart],
           w[kRadiusAEnd], w[kRadiusBEnd], r.csys, r.shapes);
    PCNPAR(record, w[kExtension], w[kRemainder], r.thread, g.profile_length, g.threads, r.end_shape, r.placed);
    PCNGRD(record, g.side_count, g.circumferential, g.radial);
    const std::array<int, 8> counts{g.counts[0], g.counts[1], g.counts[2], g.counts[3], g.counts[4],
                                    g.counts[5], g.split_count, g.top_count};
    PCNNUM(record, r.cut, counts);
    return record;
}

// The tube's radii, z range, letter and two of its grid counts overwrite those of the part in the
// shared blocks, so a caller that still needs the part's values must save them first. Pitch,
// extension and remainder stay as they were.
Tube load_tube(int record, int sequence) {
    ConnectorGeneration& g = block();
    auto& w = thread_data().w;
    Tube t;
    int tube = NONE();
    GTUBSQ(record, sequence, tube);
    std::string letter;
    int model = 0, form = 0, seq = 0;
    GCNDAT(tube, letter, model, w[kZStart], w[kZEnd], w[kRadiusAStart], w[kRadiusBStart], w[kRadiusAEnd],
           w[kRadiusBEnd], t.csys, t.shapes);
    g.part_letter = padded(letter, 80);
    GCNTUB(tube, form, seq, t.m1, t.m2, t.r1, t.r2, t.n1, t.n2);
    GCNGRD(tube, t.axial, g.circumferential, g.radial);
    return t;
}

}  // namespace vantel::connector_dialogue
