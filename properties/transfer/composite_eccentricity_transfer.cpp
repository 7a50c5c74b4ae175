/*
 * Copies layered composites into a finite-element store and adds beam eccentricity offsets to
 * nodal values. XFRGSW finds or makes the layer set by its ident and then walks the layers, where
 * plate and stiffener copy the records a layer refers to before writing the layer itself. ECCBMN
 * unpacks one line record for ECCNOD, which forms the element's axes and either turns given
 * components into global axes or leaves the work to outline_offset. Both paths switch the current
 * database selection back and forth, and a file-wide flag tells ECCBMN that a section had no
 * outline.
 */
#include "properties/transfer/composite_eccentricity_transfer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "display/drawing/beam_sections.h"
#include "frame/expression_evaluation.h"
#include "frame/expression_store.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/composites.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/layered_composites.h"
#include "properties/material_copies.h"
#include "properties/sections.h"
#include "properties/transfer/beam_element_axes.h"
#include "properties/transfer/boundary_transfer.h"
#include "properties/transfer/transfer_directories.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace w = geometry_words;

namespace {

// Sizes the layer buffer and is also the limit passed to the read and the write of a layer set, so
// the three stay in step.
constexpr int kMostLayers = 100;
constexpr int kMostSectionValues = 40;
constexpr int kSectionItem = 8;
constexpr int kElementListItem = 22;
constexpr int kElementCountItem = 202;
constexpr int kElementTypeItem = 207;
constexpr int kMostNodes = 27;

bool to_store(int sel) {
    int status = 0;
    CURSEL(sel, 0, status);
    return status == 0;
}

// The copy of geometry eccentricity ECC (NONE for none).
int eccentricity_copy(int ecc, int sel) {
    if (ecc == NONE()) return NONE();
    int out = NONE();
    GSWECC(ecc, out, sel);
    return out;
}

// The copy of geometry beam section SECTION in selection 1, by its number.
int section_copy(int section) {
    if (section == NONE()) return NONE();
    // nr goes in as the room in values and comes back as the number of values read, which CPYSCT
    // then takes.
    int number = 0, kind = 0, option = 0, nr = kMostSectionValues;
    std::array<float, kMostSectionValues> values{};
    GSCTP(section, number, kind, option, values, nr);
    int copy = NONE();
    CPYSCT(number, kind, option, values, nr, copy);
    return copy;
}

// Plate layer IDENT (record REC) into selection SEL's store.
bool plate(int rec, int ident, int sel, int& status) {
    int material = NONE(), int2 = 0, ne = 0, nt = 0, last = NONE();
    float shear = 0.0f;
    std::array<int, 1> ecc{NONE()};
    std::array<float, 1> thickness{};
    GPLGSW(rec, material, shear, ecc, ne, int2, 1, thickness, nt, last, 1);
    int fe_material = NONE();
    XFRMAT(material, fe_material, 0, 1);
    // The layer keeps its ident in the target store, but its material, eccentricity and section
    // must be the copies' references, since those of the geometry's records mean nothing there.
    // All of them are made before the switch to SEL.
    const std::array<int, 1> fe_ecc{ne > 0 ? eccentricity_copy(ecc[0], sel) : NONE()};
    // The copy holds the thickness section in place of the thickness, its
    // record reference kept bit for bit in the real slot.
    int section = NONE();
    if (nt > 0) THKSCT(thickness[0], section);
    // A reader has to cast the bits back to an integer. Reference 12 held this way reads as a
    // float of about 1.7e-44, not 12.0, and a numeric conversion would lose it.
    const std::array<float, 1> held{std::bit_cast<float>(section)};
    if (!to_store(sel)) return false;
    // A plate shared by several composites is written once. When it is already there, status keeps
    // the 0 that XFRGSW came in with, so the layer counts as done.
    if (composite_record(kCompositePlate, ident) == NONE())
        NPLGSW(kCompositePlate, ident, fe_material, shear, fe_ecc, ne, int2, 1, held, nt, last, 1, status);
    return status == 0;
}

// Stiffener layer IDENT (record REC) and its separation into selection SEL's store.
bool stiffener(int rec, int ident, int sel, int& status) {
    int material = NONE(), int2 = 0, ne = 0, ns = 0, separation = -1;
    float shear = 0.0f, angle = 0.0f;
    std::array<int, 1> ecc{NONE()}, section{NONE()};
    GSTGSW(rec, material, shear, ecc, ne, int2, 1, section, ns, 1, separation, angle);
    int fe_material = NONE();
    XFRMAT(material, fe_material, 0, 1);
    const std::array<int, 1> fe_ecc{ne > 0 ? eccentricity_copy(ecc[0], sel) : NONE()};
    const std::array<int, 1> fe_section{ns > 0 ? section_copy(section[0]) : NONE()};
    int kind = 0, n = 0;
    std::array<float, 2> distances{};
    // The separation is looked up and read here, while the geometry's store is current; after the
    // switch the same ident would be searched in the target store. A negative ident means the
    // layer has none.
    if (separation >= 0) {
        const int sep = composite_record(kCompositeSeparation, separation);
        if (sep != NONE()) {
            GSPGSW(sep, 1, kind, n, distances);
        } else {
            MSGPUT("No separation with ident :$$$$$$$$ ");
            MSGINT(separation);
            MSGPUT("Separation reference ignored");
            MSGUSE(2);
            // Dropping the reference keeps the new layer from naming a separation that will not be
            // copied, and also skips the write further down.
            separation = -1;
        }
    }
    if (!to_store(sel)) return false;
    if (composite_record(kCompositeStiffener, ident) == NONE())
        NSTGSW(kCompositeStiffener, ident, fe_material, shear, fe_ecc, ne, int2, 1, fe_section, ns, 1, separation,
               angle, status);
    // Two stiffeners that name the same separation share one record: the second finds it by ident
    // and writes nothing.
    if (status == 0 && separation >= 0 && composite_record(kCompositeSeparation, separation) == NONE())
        NSPGSW(kCompositeSeparation, separation, 1, kind, n, distances, status);
    return status == 0;
}

}  // namespace

