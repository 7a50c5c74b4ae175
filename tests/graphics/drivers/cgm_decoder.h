// A reader of the metafiles the CGM driver writes, for its tests: each of
// the three encodings read back into one list of elements, so that files of
// one drawing can be compared across encodings and single elements checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantel::testing_support {

struct CgmElement {
    int cls = 0;
    int id = 0;
    // Points of a POLYLINE, POLYGON or CELL ARRAY corner list as read.
    int points = 0;
    // Binary: the parameter bytes (partitions joined). Character: the
    // integers read (reals in units of 1/65536). Clear text: the records.
    std::vector<std::uint8_t> bytes;
    std::vector<long long> integers;
    std::vector<std::string> records;
    std::vector<std::string> strings;
    // Binary: the partitions of the long form.
    int partitions = 0;
    bool operator==(const CgmElement& o) const { return cls == o.cls && id == o.id && points == o.points; }
};

// The elements of a file in the binary encoding; no-op elements are left
// out, and the parameters of the metafile defaults replacement appear as
// the elements between a begin and an end (both class 1, id 12). ERROR
// says what could not be read.
std::vector<CgmElement> read_binary_cgm(const std::string& bytes, std::string& error);
// The elements of a file in the character encoding.
std::vector<CgmElement> read_character_cgm(const std::string& bytes, std::string& error);
// The elements of a clear-text file.
std::vector<CgmElement> read_clear_text_cgm(const std::string& text, std::string& error);

// A readable list of the elements' classes, ids and point counts.
std::string describe(const std::vector<CgmElement>& elements);

// Binary parameter helpers: the 16-bit integer and the 32-bit fixed-point
// real at byte position AT.
int binary_integer(const CgmElement& e, std::size_t at);
double binary_real(const CgmElement& e, std::size_t at);

}  // namespace vantel::testing_support
