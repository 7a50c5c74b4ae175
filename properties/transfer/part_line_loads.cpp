// Concentrated beam loads and part-line loads onto the mesh.
#include "properties/transfer/part_line_loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/geometry_loads.h"
#include "properties/transfer/load_transfer_internal.h"
#include "properties/transfer/point_loads.h"
#include "support/messages.h"

namespace vantel {

using namespace load_xfer;
using namespace load_xfer::line_word;

namespace {

constexpr int kElementLoadKind = 4;
constexpr int kEdgeKey = 2;
constexpr int kBeamKey = 4;
constexpr int kBeam2 = 15;
constexpr int kBeam3 = 23;

// Reals 13 and 14 (indices 12 and 13): the parameter distances of the position(s).
constexpr int kStart = 12;
constexpr int kEnd = 13;

// t1 and t2 are the curve parameters GLINCV gives for the line. Load positions are measured
// inwards from them: a start is t1 plus real 12, an end is t2 less real 13.
struct Curve {
    int curve = NONE();
    float t1 = 0.0F, t2 = 0.0F;
};
Curve curve_of(int line) {
    Curve c;
    int word = 0;
    GLINCV(line, c.curve, word, c.t1, c.t2);
    return c;
}

Vec3 point_at(const Curve& c, float t) {
    Vec3 p{};
    BSPVAL(c.curve, t, 0, p);
    return p;
}

// The parameter of node position X on the curve; false when it cannot be found.
bool parameter_of(const Curve& c, const Vec3& x, float& t) {
    // Only a zero status counts as found; the distance is dropped. On false, t must not be used.
    float dist = 0.0F;
    int status = 0;
    BSPLOC(c.curve, x, GCOTOL() / 10.0F, TOLZER(), t, dist, status);
    return status == 0;
}

// The matched elements of the chain with the positions and parameters of
// their first and last edge node, read with the mesh selection current.
struct Placed {
    // a and b follow the node order of the edge, which may run against the curve or the loaded
    // stretch. Code that needs a direction has to compare parameters or swap copies, as EdgeForm
    // does.
    MatchedEdge edge;
    Vec3 a{}, b{};
};
// Elements come out in chain order, which EdgeForm and the beam loop both rely on. Empty slots and
// elements whose edge does not match are left out, so the result can be shorter than the chain or
// empty even when true is returned.
bool placed_elements(int line, const LineNodes& ln, int chain, const char* routine, std::vector<Placed>& out) {
    int array = NONE(), key = 0, kown = 0, owner = NONE(), type = 0, count = 0;
    GMCREC(chain, array, key, kown, owner, type, count);
    const std::vector<int> elements = geometry_words::array_items(array, count);
    // The chain record is read before this switch, and the node positions need the mesh selection.
    // A true return means the geometry selection is current again.
    if (!to_mesh()) return false;
    for (const int element : elements) {
        if (element == NONE()) continue;
        Placed p;
        if (!match_edge(line, ln, element, routine, p.edge)) continue;
        GNODXZ(p.edge.nodes.front(), p.a);
        GNODXZ(p.edge.nodes.back(), p.b);
        out.push_back(p);
    }
    return to_geometry();
}

// Writes a beam-form record of 14 VALUES on ELEMENT, or turns it into masses
// (ISCONC as LODMAS takes it) when the load is converted in LC.
bool write_beam(const GeometryLoad& g, int lc, int element, std::span<const int> ints, std::span<const float> values,
                int isconc, int& massed) {
    // The conversion words count for one load case only. In any other case the load is written as
    // an ordinary beam record, whatever its mass state says.
    const bool ours = g.integer(kConversionCase) == lc;
    if (!to_mesh()) return false;
    bool ok = true;
    // State 1 hands the load to LODMAS, state 2 in the same case writes nothing, and everything
    // else becomes a record. The result ok does not tell whether LODMAS made masses; massed does.
    if (g.integer(kMassState) == 1 && ours) {
        // LODMAS overwrites this with its own result, so with several elements massed reports the
        // last one handled.
        massed = 1;
        LODMAS(g.integer(kGravityCase), element, 8, ints, static_cast<int>(values.size()), values, 3, isconc, 0,
               massed);
    } else if (!(g.integer(kMassState) == 2 && ours)) {
        ok = new_load(lc, kElementLoadKind, element, kBeamKey, ints, values);
    }
    // to_geometry comes first in the expression so that the selection is restored even when
    // new_load failed.
    return to_geometry() && ok;
}

// The tests below use gaps as lengths: a position lies within an element when its gaps to both
// ends add up to the gap between the ends, give or take 0.0001.
float gap(const Curve& c, float ta, float tb) { return BSPWR2(c.curve, ta, tb); }

}  // namespace

// --- Concentrated beam loads -----------------------------------------------------------------------

void XLLCBM(int LINE, int LOAD, int LC, int& MASSED) {
    const LineNodes ln = line_nodes(LINE);
    const Curve curve = curve_of(LINE);
    // A load on a node is moved into an element and transferred again; each
    // move puts it off the node, so a few rounds are enough.
    for (int round = 0; round < 4; ++round) {
        MSGLVL("RESET", 2);
        // Read anew each round, so that a position moved and stored by CHGLOD in the round before
        // is the one now placed.
        GeometryLoad g = read_load(LOAD, 8, 14, 14);
        const int chain = g.integer(kElementKind) == 4 ? line_load_chain(LINE, 4, nullptr, true) : NONE();
        if (chain == NONE()) {
            no_line_elements("CONCENTRATED-BEAM LOAD IGNORED", LINE);
            break;
        }
        std::vector<Placed> elements;
        if (!placed_elements(LINE, ln, chain, "XLLCBM", elements)) break;
        const float t = curve.t1 + g.real(kStart);
        // Only a move without a written load asks for another round; done ends the work, also when
        // the load was ignored.
        bool moved = false, done = false;
        for (const Placed& p : elements) {
            // This test comes before the position is looked at, so a three-node beam met earlier
            // in the chain than the loaded element drops the whole load.
            if (p.edge.type == kBeam3) {
                no_line_elements("CONCENTRATED-BEAM LOAD IGNORED", LINE);
                done = true;
                break;
            }
            if (p.edge.type != kBeam2) continue;
            float ta = 0.0F, tb = 0.0F;
            if (!parameter_of(curve, p.a, ta) || !parameter_of(curve, p.b, tb)) continue;
            const float da = std::fabs(BSPDPR(curve.curve, ta, t));
            const float db = std::fabs(BSPDPR(curve.curve, tb, t));
            const float length = BSPDPR(curve.curve, ta, tb);
            // With a length of 200, half is 1, so a load closer than 1 to either end counts as
            // sitting on the node.
            const float half = 0.01F * length / 2.0F;
            if (da < half || db < half) {
                // On a node: half a percent of the element into it, for good.
                if (da < half) {
                    // With half = 1 and da = 0.4 the start distance grows by 0.6001 and the end
                    // distance shrinks by the same, so both still name one position. The extra
                    // 0.0001 keeps the moved load from falling under half again through rounding.
                    g.reals[kStart] = g.reals[kStart] - da + half + 0.0001F;
                    g.reals[kEnd] = g.reals[kEnd] + da - half - 0.0001F;
                } else {
                    g.reals[kStart] = g.reals[kStart] + db - half - 0.0001F;
                    g.reals[kEnd] = g.reals[kEnd] - db + half + 0.0001F;
                }
                // The new distances are stored in the load itself, so they outlast this call. The
                // element search then starts over instead of going on with a stale t.
                CHGLOD(LOAD, LC, 5, g.a, g.b, 8, 14, 14, g.ints, g.refs, g.reals);
                moved = true;
                break;
            }
            // Outside this element: with length 200, da = 50 and db = 150 fit, while da = 230 and
            // db = 30 do not.
            if (da + db > length) continue;
            std::array<float, 14> values{};
            // The layout is the one LODMAS reads: distances at 0 and 1, the force from 2, the
            // imaginary force from 8. The slots between stay 0.
            values[0] = da;
            values[1] = db;
            std::array<float, 3> force{g.real(0), g.real(1), g.real(2)};
            std::array<float, 3> imaginary{};
            if (g.integer(kComplex) != 0) imaginary = {g.real(6), g.real(7), g.real(8)};
            if (g.b != NONE()) {
                const Vec3 at = point_at(curve, t);
                LODTRN(g.code, g.a, g.b, at, 3, force);
                LODTRN(g.code, g.a, g.b, at, 3, imaginary);
            }
            std::copy(force.begin(), force.end(), values.begin() + 2);
            std::copy(imaginary.begin(), imaginary.end(), values.begin() + 8);
            // LODMAS reads these words too: index 0 tells complex, index 1 the load type and index
            // 6 the length type for ELMLEN.
            const std::array<int, 8> ints{g.integer(kComplex), g.integer(kLoadType), 6, 0, 0, 0, 1,
                                          g.integer(kComplex)};
            write_beam(g, LC, p.edge.element, ints, values, 1, MASSED);
            done = true;
            break;
        }
        if (!moved || done) break;
    }
    MSGLVL("RESET", 2);
    // The load is read once more because the loop's copy is gone and the stored one may have been
    // moved.
    const GeometryLoad g = read_load(LOAD, 8, 14, 14);
    if (g.integer(kMassState) == 1 && g.integer(kConversionCase) == LC) mark_converted(LOAD, kMassState);
}

// --- Part-line loads --------------------------------------------------------------------------------

namespace {

// The edge-value form of a part-line load: whole elements between the
// loaded stretch's ends, the intensity rescaled by the lengths the ends were
// moved by.
class EdgeForm {
public:
    // The load, the curve and the element list are held by reference, so they must outlive the
    // object.
    EdgeForm(const GeometryLoad& g, int lc, const Curve& curve, std::vector<Placed>& elements)
        : g_(g), lc_(lc), curve_(curve), elements_(elements) {}

