// The button panel's contents and the picture callbacks.
#include "frame/button_panel.h"

#include <array>
#include <string>
#include <vector>

#include "display/drawing/display_commands.h"
#include "display/drawing/display_state.h"
#include "display/drawing/model_drawing.h"
#include "display/geometry_listings.h"
#include "display/item_listings.h"
#include "display/listings/picked_item_information.h"
#include "display/listing_frame.h"
#include "frame/settings.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/interaction/panel_table.h"
#include "picture/core/picture_core.h"
#include "support/text.h"

namespace vantel {

namespace {

// Command lines are handed over as fields of 80 characters. Each line ends
// with ";;" or ";;;" where the command must be closed with its defaults; the
// DISPLAY buttons leave their command open for the items to show.
constexpr std::size_t kLineLength = 80;

using Lines = std::vector<std::string_view>;

// One entry of the panel. The views point at text they do not own, so captions and lines must
// outlive the table; the string literals used below do. OFF stays empty for a plain button and is
// not looked at then.
struct PanelItem {
    std::string_view caption;
    bool toggle;
    Lines on;   // a button's lines, a toggle's ON lines
    Lines off;  // a toggle's OFF lines
};

struct PanelGroup {
    std::string_view caption;
    std::vector<PanelItem> items;
};

// The table is built on the first call and shared by later ones. BTNPNL walks it from front to
// back, so the order of groups and items here is their order on the panel, and a new button needs
// no more than an entry here.
const std::vector<PanelGroup>& panel() {
    static const std::vector<PanelGroup> groups{
        {"Present:",
         {{"COL THI", false, {"SET GRA PRES FILLED ON;;;", "LABEL COL-ID THICK DISCRETE ABOVE ;;"}, {}},
          {"COL MAT", false, {"SET GRA PRES FILLED ON;;;", "LABEL COL-ID MAT;;;"}, {}},
          {"WIREFRAM",
           false,
           {"SET GRA PRES FILLED OFF;;;", "LABEL COL-ID OFF;;", "RE-DISP ALL;;;"},
           {}},
          {"HIDDEN", true, {"SET GRA HIDDEN ON;;"}, {"SET GRA HIDDEN OFF;;"}},
          {"SHRUNKEN",
           true,
           {"SET GRA SHRINK 0.7;;", "RE-DISP ALL;;;"},
           {"SET GRA SHRINK 1.0;;", "RE-DISP ALL;;;"}}}},
        {"Display:",
         {{"GEOMETRY", false, {"DISPLAY GEO"}, {}},
          {"SURFACE", false, {"DISPLAY SURFACE"}, {}},
          {"ELEMENT", false, {"DISPLAY ELEMENT"}, {}},
          {"MESH", false, {"DISPLAY MESH"}, {}},
          {"ADD MESH", false, {"ADD-DISPLAY MESH"}, {}},
          {"ADD LOAD", false, {"ADD-DISPLAY LOAD"}, {}}}},
        {"Label:",
         {{"BOUNDARY",
           true,
           {"LABEL BOUNDARY-CONDITION ON;;"},
           {"LABEL BOUNDARY-CONDITION OFF;;", "RE-DISP ALL;;;"}},
          {"POINTS", true, {"LABEL POINT-NAME ON;;"}, {"LABEL POINT-NAME OFF;;", "RE-DISP ALL;;;"}},
          {"LINES", true, {"LABEL LINE-NAME ON;;"}, {"LABEL LINE-NAME OFF;;", "RE-DISP ALL;;;"}},
          {"SURFACES",
           true,
           {"LABEL SURFACE-NAME ON;;"},
           {"LABEL SURFACE-NAME OFF;;", "RE-DISP ALL;;;"}},
          {"GEOMETRY",
           true,
           {"LABEL GEOMETRY-NAME ON;;"},
           {"LABEL GEOMETRY-NAME OFF;;", "RE-DISP ALL;;;"}},
          {"NODES", true, {"LABEL NODE-NUMBER ON;;"}, {"LABEL NODE-NUMBER OFF;;", "RE-DISP ALL;;;"}},
          {"ELEMENTS",
           true,
           {"LABEL ELEMENT-NUMBER ON;;"},
           {"LABEL ELEMENT-NUMBER OFF;;", "RE-DISP ALL;;;"}},
          {"SUPERNODES",
           true,
           {"LABEL SUPER-NODE-SYMBOL ON;;"},
           {"LABEL SUPER-NODE-SYMBOL OFF;;", "RE-DISP ALL;;;"}},
          {"MESH",
           true,
           {"LABEL NODE-NUMBER ON;;", "LABEL ELEMENT-NUMBER ON;;", "LABEL SUPER-NODE-SYMBOL ON;;"},
           {"LABEL NODE-NUMBER OFF;;", "LABEL ELEMENT-NUMBER OFF;;", "LABEL SUPER-NODE-SYMBOL OFF;;",
            "RE-DISP ALL;;;"}},
          {"ALL OFF", false, {"LABEL ALL-LABELS OFF;;", "RE-DISP ALL;;;"}, {}}}},
        {"Default:",
         {{"MESH-ADJ.",
           true,
           {"SET DEFAULT ADJUST-MESH ON;;"},
           {"SET DEFAULT ADJUST-MESH OFF;;", "LABEL ELEMENT-NUMBER OFF;;"}}}},
    };
    return groups;
}

// Makes owned, padded copies in the order of the lines, since the table itself holds unpadded
// views.
std::vector<std::string> fields(const Lines& lines) {
    std::vector<std::string> out;
    for (std::string_view line : lines) out.push_back(padded(line, kLineLength));
    return out;
}

// The selection current before a callback draws, made current again after it.
struct CurrentSelection {
    int isutp = -1;
    int isuin = -1;
    bool any = false;

