// The generation grid: the linear index of its item slots, the name pattern
// and the generated names, the step offsets and the coordinates of its
// positions, and the point of a position.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/main_loop.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/generation_grid_internal.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace gengrid {

// Turns counters of a grid position into an item slot, a name and global coordinates, all from one
// static block that the callers fill beforehand. COMGEN or the two setters put names and ranges
// there; reserve_offsets must then succeed for a direction before store_offset writes to it and
// GRDLOC reads it back. GRDPNT runs the coordinate path to its end: local point, global point,
// CREPNT. The item accessors use the two slots held in the block, so they belong between fixing
// and releasing the item arrays.
Grid& grid() {
    static Grid block;
    return block;
}

// Offset M belongs to counter M + 1. Counter 1 stands on the origin, has nothing stored, and gets
// a zero vector without the block being touched.
void offset(int d, int m, std::array<float, 3>& v) {
    v = {0.0f, 0.0f, 0.0f};
    if (m <= 0) return;
    const CommandWorkAreas& w = command_work_areas();
    const std::size_t ud = static_cast<std::size_t>(d);
    // Three words per offset: M = 2 starts at 3 and so reads the words at block position + 4 to +
    // 6.
    const int at = 3 * (m - 1);
    if (w.blocks[ud] == 0 || at + 3 > w.block_counts[ud]) SYSERR("GRDLOC");
    for (int c = 0; c < 3; ++c)
        v[static_cast<std::size_t>(c)] = std::bit_cast<float>(memory_word(w.blocks[ud] + 1 + at + c));
}

bool reserve_offsets(int d, int count) {
    CommandWorkAreas& w = command_work_areas();
    const std::size_t ud = static_cast<std::size_t>(d);
    const int words = 3 * std::max(count, 1);
    // A block that is large enough is used again, so it may be longer than this grid needs and
    // still hold offsets of an earlier run until ask_steps overwrites them.
    if (w.blocks[ud] != 0 && w.block_counts[ud] >= words) return true;
    int pos = 0;
    MEMALR(words, pos);
    // The new block is obtained before the old one is given back, so on failure the old position
    // and count still stand.
    if (pos == 0) return false;
    // The offsets are entered anew after every reservation: nothing to keep.
    if (w.block_counts[ud] > 0) MEMFRR(w.blocks[ud]);
    w.blocks[ud] = pos;
    w.block_counts[ud] = words;
    return true;
}

void store_offset(int d, int m, const std::array<float, 3>& v) {
    const CommandWorkAreas& w = command_work_areas();
    const std::size_t ud = static_cast<std::size_t>(d);
    const int at = 3 * (m - 1);
    // Unlike the reading side, M = 0 is an error here, because the origin has no place in the
    // block.
    if (m <= 0 || w.blocks[ud] == 0 || at + 3 > w.block_counts[ud]) SYSERR("GRDLOC");
    // The work memory is made of integer words; the bit pattern of the float is kept, not its
    // rounded value, and offset() reverses this exactly.
    for (int c = 0; c < 3; ++c)
        memory_word(w.blocks[ud] + 1 + at + c) = std::bit_cast<std::int32_t>(v[static_cast<std::size_t>(c)]);
}

int item_at(int index) {
    // Preset, so that a read that delivers nothing answers as no item.
    int v = NONE();
    GEPARR(grid().item_slot, index, v);
    return v;
}

int flag_at(int index) {
    int v = 0;
    GEIARR(grid().flag_slot, index, v);
    return v;
}

void put_item(int index, int item, int flag) {
    int status = 0;
    PUPARR(grid().item_slot, index, item, status);
    // The flag is written only after its item, so a failure of either one leads to the clearing
    // below.
    if (status == 0) PUIARR(grid().flag_slot, index, flag, status);
    // A slot that cannot be written reads as no item: later generators count
    // what stands on it as not created instead of using a stale record.
    if (status != 0) {
        int ignored = 0;
        PUPARR(grid().item_slot, index, NONE(), ignored);
    }
}

}  // namespace gengrid

using gengrid::grid;

// --- The grid and its names ------------------------------------------------------------------

void GENIDX(int I, int J, int K, int L, int& INDEX) {
    // Indexed by kind, entry 0 unused. Kind 1 gives 0, so every position would yield L alone;
    // COMGEN fixes no item arrays for points.
    static constexpr std::array<int, 5> kSlots{0, 0, 1, 4, 7};
    const gengrid::Grid& g = grid();
    const int m = g.kind >= 1 && g.kind <= 4 ? kSlots[static_cast<std::size_t>(g.kind)] : 0;
    // The extent counts index numbers, not positions, so steps above 1 leave unused slots. Kind 3
    // with J 1 to 5 step 2 and K 1 to 2: position (2, 3, 1), slot 2, is 4 * (10 + 4 + 0) + 2 = 58.
    const int s2 = std::max(1, g.high[1] - g.low[1] + 1);
    const int s3 = std::max(1, g.high[2] - g.low[2] + 1);
    INDEX = m * ((I - 1) * s2 * s3 + (J - 1) * s3 + (K - 1)) + L;
}

