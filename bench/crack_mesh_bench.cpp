// The uncracked block of MESH CRACK: the block check (CHKCSE), the node index
// of the block with the bricks and inner nodes taken away (CAVLCR) and the
// removal of the index (DAVLCR).
//
// At size n the block is 2 x n x n / 4 twenty-node bricks of 10 x 10 x 10,
// made through the record layer in the mesh selection of a new model file,
// across the crack plane x = 0 between the plate planes BOT (z = 0) and TOP
// (z = 10 n / 4) with their crack surface records. The three steps run on a
// fresh block three times for n = 40 and n = 160 (800 and 12,800 bricks);
// the best run counts. Figure: the seconds per brick. Goal: at n = 160 at
// most 1.5 times that at n = 40 (the work per brick does not grow with the
// block).
//
// The regions of the cracked mesh: on a block of 2 x N2 x 1 bricks made the
// same way, with the plate crack scaled to it (a front of N2 elements, no
// extra layers, 6 crack-tip elements), the box layout and meshing of the
// refinement ring, the crack region and the crack-tip region (CTOPRF to
// CMSHCT, called as the driver calls them after CAVLCR) for N2 = 24 and 96,
// best of three runs each. Figure: the seconds per element made. Goal: at 96
// at most 1.5 times that at 24.
//
// The whole of MESH CRACK on a surface crack in the chord wall of a welded
// T-joint at the crown toe: a patch of the chord (outer radius 254, wall 20)
// spanning 60 degrees round the chord between its outer and inner cylinders
// and 40 along its axis, meshed as 2 x N2 x 1 twenty-node bricks (2 along the
// axis, N2 round the chord, 1 through the wall), with a crack of depth 8 under
// an arc of 40 degrees of the outer cylinder across the middle of the patch
// (8 crack-tip elements, quarter-point side nodes, 2 layers of transition
// elements, crack-face contact elements), for N2 = 12 and 48. Each run is the
// release program on a command file in a fresh directory, started as a child
// process; MESH CRACK's time is the processor time of a run with it less that
// of the same run without it, best of three each. Figure: the seconds per
// element of the cracked superelement. Goal: at 48 at most 2 times that at
// 12. The closing note gives the time of MESH ALL for the uncracked patch of
// the same size, measured the same way.
//
// The program prints the figures and ends with status 1 when a goal is missed.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run
// crack_mesh_bench [--program PATH] (the program defaults to the vantel of the
// same build).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_model.h"
#include "bench/child_runs.h"
#include "crack/mesher/block_check.h"
#include "crack/mesher/crack_region.h"
#include "crack/mesher/crack_tip_region.h"
#include "crack/mesher/refinement_region.h"
#include "frame/name_counters.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "platform/system.h"
#include "support/text.h"
#include "tests/crack/mesher/brick_block.h"

namespace {

namespace fs = std::filesystem;
using namespace vantel;

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "crack_mesh_bench: failed: %s\n", what);
    std::exit(1);
}

void reset_naming() { reset_name_counters(); }

int point(const std::string& name, float x, float y, float z) {
    std::string text = padded(name, 8);
    int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
    const std::array<float, 3> xyz{x, y, z};
    CREPNT(text, 8, nchar, xyz, 0, ipnt, aux, existed, status);
    require(status == 0 && ipnt != NONE(), "a point of the plate");
    return ipnt;
}

// A crack surface record on the plane through three new points with the
// orientation sign SIGN (BOT -1, TOP 1 here, as the planes' points turn them).
int crack_plane(const std::string& name, float z, int sign) {
    const std::array<int, 3> p{point(name + "1", -5, 0, z), point(name + "2", 5, 0, z), point(name + "3", 5, 60, z)};
    std::string text = padded(name, 8);
    int nchar = static_cast<int>(name.size()), equal = 0, shape = NONE(), status = 0;
    const std::array<int, 3> iw3{0, 0, 0};
    std::array<int, 10> items{};
    items.fill(NONE());
    std::copy(p.begin(), p.end(), items.begin());
    std::array<float, 10> pars{};
    CRESHP(text, 8, nchar, 1, iw3, items, pars, equal, shape, status);
    require(status == 0 && shape != NONE(), "a plane of the plate");
    const int record = NEW510(1, shape, NONE(), NONE(), NONE(), sign, status);
    require(status == 0, "a crack surface record");
    return record;
}

