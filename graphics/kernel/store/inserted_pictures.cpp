// Stored pictures inside other pictures: REFER puts a reference to a picture
// of the buffer device into the picture being made there, and INSERT draws
// a picture of the buffer device into the current picture of any device by
// reading its packets back (graphics/kernel/store/buffer_device.cpp) and
// drawing them again through the current transformation, following the
// references into the pictures they name.
//
// The attributes an inserted picture sets (line kind, width, colour and the
// other values of orders 8/1 to 8/7, 12/2 and 12/3) live in levels: level 1
// holds what was last sent to the device, level 2 what was in force when
// INSERT was called, level 3 the inserted picture and each nested reference
// one level more. A level's values reach the device before its first drawing
// and the caller's come back at the end, so the caller's attributes, current
// position and transformation stack are as they were, also after errors.
// The kernel's current colour and line width follow what is sent, so that
// the hidden-line module captures an inserted picture's lines in their own
// colours and widths.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/store/store_internal.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "graphics/kernel/text_output.h"

namespace vantel {

namespace {

constexpr int kDeepestReference = 10;
constexpr int kLevels = 13;
constexpr int kSame = 256;  // flag of x equal to the previous point's; y 512, z 1024
// Subclasses of the class-8 values a level keeps.
constexpr std::array<int, 5> kLevelSubclasses{1, 2, 5, 6, 7};
constexpr int kMatrixWords = 16;

// Error codes (10 * error + severity).
constexpr int kNotBufferDevice = 63;
constexpr int kNotStored = 92;
constexpr int kTooDeep = 162;
constexpr int kRecursive = 222;
constexpr int kNeverRecorded = 252;
constexpr int kCutShort = 262;

using Point = std::array<float, 3>;

struct Level {
    std::array<int, 5> values{1, 128, 0, 0, 1};  // orders 8/1, 8/2, 8/5, 8/6, 8/7
    int width = 10;                              // order 12/2
    int value12 = 10;                            // order 12/3
    int colour = 1;
    bool applied = false;
};

int level_slot(int subclass) {
    const auto at = std::find(kLevelSubclasses.begin(), kLevelSubclasses.end(), subclass);
    return at == kLevelSubclasses.end() ? -1 : static_cast<int>(at - kLevelSubclasses.begin());
}

// One picture being read: where its record lies and how far it has been read.
struct Source {
    int number = 0;
    StoreBuffer buffer;
    int first = 0;   // position of its first order word
    int words = 0;   // order words in the record
    int read = 0;    // words read
    int pushed = 0;  // transformation blocks it opened
    int refused = 0; // of them, begins refused on a full stack
};

class Insertion {
public:
    explicit Insertion(int device) : device_(device) {}
    void run(int number);

private:
    Source& source() { return sources_[static_cast<std::size_t>(depth_)]; }
    Level& level() { return levels_[static_cast<std::size_t>(depth_ + 3)]; }
    Level& sent() { return levels_[1]; }

    int open(int number);
    bool leave_picture();
    bool read(std::int32_t& word);
    bool read_words(int n);
    bool read_point(std::int32_t word, Point& p);
    bool packet(std::int32_t word);
    void reference(int number);
    void apply(Level& l);
    void send_colour(int index);
    void send_on(std::int32_t word, int n);
    void draw_to(const Point& p, int pen);
    void reference_point(const Point& p, int kind);
    void text(std::int32_t word, int words);
    void stroke_text(int characters);
    void arc();
    void begin_block(int composition);
    void end_block();

