// The end tubes of a pin or box: the automatic tubes that fill the start
// extension and the end remainder of the threaded tube, the dialogue of the
// user's tubes, the check of a tube's identity letter and the radial
// division where two tube faces meet.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_grid_internal.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace connector_slot;
using Vec = std::array<float, 3>;

constexpr int kPin = 1;
constexpr int kTubeKind = 4;
constexpr int kUserTube = 4;
constexpr int kMenuEnd = 1;

// A face of a tube or part: its z, inner and outer radius.
struct Face {
    float z = 0.0f, inner = 0.0f, outer = 0.0f;
};

// Division of a tube face: intervals, radii from the inside out, counts.
struct Division {
    int m = 1;
    std::array<float, 4> radii{};
    std::array<int, 3> counts{};
};

Division single(float inner, float outer, int count) {
    Division d;
    d.radii[0] = inner;
    d.radii[1] = outer;
    d.counts[0] = count;
    return d;
}

// What the two models' tube definitions do differently.
struct Model {
    int kind = 1;                // model kind of the connector records
    const char* name = "";       // the routine named by a system-error stop
    bool three_d = true;
};

// One run of the tube definition.
struct Run {
    Model model;
    int part = NONE(), part_code = kPin, side = 1, csys = NONE();
    std::span<int> axis;
    std::array<float, 12> system{};
    std::array<int, 2> shapes{NONE(), NONE()};  // inner cone, outer cone
    float tol = 0.0f;
};

ConnectorGeneration& block() { return connector_generation(); }

float at_z(float start, float end, float z) {
    const auto& w = thread_data().w;
    return start + (end - start) * (z - w[kZStart]) / w[kLength];
}

// The part's inner and outer radius at Z: a pin between its radius A and B
// cones, a box between its (raised) radius B and its radius A.
Face part_face(const Run& r, float z) {
    const auto& w = thread_data().w;
    const float a = at_z(w[kRadiusAStart], w[kRadiusAEnd], z), b = at_z(w[kRadiusBStart], w[kRadiusBEnd], z);
    return r.part_code == kPin ? Face{z, a, b} : Face{z, b, a};
}

// A new tube record: LETTER from z0 to z1, its faces F0 and F1 divided as
// given, FORM, the grid counts, put at the head of the part's chain.
void store_tube(const Run& r, char letter, const Face& f0, const Face& f1, const Division& d0, const Division& d1,
                int form, int axial, int radial, std::span<const int> shapes) {
    int tube = NONE(), status = 0;
    NEWCON(kTubeKind, tube, status);
    if (status != 0 || tube == NONE()) SYSERR(r.model.name);
    const std::string text(1, letter);
    PCNDAT(tube, text, 1, r.model.kind, f0.z, f1.z, f0.inner, f0.outer, f1.inner, f1.outer, r.csys, shapes);
    int count = 0, newest = NONE();
    GCNCTB(r.part, count, newest);
    PCNTUB(tube, form, count + 1, d0.m, d1.m, d0.radii, d1.radii, d0.counts, d1.counts);
    PCNGRD(tube, axial, block().circumferential, radial);
    ADDTUB(r.part, tube);
}

// The automatic tubes: the pin's end tube "E" then its start tube "S"; the
// box's start tube "F" then its end tube "L".
void automatic_tubes(const Run& r) {
    const ConnectorGeneration& g = block();
    const auto& w = thread_data().w;
    const float ext = w[kExtension], rem = w[kRemainder];
    const bool pin = r.part_code == kPin;
    const int form = pin ? 1 : 2;
    const int axial = r.model.three_d || pin ? 1 : g.side_count;
    const auto tube = [&](char letter, float z0, float z1) {
        const Face f0 = part_face(r, z0), f1 = part_face(r, z1);
        store_tube(r, letter, f0, f1, single(f0.inner, f0.outer, g.radial), single(f1.inner, f1.outer, g.radial), form,
                   axial, g.radial, r.shapes);
    };
    const auto end_tube = [&](char letter) {
        if (!(rem > r.tol)) return;
        CCNMSG(r.side == 1 ? -114 : -115);
        tube(letter, w[kZEnd] - rem, w[kZEnd]);
    };
    const auto start_tube = [&](char letter) {
        if (!(ext > r.tol)) return;
        CCNMSG(-116);
        tube(letter, w[kZStart], w[kZStart] + ext);
    };
    if (pin) {
        end_tube('E');
        start_tube('S');
    } else {
        start_tube('F');
        end_tube('L');
    }
}