// Seconds of CHKCSE, CAVLCR and DAVLCR on a fresh 2 x n x n / 4 block.
double one_run(int n) {
    const fs::path dir = fs::temp_directory_path() / "vantel_crack_mesh_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    bench::new_mesh_model(dir, "BLOCK", reset_naming);
    const int n3 = n / 4;
    const int bot = crack_plane("BOT", 0.0f, -1);
    const int top = crack_plane("TOP", 10.0f * static_cast<float>(n3), 1);
    int status = 0;
    CURSEL(1, 0, status);
    require(status == 0, "the mesh selection");
    testing_support::BrickBlock block;
    require(testing_support::make_brick_block(block, n, n3, {-10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f}),
            "the block of bricks");
    const std::array<float, 12> csys{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

    const bench::Clock::time_point start = bench::Clock::now();
    std::array<int, 8> corner{};
    int n1 = 0, n2 = 0, m3 = 0, ok = 0;
    CHKCSE(1, corner, n1, n2, m3, ok, status);
    require(status == 0 && ok == 1 && n2 == n && m3 == n3, "the block check");
    CAVLCR(1, bot, top, csys, corner, n1, n2, m3, status);
    require(status == 0, "the node index");
    DAVLCR(1, status);
    require(status == 0, "the removal of the index");
    const double seconds = bench::seconds_since(start);
    CURAUX(1, status);
    return seconds;
}

double per_brick(int n) {
    double best = 1.0e30;
    for (int run = 0; run < 3; ++run) best = std::min(best, one_run(n));
    return best / static_cast<double>(2 * n * (n / 4));
}

// Seconds per element of the three regions on a fresh 2 x N2 x 1 block.
double regions_run(int n2) {
    const fs::path dir = fs::temp_directory_path() / "vantel_crack_mesh_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    bench::new_mesh_model(dir, "BLOCK", reset_naming);
    const int bot = crack_plane("BOT", 0.0f, -1);
    const int top = crack_plane("TOP", 10.0f, 1);
    int status = 0;
    CURSEL(1, 0, status);
    require(status == 0, "the mesh selection");
    testing_support::BrickBlock block;
    require(testing_support::make_brick_block(block, n2, 1, {-10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f}),
            "the block of bricks");
    const std::array<float, 12> csys{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::array<int, 8> corner{};
    int n1 = 0, m2 = 0, n3 = 0, ok = 0;
    CHKCSE(1, corner, n1, m2, n3, ok, status);
    require(status == 0 && ok == 1 && m2 == n2 && n3 == 1, "the block check");
    CAVLCR(1, bot, top, csys, corner, n1, m2, n3, status);
    require(status == 0, "the node index");
    std::array<int, 4> boxes{}, slots{};
    for (std::size_t k = 0; k < 4; ++k) {
        NWNARR(230, boxes[k], 100, 0, status);
        require(status == 0, "a box-list array");
        FIXARR(230, boxes[k], slots[k], status);
        require(status == 0, "a box-list array fixed");
    }
    int before = 0;
    NUMELM(before);

    // The plate crack's counts: NCR = NFRONT = N2, no extra layers, 6 crack-tip elements.
    const int ncr = n2, ntip = 6, ktip = 2, tiptype = 1, contact = 0;
    int nbox = 0, nover = 0, nunder = 0, nrefl = 0;
    std::vector<int> hcount(100, 0), arr988(988, 0);
    hcount[0] = nover + ncr + 2;
    std::array<int, kPatternLength> pattern{};
    const bench::Clock::time_point start = bench::Clock::now();
    CTOPRF(boxes, slots, nbox, n2, ncr, 0, 1, hcount, nover, nunder, pattern, arr988, nrefl, bot, bot, top, top,
           status);
    if (status == 0) RFBNOD(n2, 1, 1, status);
    if (status == 0) CMSHRF(n2, nrefl, hcount, 1, NONE(), NONE(), status);
    require(status == 0, "the refinement region");
    CRGBOX(boxes, slots, nbox, ncr, ntip, nunder, nover, bot, bot, top, top, status);
    require(status == 0, "the crack region's boxes");
    CNRFCR(n2, nrefl, pattern, ncr, nunder, nover, ntip);
    CMSHCR(ncr, nover + nunder + 2, nover, ktip, 1, NONE(), NONE(), status);
    require(status == 0, "the crack region");
    CTPBOX(boxes, slots, nbox, ncr, nover, nunder, ntip, 1, bot, bot, top, top, status);
    if (status == 0) CMSHCT(ncr, nover, ntip, tiptype, contact, 1, NONE(), NONE(), NONE(), status);
    require(status == 0, "the crack-tip region");
    const double seconds = bench::seconds_since(start);
    int after = 0;
    NUMELM(after);
    require(after > before, "elements made");
    for (std::size_t k = 0; k < 4; ++k) RELARR(boxes[k], slots[k], status);
    DAVLCR(1, status);
    CURAUX(1, status);
    return seconds / static_cast<double>(after - before);
}

double per_element(int n2) {
    double best = 1.0e30;
    for (int run = 0; run < 3; ++run) best = std::min(best, regions_run(n2));
    return best;
}

// --- The chord-wall crack, run by the program ----------------------------------------------------

constexpr int kRounds = 3;

// The commands of the chord-wall patch of N2 bricks round the chord: the
// geometry, then MESH ALL when MESH is set, then the materials and the crack.
std::string chord_patch(int n2, bool mesh) {
    constexpr double kPi = 3.14159265358979;
    const double outer = 254.0, inner = 234.0;
    const auto at = [&](double r, double degrees) {
        const double a = degrees * kPi / 180.0;
        char text[64];
        std::snprintf(text, sizeof text, "%.4f %.4f", r * std::cos(a), r * std::sin(a));
        return std::string(text);
    };
    std::ostringstream c;
    // Corners: O/I outer and inner, 1/2 the sides at 60 and 120 degrees, A/B the ends x = 0 and 40.
    c << "DEFINE POINT C0 0 0 0 C1 40 0 0 PC 20 0 0\n";
    for (const auto& [end, x] : {std::pair{"A", 0}, std::pair{"B", 40}})
        for (const auto& [side, degrees] : {std::pair{"1", 60.0}, std::pair{"2", 120.0}}) {
            c << "O" << side << end << " " << x << " " << at(outer, degrees) << " ";
            c << "I" << side << end << " " << x << " " << at(inner, degrees) << "\n";
        }
    c << "Q1 20 " << at(outer, 70.0) << " Q2 20 " << at(outer, 110.0) << "\nEND\nEND\n";
    c << "DEFINE ARC AOA O1A O2A C0 " << n2 << " AOB O1B O2B C1 " << n2 << " AIA I1A I2A C0 " << n2 << " AIB I1B I2B C1 "
      << n2 << "\nEND\nEND\n";
    c << "DEFINE LINE LA1 O1A O1B 2 LA2 O2A O2B 2 LB1 I1A I1B 2 LB2 I2A I2B 2\n"
      << "LR1 O1A I1A 1 LR2 O2A I2A 1 LR3 O1B I1B 1 LR4 O2B I2B 1\nEND\nEND\n";
    // The surfaces with arcs are given by their lines (points would join them by straight lines).
    c << "DEFINE SURFACE SO AOA LA2 AOB LA1 END\nEND\nDEFINE SURFACE SI AIA LB2 AIB LB1 END\nEND\n"
      << "DEFINE SURFACE SA AOA LR2 AIA LR1 END\nEND\nDEFINE SURFACE SB AOB LR4 AIB LR3 END\nEND\n"
      << "DEFINE SURFACE S1 O1A O1B I1B I1A END\nEND\nEND\nDEFINE SURFACE S2 O2A O2B I2B I2A END\nEND\nEND\n";
    c << "SET DEFAULT ELEMENT-TYPE BODY SOLID-20NODES END END\nDEFINE BODY BX SO SI SA S2 SB S1\nEND\nEND\n";
    if (mesh) c << "MESH ALL\nPRINT STATUS\nEND\n";
    c << "DEFINE SHAPE CYLINDER OUTER C0 C1 " << outer << "\nINNER C0 C1 " << inner << "\nEND\nEND\nEND\n";
    c << "DEFINE ARC OPEN Q1 Q2 PC 4\nEND\nEND\n";
    c << "PROPERTY MATERIAL STEEL ELASTIC,,,,,\nCM CONTACT,,,,,\nEND\n";
    c << "CREATE CRACK\n1\nSURFACE-CRACK\nSURFACE\nOUTER\nOUTER\nINNER\nCRACK-OPENING\nOPEN\n"
      << "CRACK-FRONT\nHALF-ELLIPTICAL\n8\nNUMBER-OF-CRACKTIPELEMENTS\n8\nSIDE-NODE\nQUARTERPOINT\n"
      << "LAYERS-OF-TRANSITIONELEMENTS\n2\nCONTACT\nCONTACT-ELEMENTS\nEND\nEND\n";
    return c.str();
}

struct ChordRun {
    double cpu = -1.0;  // processor seconds of the best run; negative when a run failed
    std::string out;    // what the last run printed
};

// The best of three runs of COMMANDS (then EXIT) on a new model in DIR.
ChordRun chord_runs(const std::string& self, const std::string& program, const fs::path& dir,
                    const std::string& commands) {
    const std::vector<std::string> argv{self, "--run", dir.string(), program, "-L", "/STATUS=NEW", "/NAME=CHORD",
                                        "/COMMAND-FILE=commands", "/FORCED-EXIT"};
    ChordRun best;
    for (int round = 0; round < kRounds; ++round) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "commands.JNL") << commands << "EXIT\n";
        const bench::Timing t = bench::time_child(argv, dir);
        std::ifstream in(dir / "run.out");
        best.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (t.elapsed < 0) return ChordRun{-1.0, best.out};
        if (best.cpu < 0 || t.cpu < best.cpu) best.cpu = t.cpu;
    }
    return best;
}

