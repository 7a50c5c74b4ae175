// Picture numbers, the start of a drawing, the model picture and the item
// pictures with their entries in the pick tables; the identification
// picture, the input tool's position and the interaction buffer.
#include <array>
#include <cstddef>

#include "graphics/drivers/identification_picture.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "support/memory.h"

namespace vantel {

namespace {

constexpr int kScreen = 72;
// The buffer device of the library, on which item pictures are kept.
constexpr int kBufferDevice = 0;
// The device window of the drawing in the graphics window.
constexpr int kDrawingWindow = 3;
// The kind of the model picture and of item pictures: a running number.
constexpr int kModelKind = 10;
// The drawing priority of item pictures on the display.
constexpr int kItemPriority = 5;
// Input tool 2 holds the text position.
constexpr int kTextTool = 2;
// The device colour indices of the identification picture (defined by ICLTAB).
constexpr int kIdentificationFrame = 16;
constexpr int kIdentificationText = 17;

// Picture numbers of the event loop's own pictures, by kind 1-9.
constexpr std::array<int, 9> kLoopPictures{3, 2, 5, 6, 7, 8, 9, 10, 11};

PickState& picks() { return pick_state(); }

// True when the device the module draws on keeps its pictures.
bool keeps_pictures() {
    const int k = active_slot();
    return k != 0 && device_slot(k).keeps_pictures != 0;
}

// 0 while the hidden-line switch is on, else 1.
int visible_unless_hidden() { return picture_state().hidden != 0 ? 0 : 1; }

// A pick table anew: freed when it exists, then created empty.
void new_table(int& tree, int keys, int data) {
    BTMFRE(tree);
    BTMNEW(tree, keys, data, 1, 0);
}

void insert_entry(int entry, const EntryRecord& record) {
    PickState& s = picks();
    if (s.entry_table == 0) return;
    const std::array<int, 1> key{entry};
    int inserted = 0;
    BTMINS(s.entry_table, key, record, inserted);
}

}  // namespace

// --- Picture numbers and the model picture ---------------------------------------------------

void PICNUM(int KIND, int& NUM) {
    if (PICKON() == 0) {
        NUM = 1;
    } else if (KIND >= 1 && KIND <= static_cast<int>(kLoopPictures.size())) {
        NUM = kLoopPictures[static_cast<std::size_t>(KIND - 1)];
    } else {
        NUM = picks().running_picture++;
    }
}

void NEWPIC() {
    PictureState& p = picture_state();
    PickState& s = picks();
    const int device = IGDEV();
    if (PICKON() != 0 && device % 100 == kScreen) {
        CLRDWI(kDrawingWindow);
        CLRDEV(kBufferDevice, 0);
    } else {
        CLRDEV(device, 0);
        if (PICKON() != 0) CLRDEV(kBufferDevice, 0);
    }
    if (p.current_slot != 0 && device_slot(p.current_slot).colour_mode == colour_mode_plain) {
        reset_colour_allocation();
    }
    s.running_picture = kFirstRunningPicture;
    s.loop_picture_count = 0;
    TXTMET();
    int status = 0;
    SETVPF(status);
    if (PICKON() != 0) {
        s.last_entry = 0;
        new_table(s.item_table, 2, 1);
        new_table(s.name_table, 2, 1);
        new_table(s.entry_table, 1, kPickEntryWords);
        BUFSEL(status);
        s.highlight_count = 0;
        BTMFRE(s.highlight_tree);
    }
    clear_picture_extent();
    s.buffer_identifier = 0;
}

bool plain_model_picture(int& NUMBER) {
    // Numbered pictures are kept only while picking is on; outside the
    // interactive mode every picture is number 1 (PICNUM).
    if (picture_state().interactive == 0) {
        NUMBER = 1;
        return true;
    }
    if (keeps_pictures()) return false;
    PICNUM(kModelKind, NUMBER);
    return true;
}

void BGNMPC() {
    int number = 0;
    if (plain_model_picture(number)) {
        begin_face_picture(number);  // BGNPIC, its orders handed to the device in line
        return;
    }
    PICNUM(kModelKind, number);
    int status = 0;
    BUFSEL(status);
    RETAIN(1);
    BGNPIC(number);
    LPSCTL(1);
    VISPIC(number, visible_unless_hidden());
}

void model_picture_ended() {
    if (PICKON() != 0 && keeps_pictures()) LPSPIC(picks().running_picture - 1, 1);
}

void ENDMPC() {
    end_face_picture();  // LPSCTL(0), ENDPIC, RETAIN(0)
    model_picture_ended();
}

void LPSMPC(int FLAG) { pictures_detectable_from(kFirstRunningPicture, FLAG); }

void pictures_detectable_from(int FIRST, int FLAG) {
    if (PICKON() == 0 || !keeps_pictures()) return;
    for (int n = FIRST; n < picks().running_picture; ++n) LPSPIC(n, FLAG);
}

// --- Item pictures ----------------------------------------------------------------------------------

void BGNIPC(int KIND, int NUMBER, int FIRST, int COLOUR, int STDCOL) {
    PickState& s = picks();
    int pic = 0;
    PICNUM(kModelKind, pic);
    if (pic == 1 || !keeps_pictures()) {
        BGNPIC(pic);
        SETCOL(COLOUR);
        s.item_picture = pic;
        if (FIRST == 1) s.sub_item = 0;
        return;
    }
    int status = 0;
    BUFSEL(status);
    const int display = IGDEV();
    SETPDV(kBufferDevice);
    INIDEV();
    // The library goes on drawing on the buffer device until the next INIDEV.
    SETPDV(display);
    RETAIN(1);
    BGNPIC(pic);
    LPSCTL(1);
    s.sub_item = FIRST == 1 ? 0 : s.sub_item + 1;
    ITMREG(KIND, NUMBER, pic, s.sub_item, COLOUR, STDCOL);
    s.item_picture = pic;
    s.item_colour = COLOUR;
}

void ENDIPC() {
    const PickState& s = picks();
    ENDPIC();
    if (s.item_picture != 1 && keeps_pictures()) {
        INIDEV();
        RETAIN(1);
        BGNPIC(s.item_picture);
        LPSCTL(1);
        VISPIC(s.item_picture, picture_state().item_pictures_visible == 0 ? 0 : visible_unless_hidden());
        SETCOL(s.item_colour);
        INSERT(s.item_picture);
        LPSCTL(0);
        ENDPIC();
        PRIPIC(s.item_picture, kItemPriority);
        LPSPIC(s.item_picture, 1);
    }
    RETAIN(0);
}

void REFIPC(int KIND, int NUMBER) {
    if (picks().item_picture == 1 || !keeps_pictures()) return;
    int entry = 0;
    FINDIP(KIND, NUMBER, 0, entry);
    EntryRecord record{};
    if (entry != 0 && read_pick_entry(entry, record)) REFER(entry_word(record, entry_picture));
}

void RECOLR(int ENTRY, int COLOUR) {
    PickState& s = picks();
    EntryRecord record{};
    if (ENTRY == 0 || !read_pick_entry(ENTRY, record)) return;
    const std::array<int, 1> key{ENTRY};
    BTMDEL(s.entry_table, key, 0);
    entry_word(record, entry_colour) = COLOUR;
    insert_entry(ENTRY, record);
    const int pic = entry_word(record, entry_picture);
    DELPIC(pic);
    std::array<int, 1> identifier{};
    DATBUF(identifier, 1);
    s.buffer_identifier = identifier[0];
    RETAIN(1);
    int status = 0;
    BUFSEL(status);
    BGNPIC(pic);
    LPSCTL(1);
    VISPIC(pic, visible_unless_hidden());
    SETCOL(COLOUR);
    INSERT(pic);
    LPSCTL(0);
    ENDPIC();
    RETAIN(0);
    LPSPIC(pic, 1);
}

void draw_entry_over(int ENTRY, int COLOUR) {
    EntryRecord record{};
    if (ENTRY == 0 || !read_pick_entry(ENTRY, record)) return;
    int status = 0;
    BUFSEL(status);
    RETAIN(0);
    BGNPIC(1);
    SETCOL(COLOUR);
    INSERT(entry_word(record, entry_picture));
    ENDPIC();
}

void RSTCOL(int KIND, int NUMBER) {
    int entry = 0;
    FINDIP(KIND, NUMBER, 0, entry);
    EntryRecord record{};
    if (entry == 0 || !read_pick_entry(entry, record)) return;
    if (entry_word(record, entry_colour) != entry_word(record, entry_standard_colour)) {
        RECOLR(entry, entry_word(record, entry_standard_colour));
    }
}

void FINDIP(int KIND, int NUMBER, int /*DUMMY*/, int& ENTRY) {
    ENTRY = 0;
    const PickState& s = picks();
    if (s.item_table == 0) return;
    const std::array<int, 2> key{KIND, NUMBER};
    std::array<int, 1> data{};
    int found = 0;
    for (const int mode : {1, 0}) {
        int selector = mode;
        BTMGET(s.item_table, key, selector, data, found);
        if (found == 1) {
            ENTRY = data[0];
            return;
        }
    }
}

void ITMREG(int KIND, int NUMBER, int PIC, int COUNTER, int COLOUR, int STDCOL) {
    PickState& s = picks();
    const int entry = ++s.last_entry;
    if (s.item_table != 0) {
        const std::array<int, 2> key{KIND, NUMBER};
        const std::array<int, 1> data{entry};
        int inserted = 0;
        BTMINS(s.item_table, key, data, inserted);
    }
    EntryRecord record{};
    entry_word(record, entry_colour_begun) = COLOUR;
    entry_word(record, entry_colour) = COLOUR;
    entry_word(record, entry_standard_colour) = STDCOL;
    entry_word(record, entry_picture) = PIC;
    entry_word(record, entry_counter) = COUNTER;
    entry_word(record, entry_kind) = KIND;
    entry_word(record, entry_number) = NUMBER;
    insert_entry(entry, record);
    s.current_entry = entry;
}

// --- Identification picture ---------------------------------------------------------------------------

void IDNPIC(std::string_view NAME, std::string_view TITLE, std::string_view VERSIO, std::string_view DATE,
            std::string_view TEXT5, std::string_view TEXT6, float& XMIN, float& XMAX, float& YMIN, float& YMAX,
            int FLAG) {
    // The full layout (kind 0) in the module's text escape character.
    IDNDRW(NAME, TITLE, VERSIO, DATE, TEXT5, TEXT6, static_cast<char>(kTextEscape), 0, kIdentificationFrame,
           kIdentificationText, XMIN, XMAX, YMIN, YMAX, FLAG);
}

// --- Input tool and interaction buffer -------------------------------------------------------------

namespace {

// Whether tool 2 can be reached: on a current device with input tools and,
// in the interactive mode, where pictures go into the buffer device, on the
// screen.
bool text_tool_reachable() {
    const PictureState& p = picture_state();
    return p.input_tools != 0 || (p.interactive != 0 && IGDEV() % 100 == kScreen);
}

}  // namespace

void GETTLP(std::span<float> P) {
    if (!text_tool_reachable()) return;
    std::array<int, 1> none{};
    REATOL(kTextTool, std::span<int>(none.data(), 0), 0, P.first(2), 2);
}

void PUTTLP(std::span<float> P, int N) {
    if (!text_tool_reachable()) return;
    if (P[0] == -1.0f) {
        std::array<float, 4> r{};
        DEVRDT(r);
        P[0] = 0.0f;
        P[1] = r[1];
    } else if (N > 0) {
        const Frame& f = frame(1, "PUTTLP");
        P[1] -= (f[4] - f[1]) / static_cast<float>(N);
    }
    const std::array<int, 1> none{};
    WRITOL(kTextTool, std::span<const int>(none.data(), 0), 0, P.first(2), 2);
}

void BUFSEL(int& ISTAT) {
    ISTAT = 0;
    SELBUF(picks().interaction_buffer);
}

}  // namespace vantel
