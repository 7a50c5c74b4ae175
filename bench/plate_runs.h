// What the benchmarks that run the plate as a user does share: the command
// file that meshes the 10 m plate of N x N four-node shells, the same plate
// as a Gmsh .geo, and the look-up of a program on the PATH.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace vantel::bench {

inline constexpr float kPlateSide = 10.0f;

// A program on the PATH, or empty.
inline std::filesystem::path on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path p = std::filesystem::path(dir) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

// The plate's geometry (SIDE elements along each edge, shells as the
// surface's element type); MESH ALL and EXIT follow when MESH is true.
inline std::string plate_commands(int side, bool mesh = true) {
    std::ostringstream out;
    out << "SET DEFAULT NUMBEROF-ELEMENTS " << side << " END END\n"
        << "SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n"
        << "DEFINE POINT P1 0 0 0 P2 " << kPlateSide << " 0 0 P3 " << kPlateSide << ' ' << kPlateSide << " 0 P4 0 "
        << kPlateSide << " 0 END END\n"
        << "DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n";
    if (mesh) out << "MESH ALL\nEXIT\n";
    return out.str();
}

// The same plate for Gmsh: a transfinite, recombined square of SIDE x SIDE quadrangles.
inline std::string plate_geo(int side) {
    std::ostringstream out;
    out << "Point(1) = {0, 0, 0};\nPoint(2) = {" << kPlateSide << ", 0, 0};\nPoint(3) = {" << kPlateSide << ", "
        << kPlateSide << ", 0};\nPoint(4) = {0, " << kPlateSide << ", 0};\n"
        << "Line(1) = {1, 2};\nLine(2) = {2, 3};\nLine(3) = {3, 4};\nLine(4) = {4, 1};\n"
        << "Curve Loop(1) = {1, 2, 3, 4};\nPlane Surface(1) = {1};\n"
        << "Transfinite Curve {1, 2, 3, 4} = " << side + 1 << ";\n"
        << "Transfinite Surface {1};\nRecombine Surface {1};\n";
    return out.str();
}

}  // namespace vantel::bench