void say(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) MSGPUT(line);
    MSGUSE(0);
    NEWTRY(1);
}

// A line with a real field followed by nothing.
void say_real(std::string_view first, std::string_view second, float value) {
    MSGPUT(first);
    MSGPUT(second);
    MSGREA(value);
    MSGUSE(0);
    NEWTRY(1);
}

// Reads a real without a default; false after an interrupt.
bool read_real(float& value, std::string_view prompt) {
    NODFLT();
    NXTREA(value, value, prompt);
    return CMDABT() == 0;
}

bool read_count(int& value, std::string_view prompt) {
    for (;;) {
        NODFLT();
        NXTINT(value, value, prompt);
        if (CMDABT() != 0) return false;
        if (value >= 1) return true;
        say({"NUMBER OF ELEMENTS MUST BE A POSITIVE NUMBER."});
    }
}

// The identity of a new tube: one character, not reserved, not used by a
// tube of the model. False after an interrupt.
bool read_identity(const Run& r, char& letter) {
    for (;;) {
        std::string text(8, ' ');
        int nchar = 0;
        ASKTXT(text, nchar, " ", -153);
        if (CMDABT() != 0) return false;
        // A blank identity would begin every generated name with a blank.
        if (nchar != 1 || text[0] == ' ') {
            say({"IDENTIFICATION MUST BE A SINGLE CHARACTER."});
            continue;
        }
        int result = 0;
        COIDCH(text.substr(0, 1), 1, r.model.kind, result);
        if (result >= 1 && result <= 3) {
            say({r.model.three_d ? "CHARACTERS P,S,E ARE RESERVED FOR PIN, " : "CHARACTERS P,S,E ARE RESERVED FOR PIN",
                 "CHARACTERS B,F,L ARE RESERVED FOR BOX", "AND CHARACTER C IS RESERVED FOR CRACK."});
            continue;
        }
        if (result == 4) {
            say({r.model.three_d ? "IDENTITY USED BEFORE, CHOOSE ANOTHER." : "IDENTITY IS ALREADY USED."});
            continue;
        }
        if (result != 0) SYSERR(r.model.name);
        letter = text[0];
        return true;
    }
}

// A tube already in the chain: its faces, divisions and radial count.
struct Tube {
    int record = NONE();
    int form = 0, seq = 0;
    Face start, end;
    Division d0, d1;
    int radial = 0;
};

Tube load_tube(int record) {
    Tube t;
    t.record = record;
    std::string letter;
    int model = 0, csys = NONE(), axial = 0, circ = 0;
    std::array<int, 2> shapes{};
    GCNDAT(record, letter, model, t.start.z, t.end.z, t.start.inner, t.start.outer, t.end.inner, t.end.outer, csys,
           shapes);
    GCNTUB(record, t.form, t.seq, t.d0.m, t.d1.m, t.d0.radii, t.d1.radii, t.d0.counts, t.d1.counts);
    GCNGRD(record, axial, circ, t.radial);
    return t;
}

// Where a new tube meets the model.
enum class Joint { AfterPart, BeforePart, AfterLast, BeforeLast };

// The reference faces: the part's start and end, or the automatic tubes'
// outer faces where the part has them.
std::pair<Face, Face> reference_faces(const Run& r) {
    const auto& w = thread_data().w;
    Face start = part_face(r, w[kZStart]), end = part_face(r, w[kZEnd]);
    int count = 0, newest = NONE();
    GCNCTB(r.part, count, newest);
    for (int s = 1; s <= count; ++s) {
        int record = NONE();
        GTUBSQ(r.part, s, record);
        const Tube t = load_tube(record);
        if (t.form == kUserTube) continue;
        if (std::fabs(t.start.z - w[kZStart]) <= r.tol) start = t.start;
        if (std::fabs(t.end.z - w[kZEnd]) <= r.tol) end = t.end;
    }
    return {start, end};
}