    // The first pass finds the moved ends and sets the flags, from which the factor follows. The
    // second pass decides every element again with those flags known from the start, and only its
    // choice is written.
    void run(float tp1, float tp2, const Vec3& pl1, const Vec3& pl2) {
        std::vector<bool> loaded;
        for (int pass = 1; pass <= 2; ++pass) {
            // Each pass starts from the same stretch; the flags hold on.
            tp1_ = tp1;
            tp2_ = tp2;
            pl1_ = pl1;
            pl2_ = pl2;
            started_ = false;
            loaded.assign(elements_.size(), false);
            for (std::size_t k = 0; k < elements_.size(); ++k) {
                const Rule r = decide(k);
                // The stretch is exactly this element, so its intensity needs no rescaling and no
                // other element takes part.
                if (r == Rule::exact) {
                    write(elements_[k], 1.0F);
                    return;
                }
                loaded[k] = r == Rule::load;
            }
            if (pass == 2) break;
            // s_, e_, t_start_ and t_end_ were left by decide in the first pass. Without a
            // positive length between the ends nothing is written.
            const float between = gap(curve_, t_start_, t_end_);
            if (!(between > 0.0F)) return;
            const float total = s_ + between + e_;
            // With s_ = 2, 46 between and e_ = 2, total is 50. The factor is 1.08 when the start
            // element was dropped and 0.92 when it was taken whole, or when the chain has one or
            // two elements.
            factor_ = !start_extended_ && !single_ && !pair_ ? 1.0F + s_ / total + e_ / total
                                                              : 1.0F - s_ / total - e_ / total;
        }
        for (std::size_t k = 0; k < elements_.size(); ++k)
            if (loaded[k]) write(elements_[k], factor_);
    }

private:
    enum class Rule { pass, load, exact };

