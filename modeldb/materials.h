// Materials (type 40), cross-sections (type 30) and transformations (type 70):
// the three numbered property records that geometry items, elements and other
// properties refer to. Each record carries its number in word 0 and as search
// key 1, a kind, a few references filled by the property commands and the
// mesh transfer, and its reals (material constants, section dimensions, the
// 12 reals of a rigid transformation). A non-zero number is unique within its
// family: making or renumbering a record to a number in use is refused with
// the family's status (-1090 material, -1070 section, -1060 transformation)
// and nothing is written. Number 0 means "no number": several records may
// carry it and none of them is found by number. Wrong calls (an unknown item
// code, another kind or count of reals in a rewrite) stop the run.
#pragma once

#include <span>

namespace vantel {

// --- Materials (9 + NR words) --------------------------------------------------------
// Makes a material with NR reals; MATERIAL NONE with STATUS -1090 for a number
// in use, -12 for a full model file.
void NEWMAT(int NUMBER, int KIND, std::span<const float> REALS, int NR, int& MATERIAL, int& STATUS);
// Number, kind and reals; NR in: room in REALS, out: reals copied (at most the stored count).
void GMATP(int MATERIAL, int& NUMBER, int& KIND, std::span<float> REALS, int& NR);
// The number alone.
int material_number(int MATERIAL);
// Rewrites number and reals (kind and count must be the stored ones); STATUS -1090
// and nothing written when another material has NUMBER.
void PMATP(int MATERIAL, int NUMBER, int KIND, std::span<const float> REALS, int NR, int& STATUS);
// One reference by item: 3, 114, 115, 116; owners 117 element, 130 point,
// 131 line, 132 surface, 133 body (read NONE when the owner is of another kind).
void GMATIP(int MATERIAL, int ITEM, int& VALUE);
void PMATIP(int MATERIAL, int ITEM, int VALUE);
// The material with that number, NONE when there is none.
void GKYMAT(int NUMBER, int& MATERIAL);
// The number of materials.
void NUMMAT(int& COUNT);
// Deletes the chain of materials linked through item 116; MATERIAL becomes NONE.
void DELMCH(int& MATERIAL);

// --- Cross-sections (6 + NR words) -------------------------------------------------------
// As NEWMAT with a further integer; STATUS -1070 for a number in use.
void NEWSCT(int NUMBER, int KIND, int INTEGER, std::span<const float> REALS, int NR, int& SECTION,
            int& STATUS);
// All fields; NR as for GMATP.
void GSCTP(int SECTION, int& NUMBER, int& KIND, int& INTEGER, std::span<float> REALS, int& NR);
// The number alone.
int section_number(int SECTION);
// As PMATP; STATUS -1070 when another section has NUMBER.
void PSCTP(int SECTION, int NUMBER, int KIND, int INTEGER, std::span<const float> REALS, int NR,
           int& STATUS);
// Items 114 and 115.
void GSCTIP(int SECTION, int ITEM, int& VALUE);
void PSCTIP(int SECTION, int ITEM, int VALUE);
void GKYSCT(int NUMBER, int& SECTION);  // by number, NONE when there is none
void NUMSCT(int& COUNT);                // number of sections
void DELSCT(int SECTION);               // deletes one section

// --- Transformations (17 words: 12 reals, rotation by columns then translation) -----------
// Makes a transformation of kind 1 and flag 0; STATUS -1060 for a number in use.
void NEWTRN(int NUMBER, std::span<const float> REALS, int& TRANSFORMATION, int& STATUS);
// Number and the 12 reals.
void GTRNMX(int TRANSFORMATION, int& NUMBER, std::span<float> REALS);
// Rewrites them; STATUS -1060 and nothing written when another transformation has NUMBER.
void PTRNMX(int TRANSFORMATION, int NUMBER, std::span<const float> REALS, int& STATUS);
// The transformation kind (word 3).
void GTRNW1(int TRANSFORMATION, int& KIND);
void PTRNW1(int TRANSFORMATION, int KIND);
// The flag (word 4): written from VALUE when FLAG is non-zero, read into VALUE otherwise.
void GPTRNW(int FLAG, int TRANSFORMATION, int& VALUE);
// Items 114 and 115; GTRNI2 and PTRNI2 are the same operations.
void GTRNIP(int TRANSFORMATION, int ITEM, int& VALUE);
void PTRNIP(int TRANSFORMATION, int ITEM, int VALUE);
void GTRNI2(int TRANSFORMATION, int ITEM, int& VALUE);
void PTRNI2(int TRANSFORMATION, int ITEM, int VALUE);
void GKYTRN(int NUMBER, int& TRANSFORMATION);  // by number, NONE when there is none
void NUMTRN(int& COUNT);                       // number of transformations
void DELTRN(int TRANSFORMATION);               // deletes one transformation

}  // namespace vantel