// One user tube: identity, z range, radii, counts, the joint; false when
// the dialogue ends (an interrupt).
bool user_tube(Run& r, const Face& ref_start, const Face& ref_end) {
    const ConnectorGeneration& g = block();
    const bool pin = r.part_code == kPin;
    int count = 0, newest = NONE();
    GCNCTB(r.part, count, newest);
    const bool has_last = newest != NONE();
    const Tube last = has_last ? load_tube(newest) : Tube{};
    char letter = ' ';
    if (!read_identity(r, letter)) return false;

    Joint joint = Joint::AfterPart;
    Face f0, f1;
    int radial = 1, axial = 1;
    for (;;) {
        // The z range, touching the part or the last tube.
        for (;;) {
            if (!read_real(f0.z, "Z-VALUE AT START OF TUBE")) return false;
            if (!read_real(f1.z, "Z-VALUE AT END OF TUBE")) return false;
            if (!(f1.z > f0.z)) {
                say({r.model.three_d ? "END Z-VALUE MUST BE GREATER THAN START."
                                     : "END Z-VALUE MUST BE GREATER THAN START Z-VALUE."});
                continue;
            }
            if (std::fabs(f0.z - ref_end.z) <= r.tol) {
                joint = Joint::AfterPart;
            } else if (std::fabs(f1.z - ref_start.z) <= r.tol) {
                joint = Joint::BeforePart;
            } else if (has_last && std::fabs(f0.z - last.end.z) <= r.tol) {
                joint = Joint::AfterLast;
            } else if (has_last && std::fabs(f1.z - last.start.z) <= r.tol) {
                joint = Joint::BeforeLast;
            } else {
                MSGPUT("START/END DATA NOT CORRESPONDING TO OTHER");
                MSGPUT("GEOMETRY. ZSTART: $$$$$.$$$ ZEND: $$$$$.$$$");
                MSGREA(f0.z);
                MSGREA(f1.z);
                MSGUSE(0);
                NEWTRY(1);
                continue;
            }
            break;
        }
        // The radii: a tube on the part may be wider than the part's face,
        // never narrower.
        const char* part_name = pin ? "PIN" : "BOX";
        const auto than = [&](const char* where) {
            return r.model.three_d ? std::string("THAN ") + part_name + " " + where + " : $$$$$.$$"
                                   : std::string("THAN CORRESPONDING PIN/BOX ") + where + " : $$$$$.$$";
        };
        const auto radius = [&](float& value, const char* prompt, auto&& accept) {
            for (;;) {
                if (!read_real(value, prompt)) return false;
                if (!(value > r.tol)) {
                    say({"RADIUS MUST BE GREATER THAN 0.0."});
                    continue;
                }
                if (accept(value)) return true;
            }
        };
        if (!radius(f0.inner, "INNER TUBE RADIUS AT START", [&](float v) {
                if (joint == Joint::AfterPart && v > ref_end.inner + r.tol) {
                    say_real("START INNER RADIUS CAN NOT BE GREATER", than("END INNER RADIUS"), ref_end.inner);
                    return false;
                }
                return true;
            }))
            return false;
        if (!radius(f1.inner, "INNER TUBE RADIUS AT END", [&](float v) {
                if (joint == Joint::BeforePart && v > ref_start.inner + r.tol) {
                    say_real("END INNER RADIUS CAN NOT BE GREATER", than("START INNER RADIUS"), ref_start.inner);
                    return false;
                }
                return true;
            }))
            return false;
        if (!radius(f0.outer, "OUTER TUBE RADIUS AT START", [&](float v) {
                if (!(v > f0.inner)) {
                    say_real("OUTER RADIUS MUST BE GREATER THAN", "INNER RADIUS: $$$$$.$$", f0.inner);
                    return false;
                }
                if (joint == Joint::AfterPart && ref_end.outer > v + r.tol) {
                    say_real("START OUTER RADIUS CAN NOT BE SMALLER", than("END OUTER RADIUS"), ref_end.outer);
                    return false;
                }
                return true;
            }))
            return false;
        if (!radius(f1.outer, "OUTER TUBE RADIUS AT END", [&](float v) {
                if (!(v > f1.inner)) {
                    say_real("OUTER RADIUS MUST BE GREATER THAN", "INNER RADIUS: $$$$$.$$", f1.inner);
                    return false;
                }
                if (joint == Joint::BeforePart && ref_start.outer > v + r.tol) {
                    say_real("END OUTER RADIUS CAN NOT BE SMALLER", than("START OUTER RADIUS"), ref_start.outer);
                    return false;
                }
                return true;
            }))
            return false;
        if (!read_count(radial, "NUMBER OF ELEMENTS ALONG EACH RADIAL LINE")) return false;
        if (!read_count(axial, "NUMBER OF ELEMENTS ALONG AXIAL LINES")) return false;

        // The joint: the existing face against the new tube's face there.
        for (;;) {
            const bool on_part = joint == Joint::AfterPart || joint == Joint::BeforePart;
            const bool after = joint == Joint::AfterPart || joint == Joint::AfterLast;
            const Face existing = on_part ? (after ? ref_end : ref_start) : (after ? last.end : last.start);
            const int existing_count = on_part ? g.radial : last.radial;
            const Face& meets = after ? f0 : f1;
            Division d1, d2;
            int status = 0;
            TUBJNT(existing.inner, existing.outer, existing_count, meets.inner, meets.outer, radial, d1.m, d2.m,
                   d1.radii, d2.radii, d1.counts, d2.counts, status);
            if (status == 1) {
                // Faces that do not overlap leave the tube unconnected: the
                // z range and the radii are asked again.
                say({"TUBE FACE DOES NOT OVERLAP THE FACE IT IS JOINED TO."});
                break;
            }
            if (status == 2) {
                MSGPUT("NUMBER OF ELEMENTS IN RADIAL DIRECTION");
                if (on_part) {
                    MSGPUT("MUST BE GREATER OR EQUAL TO ELEMENTS");
                    MSGPUT("GIVEN FOR PIN/BOX: $$$$$");
                } else {
                    MSGPUT("IS NOT CORRESPONDING TO ELEMENTS ON");
                    MSGPUT("LAST DEFINED TUBE : $$$$$");
                }
                MSGINT(existing_count);
                MSGUSE(0);
                NEWTRY(1);
                if (!read_count(radial, "NUMBER OF ELEMENTS ALONG EACH RADIAL LINE")) return false;
                continue;
            }
            if (!on_part) {
                // The last tube's face at the joint takes the division.
                if (after)
                    PCNTUB(last.record, kUserTube, last.seq, last.d0.m, d1.m, last.d0.radii, d1.radii, last.d0.counts,
                           d1.counts);
                else
                    PCNTUB(last.record, kUserTube, last.seq, d1.m, last.d1.m, d1.radii, last.d1.radii, d1.counts,
                           last.d1.counts);
            }
            const Division d0 = after ? d2 : single(f0.inner, f0.outer, radial);
            const Division de = after ? single(f1.inner, f1.outer, radial) : d2;
            // The tube's own axis points and cones.
            for (std::size_t k = 0; k < 2; ++k) {
                const float z = k == 0 ? f0.z : f1.z;
                const Vec local = r.model.three_d ? Vec{0.0f, 0.0f, z} : Vec{0.0f, z, 0.0f};
                Vec global{};
                TRFPNT(local, r.system, 0, 0, global);
                std::string name(8, ' ');
                int nchar = 0, aux = 0, existed = 0, pstatus = 0;
                CREPNT(name, 8, nchar, global, 0, r.axis[k], aux, existed, pstatus);
                if (pstatus != 0 || r.axis[k] == NONE()) SYSERR(r.model.name);
            }
            const std::array<int, 2> shapes{connector_grid::cone(r.axis, f0.inner, f1.inner, r.model.name),
                                            connector_grid::cone(r.axis, f0.outer, f1.outer, r.model.name)};
            store_tube(r, letter, f0, f1, d0, de, kUserTube, axial, radial, shapes);
            return true;
        }
    }
}

