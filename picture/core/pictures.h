// Pictures of the model and the names a pick finds in them.
//
// Every drawing of the model is a picture of the graphics library; outside
// the interactive mode it is picture 1. In the interactive mode (the graphics
// window takes input) NEWPIC starts a drawing whose model picture and item
// pictures take running numbers from 100: each model item is drawn as a
// picture of its own on the buffer device, inserted into a retained picture of
// the display, and registered under (item kind, item number) in the pick
// tables, so that it can be drawn again by reference or in another colour,
// and every pickable part of it carries two nested pick names (the kind's
// class and a running counter) that lead a pick back to the item and its
// name. The commands fill the pick-alternatives table (the item kinds offered
// for picking), the selection texts and the pick classes (lists of names)
// that the event loop reads while it waits for input.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// Words of a pick-table entry record: colour begun with, colour now, standard
// colour, item picture, sub-item counter, the name as two byte-reversed
// words, 0, item kind, item number, 0.
inline constexpr int kPickEntryWords = 11;

// --- Start state -------------------------------------------------------------------------------------
// No pick tables, alternatives, selection texts or classes, as at start-up.
// Trees are forgotten, not freed (the memory library may have started afresh).
void reset_pick_state();

// --- Picture numbers and the model picture ---------------------------------------------------
// NUM := the picture number of KIND: 1 outside the interactive mode; in it the
// event loop's kinds 1-9 their own numbers, any other kind the next running number.
void PICNUM(int KIND, int& NUM);
// Starts a new drawing: clears the device, the colour allocation, the running
// numbers and, in the interactive mode, the pick tables.
void NEWPIC();
// Begin and end the model picture of a viewport.
void BGNMPC();
void ENDMPC();
// The number of a model picture that BGNMPC would begin as a plain picture
// of the library, not kept on the device (true, the number taken); false,
// and nothing done, where the picture is kept.
bool plain_model_picture(int& NUMBER);
// ENDMPC's work after the library's ENDPIC and RETAIN(0).
void model_picture_ended();
// Makes the model and item pictures of the drawing detectable by picks (FLAG 1) or not (0).
void LPSMPC(int FLAG);
// LPSMPC for the pictures numbered from FIRST on only.
void pictures_detectable_from(int FIRST, int FLAG);

// --- Item pictures ----------------------------------------------------------------------------------
// Begins the picture of item (KIND, NUMBER) in COLOUR; FIRST 1 for the first
// item of a drawing pass; STDCOL the item's standard colour.
void BGNIPC(int KIND, int NUMBER, int FIRST, int COLOUR, int STDCOL);
// Ends the item picture and inserts it into the display.
void ENDIPC();
// Draws the item's stored picture again by reference.
void REFIPC(int KIND, int NUMBER);
// Draws the item picture of ENTRY again in COLOUR, which becomes its colour.
void RECOLR(int ENTRY, int COLOUR);
// Draws the item picture of ENTRY once more in COLOUR over what the screen
// shows, without keeping the drawing (nothing of a hidden-line picture is
// redrawn from the store).
void draw_entry_over(int ENTRY, int COLOUR);
// Gives the item its standard colour back when it is drawn in another.
void RSTCOL(int KIND, int NUMBER);
// ENTRY := the pick-table entry of the item, 0 when it has none.
void FINDIP(int KIND, int NUMBER, int DUMMY, int& ENTRY);
// Registers item (KIND, NUMBER) drawn as picture PIC under a new entry.
void ITMREG(int KIND, int NUMBER, int PIC, int COUNTER, int COLOUR, int STDCOL);
// RECORD := the entry record of ENTRY; false (and zeros) when there is none.
bool read_pick_entry(int ENTRY, std::span<int, kPickEntryWords> RECORD);

// --- Pick names ------------------------------------------------------------------------------------
// In the interactive mode: registers the first NAMELEN characters of NAME as
// the pickable name of the item and begins its two pick names. A kind offered
// for picking whose items are not named by their names stops the run.
void PBNAMT(int KIND, int NUMBER, std::string_view NAME, int NAMELEN);
// The entry of a name behind PBNAMT.
void NAMREG(int KIND, int NUMBER, std::string_view NAME, int NAMELEN);
// In the interactive mode: ends the pick names begun by PBNAMT.
void ENDPNM();
void PCKEND();

// --- Pick alternatives (at most 10 item kinds; a further kind is not kept) -------------------------
// In the interactive mode: offers item kind KIND with TEXT (20 characters)
// and two values (the second 2 when its items are named by their names).
void ALTADD(int KIND, std::string_view TEXT, int VALUE1, int VALUE2);
// In the interactive mode: the flag of the entry of KIND (nothing when there is none).
void ALTFLG(int KIND, int FLAG);
void PCKDTY(int ITYPE, int IONOFF);

// --- Selection texts --------------------------------------------------------------------------------
// ON not 0 keeps TEXT1 and TEXT2 (8 characters each, blank-padded) and sets
// the switch; 0 blanks both and clears it.
void PCKTXT(int ON, std::string_view TEXT1, std::string_view TEXT2);
// The same with the texts' lengths.
void PCKBRK(int ION, std::string_view OPEN, int NOPEN, std::string_view CLOSE, int NCLOSE);
// The switch, and the two texts (8 characters each).
int selection_texts(std::string& TEXT1, std::string& TEXT2);

// --- Pick classes (at most 2; a further class is not made) ------------------------------------------
// A new class of names NAME (8 characters) with two values (the second the
// item kind whose input it serves, -1 any).
void NEWCLS(std::string_view NAME, int VALUE1, int VALUE2);
void PCKCLS(std::string_view NAME, int ITYPE, int ICOLOUR);
// Adds the first NAMELEN characters of NAME to class CLASS (nothing when there is no such class).
void PCKNAM(std::string_view CLASS, std::string_view NAME, int NAMELEN);
// Removes that name from the class.
void PCKDLN(std::string_view CLASS, std::string_view NAME, int NAMELEN);
void PCKDEL(std::string_view CLASS, std::string_view NAME, int NAMELEN);
// The names of class CLASS in their order, without trailing blanks.
std::vector<std::string> pick_class_names(std::string_view CLASS);

// --- Identification picture ---------------------------------------------------------------------------
// Draws the program's identification picture (its six texts) into the area
// XMIN..XMAX by YMIN..YMAX, in the module's escape character and its two
// device colours 16 and 17.
void IDNPIC(std::string_view NAME, std::string_view TITLE, std::string_view VERSIO, std::string_view DATE,
            std::string_view TEXT5, std::string_view TEXT6, float& XMIN, float& XMAX, float& YMIN, float& YMAX,
            int FLAG);

// --- Input tool and interaction buffer -------------------------------------------------------------
// P (two reals) := input tool 2's position when the current device has input
// tools, or in the interactive mode the screen's.
void GETTLP(std::span<float> P);
// Sets input tool 2's position to P when the device has input tools (in the
// interactive mode the screen): P(1) -1
// the start position (0, surface height); N > 0 lowers P(2) by one N-th of
// frame 1's height first.
void PUTTLP(std::span<float> P, int N);
// ISTAT := 0; selects the buffer group of the interactive pictures.
void BUFSEL(int& ISTAT);

}  // namespace vantel