// The number the program printed after TEXT, -1 when it did not.
int printed(const std::string& out, const std::string& text) {
    const std::size_t at = out.rfind(text);
    if (at == std::string::npos) return -1;
    return std::atoi(out.c_str() + at + text.size());
}

struct ChordFigures {
    int elements = -1, nodes = -1;
    double crack = -1.0;  // seconds of MESH CRACK
    double mesh = -1.0;   // seconds of MESH ALL of the uncracked patch
};

ChordFigures chord_wall(const std::string& self, const std::string& program, int n2) {
    const fs::path base = fs::temp_directory_path() / "vantel_crack_mesh_bench_chord";
    ChordFigures f;
    const ChordRun geometry = chord_runs(self, program, base / "geometry", chord_patch(n2, false));
    const ChordRun meshed = chord_runs(self, program, base / "meshed", chord_patch(n2, true));
    const ChordRun cracked = chord_runs(self, program, base / "cracked", chord_patch(n2, true) + "MESH CRACK 1\n");
    // The uncracked patch must be the block of 2 x N2 x 1 bricks that MESH CRACK takes.
    if (printed(meshed.out, "ELEMENTS   TOTAL") != 2 * n2) {
        std::fprintf(stderr, "crack_mesh_bench: MESH ALL of the chord-wall patch at N2 = %d made %d bricks, not %d "
                             "(see %s)\n", n2, printed(meshed.out, "ELEMENTS   TOTAL"), 2 * n2,
                     (base / "meshed" / "run.out").c_str());
        return f;
    }
    if (geometry.cpu >= 0 && meshed.cpu >= 0) f.mesh = meshed.cpu - geometry.cpu;
    f.elements = printed(cracked.out, "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:");
    f.nodes = printed(cracked.out, "NUMBER OF NODES IN CRACK SUPERELEMENT:");
    if (cracked.cpu >= 0 && meshed.cpu >= 0 && f.elements > 0) f.crack = cracked.cpu - meshed.cpu;
    if (f.elements <= 0)
        std::fprintf(stderr, "crack_mesh_bench: MESH CRACK of the chord wall at N2 = %d made no cracked superelement "
                             "(see %s)\n", n2, (base / "cracked" / "run.out").c_str());
    return f;
}

