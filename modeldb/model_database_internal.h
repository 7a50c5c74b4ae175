// Inside the finite-element model database: the run-wide type-layout table,
// the program switches and the current position (which model file, which of
// its databases is current). Only the model database's own files include this
// header; every record family reads its word offsets from the layout table and
// never from literals, so the layouts are computed in one place.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {
namespace pg {

// --- Constants of the model file ------------------------------------------------
// Part of the model file format: cannot be changed without a compatibility break.
inline constexpr int kFormatStamp = 830903;   // word 0 of the program variables record
inline constexpr int kRootDirectory = 1;      // record number of the root directory
inline constexpr int kRootKind = 1;           // directory kinds handed to NEWDIR
inline constexpr int kSelectionKind = 2;
inline constexpr int kAuxiliaryKind = 3;
inline constexpr int kProgramNameLength = 20;  // characters of the stored program name

// Record type numbers of the model database.
namespace type {
inline constexpr int kNode = 10;
inline constexpr int kNodeNumberTree = 11;
inline constexpr int kNodeCoordinates = 12;
inline constexpr int kNodeElementList = 13;
inline constexpr int kNodeSearchTree = 14;
inline constexpr int kElement = 20;
inline constexpr int kElementTree = 21;
inline constexpr int kSection = 30;
inline constexpr int kMaterial = 40;
inline constexpr int kBoundary = 50;
inline constexpr int kDependency = 60;
inline constexpr int kIeq = 61;
inline constexpr int kTransformation = 70;
inline constexpr int kEccentricity = 80;
inline constexpr int kHinge = 90;
inline constexpr int kLoadCase = 110;
inline constexpr int kLoadHead = 111;
inline constexpr int kLoadIndexTree = 112;
inline constexpr int kLoadData = 113;
inline constexpr int kSet = 170;
inline constexpr int kSetTree = 171;
inline constexpr int kName = 190;
inline constexpr int kNameTree = 191;
inline constexpr int kDescription = 192;
inline constexpr int kSequence = 200;
inline constexpr int kVirtualArray = 230;
inline constexpr int kInitialCondition = 250;
inline constexpr int kComposite = 390;
inline constexpr int kCompositeTree = 391;
inline constexpr int kCrack = 500;
inline constexpr int kCrackSurface = 510;
inline constexpr int kCrackBlockTree = 520;
inline constexpr int kConcept = 700;
inline constexpr int kConceptAttribute = 701;
inline constexpr int kSelection = 1000;
inline constexpr int kSuperelement = 1010;
inline constexpr int kProgramVariables = 1020;
inline constexpr int kAuxiliary = 1030;
}  // namespace type

// --- Program switches ------------------------------------------------------------
// Switch n (1..8) as SPGSWT set it from the program name.
bool program_switch(int n);

// --- The type-layout table --------------------------------------------------------
// Word offsets count from 0, the first data word of a record. An array field
// holds the offset of its first element; `length` is the record length in
// words for a fixed-length type (the fixed part for a variable one).

struct ProgramVariablesLayout {  // type 1020
    int stamp, version, name, name_words, nint, nreal;
    int int_slot0;   // integer slot i at int_slot0 + i
    int real_slot1;  // real slot j at real_slot1 + (j - 1) * words per real
    int length;
};
struct SelectionLayout {  // type 1000
    int isutp, isuin, directory, reals1, reals2, word9, length;
};
struct AuxiliaryLayout {  // type 1030
    int iaux, directory, length;
};
struct SuperelementLayout {  // type 1010
    int predecessor, first_child, next_sibling, isutp, isuin, position, height, word7, tags;
    int reals, length;
};

struct NodeLayout {  // types 10 to 14
    int type, external, number, xyz, boundary, item135, item136, item3, load2, load3;
    int item120, item122, item123;
    int w2_first, w2_second;  // switch 7; -1 when the switch is off
    int load5, load6, item4, tags, coordinates, element_list, element_count, item124, length;
    int coordinate_length;                                   // type 12: six reals
    int list_next, list_second, list_element, list_length;   // type 13
    int entry_next, entry_previous, entry_node;             // type 11 data words
    int search_tree_type;                                    // 14
    int search_tree_head;  // head of the node search tree, NONE without one
};
struct ElementLayout {  // types 20 and 21
    int emax;  // element-number offset of search key 2
    // kind 2
    int kind, number, nnod, attributes, item6, tags, ielnx, itype, word211;
    int item7, item138, item3, item31, load4, load7, load8, load31;
    int w2_first, w2_second;  // switch 7; -1 when the switch is off
    int nodes;                // local node k at nodes - 1 + k
    int fixed_length;         // length = fixed_length + number of nodes
    // kind 1
    int k1_word204, k1_word205, k1_load9, k1_reals, k1_length;
    // attribute record (type 21)
    int attr_item, attr_next, attr_nodes;
};
struct SectionLayout {  // type 30
    int number, kind, extra, users, item115, nreal, reals, wpr;
};
struct MaterialLayout {  // type 40
    int number, kind, users, item115, next, item3, owner, owner_type, nreal, reals, wpr;
};
struct BoundaryLayout {  // type 50
    int number, users, codes, spare, reference, length;
};
struct TransformationLayout {  // type 70
    int number, users, item115, kind, flag, reals, length;
};
struct EccentricityLayout {  // type 80
    int number, integer, reference1, reference2, reals, length;
};
struct HingeLayout {  // type 90
    int number, integer1, integer2, reference, reals, length;
};
struct LoadLayout {  // types 110 to 113
    // load case
    int case_number, case_attribute, case_reserved, case_length;
    std::array<int, 32> case_head;  // first head of load kind k; -1 for a kind without a slot
    // load head
    int head_kind, head_nidx, head_case, head_next, head_previous, head_next_target;
    int head_previous_target, head_target, head_first, head_length;
    int index_tree_type;  // 112
    // load data record
    int data_case, data_head, data_entry, data_next, data_previous, data_itopt, data_ipel;
    int data_iptrn, data_ni, data_ni4, data_nr, data_values, data_header;
};
struct CrackSurfaceLayout {  // type 510
    int kind, references, integer, length;
};
struct CrackLayout {  // type 500
    int number, integer1, reals12, spare14, real15, refs16, refs18, ref20, ints21, real23;
    int real24, real25, ints26, refs29, counts31, spare36, integer46, load_chain, refs48, integer52;
    int real53, integer54, length, wpr;
};
struct CrackBlockLayout {  // type 520 data area
    int kind, slot_refs, slot_ints1, slot_ints2, slot_refs2, nparts, nnodes, parts, wpp;
};
struct ConceptLayout {  // type 700
    std::array<int, 14> word;
    int length;
};
struct ConceptAttributeLayout {  // type 701
    int name, value, description, kind, nreal, reals;
};

struct Layouts {
    int wpr = 1, wpp = 1, cpw = 4;  // words per real, per pointer; characters per word
    ProgramVariablesLayout variables{};
    SelectionLayout selection{};
    AuxiliaryLayout auxiliary{};
    SuperelementLayout superelement{};
    NodeLayout node{};
    ElementLayout element{};
    SectionLayout section{};
    MaterialLayout material{};
    BoundaryLayout boundary{};
    TransformationLayout transformation{};
    EccentricityLayout eccentricity{};
    HingeLayout hinge{};
    LoadLayout load{};
    CrackSurfaceLayout crack_surface{};
    CrackLayout crack{};
    CrackBlockLayout crack_block{};
    ConceptLayout concept_record{};
    ConceptAttributeLayout concept_attribute{};
};

// The table, filled by NCMHED and the NCM... layout routines at start-up.
const Layouts& layouts();
// The layouts of the four root-directory types (NCMHED).
void fill_header_layouts(int NINT, int NREAL, int WPR, int WPP, int CPW);
// For the layout routines and for the node search tree's head pointer only.
Layouts& layouts_to_fill();

// --- Current position ---------------------------------------------------------------
struct Position {
    int unit = 0;
    int backup = 0;
    int directory = -1;  // current directory; NONE: the root directory
    int selection = -1;  // current selection record (type 1000) or NONE
    int auxiliary = -1;  // current auxiliary record (type 1030) or NONE
    int version = 0;     // integer setting 141
    std::string name = std::string(kProgramNameLength, ' ');  // program name
    int nint = 0;        // integer setting 142
    int nreal = 0;       // integer setting 143
    bool file_open = false;  // NPGFIL has opened or made a model file
};
Position& position();

// --- Directory switching ----------------------------------------------------------
// Makes directory RECORD current; a failure is a system error naming ROUTINE.
void make_directory_current(int record, std::string_view routine);
// Makes the root directory current (the position is not changed).
void make_root_current(std::string_view routine);
// Makes the position's current directory current again when it is not NONE.
void restore_current_directory(std::string_view routine);
// Forgets what the library keeps in memory beside the pages of the open
// model (every database takes another identity, the node side indexes go),
// after its pages were brought back to an earlier state.
void forget_model_caches();

// Tells the rollback where the open model keeps its identity (the program
// variables record's id and save-generation words).
void register_model_identity();

// Puts message -12 "ILLEGAL VALUE OF $$$$$$ = $$$$$$$$$$" with NAME and VALUE
// into the buffer and stops the run naming ROUTINE.
[[noreturn]] void illegal_value(std::string_view name, int value, std::string_view routine);

// --- Tag words of nodes, elements and superelements --------------------------------
// Decimal digit DIGIT (1: the units) of TAGS.
int tag_digit(int tags, int digit);
// TAGS with decimal digit DIGIT set to VALUE (0 to 9).
int with_tag_digit(int tags, int digit, int value);
// Message -21 with NAME and VALUE: a tag digit or its number out of range; stops naming ROUTINE.
[[noreturn]] void refuse_tag(std::string_view name, int value, std::string_view routine);

// --- Start state ----------------------------------------------------------------------
// Clears the virtual-array table (NCMARR).
void reset_virtual_arrays();
// The virtual-array slots in use (index: slot - 1).
std::vector<bool> array_slots_in_use();
// Frees, writing nothing, every slot in use that is not in USED: a command
// stopped part-way left it fixed, and its pages are gone from the pool.
void free_array_slots_beyond(const std::vector<bool>& USED);
// The open-set slots in use (index: slot - 1), and their freeing, writing
// nothing back, as for the arrays.
std::vector<bool> set_slots_in_use();
void free_set_slots_beyond(const std::vector<bool>& USED);
// Switches and layouts back to their state before start-up.
void reset_schema();

}  // namespace pg
}  // namespace vantel