// The tube definition of both models.
void define_tubes(const Model& model, int IPCON, int IPART, int IEXT, int ICSYS, std::span<int> AXIS) {
    const ConnectorGeneration& g = block();
    Run r;
    r.model = model;
    r.part = IPCON;
    r.part_code = IPART;
    r.side = IEXT;
    r.csys = ICSYS;
    r.axis = AXIS;
    r.tol = GCOTOL();
    // Names of tube items: face, radial position and station, one column each.
    const std::array<int, 3> first{3, 4, 5}, last{3, 4, 5};
    set_generated_name_layout(g.part_letter.substr(0, 8), 3, first, last);
    const std::array<int, 3> high{2, 4, model.three_d ? g.threads : 1};
    set_generation_grid(g.level, high);
    int number = 0;
    GTRNMX(ICSYS, number, r.system);
    const auto& w = thread_data().w;
    const bool pin = IPART == kPin;
    if (model.three_d) {
        // Both cones of the part; the inner one first.
        const int a = connector_grid::cone(AXIS, w[kRadiusAStart], w[kRadiusAEnd], "COMCNC");
        const int b = connector_grid::cone(AXIS, w[kRadiusBStart], w[kRadiusBEnd], "COMCNC");
        r.shapes = pin ? std::array<int, 2>{a, b} : std::array<int, 2>{b, a};
    } else if (pin) {
        r.shapes[1] = connector_grid::cone(AXIS, w[kRadiusBStart], w[kRadiusBEnd], "DF2TUB");
    } else {
        r.shapes[0] = connector_grid::cone(AXIS, w[kRadiusAStart], w[kRadiusAEnd], "DF2TUB");
    }
    automatic_tubes(r);
    const auto [ref_start, ref_end] = reference_faces(r);
    for (;;) {
        int answer = kMenuEnd;
        MENSEL(answer, -137, pin ? -377 : -378, -1);
        if (CMDABT() != 0 || answer == kMenuEnd) return;
        if (!user_tube(r, ref_start, ref_end)) return;
    }
}

}  // namespace