    // Must be called for k = 0 upwards: started_ carries over from element to element, and the
    // first element may turn the stretch round for the rest of the pass.
    Rule decide(std::size_t k) {
        Placed& p = elements_[k];
        float ta = 0.0F, tb = 0.0F;
        // The results can be ignored, since XLLPLN has already found every one of these parameters
        // before calling run.
        parameter_of(curve_, p.a, ta);
        parameter_of(curve_, p.b, tb);
        Vec3 a = p.a, b = p.b;
        // Along the loaded stretch.
        for (std::size_t c = 0; c < 3; ++c) {
            // One component of opposite sign is enough to swap the ends; a component that is 0 in
            // either vector has no say.
            const float along = b[c] - a[c], stretch = pl2_[c] - pl1_[c];
            if (along != 0.0F && stretch != 0.0F && (along > 0.0F) != (stretch > 0.0F)) {
                std::swap(a, b);
                std::swap(ta, tb);
                break;
            }
        }
        if (k == 0) {
            if (elements_.size() == 1) single_ = true;
            if (elements_.size() == 2) pair_ = true;
            // The first element touches the curve's far end, so the chain runs backwards. Stretch
            // and element are both turned, so that the stretch's start is met first.
            if (elements_.size() >= 2 && b == point_at(curve_, curve_.t2)) {
                std::swap(pl1_, pl2_);
                std::swap(tp1_, tp2_);
                std::swap(a, b);
                std::swap(ta, tb);
            }
        }
        const float le = gap(curve_, ta, tb);
        const float fa1 = gap(curve_, ta, tp1_), fb1 = gap(curve_, tb, tp1_);
        const float fa2 = gap(curve_, ta, tp2_), fb2 = gap(curve_, tb, tp2_);
        // The stretch ended before this element: with le = 10, fa2 = 3 and fb2 = 13 the end lies 3
        // short of the first node.
        if (fa2 < fb2 && fb2 > le) return Rule::pass;
        bool starts_here = false;
        if (!started_) {
            // The start is not inside this element. The element is passed if it lies before the
            // start, and begins the loaded run if it lies after the start with the end still
            // further on.
            if (fa1 + fb1 - 0.0001F > le) {
                if (fb1 <= fa1 || fb1 <= le) return Rule::pass;
                if (fb2 < fa2 && fa2 > le) started_ = true;
            } else {
                // A start on the second node leaves nothing of this element loaded, so the next
                // one takes it.
                if (fb1 <= 0.0F) return Rule::pass;
                started_ = true;
                starts_here = true;
                // Less than half loaded means dropped. With le = 10 and a start 7 in, the element
                // goes and s_ = 3 is lost; with a start 2 in, it is loaded whole and s_ = 2 is
                // gained. Chains of one or two elements never drop it.
                if (!single_ && !pair_ && fa1 >= le / 2.0F) {
                    t_start_ = tb;
                    s_ = fb1;
                } else {
                    t_start_ = tp1_;
                    s_ = fa1;
                    if (!single_ && !pair_) start_extended_ = true;
                }
            }
        }
        bool ends_here = false;
        if (fa2 + fb2 - 0.0001F <= le) {
            // The stretch ends on the first node, so nothing of this element is loaded.
            if (fa2 <= 0.0F) return Rule::pass;
            ends_here = started_;
        }
        bool load = false;
        // The start sits on the first node, so nothing was moved there and s_ is 0. If the end
        // also sits on the second node, the element and the stretch are the same.
        if (started_ && fa1 == 0.0F) {
            if (fb2 == 0.0F) {
                started_ = false;
                return Rule::exact;
            }
            s_ = 0.0F;
            t_start_ = ta;
            starts_here = false;
            load = true;
        }
        if (ends_here) {
            started_ = false;
            e_ = fb2;
            if (fb2 == 0.0F) {
                t_end_ = tb;
                return Rule::load;
            }
            // The same half rule as at the start: with le = 10 and an end 3 in, fb2 = 7, so the
            // element is dropped, the end moves back to ta and e_ = 3 is lost.
            if (!single_ && !pair_ && fb2 >= le / 2.0F) {
                t_end_ = ta;
                e_ = fa2;
                return Rule::pass;
            }
            t_end_ = tp2_;
            return Rule::load;
        }
        if (load) return Rule::load;
        // An element holding the start, or one reached before the run began, is loaded only if the
        // start was extended or the chain has two elements.
        if (starts_here || !started_) return start_extended_ || pair_ ? Rule::load : Rule::pass;
        return Rule::load;
    }

