// Whole files for tests: what a test puts into a file before a routine reads
// it, and what a routine left in a file, as bytes or as lines.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vantel::testing_support {

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Copied through the stream buffer in blocks: a character at a time through
// a stream iterator costs seconds for a model file of some megabytes under
// the sanitizer.
inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The lines of a file without their line ends.
inline std::vector<std::string> file_lines(const std::string& path) {
    std::istringstream in(file_bytes(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace vantel::testing_support