void DF3TUB(int IPCON, int IPART, int IEXT, int ICSYS, std::span<int> AXIS, int /*UNUSED*/) {
    define_tubes(Model{1, "DF3TUB", true}, IPCON, IPART, IEXT, ICSYS, AXIS);
}

void DF2TUB(int IPCON, int IPART, int IEXT, int ICSYS, int /*NDIM*/, std::span<int> AXIS, int /*UNUSED*/) {
    define_tubes(Model{2, "DF2TUB", false}, IPCON, IPART, IEXT, ICSYS, AXIS);
}

void COIDCH(std::string_view X, int LENGTH, int MODEL, int& RESULT) {
    RESULT = 0;
    const char x = LENGTH > 0 && !X.empty() ? X[0] : ' ';
    if (x == 'P' || x == 'S' || x == 'E') {
        RESULT = 1;
        return;
    }
    if (x == 'B' || x == 'F' || x == 'L') {
        RESULT = 2;
        return;
    }
    if (x == 'C') {
        RESULT = 3;
        return;
    }
    for (const int kind : {1, 2}) {
        int part = NONE();
        FNDCNC(kind, MODEL, part);
        if (part == NONE()) return;
        int count = 0, newest = NONE();
        GCNCTB(part, count, newest);
        for (int s = 1; s <= count; ++s) {
            int tube = NONE();
            GTUBSQ(part, s, tube);
            if (tube == NONE()) SYSERR("COIDCH");
            std::string id;
            GCONID(tube, id);
            if (!id.empty() && id[0] == x) {
                RESULT = 4;
                return;
            }
        }
    }
}