    void write(const Placed& p, float factor) {
        const int passes = g_.integer(kComplex) != 0 ? 2 : 1;
        std::vector<Vec3> xyz(p.edge.nodes.size());
        // Node positions come from the mesh, while the turn in LODTRN is done with the geometry
        // selection current, so all positions are collected first.
        if (!to_mesh()) return;
        for (std::size_t k = 0; k < xyz.size(); ++k) GNODXZ(p.edge.nodes[k], xyz[k]);
        if (!to_geometry()) return;
        std::vector<float> values;
        for (int pass = 0; pass < passes; ++pass) {
            // The turn is made at each node, because a system may depend on the position. A
            // complex load on three nodes gives 18 values: nine real, then nine imaginary.
            for (const Vec3& x : xyz) {
                std::array<float, 3> v{};
                for (std::size_t j = 0; j < 3; ++j) v[j] = g_.real(6 * pass + static_cast<int>(j)) * factor;
                LODTRN(g_.code, g_.a, g_.b, x, 3, v);
                values.insert(values.end(), v.begin(), v.end());
            }
        }
        int kind = 0, layer = 0;
        edge_record_kind(p.edge.type, g_, kind, layer);
        const std::array<int, 8> ints{g_.integer(kComplex), g_.integer(kLoadType), 3 * static_cast<int>(xyz.size()),
                                      0, p.edge.edge, kind, layer, 1};
        if (!to_mesh()) return;
        new_load(lc_, kElementLoadKind, p.edge.element, kEdgeKey, ints, values);
        to_geometry();
    }