// --- Composites --------------------------------------------------------------------------------

void XFRGSW(int IGSW, int& IFGSW, int /*IUNUSED*/, int ISEL) {
    int kind = 0, ident = 0;
    GGSWW2(IGSW, kind, ident);
    if (kind != kCompositeLayerSet) return;
    if (!to_store(ISEL)) return;
    // Searched in the target store by the same kind and ident. A copy found there is handed back
    // as it stands; its layers are neither compared nor copied again.
    const int found = composite_record(kCompositeLayerSet, ident);
    if (found != NONE()) {
        IFGSW = found;
        transfer::to_geometry();
        return;
    }
    if (!transfer::to_geometry()) return;
    std::array<int, kMostLayers> layers{};
    int length = 0, integer = 0, n = 0;
    GGSGSW(IGSW, length, integer, layers, n, kMostLayers);
    int status = 0;
    if (!to_store(ISEL)) return;
    // The set names its layers by ident, not by record, so it can be written before the layers
    // exist in the target store.
    NGSGSW(kCompositeLayerSet, ident, integer, layers, n, kMostLayers, status);
    IFGSW = composite_record(kCompositeLayerSet, ident);
    if (!transfer::to_geometry() || status != 0) return;
    for (int k = 0; k < n; ++k) {
        const int layer = layers[static_cast<std::size_t>(k)];
        bool ok = true;
        // Idents are tried as a plate first, so one used by both kinds is copied as a plate. The
        // lookup relies on the geometry's store being current, which the end of each pass
        // restores.
        if (const int rec = composite_record(kCompositePlate, layer); rec != NONE()) {
            ok = plate(rec, layer, ISEL, status);
        } else if (const int stiff = composite_record(kCompositeStiffener, layer); stiff != NONE()) {
            ok = stiffener(stiff, layer, ISEL, status);
        } else {
            MSGPUT("Layer is not found");
            SYSERR("XFRGSW");
        }
        if (!transfer::to_geometry() || !ok) return;
    }
}

