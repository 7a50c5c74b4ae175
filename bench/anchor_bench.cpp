// The program against its anchors, as a user runs it: every job is the built
// program started on a command file in a fresh directory, timed as a whole
// process (elapsed and processor time from the system, peak resident size),
// beside the anchor it is held to, in the same run. Each round runs a job and
// its anchor one after the other; the best of the rounds (three by default)
// counts, since whatever else the machine does only ever adds time.
//
// A command's own time is that of the run with it less that of the same run
// without it (the start, the open of the model and the end of a run cost the
// same in both). Goals, one line each with its ratio and PASS or MISS:
//   MESH ALL of the 10 m plate of N x N four-node shells (N = 980), whole
//     process: elapsed and processor time at most 1.0 x Gmsh's on the same
//     plate (a .geo of a transfinite, recombined square, one thread, -2), and
//     peak memory at most Gmsh's.
//   MESH ALL of a 10 m cube of B x B x B twenty-node bricks (B = 40), whole
//     process: at most 1.0 x Gmsh (transfinite volume, recombined, second
//     order incomplete, one thread, -3), elapsed and processor time; the MESH
//     command's time from B / 2 to B grows at most as n^1.1 in the elements.
//   MESH ALL of the same cube of eight-node bricks (recombined, first order),
//     at 40^3 and at 63^3, whole process: elapsed and processor time at most
//     1.0 x Gmsh's on the same block (-3, one thread), peak memory at most
//     Gmsh's; the MESH command's time from 32^3 to 63^3 grows at most as
//     n^1.1 in the elements.
//   WRITE 1 of the meshed plate: at most 2 x `dd conv=fsync` copying the
//     interface file it wrote (the same bytes to the same disk).
//   READ INPUT-INTERFACE-FILE of that file into a new model: at most 1.5 x
//     the WRITE.
//   PRINT NODE ... COORDINATES and PRINT ELEMENT ... BASIC-ELEMENT of the
//     plate to the print file: each at most 1.5 x the WRITE.
//   DISPLAY MESH of the plate in line mode, the picture written as PNG: at
//     most 1.0 x the MESH command. With --hidden also the hidden-line
//     drawing (SET GRAPHICS HIDDEN ON) of the plate and of the B^3 block of
//     either brick kind, each at most 3 x the wire drawing of the same
//     model: a drawing's own processor time is that of the second DISPLAY
//     MESH of a run (the run with two drawings less the run with one), so
//     that the start-up of the first drawing counts in neither.
//   D separate DEFINE commands (D = 160,000: D/2 points and D/2 straight
//     lines, a command each) in a new model, whole process: at most 1.0 x
//     `gmsh -0` on a .geo of the same points and lines.
// A goal whose anchor is missing (gmsh not on the PATH) is printed as not
// measured and does not fail the run; a missed goal ends the program with
// status 1, a run that fails with status 2.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run
//   anchor_bench [--program PATH] [--rounds 3] [--side 980] [--block 40]
//                [--defines 160000]
//                [--only plate,block,bricks8,write,read,print,display,define]
//                [--hidden]
// The program defaults to the vantel of the same build tree. The runs go
// to a fresh directory of their own under $TMPDIR (or /tmp), so that two
// benches may run at once; the plate's model and interface file take about
// 1 GB. The directory is removed at the end; a failed run leaves it for a
// look at the run it names.
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/plate_runs.h"