void GENPAT(std::string& TEXT, int LEN, int& NCHAR, std::span<int> WIDTHS, int& STATUS) {
    // X is missing on purpose of the test below: it is accepted separately, from the second
    // character on.
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUYZVW";
    STATUS = 0;
    std::fill(WIDTHS.begin(), WIDTHS.begin() + 3, 0);
    if (static_cast<int>(TEXT.size()) < LEN) TEXT.resize(static_cast<std::size_t>(std::max(LEN, 0)), ' ');
    const int typed = std::clamp(NCHAR, 0, std::max(LEN, 0));
    const std::string_view text(TEXT.data(), static_cast<std::size_t>(typed));
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        MSGPUT("MISSING IDENT");
        MSGUSE(1);
        STATUS = -1;
        return;
    }
    std::size_t amp = std::string_view::npos;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        // An "&" in first place is not taken as the separator and falls through to the illegal
        // character message.
        if (c == '&' && k > 0) {
            amp = k;
            break;
        }
        const bool letter = kLetters.find(c) != std::string_view::npos;
        const bool legal = k == 0 ? letter : letter || (c >= '0' && c <= '9') || c == 'X';
        if (!legal) {
            MSGPUT("ILLEGAL CHARACTER $ USED");
            MSGTXT(std::string(1, c));
            MSGUSE(1);
            STATUS = -1;
            return;
        }
    }
    if (amp == std::string_view::npos) return;
    NCHAR = static_cast<int>(amp);
    std::size_t order = 0;
    // "AB&IIJKK" leaves NCHAR 2 and widths 2, 1, 2. Letters may be left out but not go backwards.
    for (std::size_t k = amp + 1; k < text.size(); ++k) {
        const std::size_t which = std::string_view("IJK").find(text[k]);
        if (which == std::string_view::npos || which < order) {
            MSGPUT("SYNTAX ERROR IN LENGTH SPECIFICATION");
            MSGUSE(-1);
            // STATUS stays 0: the pattern is accepted with the widths counted so far, "AB&IIKJ"
            // giving 2, 0, 1.
            break;
        }
        order = which;
        ++WIDTHS[which];
    }
    // Must follow the loop, since text is a view of these same characters.
    std::fill(TEXT.begin() + static_cast<std::ptrdiff_t>(amp), TEXT.end(), ' ');
}

namespace {

// The name of LETTER and the numbers in the grid's columns, 8 characters;
// the result is its length (0 without a pattern).
int build_name(std::string& name, std::string_view LETTER, int LLEN, int N1, int N2, int N3) {
    const gengrid::Grid& g = grid();
    name.assign(gengrid::kNameLength, ' ');
    const int fields = std::clamp(g.directions, 0, 3);
    if (fields == 0) return 0;
    std::copy_n(g.pattern.begin(), std::min<std::size_t>(gengrid::kNameLength, g.pattern.size()), name.begin());
    // Columns outside the name are skipped, which also covers fields whose columns are left at 0.
    auto inside = [](int col) { return col >= 1 && col <= gengrid::kNameLength; };
    auto at = [&name](int col) -> char& { return name[static_cast<std::size_t>(col - 1)]; };
    // The letter ends in the column before the first number column.
    const int nl = std::clamp(LLEN, 0, static_cast<int>(LETTER.size()));
    for (int k = 0; k < nl; ++k) {
        const int col = g.first[0] - nl + k;
        if (inside(col)) at(col) = LETTER[static_cast<std::size_t>(k)];
    }
    const std::array<int, 3> numbers{N1, N2, N3};
    for (std::size_t d = 0; d < static_cast<std::size_t>(fields); ++d) {
        const std::string digits = std::to_string(numbers[d]);
        // Clears pattern characters lying under the field, so that they cannot show in front of a
        // short number.
        for (int col = g.first[d]; col <= g.last[d]; ++col)
            if (inside(col)) at(col) = ' ';
        // Right-adjusted: a number wider than its field keeps its last digits.
        const int n = std::min(g.last[d] - g.first[d] + 1, static_cast<int>(digits.size()));
        for (int k = 0; k < n; ++k) {
            const int col = g.last[d] - k;
            if (inside(col)) at(col) = digits[digits.size() - 1 - static_cast<std::size_t>(k)];
        }
    }
    const int end = g.last[static_cast<std::size_t>(fields - 1)];
    // Runs over the whole stretch from the first field to the last, so blanks between fields
    // become zeros too.
    for (int col = g.first[0]; col <= end; ++col)
        if (inside(col) && at(col) == ' ') at(col) = '0';
    return std::clamp(end, 0, gengrid::kNameLength);
}

}  // namespace