// --- Beam eccentricities ----------------------------------------------------------------------

namespace {

using Axes = std::array<float, 27>;

// Set when the last ECCNOD found no outline point for a section: the line's
// transfer says so once (ECCBMN).
bool outline_missing = false;

// A_i v: the local vector V in global axes by system S (1-based) of AXES.
std::array<float, 3> to_global(const Axes& axes, int s, const std::array<float, 3>& v) {
    // Each system takes nine reals, its axes one after another. System 2 starts at index 9, so v =
    // (0, 0, 2) gives twice the reals 15 to 17, its z axis.
    const auto a = static_cast<std::size_t>(9 * (s - 1));
    std::array<float, 3> g{};
    for (std::size_t r = 0; r < 3; ++r) g[r] = axes[a + r] * v[0] + axes[a + 3 + r] * v[1] + axes[a + 6 + r] * v[2];
    return g;
}

// The value of expression IREC at position X; the selection is current again after.
float evaluate(int irec, int sel, const std::array<float, 3>& x) {
    // Expressions are evaluated with the geometry current, so the caller must have read the node
    // position x beforehand. CLREXP closes what BEGEXP opened.
    transfer::to_geometry();
    BEGEXP(irec);
    float value = 0.0f;
    int ok = 0;
    CPTEXP(x, 0, value, ok);
    CLREXP();
    to_store(sel);
    return value;
}

// The first real of SECTION (0 for none): a shell's thickness.
float thickness_of(int section) {
    if (section == NONE()) return 0.0f;
    int number = 0, kind = 0, option = 0, nr = kMostSectionValues;
    std::array<float, kMostSectionValues> values{};
    GSCTP(section, number, kind, option, values, nr);
    return nr > 0 ? values[0] : 0.0f;
}

std::vector<int> nodes_of(int element) {
    std::array<int, kMostNodes> nodes{};
    int n = 0;
    GELBIP(element, kMostNodes, nodes, n);
    return {nodes.begin(), nodes.begin() + std::clamp(n, 0, kMostNodes)};
}

// The section of node slot U of ELEMENT, else of slot 1.
int section_at(int element, int u) {
    int section = NONE();
    GELIP(element, u, kSectionItem, section);
    if (section == NONE() && u != 1) GELIP(element, 1, kSectionItem, section);
    return section;
}

// The thickest surface element that holds every node of beam NODES: the shell
// the offset is measured from. NONE when there is none.
int supporting_shell(const std::vector<int>& beam) {
    // An element holding all the beam's nodes must hold the first one, so that node's element list
    // is enough to search.
    int count = 0;
    GNODID(beam.front(), kElementCountItem, count);
    int shell = NONE();
    float taken = 0.0f;
    for (int k = 1; k <= count; ++k) {
        int element = NONE();
        GNODIP(beam.front(), k, kElementListItem, element);
        if (element == NONE()) continue;
        int type = 0, dim = 0, status = 0;
        GELIDT(element, kElementTypeItem, type);
        DTDDIM(type, dim, status);
        if (dim != 2) continue;
        const std::vector<int> nodes = nodes_of(element);
        bool thinner = false, holds = true;
        for (const int node : beam) {
            const auto at = std::find(nodes.begin(), nodes.end(), node);
            if (at == nodes.end()) {
                holds = false;
                break;
            }
            const float t = thickness_of(section_at(element, static_cast<int>(at - nodes.begin()) + 1));
            // taken is the largest thickness of the chosen shell at the beam's nodes, and a
            // candidate thinner than that at any of them is passed over. With taken 0.01,
            // thicknesses 0.02 and 0.008 are rejected, while 0.01 and 0.01 are accepted, so
            // between equal shells the later in the list wins.
            thinner = thinner || t < taken;
        }
        if (!holds || thinner) continue;
        shell = element;
        for (const int node : beam) {
            const auto at = std::find(nodes.begin(), nodes.end(), node);
            taken = std::max(taken, thickness_of(section_at(element, static_cast<int>(at - nodes.begin()) + 1)));
        }
    }
    return shell;
}

// Modes 2 and 4: the outline point P of the section, measured from the supporting shell.
void outline_offset(int element, int mode, const std::vector<int>& nodes, const Axes& axes, int nsys,
                    std::span<float> R, int nnod) {
    const int section = section_at(element, 1);
    if (section == NONE()) return;
    std::array<float, 3 * kMostOutlinePoints> points{};
    std::array<int, kMostOutlinePoints> pens{};
    int npts = 0, section_type = 0;
    GEOSCT(section, 2, points, pens, npts, section_type);
    if (npts < 1) {
        outline_missing = true;
        return;
    }
    // Three reals per point: mode 2 starts at index 0, and mode 4 with 5 points at index 12.
    const auto first = static_cast<std::size_t>(3 * (mode == 2 ? 0 : npts - 1));
    const std::array<float, 3> p{points[first], points[first + 1], points[first + 2]};
    const float sign = mode == 2 ? 1.0f : -1.0f;
    for (int i = 1; i <= nnod; ++i) {
        const std::array<float, 3> g = to_global(axes, std::min(nsys, i), p);
        for (std::size_t r = 0; r < 3; ++r) R[static_cast<std::size_t>(6 * (i - 1)) + r] += sign * g[r];
    }
    // Without a supporting shell the offset stays in global axes as it is.
    const int shell = supporting_shell(nodes);
    if (shell == NONE()) return;
    const std::vector<int> shell_nodes = nodes_of(shell);
    std::vector<float> x(3 * shell_nodes.size()), half(shell_nodes.size()), normals(3 * shell_nodes.size());
    float previous = 0.0f;
    for (std::size_t k = 0; k < shell_nodes.size(); ++k) {
        GNODXZ(shell_nodes[k], std::span<float>(x).subspan(3 * k, 3));
        int section_k = NONE();
        GELIP(shell, static_cast<int>(k) + 1, kSectionItem, section_k);
        // A slot without a section takes the half thickness of the last slot that had one. A shell
        // of thickness 0.02 with its section on slot 1 alone gets 0.01 at each node.
        if (section_k != NONE()) previous = 0.5f * thickness_of(section_k);
        half[k] = previous;
    }
    int type = 0;
    GELIDT(shell, kElementTypeItem, type);
    ELSNRM(type, 0, x, half, normals);
    for (int i = 1; i <= nnod; ++i) {
        // The search cannot fail: supporting_shell accepts a shell only if it holds all the beam's
        // nodes, and ECCNOD limits nnod to their number.
        const auto at = std::find(shell_nodes.begin(), shell_nodes.end(), nodes[static_cast<std::size_t>(i - 1)]);
        const auto k = static_cast<std::size_t>(at - shell_nodes.begin());
        const std::array<float, 3> q{normals[3 * k], normals[3 * k + 1], normals[3 * k + 2]};
        const auto z = static_cast<std::size_t>(9 * (std::min(nsys, i) - 1) + 6);
        const float d = q[0] * axes[z] + q[1] * axes[z + 1] + q[2] * axes[z + 2];
        // d tells whether the beam's z axis points along the shell normal or against it, and the
        // mode decides which side that selects. Take z along the normal, R zero on entry, an
        // outline point at z = 0.05 and q of 0.01 along the normal. Mode 2 holds 0.05 and ends at
        // -(0.05 + 0.01) = -0.06; mode 4 holds -0.05 and ends at 0.01 + 0.05 = 0.06.
        const bool plus = (d >= 0.0f) == (mode == 2);
        for (std::size_t r = 0; r < 3; ++r) {
            float& v = R[static_cast<std::size_t>(6 * (i - 1)) + r];
            v = plus ? -(v + q[r]) : q[r] - v;
        }
    }
}

}  // namespace