void TUBJNT(float R1I, float R1O, int N1, float R2I, float R2O, int N2, int& M1, int& M2, std::span<float> RADII1,
            std::span<float> RADII2, std::span<int> COUNTS1, std::span<int> COUNTS2, int& STATUS) {
    const float p = R1I, q = R1O, s = R2I, u = R2O;
    const float t = GCOTOL();
    std::fill(RADII1.begin(), RADII1.begin() + 4, 0.0f);
    std::fill(RADII2.begin(), RADII2.begin() + 4, 0.0f);
    std::fill(COUNTS1.begin(), COUNTS1.begin() + 3, 0);
    std::fill(COUNTS2.begin(), COUNTS2.begin() + 3, 0);
    M1 = M2 = 0;
    STATUS = 0;
    if (!(p < u && s < q)) {
        STATUS = 1;
        return;
    }
    const auto radii = [](std::span<float> out, float first, float a, bool take_a, float b, bool take_b, float last) {
        std::size_t n = 0;
        out[n++] = first;
        if (take_a) out[n++] = a;
        if (take_b) out[n++] = b;
        out[n++] = last;
        return static_cast<int>(n) - 1;
    };
    const bool s_in1 = s > p + t, u_in1 = u < q - t;  // face 2's ends inside face 1
    const bool p_in2 = p > s + t, q_in2 = q < u - t;  // face 1's ends inside face 2
    M1 = radii(RADII1, p, s, s_in1, u, u_in1, q);
    M2 = radii(RADII2, s, p, p_in2, q, q_in2, u);
    const auto fail = [&] { STATUS = 2; };
    if (M1 == 1 && M2 == 1) {
        if (N1 != N2) return fail();
        COUNTS1[0] = N1;
        COUNTS2[0] = N2;
    } else if (M1 == 2 && M2 == 1) {
        if (!(N2 < N1)) return fail();
        COUNTS2[0] = N2;
        // Face 2 is the upper interval when it starts inside face 1.
        COUNTS1[s_in1 ? 1 : 0] = N2;
        COUNTS1[s_in1 ? 0 : 1] = N1 - N2;
    } else if (M1 == 1 && M2 == 2) {
        if (!(N1 < N2)) return fail();
        COUNTS1[0] = N1;
        COUNTS2[p_in2 ? 1 : 0] = N1;
        COUNTS2[p_in2 ? 0 : 1] = N2 - N1;
    } else if (M1 == 2 && M2 == 2) {
        const float overlap = std::min(q, u) - std::max(p, s);
        const int f = static_cast<int>(std::trunc(static_cast<float>(N1) * overlap / (q - p))) + 1;
        // Face 1's overlap is its upper interval when face 2 starts inside it.
        COUNTS1[s_in1 ? 1 : 0] = f;
        COUNTS1[s_in1 ? 0 : 1] = N1 - f;
        COUNTS2[p_in2 ? 1 : 0] = f;
        COUNTS2[p_in2 ? 0 : 1] = N2 - f;
        if (N1 - f <= 0 || N2 - f <= 0) return fail();
    } else if (M1 == 3 && M2 == 1) {
        if (N1 < N2 + 2) return fail();
        const int rest = N1 - N2;
        const float ratio = (s - p) / ((q - p) - (u - s));
        const int f = static_cast<int>(std::trunc(static_cast<float>(rest) * ratio)) + 1;
        COUNTS1[0] = std::min(f, rest - 1);
        COUNTS1[1] = N2;
        COUNTS1[2] = rest - COUNTS1[0];
        COUNTS2[0] = N2;
    } else if (M1 == 1 && M2 == 3) {
        if (N2 < N1 + 2) return fail();
        const int rest = N2 - N1;
        const float ratio = (p - s) / ((u - s) - (q - p));
        const int f = static_cast<int>(std::trunc(static_cast<float>(rest) * ratio)) + 1;
        COUNTS2[0] = std::min(f, rest - 1);
        COUNTS2[1] = N1;
        COUNTS2[2] = rest - COUNTS2[0];
        COUNTS1[0] = N1;
    } else {
        fail();
    }
}

}  // namespace vantel