void GENNAM(std::string& NAME, int LEN, int& NCHAR, std::string_view LETTER, int LLEN, int N1, int N2, int N3) {
    std::string name;
    // NCHAR is the length of the built name and is not reduced when a smaller LEN cuts NAME.
    NCHAR = build_name(name, LETTER, LLEN, N1, N2, N3);
    NAME.assign(static_cast<std::size_t>(std::max(LEN, 0)), ' ');
    std::copy_n(name.begin(), std::min(name.size(), NAME.size()), NAME.begin());
}

void set_generated_name_layout(std::string_view PATTERN, int FIELDS, std::span<const int> FIRST,
                               std::span<const int> LAST) {
    gengrid::Grid& g = grid();
    g.pattern.assign(gengrid::kPatternLength, ' ');
    std::copy_n(PATTERN.begin(), std::min<std::size_t>(PATTERN.size(), gengrid::kPatternLength), g.pattern.begin());
    // Zero fields is the state build_name takes as no pattern, whatever text was stored.
    g.directions = std::clamp(FIELDS, 0, 3);
    for (std::size_t d = 0; d < 3; ++d) {
        // Fields without a given column get 0, which overwrites columns left by an earlier layout.
        g.first[d] = d < FIRST.size() ? FIRST[d] : 0;
        g.last[d] = d < LAST.size() ? LAST[d] : 0;
    }
}

void generated_name_layout(std::string& PATTERN, int& FIELDS, std::span<int> FIRST, std::span<int> LAST) {
    const gengrid::Grid& g = grid();
    PATTERN = g.pattern;
    FIELDS = g.directions;
    std::copy_n(g.first.begin(), std::min<std::size_t>(3, FIRST.size()), FIRST.begin());
    std::copy_n(g.last.begin(), std::min<std::size_t>(3, LAST.size()), LAST.begin());
}

// Leaves the name layout alone; a generator that needs both names and slots sets both. With low
// and step 1 the count equals the high number, and a high number below 1 is raised to 1.
void set_generation_grid(int KIND, std::span<const int> HIGH) {
    gengrid::Grid& g = grid();
    g.kind = KIND;
    for (std::size_t d = 0; d < 3; ++d) {
        g.low[d] = 1;
        g.step[d] = 1;
        g.high[d] = d < HIGH.size() ? std::max(HIGH[d], 1) : 1;
        g.count[d] = g.high[d];
    }
}

// The item array slots are part of the block, so a reset while the arrays are fixed would lose
// what release_item_arrays needs.
void reset_generation_grid() { grid() = gengrid::Grid{}; }

// --- Coordinates of grid positions --------------------------------------------------------------

void GRDLOC(int II, int JJ, int KK, std::span<float> XYZ) {
    const gengrid::Grid& g = grid();
    std::array<float, 3> p = g.origin;
    const std::array<int, 3> counters{II, JJ, KK};
    for (int d = 0; d < 3; ++d) {
        const int m = counters[static_cast<std::size_t>(d)] - 1;
        if (m <= 0) continue;
        std::array<float, 3> v{};
        gengrid::offset(d, m, v);
        for (std::size_t c = 0; c < 3; ++c) p[c] += v[c];
    }
    std::copy(p.begin(), p.end(), XYZ.begin());
}

void generation_to_global(std::span<const float> LOCAL, int KIND, std::span<const float> MATRIX,
                          std::span<float> XYZ) {
    if (KIND == 1) {
        std::copy_n(LOCAL.begin(), 3, XYZ.begin());
        return;
    }
    // KIND 0 passes unchanged to the matrix; the curved systems are first made cartesian within
    // their own axes, as the matrix maps only cartesian components.
    std::array<float, 3> p{LOCAL[0], LOCAL[1], LOCAL[2]};
    if (KIND == 2) CYLCAR(LOCAL, p);
    else if (KIND == 3) SPHXYZ(LOCAL, p);
    std::array<float, 3> q{};
    TRFPNT(p, MATRIX, 0, 0, q);
    std::copy(q.begin(), q.end(), XYZ.begin());
}

void GRDPNT(int II, int JJ, int KK, std::string& NAME, int LEN, int& NCHAR, int& POINT, int& EXISTED,
            std::span<const float> MATRIX, int KIND) {
    std::array<float, 3> local{}, xyz{};
    GRDLOC(II, JJ, KK, local);
    generation_to_global(local, KIND, MATRIX, xyz);
    int aux = 0, status = 0;
    POINT = NONE();
    EXISTED = 0;
    CREPNT(NAME, LEN, NCHAR, xyz, 0, POINT, aux, EXISTED, status);
    // Both results are cleared on failure, so a caller can rely on POINT alone and never counts a
    // failed point as existing.
    if (status != 0) {
        POINT = NONE();
        EXISTED = 0;
    }
}

}  // namespace vantel