void ECCNOD(int ISEL, int ICLEAR, int IELEM, int MODE, std::span<const float> V, std::span<const int> X,
            std::span<float> R, int NNOD) {
    const float tol = GETR(231);
    // Cleared ahead of the early returns, so that ECCBMN sees the outcome of this call and not of
    // an earlier element.
    outline_missing = false;
    if (ICLEAR != 0) std::fill_n(R.begin(), 6 * NNOD, 0.0f);
    Axes axes{};
    std::array<float, 3> guide{};
    int nsys = 0, novec = 0, status = 0;
    GLCELM(IELEM, tol, guide, 0, axes, nsys, novec, status);
    if (status != 0) return;
    int ok = 0;
    // Only the first system is tested, also when a three-node element has three.
    ORTCHK(std::span<const float>(axes).first(9), 3, tol, ok);
    if (ok != 1) return;
    const std::vector<int> nodes = nodes_of(IELEM);
    // NNOD may exceed the element's node count; the values of the surplus nodes get no offset.
    const int n = std::min(NNOD, static_cast<int>(nodes.size()));

    if (MODE == 2 || MODE == 4) return outline_offset(IELEM, MODE, nodes, axes, nsys, R, n);
    if (MODE != 1 && MODE != 3) return;
    int only = NONE();
    if (MODE == 3) {
        transfer::to_geometry();
        // X[3] is a geometry point, so its mesh nodes are read with the geometry current and ISEL
        // is restored before the element's nodes are used. A point without a mesh node ends the
        // call with nothing added.
        const std::vector<int> point = item_mesh_nodes(w::kPointType, X[3]);
        to_store(ISEL);
        if (point.empty()) return;
        only = point.front();
    }
    for (int i = 1; i <= n; ++i) {
        const int node = nodes[static_cast<std::size_t>(i - 1)];
        if (MODE == 3 && node != only) continue;
        std::array<float, 3> x{};
        GNODXZ(node, x);
        std::array<float, 3> v{};
        // Each component is chosen on its own: with X = {NONE, 12, NONE, NONE} the first and third
        // come from V, and the second from expression 12 at this node. A varying offset can
        // therefore differ from node to node.
        for (std::size_t j = 0; j < 3; ++j) v[j] = X[j] == NONE() ? V[j] : evaluate(X[j], ISEL, x);
        const std::array<float, 3> g = to_global(axes, std::min(nsys, i), v);
        for (std::size_t r = 0; r < 3; ++r) R[static_cast<std::size_t>(6 * (i - 1)) + r] += g[r];
    }
}