namespace {

namespace fs = std::filesystem;
using vantel::bench::on_path;

struct Options {
    fs::path program;
    int rounds = 3;
    int side = 980;
    int block = 40;
    int defines = 160000;
    std::set<std::string> only;
    bool hidden = false;
};

[[noreturn]] void failed(const std::string& what) {
    std::fprintf(stderr, "anchor_bench: %s\n", what.c_str());
    std::exit(2);
}

// --- Runs ----------------------------------------------------------------------------------

struct Usage {
    double wall = 0.0;  // seconds
    double cpu = 0.0;   // user and system seconds
    double peak = 0.0;  // MiB resident at most
};

// The best of several rounds, figure by figure.
struct Best {
    Usage u{1e30, 1e30, 1e30};
    bool any = false;
    void add(const Usage& r) {
        u.wall = std::min(u.wall, r.wall);
        u.cpu = std::min(u.cpu, r.cpu);
        u.peak = std::min(u.peak, r.peak);
        any = true;
    }
};

// Runs ARGV (ARGV[0] a path) in DIRECTORY with standard input from
// /dev/null, its output into run.out and run.err there and ENV added to the
// environment; fails the bench when it cannot start or ends other than with 0.
Usage run(const fs::path& directory, const std::vector<std::string>& argv,
          const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) failed("fork failed");
    if (pid == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open("run.out", O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int err = open("run.err", O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) failed("wait failed");
    Usage u;
    u.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failed(argv[0] + " failed (status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
               ") in " + directory.string());
    }
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    u.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    u.peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return u;
}

fs::path scratch;

fs::path fresh(const std::string& name) {
    const fs::path dir = scratch / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The program on COMMANDS (then the end of the file) in DIRECTORY, on a new
// model or on MODEL.MOD there.
Usage vantel(const Options& o, const fs::path& directory, const std::string& commands, bool new_model,
             const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::ofstream(directory / "job.jnl") << commands;
    return run(directory,
               {o.program.string(), "-L", new_model ? "/STATUS=NEW" : "/STATUS=OLD", "/NAME=MODEL",
                "/COMMAND-FILE=job.jnl", "/FORCED-EXIT"},
               env);
}

// A fresh directory with a copy of the model file MODEL as MODEL.MOD, and of
// its journal (MODEL with the extension .JNL) as MODEL.JNL.
// The copies are on the disk before the timed run: the program syncs the
// model file it opens, and the 600 MB just copied would otherwise be written
// out within the run, by a time that varies from run to run by more than a
// tenth of a WRITE or PRINT command's own.
fs::path with_model(const std::string& name, const fs::path& model) {
    const fs::path dir = fresh(name);
    fs::copy_file(model, dir / "MODEL.MOD");
    fs::copy_file(fs::path(model).replace_extension(".JNL"), dir / "MODEL.JNL");
    for (const char* copy : {"MODEL.MOD", "MODEL.JNL"}) {
        const int fd = open((dir / copy).c_str(), O_RDONLY);
        if (fd < 0 || fsync(fd) != 0) failed("cannot sync " + (dir / copy).string());
        close(fd);
    }
    return dir;
}

// --- Goals ---------------------------------------------------------------------------------

bool all_met = true;
std::vector<std::string> report;

void goal(const std::string& what, double value, double anchor, double limit, const std::string& against) {
    const double ratio = value / anchor;
    const bool met = ratio <= limit;
    all_met = all_met && met;
    char line[512];
    std::snprintf(line, sizeof line, "%-44s %8.2f against %-26s %8.2f  ratio %5.2f (at most %.2f)  %s",
                  what.c_str(), value, against.c_str(), anchor, ratio, limit, met ? "PASS" : "MISS");
    report.emplace_back(line);
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void not_measured(const std::string& what, const std::string& why) {
    report.push_back(what + ": not measured (" + why + ")");
    std::printf("%s\n", report.back().c_str());
    std::fflush(stdout);
}

bool wanted(const Options& o, const std::string& job) { return o.only.empty() || o.only.count(job) != 0; }

double command_time(const Best& with, const Best& without) { return std::max(with.u.wall - without.u.wall, 1e-3); }

// --- The plate: MESH, WRITE, READ, PRINT, DISPLAY ----------------------------------------------

fs::path plate_model;   // the meshed plate's model file, kept for the later jobs
fs::path plate_fem;     // its interface file
double mesh_seconds = 0.0;   // the MESH command's own time
double write_seconds = 0.0;  // the WRITE command's own time

void plate_jobs(const Options& o, const fs::path& gmsh) {
    const fs::path keep = fresh("keep");
    Best mesh, geometry, anchor;
    for (int round = 0; round < o.rounds; ++round) {
        fs::path dir = fresh("plate");
        mesh.add(vantel(o, dir, vantel::bench::plate_commands(o.side), true));
        fs::rename(dir / "MODEL.MOD", keep / "PLATE.MOD");
        fs::rename(dir / "MODEL.JNL", keep / "PLATE.JNL");
        if (!gmsh.empty()) {
            dir = fresh("plate_gmsh");
            std::ofstream(dir / "plate.geo") << vantel::bench::plate_geo(o.side);
            anchor.add(run(dir, {gmsh.string(), "plate.geo", "-2", "-nt", "1", "-o", "plate.msh"}));
        }
        dir = fresh("plate_geometry");
        geometry.add(vantel(o, dir, vantel::bench::plate_commands(o.side, false) + "EXIT\n", true));
    }
    fs::remove_all(scratch / "plate");
    fs::remove_all(scratch / "plate_gmsh");
    fs::remove_all(scratch / "plate_geometry");
    plate_model = keep / "PLATE.MOD";
    mesh_seconds = command_time(mesh, geometry);
    const std::string plate = "MESH plate " + std::to_string(o.side) + "^2 shells";
    if (gmsh.empty()) {
        not_measured(plate, "gmsh is not on the PATH");
    } else {
        goal(plate + ", elapsed s", mesh.u.wall, anchor.u.wall, 1.0, "gmsh -2 elapsed s");
        goal(plate + ", processor s", mesh.u.cpu, anchor.u.cpu, 1.0, "gmsh -2 processor s");
        goal(plate + ", peak MiB", mesh.u.peak, anchor.u.peak, 1.0, "gmsh -2 peak MiB");
    }
    std::printf("  (MESH command alone: %.2f s elapsed)\n", mesh_seconds);
}

void write_job(const Options& o, const fs::path& dd) {
    Best write, opened, floor;
    for (int round = 0; round < o.rounds; ++round) {
        fs::path dir = with_model("write", plate_model);
        write.add(vantel(o, dir, "WRITE 1\nEXIT\n", false));
        fs::rename(dir / "T1.FEM", plate_model.parent_path() / "T1.FEM");
        dir = fresh("write_dd");
        floor.add(run(dir, {dd.string(), "if=" + (plate_model.parent_path() / "T1.FEM").string(), "of=copy",
                            "bs=1M", "conv=fsync", "status=none"}));
        dir = with_model("write_base", plate_model);
        opened.add(vantel(o, dir, "EXIT\n", false));
    }
    fs::remove_all(scratch / "write");
    fs::remove_all(scratch / "write_dd");
    fs::remove_all(scratch / "write_base");
    plate_fem = plate_model.parent_path() / "T1.FEM";
    write_seconds = command_time(write, opened);
    goal("WRITE 1 of the plate (" + std::to_string(fs::file_size(plate_fem) >> 20) + " MiB), elapsed s", write_seconds,
         floor.u.wall, 2.0, "dd conv=fsync elapsed s");
}

void read_job(const Options& o) {
    Best read, empty;
    for (int round = 0; round < o.rounds; ++round) {
        fs::path dir = fresh("read");
        fs::create_hard_link(plate_fem, dir / "RT1.FEM");
        read.add(vantel(o, dir, "READ INPUT-INTERFACE-FILE R 1\nEXIT\n", true));
        dir = fresh("read_base");
        empty.add(vantel(o, dir, "EXIT\n", true));
    }
    fs::remove_all(scratch / "read");
    fs::remove_all(scratch / "read_base");
    goal("READ INPUT-INTERFACE-FILE of it, elapsed s", command_time(read, empty), write_seconds, 1.5, "WRITE elapsed s");
}

void print_job(const Options& o) {
    const std::string to_file = "SET PRINT DESTINATION FILE END END\n";
    Best nodes, elements, opened;
    for (int round = 0; round < o.rounds; ++round) {
        fs::path dir = with_model("print", plate_model);
        nodes.add(vantel(o, dir, to_file + "PRINT NODE S1 COORDINATES END\nEND\nEND\nEXIT\n", false));
        dir = with_model("print", plate_model);
        elements.add(vantel(o, dir, to_file + "PRINT ELEMENT S1 BASIC-ELEMENT END\nEND\nEND\nEXIT\n", false));
        dir = with_model("print", plate_model);
        opened.add(vantel(o, dir, to_file + "EXIT\n", false));
    }
    fs::remove_all(scratch / "print");
    goal("PRINT NODE of the plate to the print file, s", command_time(nodes, opened), write_seconds, 1.5,
         "WRITE elapsed s");
    goal("PRINT ELEMENT of the plate to the print file, s", command_time(elements, opened), write_seconds, 1.5,
         "WRITE elapsed s");
}

std::string block_commands(int n, bool mesh, const char* element);

// The second DISPLAY MESH of a run on a copy of MODEL after PREFIX: the run
// with two drawings less the run with one, best of the rounds each, in
// processor time (which the other jobs of a busy machine disturb less than
// the elapsed time of so short a command).
double second_drawing(const Options& o, const fs::path& model, const std::string& prefix) {
    Best once, twice;
    for (int round = 0; round < o.rounds; ++round) {
        for (const int drawings : {1, 2}) {
            const fs::path dir = with_model("second", model);
            std::string commands = prefix;
            for (int k = 0; k < drawings; ++k) commands += "DISPLAY MESH\n";
            const Usage u = vantel(o, dir, commands + "EXIT\n", false, {{"VANTEL_SCREEN_DIR", dir.string()}});
            if (!fs::exists(dir / "window-01.png")) failed("DISPLAY MESH wrote no picture in " + dir.string());
            (drawings == 1 ? once : twice).add(u);
        }
    }
    fs::remove_all(scratch / "second");
    return std::max(twice.u.cpu - once.u.cpu, 1e-3);
}

// The hidden-line drawing of MODEL against its wire drawing, the second
// drawing of a run each.
void hidden_goal(const Options& o, const fs::path& model, const std::string& what) {
    const double wire = second_drawing(o, model, "");
    const double hidden = second_drawing(o, model, "SET GRAPHICS HIDDEN ON\nEND\nEND\n");
    goal("DISPLAY MESH hidden lines, " + what + ", processor s", hidden, wire, 3.0, "wire drawing s");
}

// The meshed B^3 block of bricks of KIND (SOLID-8NODES or SOLID-20NODES),
// kept under NAME.MOD.
fs::path hidden_block(const Options& o, const char* kind, const std::string& name) {
    const fs::path dir = fresh(name);
    vantel(o, dir, block_commands(o.block, true, kind), true);
    return dir / "MODEL.MOD";
}

void display_job(const Options& o) {
    Best wire, opened;
    for (int round = 0; round < o.rounds; ++round) {
        fs::path dir = with_model("display", plate_model);
        const std::vector<std::pair<std::string, std::string>> png{{"VANTEL_SCREEN_DIR", dir.string()}};
        wire.add(vantel(o, dir, "DISPLAY MESH\nEXIT\n", false, png));
        if (!fs::exists(dir / "window-01.png")) failed("DISPLAY MESH wrote no picture");
        dir = with_model("display", plate_model);
        opened.add(vantel(o, dir, "EXIT\n", false, {{"VANTEL_SCREEN_DIR", dir.string()}}));
    }
    fs::remove_all(scratch / "display");
    const double drawing = command_time(wire, opened);
    goal("DISPLAY MESH of the plate (PNG), elapsed s", drawing, mesh_seconds, 1.0, "MESH elapsed s");
    if (!o.hidden) {
        not_measured("DISPLAY MESH with hidden lines on", "run with --hidden");
        return;
    }
    hidden_goal(o, plate_model, "plate");
    const std::string block = std::to_string(o.block) + "^3 ";
    hidden_goal(o, hidden_block(o, "SOLID-8NODES", "hidden_block8"), block + "8-node bricks");
    hidden_goal(o, hidden_block(o, "SOLID-20NODES", "hidden_block20"), block + "20-node bricks");
    fs::remove_all(scratch / "hidden_block8");
    fs::remove_all(scratch / "hidden_block20");
}

// --- The block of twenty-node bricks -----------------------------------------------------------

std::string block_commands(int n, bool mesh, const char* element = "SOLID-20NODES") {
    std::ostringstream out;
    const auto surface = [&](const char* name, const char* points) {
        out << "DEFINE SURFACE " << name << ' ' << points << " END\nEND\nEND\n";
    };
    out << "SET DEFAULT NUMBEROF-ELEMENTS " << n << " END END\n"
        << "DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 10 P6 10 0 10 P7 10 10 10 P8 0 10 10 END "
           "END\n";
    surface("BOT", "P1 P2 P3 P4");
    surface("TOP", "P5 P6 P7 P8");
    surface("S3", "P1 P2 P6 P5");
    surface("S4", "P2 P3 P7 P6");
    surface("S5", "P3 P4 P8 P7");
    surface("S6", "P4 P1 P5 P8");
    out << "SET DEFAULT ELEMENT-TYPE BODY " << element << " END END\n"
        << "DEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\n";
    if (mesh) out << "MESH ALL\n";
    out << "EXIT\n";
    return out.str();
}

std::string block_geo(int n, bool second_order = true) {
    std::ostringstream out;
    out << "Point(1) = {0, 0, 0};\nPoint(2) = {10, 0, 0};\nPoint(3) = {10, 10, 0};\nPoint(4) = {0, 10, 0};\n"
        << "Point(5) = {0, 0, 10};\nPoint(6) = {10, 0, 10};\nPoint(7) = {10, 10, 10};\nPoint(8) = {0, 10, 10};\n"
        << "Line(1) = {1, 2};\nLine(2) = {2, 3};\nLine(3) = {3, 4};\nLine(4) = {4, 1};\n"
        << "Line(5) = {5, 6};\nLine(6) = {6, 7};\nLine(7) = {7, 8};\nLine(8) = {8, 5};\n"
        << "Line(9) = {1, 5};\nLine(10) = {2, 6};\nLine(11) = {3, 7};\nLine(12) = {4, 8};\n"
        << "Curve Loop(1) = {1, 2, 3, 4};\nPlane Surface(1) = {1};\n"
        << "Curve Loop(2) = {5, 6, 7, 8};\nPlane Surface(2) = {2};\n"
        << "Curve Loop(3) = {1, 10, -5, -9};\nPlane Surface(3) = {3};\n"
        << "Curve Loop(4) = {2, 11, -6, -10};\nPlane Surface(4) = {4};\n"
        << "Curve Loop(5) = {3, 12, -7, -11};\nPlane Surface(5) = {5};\n"
        << "Curve Loop(6) = {4, 9, -8, -12};\nPlane Surface(6) = {6};\n"
        << "Surface Loop(1) = {1, 2, 3, 4, 5, 6};\nVolume(1) = {1};\n"
        << "Transfinite Curve {1:12} = " << n + 1 << ";\n"
        << "Transfinite Surface {1:6};\nRecombine Surface {1:6};\nTransfinite Volume {1};\n";
    if (second_order) out << "Mesh.ElementOrder = 2;\nMesh.SecondOrderIncomplete = 1;\n";
    return out.str();
}

void block_job(const Options& o, const fs::path& gmsh) {
    const int half = o.block / 2;
    Best small, small_geometry, large, large_geometry, anchor;
    for (int round = 0; round < o.rounds; ++round) {
        small.add(vantel(o, fresh("block"), block_commands(half, true), true));
        small_geometry.add(vantel(o, fresh("block"), block_commands(half, false), true));
        large.add(vantel(o, fresh("block"), block_commands(o.block, true), true));
        if (!gmsh.empty()) {
            const fs::path dir = fresh("block_gmsh");
            std::ofstream(dir / "block.geo") << block_geo(o.block);
            anchor.add(run(dir, {gmsh.string(), "block.geo", "-3", "-nt", "1", "-o", "block.msh"}));
        }
        large_geometry.add(vantel(o, fresh("block"), block_commands(o.block, false), true));
    }
    fs::remove_all(scratch / "block");
    fs::remove_all(scratch / "block_gmsh");
    const std::string block = "MESH block " + std::to_string(o.block) + "^3 20-node bricks";
    if (gmsh.empty()) {
        not_measured(block, "gmsh is not on the PATH");
    } else {
        goal(block + ", elapsed s", large.u.wall, anchor.u.wall, 1.0, "gmsh -3 elapsed s");
        goal(block + ", processor s", large.u.cpu, anchor.u.cpu, 1.0, "gmsh -3 processor s");
    }
    // Growth n^e over the elements, eight times as many: the time's ratio
    // against 8^1.1.
    const double growth = command_time(large, large_geometry) / command_time(small, small_geometry);
    std::printf("  (MESH command alone: %.3f s at %d^3, %.3f s at %d^3: n^%.2f)\n", command_time(small, small_geometry),
                half, command_time(large, large_geometry), o.block, std::log(growth) / std::log(8.0));
    goal("MESH block growth " + std::to_string(half) + "^3 to " + std::to_string(o.block) + "^3", growth,
         std::pow(8.0, 1.1), 1.0, "8^1.1 (n^1.1)");
}

// --- The block of eight-node bricks -------------------------------------------------------------

// The MESH of the cube of N^3 eight-node bricks, the run of its geometry
// alone (the command's time is the difference) and Gmsh on the same block.
struct Bricks8 {
    Best mesh, geometry, anchor;
};

void bricks8_round(const Options& o, const fs::path& gmsh, int n, Bricks8& b, bool anchored) {
    b.mesh.add(vantel(o, fresh("bricks8"), block_commands(n, true, "SOLID-8NODES"), true));
    if (anchored && !gmsh.empty()) {
        const fs::path dir = fresh("bricks8_gmsh");
        std::ofstream(dir / "block.geo") << block_geo(n, false);
        b.anchor.add(run(dir, {gmsh.string(), "block.geo", "-3", "-nt", "1", "-o", "block.msh"}));
    }
    b.geometry.add(vantel(o, fresh("bricks8"), block_commands(n, false, "SOLID-8NODES"), true));
}

void bricks8_job(const Options& o, const fs::path& gmsh) {
    constexpr int kSmall = 32, kMiddle = 40, kLarge = 63;
    Bricks8 small, middle, large;
    for (int round = 0; round < o.rounds; ++round) {
        bricks8_round(o, gmsh, kSmall, small, false);
        bricks8_round(o, gmsh, kMiddle, middle, true);
        bricks8_round(o, gmsh, kLarge, large, true);
    }
    fs::remove_all(scratch / "bricks8");
    fs::remove_all(scratch / "bricks8_gmsh");
    for (const auto& [n, b] : {std::pair<int, const Bricks8*>{kMiddle, &middle}, {kLarge, &large}}) {
        const std::string block = "MESH block " + std::to_string(n) + "^3 8-node bricks";
        if (gmsh.empty()) {
            not_measured(block, "gmsh is not on the PATH");
            continue;
        }
        goal(block + ", elapsed s", b->mesh.u.wall, b->anchor.u.wall, 1.0, "gmsh -3 elapsed s");
        goal(block + ", processor s", b->mesh.u.cpu, b->anchor.u.cpu, 1.0, "gmsh -3 processor s");
        goal(block + ", peak MiB", b->mesh.u.peak, b->anchor.u.peak, 1.0, "gmsh -3 peak MiB");
    }
    // Growth n^e over the elements, (63 / 32)^3 times as many.
    const double elements = std::pow(static_cast<double>(kLarge) / kSmall, 3.0);
    const double growth = command_time(large.mesh, large.geometry) / command_time(small.mesh, small.geometry);
    std::printf("  (MESH command alone: %.3f s at %d^3, %.3f s at %d^3: n^%.2f)\n",
                command_time(small.mesh, small.geometry), kSmall, command_time(large.mesh, large.geometry), kLarge,
                std::log(growth) / std::log(elements));
    goal("MESH 8-node block growth " + std::to_string(kSmall) + "^3 to " + std::to_string(kLarge) + "^3", growth,
         std::pow(elements, 1.1), 1.0, "n^1.1");
}

// --- Separate DEFINE commands -------------------------------------------------------------------

// D/2 points on a grid of 400 a row, 10 apart, and D/2 straight lines, line k
// from point k to point k + 1 (the last back to the first).
std::string define_commands(int d) {
    const int n = d / 2;
    std::string out;
    out.reserve(static_cast<std::size_t>(d) * 40);
    for (int k = 1; k <= n; ++k) {
        out += "DEFINE POINT P" + std::to_string(k) + ' ' + std::to_string((k % 400) * 10) + ' ' +
               std::to_string((k / 400) * 10) + " 0 END END\n";
    }
    for (int k = 1; k <= n; ++k) {
        out += "DEFINE LINE L" + std::to_string(k) + " P" + std::to_string(k) + " P" + std::to_string(k % n + 1) +
               " 1 END END\n";
    }
    return out + "EXIT\n";
}

std::string define_geo(int d) {
    const int n = d / 2;
    std::string out;
    out.reserve(static_cast<std::size_t>(d) * 30);
    for (int k = 1; k <= n; ++k) {
        out += "Point(" + std::to_string(k) + ") = {" + std::to_string((k % 400) * 10) + ", " +
               std::to_string((k / 400) * 10) + ", 0};\n";
    }
    for (int k = 1; k <= n; ++k)
        out += "Line(" + std::to_string(k) + ") = {" + std::to_string(k) + ", " + std::to_string(k % n + 1) + "};\n";
    return out;
}

void define_job(const Options& o, const fs::path& gmsh) {
    if (gmsh.empty()) {
        not_measured(std::to_string(o.defines) + " DEFINE commands", "gmsh is not on the PATH");
        return;
    }
    Best defines, anchor;
    for (int round = 0; round < o.rounds; ++round) {
        defines.add(vantel(o, fresh("define"), define_commands(o.defines), true));
        const fs::path dir = fresh("define_gmsh");
        std::ofstream(dir / "points.geo") << define_geo(o.defines);
        anchor.add(run(dir, {gmsh.string(), "points.geo", "-0", "-nt", "1", "-o", "out.geo_unrolled"}));
    }
    fs::remove_all(scratch / "define");
    fs::remove_all(scratch / "define_gmsh");
    goal(std::to_string(o.defines) + " DEFINE commands, elapsed s", defines.u.wall, anchor.u.wall, 1.0,
         "gmsh -0 elapsed s");
}

Options parse(int argc, char** argv) {
    Options o;
    o.program = fs::canonical("/proc/self/exe").parent_path().parent_path() / "vantel";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) failed("missing value after " + a);
            return argv[++i];
        };
        if (a == "--program") o.program = value();
        else if (a == "--rounds") o.rounds = std::max(1, std::atoi(value().c_str()));
        else if (a == "--side") o.side = std::atoi(value().c_str());
        else if (a == "--block") o.block = std::atoi(value().c_str());
        else if (a == "--defines") o.defines = std::atoi(value().c_str());
        else if (a == "--hidden") o.hidden = true;
        else if (a == "--only") {
            std::stringstream jobs(value());
            for (std::string job; std::getline(jobs, job, ',');) o.only.insert(job);
        } else {
            failed("unknown argument " + a);
        }
    }
    if (o.side < 2 || o.block < 2 || o.defines < 4) failed("sizes too small");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    if (!fs::exists(o.program)) failed("no program " + o.program.string());
    std::string pattern = (fs::temp_directory_path() / "vantel_anchor_bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        failed("cannot make a directory under " + fs::temp_directory_path().string());
    }
    scratch = pattern;
    const fs::path gmsh = on_path("gmsh");
    const fs::path dd = on_path("dd");
    if (dd.empty()) failed("dd is not on the PATH");
    std::printf("anchor_bench: %s, best of %d rounds; gmsh %s\n", o.program.c_str(), o.rounds,
                gmsh.empty() ? "not on the PATH" : gmsh.c_str());
    std::fflush(stdout);
    const bool plate_needed = wanted(o, "plate") || wanted(o, "write") || wanted(o, "read") || wanted(o, "print") ||
                              wanted(o, "display");
    if (plate_needed) plate_jobs(o, gmsh);
    if (wanted(o, "write") || wanted(o, "read") || wanted(o, "print")) write_job(o, dd);
    if (wanted(o, "read")) read_job(o);
    if (wanted(o, "print")) print_job(o);
    if (wanted(o, "display")) display_job(o);
    if (wanted(o, "block")) block_job(o, gmsh);
    if (wanted(o, "bricks8")) bricks8_job(o, gmsh);
    if (wanted(o, "define")) define_job(o, gmsh);
    std::printf("\nSummary:\n");
    for (const std::string& line : report) std::printf("%s\n", line.c_str());
    fs::remove_all(scratch);
    return all_met ? 0 : 1;
}