    int device_;
    std::array<Source, kDeepestReference + 1> sources_{};
    int depth_ = 0;
    std::array<Level, kLevels + 1> levels_{};  // levels 1 to 13
    Point previous_{};
    Point m1_{}, m2_{}, m3_{};
    std::array<float, 2> size_{1.0f, 1.0f};
    std::array<std::int32_t, 119> words_{};  // the parameter words of the packet under work
};

// The open-device position of the buffer device, 0 when none is open.
int buffer_device() {
    for (int p = 1; p <= kOpenDevices; ++p) {
        const int slot = open_device(p).slot;
        if (slot != 0 && slot_type(slot) == 0) return p;
    }
    return 0;
}

bool has_colour_table() { return (current_device().record[2] & 1) != 0; }

// Starts reading picture NUMBER: 1, or 0 when it is not stored, -1 when it
// is the picture being made on the buffer device now (its record is not
// finished: it would be drawn into itself).
int Insertion::open(int number) {
    Source& s = source();
    s = Source{};
    s.number = number;
    StoredPicture found;
    if (!find_picture(device_, number, found)) return 0;
    if (GKSTAT().store_start == found.position && store_state().open_buffer == found.buffer) return -1;
    const StoreBuffer b(found.buffer);
    s.buffer = b;
    s.first = found.position + 2;
    s.words = std::max(0, b[found.position] - 2);
    previous_ = {0.0f, 0.0f, 0.0f};
    return 1;
}

void report_unopened(int opened, int number) { report_error(opened < 0 ? kRecursive : kNotStored, number); }

bool Insertion::read(std::int32_t& word) {
    Source& s = source();
    if (s.read >= s.words) return false;
    word = s.buffer[s.first + s.read++];
    return true;
}

bool Insertion::read_words(int n) {
    Source& s = source();
    if (n > s.words - s.read) {
        s.read = s.words;
        return false;
    }
    for (int i = 0; i < n; ++i) words_[static_cast<std::size_t>(i)] = s.buffer[s.first + s.read++];
    return true;
}

bool Insertion::read_point(std::int32_t word, Point& p) {
    for (std::size_t i = 0; i < 3; ++i) {
        if ((word & (kSame << i)) == 0) {
            std::int32_t w = 0;
            if (!read(w)) return false;
            previous_[i] = std::bit_cast<float>(w);
        }
        p[i] = previous_[i];
    }
    return true;
}

// Ends the picture being read: its open transformation blocks are closed;
// the enclosing picture, if any, goes on after its reference (false at the
// outermost picture).
bool Insertion::leave_picture() {
    Source& s = source();
    for (; s.pushed > 0; --s.pushed) pop_transformation();
    if (depth_ == 0) return false;
    --depth_;
    level().applied = false;
    previous_ = {0.0f, 0.0f, 0.0f};
    return true;
}

void Insertion::run(int number) {
    GraphicsKernelState& k = GKSTAT();
    const Point position = k.position;
    const std::array<float, 4> transformed = k.transformed;

    Level& caller = levels_[2];
    caller.values = {k.last_line_kind, static_cast<int>(k.replay_real * 255.0f + 0.51f), k.replay_words[0],
                     k.replay_words[1], k.lpsctl};
    caller.width = k.line_width;
    caller.colour = k.colour_index;
    caller.applied = true;
    sent() = caller;
    k.last_line_kind = 1;
    level() = Level{};
    level().values[4] = caller.values[4];
    if (k.insert_colour != 0) level().colour = caller.colour;

    if (const int opened = open(number); opened <= 0) {
        report_unopened(opened, number);
    } else {
        for (;;) {
            std::int32_t word = 0;
            if (read(word)) {
                if (packet(word)) continue;
                report_error(kCutShort, source().number);
            }
            if (!leave_picture()) break;
        }
    }

    apply(caller);
    k.last_line_kind = caller.values[0];
    k.position = position;
    k.transformed = transformed;
    k.position_unsent = 1;
    k.glyph_changed = 1;
    k.set_font_changed = 1;
    k.justify_changed = 1;
}

void Insertion::reference(int number) {
    if (depth_ == kDeepestReference) {
        report_error(kTooDeep, source().number);
        return;
    }
    for (int d = 0; d <= depth_; ++d) {
        if (sources_[static_cast<std::size_t>(d)].number == number) {
            report_error(kRecursive, number);
            return;
        }
    }
    const Level& enclosing = level();
    ++depth_;
    Level& l = level();
    l = Level{};
    l.values[4] = enclosing.values[4];
    if (GKSTAT().insert_colour != 0) l.colour = enclosing.colour;
    if (const int opened = open(number); opened <= 0) {
        report_unopened(opened, number);
        leave_picture();
    }
}

// Sends the values of L that differ from what the device has.
void Insertion::apply(Level& l) {
    Level& device = sent();
    for (std::size_t i = 0; i < kLevelSubclasses.size(); ++i) {
        if (l.values[i] == device.values[i]) continue;
        device.values[i] = l.values[i];
        SNDOAR(8, kLevelSubclasses[i], l.values[i]);
    }
    if (l.width != device.width) {
        device.width = l.width;
        SNDOAR(12, 2, l.width);
    }
    if (l.value12 != device.value12) {
        device.value12 = l.value12;
        SNDOAR(12, 3, l.value12);
    }
    if (l.colour != device.colour) send_colour(l.colour);
    GraphicsKernelState& k = GKSTAT();
    k.colour_index = l.colour;
    k.line_width = l.width;
    l.applied = true;
}

void Insertion::send_colour(int index) {
    sent().colour = index;
    if (has_colour_table()) {
        const std::array<std::int32_t, 1> word{index};
        SNDOPR(11, 0, std::span<const std::int32_t>(word), 1);
    } else {
        SNDOAR(8, 3, current_device().grey[static_cast<std::size_t>(index < 0 || index > 7 ? 1 : index)]);
    }
}

void Insertion::send_on(std::int32_t word, int n) {
    GraphicsOrderBlock& o = GORDER();
    std::copy_n(words_.begin(), n, o.params.begin());
    o.word = word;
    o.length = n + 1;
    SNDCUR();
}

// A move (PEN 0) or draw to P through the line pipeline, so that the current
// transformation and clipping act on it.
void Insertion::draw_to(const Point& p, int pen) {
    GraphicsKernelState& k = GKSTAT();
    if (pen != 0 && !level().applied) apply(level());
    k.position = p;
    k.point = {p[0], p[1], p[2], 1.0f};
    k.pen = pen;
    k.relative = 0;
    PNTOUT();
}

// A reference point of text or arcs through the point routine: KIND 3 (up
// vector) leaves the current position, 2 (advance) moves it to P.
void Insertion::reference_point(const Point& p, int kind) {
    GraphicsKernelState& k = GKSTAT();
    const Point d{p[0] - k.position[0], p[1] - k.position[1], p[2] - k.position[2]};
    if (kind == 2) k.position = p;
    k.point = {d[0], d[1], d[2], 0.0f};
    k.pen = 1;
    k.relative = kind;
    PNTOUT();
}

// Device text: drawn from the current position in the frame of its two
// reference points, as the text code sends it.
void Insertion::text(std::int32_t word, int words) {
    if (!level().applied) apply(level());
    reference_point(m2_, 3);
    reference_point(m1_, 2);
    send_on(word, words);
}

// Stroke text recorded as characters: drawn again by the text routine with
// the recorded character size, in the frame the matrix blocks around it give.
void Insertion::stroke_text(int characters) {
    GraphicsKernelState& k = GKSTAT();
    if (!level().applied) apply(level());
    std::array<int, 2 * 119> codes{};
    for (int i = 0; i < characters; ++i) {
        const std::int32_t w = words_[static_cast<std::size_t>(i / 2)];
        codes[static_cast<std::size_t>(i)] = (i % 2 == 0 ? (w >> 8) : w) & 127;
    }
    const float width = k.char_width, height = k.char_height;
    const int software = k.software_chars;
    k.char_width = size_[0];
    k.char_height = size_[1];
    k.software_chars = 1;
    TXTOUT(codes, characters, {}, 0, kFormCodes);
    k.char_width = width;
    k.char_height = height;
    k.software_chars = software;
}

// An arc of the recorded radius, angle and chord count from the current
// position, in the frame the matrix blocks around it give.
void Insertion::arc() {
    GraphicsKernelState& k = GKSTAT();
    if (!level().applied) apply(level());
    const float radius = std::bit_cast<float>(words_[0]);
    const float angle = std::bit_cast<float>(words_[1]);
    const int chords = words_[2];
    const std::array<float, 16> frame = k.circle_frame;
    MATIDN(k.circle_frame);
    for (int i = 0; i < 3; ++i) k.circle_frame[static_cast<std::size_t>(12 + i)] = k.position[static_cast<std::size_t>(i)];
    k.arc_mode = chords > 0 ? -chords : 1;
    ARCCOR(angle, radius, 1);
    k.arc_mode = 1;
    k.circle_frame = frame;
}

void Insertion::begin_block(int composition) {
    GraphicsKernelState& k = GKSTAT();
    Source& s = source();
    if (!push_transformation()) {
        ++s.refused;
        return;
    }
    ++s.pushed;
    std::array<float, 16> local{};
    for (std::size_t i = 0; i < local.size(); ++i) local[i] = std::bit_cast<float>(words_[i]);
    if (k.matrix_active == 0) {
        k.matrix = local;
    } else if (composition == 0) {
        MT4MUL(k.matrix, local, k.matrix);
    } else {
        MT4MUL(local, k.matrix, k.matrix);
    }
    k.matrix_active = 1;
    k.composition = composition;
}

// Closes the innermost block of this picture; the end of a begin that the
// full stack refused, or of one the picture never opened, pops nothing.
void Insertion::end_block() {
    Source& s = source();
    if (s.refused > 0) {
        --s.refused;
    } else if (s.pushed > 0) {
        --s.pushed;
        pop_transformation();
    }
}

// Acts on one packet; false when the record ends inside it.
bool Insertion::packet(std::int32_t word) {
    GraphicsKernelState& k = GKSTAT();
    const int cls = word & 15;
    const int sub = (word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(word) >> 8);
    const int n = std::min(argument, 119);
    switch (cls) {
        case 0:
        case 2:
        case 3: send_on(word, 0); return true;
        case 1: reference(static_cast<int>(static_cast<std::uint32_t>(word) >> 4)); return true;
        case 4:
            switch (sub) {
                case 0: case 1: case 2: case 3: return true;
                case 5:
                    if (!read_words(3)) return false;
                    arc();
                    return true;
                case 6:
                    if (!read_words(n)) return false;
                    send_on(word, n);
                    return true;
                case 7:
                    if (!read_words(2)) return false;
                    size_ = {std::bit_cast<float>(words_[0]), std::bit_cast<float>(words_[1])};
                    send_on(word, 2);
                    return true;
                case 8: case 9: case 10: case 11: return read_words(n);
                case 12:
                case 13:
                    if (!read_words(kMatrixWords)) return false;
                    begin_block(sub - 12);
                    return true;
                case 14: end_block(); return true;
                default:
                    if (!read_words(2)) return false;
                    send_on(word, 2);
                    return true;
            }
        case 5: {
            Point p{};
            if (!read_point(word, p)) return false;
            if (sub <= 3) {
                draw_to(p, (sub & 2) != 0 ? 1 : 0);
            } else if (sub == 5) {
                m1_ = p;
            } else if (sub == 9 || sub == 13) {
                m3_ = m2_;
                m2_ = p;
            }
            return true;
        }
        case 7: {
            const int words = (argument + 1) / 2;
            if (!read_words(std::min(words, 119))) return false;
            if (sub == 1) {
                text(word, std::min(words, 119));
            } else if (sub == 2) {
                stroke_text(std::min(argument, 2 * 119));
            } else {
                report_error(kNeverRecorded, 0);
            }
            return true;
        }
        case 8:
            if (sub == 0) {
                if (k.matrix_active != 0 && k.clipping != 0) {
                    const std::array<float, 4>& t = k.transformed;
                    const float w = t[3] == 0.0f ? 1.0f : t[3];
                    const std::array<float, 3> at{t[0] / w, t[1] / w, t[2] / w};
                    if (OUTCOD(at) != 0) return true;
                }
                if (!level().applied) apply(level());
                if (k.position_unsent != 0) {
                    const std::array<float, 4>& t = k.transformed;
                    const float w = t[3] == 0.0f || t[3] == 1.0f ? 1.0f : t[3];
                    const std::array<float, 3> at{t[0] / w, t[1] / w, t[2] / w};
                    SNDOPR(5, 1, std::span<const float>(at), 3);
                    k.position_unsent = 0;
                }
            } else if (const int slot = level_slot(sub); slot >= 0) {
                level().values[static_cast<std::size_t>(slot)] = argument;
                sent().values[static_cast<std::size_t>(slot)] = argument;
            } else if (sub == 8 || sub == 9) {
                if (!level().applied) apply(level());
                if (sub == 9) reference_point(m3_, 3);
                reference_point(m2_, 3);
                reference_point(m1_, 2);
            }
            send_on(word, 0);
            return true;
        case 11:
            if (sub == 0) {
                if (!read_words(1)) return false;
                level().colour = words_[0];
                k.colour_index = words_[0];
                if (has_colour_table()) {
                    sent().colour = words_[0];
                    send_on(word, 1);
                } else {
                    send_colour(words_[0]);
                }
                return true;
            }
            if (sub == 2 || sub == 3) {
                if (!read_words(n)) return false;
                const int style = n > 0 ? (words_[0] & 255) : 0;
                if (style >= 3 && style <= 10) {
                    OpenDevice& d = current_device();
                    (sub == 3 ? d.hatch_sent : d.pattern_sent)[static_cast<std::size_t>(style - 3)] = 0;
                }
                send_on(word, n);
                return true;
            }
            report_error(kNeverRecorded, 0);
            return true;
        case 12:
            if (sub == 2) {
                level().width = argument;
                sent().width = argument;
                k.line_width = argument;
            } else if (sub == 3) {
                level().value12 = argument;
                sent().value12 = argument;
            }
            send_on(word, 0);
            return true;
        default: report_error(kNeverRecorded, 0); return true;
    }
}

}  // namespace

void REFER(int IDENT) {
    if (entry_check(160, 0) == 0) return;
    int ident = IDENT;
    if (!checked(ident, 1, 1, kLargestPicture)) return;
    GraphicsKernelState& k = GKSTAT();
    const int type = GDEVSL().current_type;
    if (type != 0) {
        report_error(kNotBufferDevice, type);
        return;
    }
    if (k.matrix_active != 0) SNDOPR(4, 12 + k.composition, std::span<const float>(k.matrix), kMatrixWords);
    SNDORD(1, ident);
    if (k.matrix_active != 0) SNDOAR(4, 14, 0);
    k.position_unsent = 1;
    k.glyph_changed = 1;
    k.set_font_changed = 1;
    k.justify_changed = 1;
}

void INSERT(int IDENT) {
    if (entry_check(161, 0) == 0) return;
    int ident = IDENT;
    if (!checked(ident, 1, 1, kLargestPicture)) return;
    const int device = buffer_device();
    if (device == 0) {
        report_error(kNotStored, -1);
        return;
    }
    Insertion(device).run(ident);
}

void INSCOL(int SWITCH) {
    if (entry_check(163, -1) == 0) return;
    int value = SWITCH;
    if (!checked(value, 1, 0, 1)) return;
    GKSTAT().insert_colour = value;
}

}  // namespace vantel