void ECCBMN(int ISEL, int ILIN, int IELEM, int /*IEND*/, std::span<float> ECC, std::span<const float> RVALS,
            std::span<const int> IVALS, int NNOD) {
    // The record must hold the mode, three expressions and the end point as integers, and three
    // reals. A shorter one adds nothing.
    if (IVALS.size() < 5 || RVALS.size() < 3) return;
    const std::array<int, 4> expressions{IVALS[1], IVALS[2], IVALS[3], IVALS[4]};
    if (!to_store(ISEL)) return;
    // ICLEAR is 0, so the offsets of several records on one line add up in ECC; the caller has to
    // zero it before the first.
    ECCNOD(ISEL, 0, IELEM, IVALS[0], RVALS.first(3), expressions, ECC, NNOD);
    if (!transfer::to_geometry() || !outline_missing) return;
    // Said once for the line: at its first element.
    int record = NONE();
    GMCLIN(ILIN, NONE(), record);
    if (record == NONE()) return;
    int array = NONE(), key = 0, kown = 0, own = NONE(), second = 0, n = 0;
    GMCREC(record, array, key, kown, own, second, n);
    // One entry is enough to know the line's first element. An empty list does not suppress the
    // message.
    const std::vector<int> elements = w::array_items(array, std::min(n, 1));
    if (!elements.empty() && elements.front() != IELEM) return;
    MSGPUT("NO SECTION OUTLINE FOR ECCENTRICITY");
    MSGUSE(1);
}

}  // namespace vantel
