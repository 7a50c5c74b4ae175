// Internal to the crack definitions: the small pieces that the crack line
// builders and the crack command share. Only crack/definitions/*.cpp include
// this header.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel::crack_lines {

using Vec = std::array<float, 3>;

// Eight characters: PREFIX followed by superelement ISUP (below 10000), and
// the number of characters used.
std::string item_name(std::string_view prefix, int isup, int& nchar);
// The point at XYZ: an existing one there, else a new one named PREFIX and
// ISUP (an empty PREFIX, or a name that another item holds: an automatic
// name). ISTAT the creation's status.
int crack_point(std::string_view prefix, int isup, const Vec& xyz, int& istat);
// The open curve of ORDER (at most the number of points) through POINTS of
// DIMENSION coordinates each; NONE with ISTAT not 0 on failure.
int curve_through(const std::vector<float>& points, int dimension, int order, int& istat);
// The point of CURVE at T.
Vec curve_point(int curve, float t);
// The coordinates of point IPNT.
Vec point_xyz(int ipnt);
// The start (END false) or end point of line ILIN, as coordinates.
Vec line_end(int ilin, bool end);
// The line LINE_PREFIX of ISUP on CURVE between new (or existing) points
// START_PREFIX and END_PREFIX at the ends of the curve; with REUSE an existing
// line on the same piece is taken and CURVE deleted. NONE when no line could
// be made; a point that cannot be made stops the run naming ROUTINE.
int line_over_curve(int curve, std::string_view start_prefix, std::string_view end_prefix,
                    std::string_view line_prefix, int isup, bool reuse, std::string_view routine);
// Reads a real without a default; false after an interrupt (VALUE unchanged).
bool read_real(float& value, int prompt);
// Deletes crack line LINE with its curve and the end points nothing else
// uses; LINE becomes NONE. A line that a surface uses stays whole, curve
// included.
void delete_crack_line(int& line);

}  // namespace vantel::crack_lines
