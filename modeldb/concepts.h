// Concept records (type 700) and concept attribute records (type 701): the
// structural concepts of a superelement (members, joints, piles) and their
// attributes as the interface file carries them, kept in a selection's
// database. Both are found by their own reference value by walking the
// records in storage order; the meaning of their words lies with the
// interface-file reader and writer.
//
// A full model file while a record is made is returned as -12; other failures
// of the record file system, and records whose length cannot be read, end the run.
#pragma once

#include <span>

namespace vantel {

// --- Concept records ------------------------------------------------------------------
// Makes a concept record with the given words (words 2 and 10 NONE, word 11 -1).
void NEWSCO(int VALUE, int W0, int W3, int W4, int W5, int W6, int W7, int W8, int W9, int W13, int W12,
            int& REC, int& STATUS);
// Reads every word of REC.
void GETSCO(int REC, int& VALUE, int& W0, int& W2, int& W3, int& W4, int& W5, int& W6, int& W7, int& W8,
            int& W9, int& W10, int& W11, int& W13, int& W12);
// The reference value (word 1).
void GESCOP(int REC, int& VALUE);
void PDISCO(int REC, int VALUE);
// Change the words named.
void PDSCO1(int REC, int W6, int W7);
void PDSCO2(int REC, int W3, int W4, int W5, int W8, int W9);
void PDSCO3(int REC, int W13, int W12);
void PDSCO4(int REC, int W0);
void PDSCO5(int REC, int W10, int W11);
// The first concept record whose value is VALUE, NONE when none has it.
void FNDSCO(int VALUE, int& REC);

// --- Concept attributes --------------------------------------------------------------------
// Makes an attribute with name record NAME (or NONE), KIND and NR reals; no description.
void NEWSCA(int VALUE, int NAME, int KIND, std::span<const float> REALS, int NR, int& REC, int& STATUS);
// Reads every word; REALS must hold the NR stored reals (else the run ends).
void GETSCA(int REC, int& VALUE, int& NAME, int& DESC, int& KIND, std::span<float> REALS, int& NR);
void PDISCA(int REC, int VALUE);
// The first attribute with VALUE and KIND, NONE when none has both.
void FNDSCA(int VALUE, int KIND, int& REC);
// Deletes REC with the name it owns and its descriptions; NONE does nothing.
void DELSCA(int REC);

}  // namespace vantel