    const GeometryLoad& g_;
    int lc_;
    const Curve& curve_;
    std::vector<Placed>& elements_;
    // The copy of the stretch for the running pass, possibly swapped by decide, which is why run
    // sets it again each time.
    float tp1_ = 0, tp2_ = 0;
    Vec3 pl1_{}, pl2_{};
    // started_ is cleared for each pass; the other three stay set from the first pass into the
    // second.
    bool started_ = false, single_ = false, pair_ = false, start_extended_ = false;
    float s_ = 0, e_ = 0, t_start_ = 0, t_end_ = 0, factor_ = 1.0F;
};

}  // namespace

void XLLPLN(int LINE, int LOAD, int LC, int& MASSED) {
    const GeometryLoad g = read_load(LOAD, 8, 12, 14);
    const LineNodes ln = line_nodes(LINE);
    const int kind = g.integer(kElementKind);
    Vec3 direction{};
    const bool converting = g.integer(kMassState) == 1 && g.integer(kConversionCase) == LC;
    // Every return from here on goes through finish, so a load due for conversion in this case is
    // marked also when no element took it.
    const auto finish = [&] {
        if (converting) mark_converted(LOAD, kMassState);
    };
    if (kind == 5 && !membrane_direction(g, ln, false, direction)) return finish();
    const int chain = line_load_chain(LINE, kind, kind == 5 ? &direction : nullptr, false);
    if (chain == NONE()) {
        no_line_elements("LINE LOAD IGNORED", LINE);
        return finish();
    }
    std::vector<Placed> elements;
    if (!placed_elements(LINE, ln, chain, "XLLPLN", elements) || elements.empty()) return finish();
    const Curve curve = curve_of(LINE);
    // The end is measured backwards: with t1 = 0, t2 = 100 and distances 20 and 30, the stretch
    // runs from 20 to 70.
    const float tp1 = curve.t1 + g.real(kStart), tp2 = curve.t2 - g.real(kEnd);
    const Vec3 pl1 = point_at(curve, tp1), pl2 = point_at(curve, tp2);
    // Checked for all elements before anything is written, so one node off the curve stops the
    // load as a whole and later calls can skip the status.
    for (const Placed& p : elements) {
        float t = 0.0F;
        if (!parameter_of(curve, p.a, t) || !parameter_of(curve, p.b, t)) return finish();
    }

    // The first element alone picks the form; in beam form, elements of another type are then
    // skipped.
    if (elements.front().edge.type != kBeam2) {
        EdgeForm(g, LC, curve, elements).run(tp1, tp2, pl1, pl2);
        return finish();
    }

    // Beam form: a component given by an expression counts as 0.
    const auto plain = [&](int k) { return g.ref(k) == NONE() ? g.real(k) : 0.0F; };
    bool any_plain = false;
    for (const int k : {0, 1, 2, 6, 7, 8}) any_plain = any_plain || g.ref(k) == NONE();
    const int passes = g.integer(kComplex) != 0 ? 2 : 1;
    const std::array<int, 8> ints{g.integer(kComplex), g.integer(kLoadType), 6, 0, 0, 0, 1, 1};
    bool started = false;
    for (const Placed& p : elements) {
        if (p.edge.type != kBeam2) continue;
        float ta = 0.0F, tb = 0.0F;
        parameter_of(curve, p.a, ta);
        parameter_of(curve, p.b, tb);
        const float le = gap(curve, ta, tb);
        const float fa1 = gap(curve, ta, tp1), fb1 = gap(curve, tb, tp1);
        const float fa2 = gap(curve, ta, tp2), fb2 = gap(curve, tb, tp2);
        bool starts_here = false;
        if (!started) {
            // A start on the second node (fb1 = 0) is left to the next element, which then gets a
            // = 0.
            if (!(fa1 + fb1 - 0.0001F <= le && fb1 != 0.0F)) continue;
            started = starts_here = true;
        }
        const bool ends_here = fa2 + fb2 - 0.0001F <= le;
        std::array<float, 14> values{};
        // For elements 0-10, 10-20 and 20-30 and a stretch from 3 to 25, the pairs a, b are 3, 0,
        // then 0, 0, then 0, 5.
        values[0] = starts_here ? fa1 : 0.0F;
        values[1] = ends_here ? fb2 : 0.0F;
        for (int pass = 0; pass < passes; ++pass) {
            std::array<float, 3> start{plain(6 * pass), plain(6 * pass + 1), plain(6 * pass + 2)};
            std::array<float, 3> end = start;
            // Each end is turned at the place where the loading really begins or stops in this
            // element, which matters when the system depends on the position.
            LODTRN(g.code, g.a, g.b, starts_here ? pl1 : p.a, 3, start);
            LODTRN(g.code, g.a, g.b, ends_here ? pl2 : p.b, 3, end);
            std::copy(start.begin(), start.end(), values.begin() + 2 + 6 * pass);
            std::copy(end.begin(), end.end(), values.begin() + 5 + 6 * pass);
        }
        if (any_plain && !write_beam(g, LC, p.edge.element, ints, values, 0, MASSED)) break;
        if (ends_here) break;
    }
    finish();
}

}  // namespace vantel