    // Notes the current selection; when one is current, auxiliary 1 becomes current.
    void leave() {
        int status = 0;
        WHCSEL(isutp, isuin, status);
        // A failed query or a negative type counts as no selection. ANY keeps that answer for
        // restore(), which would otherwise try to select the pair -1, -1.
        any = status == 0 && isutp >= 0;
        if (any) CURAUX(1, status);
    }
    // Must be called by hand after the last drawing call, as there is no destructor to do it; a
    // new early return after leave() needs its own call. When leave() found no selection, nothing
    // is put back.
    void restore() const {
        if (!any) return;
        int status = 0;
        CURSEL(isutp, isuin, status);
    }
};

}  // namespace

// Registers the groups in table order. The first has a plain heading; a later one is preceded by a
// separator and has the separated heading. One more separator closes the panel, so the four groups
// give four separators, three between them and one at the end.
void BTNPNL() {
    bool first = true;
    for (const PanelGroup& group : panel()) {
        if (!first) PNLGRP(" ", panel_group_separator);
        PNLGRP(group.caption, first ? panel_group_heading : panel_group_separated_heading);
        first = false;
        for (const PanelItem& item : group.items) {
            const std::vector<std::string> on = fields(item.on);
            if (item.toggle) {
                const std::vector<std::string> off = fields(item.off);
                // The caption is passed for both states because a toggle reads the same whether ON
                // or OFF; each state has its own lines and their count.
                PNLTGL(item.caption, on, static_cast<int>(on.size()), item.caption, off,
                       static_cast<int>(off.size()), 0);
            } else {
                PNLBTN(item.caption, on, static_cast<int>(on.size()));
            }
        }
    }
    PNLGRP(" ", panel_group_separator);
}

// Does nothing while graphics are off. Otherwise the drawing runs with auxiliary 1 in place of the
// user's selection, if there was one, and the selection is put back after ENDDRW so that the
// redraw does not change it.
void REDMOD() {
    if (get_display_state().graphics_on == 0) return;
    CurrentSelection selection;
    selection.leave();
    DRWMDL(1);
    ENDDRW();
    selection.restore();
}

// Acts on the value 1 alone, so another value leaves both the picture and the selection untouched.
// The callback's name argument is not used.
void DRWGEO(std::string_view, int VALUE) {
    if (VALUE != 1) return;
    CurrentSelection selection;
    selection.leave();
    DSPGEO(0, 7);
    selection.restore();
}

// Turns the picked name into a temporary set of instances of type ITYPE and lists that set. The
// blanks are trimmed first because the length passed to MSKSET is that of the name itself. When
// nothing matches, nothing is listed.
void PCKINF(std::string_view NAME, int ITYPE, int IKIND) {
    INIPRI(1);
    const std::string_view name = trimmed(NAME);
    const std::array<int, 1> types{ITYPE};
    int iset = NONE();
    int found = 0;
    MSKSET(name, static_cast<int>(name.size()), types, 1, iset, found);
    if (found == 0) return;
    list_picked_items(iset, ITYPE, IKIND);
    // The set served this listing alone, so it is deleted once list_picked_items has returned.
    DMDEL(iset);
}

// Chooses the listings by record type. IKIND matters for types 130 and 120 alone, where 1 gives
// the PRI listings, 2 the INF listing and another value none; types 150 and 140 ignore it. The
// caller keeps the set, and an unlisted type prints nothing.
void list_picked_items(int ISET, int ITYPE, int IKIND) {
    const int nlpage = GETI(139);
    switch (ITYPE) {
    case 150:
        // The same listing is called twice, with the argument before the set first 1 and then 0;
        // types 130 and 140 follow the same pattern.
        PRIBOD(1, nlpage, "E", 5, 1, ISET);
        PRIBOD(1, nlpage, "E", 5, 0, ISET);
        break;
    case 130:
        if (IKIND == 1) {
            PRILIN(1, nlpage, "F", 3, 1, ISET);
            PRILIN(1, nlpage, "F", 3, 0, ISET);
        } else if (IKIND == 2) {
            INFLIN(1, nlpage, "F", 3, 1, ISET);
        }
        break;
    case 120:
        if (IKIND == 1) {
            PRIPNT(1, nlpage, "E", 5, 1, GETI(163), ISET);
            // The string starts with one character so that GETC has a place to fill and letter[0]
            // exists. Upper-casing makes "f" and "F" equal: both give format F with 6, while "e"
            // gives E with 7.
            std::string letter(1, ' ');
            GETC(28, letter);
            const std::string format(1, upper_letter(letter[0]));
            PRIPMS(1, nlpage, format, format == "F" ? 6 : 7, ISET);
        } else if (IKIND == 2) {
            INFPNT(1, nlpage, "E", 5, 1, GETI(163), ISET);
        }
        break;
    case 140:
        PRISUR(1, nlpage, "E", 5, 1, ISET);
        PRISUR(1, nlpage, "E", 5, 0, ISET);
        break;
    default:
        break;
    }
}

}  // namespace vantel