// In the child: runs ARGV (the program and its arguments) in DIRECTORY with
// its output into run.out there, and leaves its processor time in the time file.
int run_child(const std::string& directory, const std::vector<std::string>& argv) {
    fs::current_path(directory);
    if (std::freopen("run.out", "w", stdout) == nullptr) return 3;
    if (std::freopen("run.out", "a", stderr) == nullptr) return 3;
    const double before = children_processor_seconds();
    int result = 0;
    if (!start_process(argv, true, result)) return 3;
    std::ofstream(bench::kCpuFile) << children_processor_seconds() - before << '\n';
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--run")
        return run_child(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    const std::string self = fs::absolute(argv[0]).string();
    std::string program = (fs::absolute(argv[0]).parent_path().parent_path() / "vantel").string();
    if (argc >= 3 && std::string(argv[1]) == "--program") program = fs::absolute(argv[2]).string();

    const double small = per_brick(40);
    const double large = per_brick(160);
    std::printf("crack_mesh_bench: block check and node index, seconds per brick (best of 3)\n");
    std::printf("  2 x  40 x 10 bricks: %.3e\n", small);
    std::printf("  2 x 160 x 40 bricks: %.3e  (%.2f times, goal at most 1.50)\n", large, large / small);
    const double few = per_element(24);
    const double many = per_element(96);
    std::printf("crack_mesh_bench: refinement, crack and crack-tip regions, seconds per element made (best of 3)\n");
    std::printf("  2 x 24 x 1 bricks: %.3e\n", few);
    std::printf("  2 x 96 x 1 bricks: %.3e  (%.2f times, goal at most 1.50)\n", many, many / few);

    const ChordFigures twelve = chord_wall(self, program, 12);
    const ChordFigures forty_eight = chord_wall(self, program, 48);
    std::printf("crack_mesh_bench: MESH CRACK of the chord-wall crack, processor seconds per element (best of 3)\n");
    bool chord_ok = true;
    for (const auto& [n2, f] : {std::pair{12, twelve}, std::pair{48, forty_eight}}) {
        if (f.crack < 0) {
            std::printf("  2 x %2d x 1 bricks: not measured\n", n2);
            chord_ok = false;
            continue;
        }
        std::printf("  2 x %2d x 1 bricks: %6d elements, %6d nodes, %.3f s, %.3e s per element\n", n2, f.elements,
                    f.nodes, f.crack, f.crack / f.elements);
    }
    double ratio = 0.0;
    if (chord_ok) {
        ratio = (forty_eight.crack / forty_eight.elements) / (twelve.crack / twelve.elements);
        std::printf("  at 48 against 12: %.2f times (goal at most 2.00)\n", ratio);
    }
    std::printf("  note: MESH ALL of the uncracked patch took %.3f s (2 x 12 x 1) and %.3f s (2 x 48 x 1)\n",
                twelve.mesh, forty_eight.mesh);
    return large > 1.5 * small || many > 1.5 * few || !chord_ok || ratio > 2.0 ? 1 : 0;
}
