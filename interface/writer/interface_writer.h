// The interface writer: WRITE turns one superelement of the model into the
// analysis interface file, the file every analysis program of the family
// reads and nothing else.
//
// COMWRT asks for the superelement, transfers the geometry loads onto the
// mesh, makes its selection current, prepares its named sets (PRPSET), opens
// the file under a name of its own beside the interface file (the name with
// ".new" appended) and runs WRIFEM, which writes the record groups in file
// order: IDENT, DATE, the node records, the element records (GELMNT1), sections and
// materials, GECCEN/GECC, BELFIX, GUNIVEC, GELREF1, loads, sandwich data,
// sets and IEND. Every record reaches the file through WRIREC
// (support/interface_records.h), formatted or unformatted.
//
// Every group takes the shared value buffer with its capacity, the unit, the
// form flag (non-zero formatted), the record counter and the status; a group
// stops at the first failed write (message 99 with the system's text,
// severity 3, status the I/O status) or at an interrupt (status non-zero),
// and WRIFEM then writes no more, not even IEND. Only a file written whole
// (IEND written, synced to the disk and closed) is renamed over the interface
// file, whose previous content is kept as name + ".bak"; any failure removes
// the file written and leaves the interface file and its backup as they
// were. Missing data (nodes without elements, elements without material or
// section) is reported with the numbered messages of WRIMSG and never stops
// the writing; an inconsistency of the model ends in SYSERR with the
// group's name. The writer reads the selection that is current; the only
// records it changes are the node tags 1 (connected marks) and the sets of
// the current selection, which CLRSET deletes after the write.
//
// Internal numbers in the file: a node is its sequence number 1..n in the
// selection, an element its sequence number 1..m; external numbers are the
// user's. Values are single precision, so numbers above 16,777,216 cannot be
// carried exactly: the writer names them (message -12) and goes on.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- The WRITE command -------------------------------------------------------------------
// WRITE: MODE 0 asks for the superelement number, MODE 1 (EXIT with
// /WRITE-SUPERELEMENT) takes it from the command line without a question.
void COMWRT(int MODE);
// True when the write at EXIT (MODE 1) did not write its file: a bad number,
// a file that could not be opened, a failed or interrupted write. The run
// then ends with status 1.
bool exit_write_failed();
// The writer's run-wide state back to its start: no EXIT write failed, no message given.
void reset_interface_writer();
// In selection 0 of auxiliary IAUX: one set of nodes and elements for every
// named set of the model whose word 3 is not 3, with its name and word 3,
// holding what lies on the named set's geometry. IAUX's selection 0 stays current.
void PRPSET(int IAUX, int& ISTAT);
// Deletes every set record of the current selection.
void CLRSET();

// --- The writer main --------------------------------------------------------------------
// Writes the whole file of superelement ISUPNO (level ILEVEL, write mode
// IWMODE: 3 three-dimensional, 2 axisymmetric; TOL the geometric tolerance)
// on IUNIT from the current selection; PROGNM, VERSIO and RELDAT go into the
// date record. ISTAT 0, the I/O status of a failed write, or non-zero after an
// interrupt. Only level 1 records are written (the WRITE command's level).
void WRIFEM(int IUNIT, int IFORM, int ILEVEL, int ISUPNO, int IWMODE, float TOL, std::string_view PROGNM,
            std::string_view VERSIO, std::string_view RELDAT, int& ISTAT);
// Puts message I (negative) of the writer's table into the message buffer.
void WRIMSG(int I);
// The number of the last message WRIMSG gave (0 none yet).
int last_writer_message();
// The number of basic elements the last WRIFEM wrote.
int basic_elements_written();

// --- Node records --------------------------------------------------------------------------
// Degrees of freedom of NODE in write mode IWMODE: its boundary-condition
// record IBND (NONE without), six codes ICODE (-1: the degree of freedom is
// not in the file; above 99 given as 4), its dependency chain IDEP and NDOF,
// the number of codes other than -1.
void NODDOF(int NODE, int IWMODE, int& IBND, std::span<int> ICODE, int& IDEP, int& NDOF);
// The nine node groups, in file order. VALUES has MAXVAL values of room.
void WGNODE(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);
void WGCORD(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);
void WBNMAS(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);
void WBNINC(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);
void WBNBCD(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);
void WBNTRC(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);
void WBNDOF(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);
void WBLDEP(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);
// ISTAT 1 when the last node equation record could not be read.
void WBNIEQ(std::span<float> VALUES, int MAXVAL, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT);

// --- Element records -------------------------------------------------------------------------
// GELMNT1 of every basic element (NELEM the number written); reports nodes
// on no element when every element is basic.
void WGELM1(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int& NREC,
            int& NELEM, int& ISTAT);
// GECCEN and GECC of the eccentricity records.
void WGECCE(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int& NREC,
            int& ISTAT);
// BELFIX of the hinge records.
void WBELFI(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int& NREC,
            int& ISTAT);
// GUNIVEC of the local systems of beam elements (types 15 and 23).
void WGUNIV(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int& NREC,
            int& ISTAT);
// Whether WRITE in write mode IWMODE writes elements of stored type TYPE:
// a type it does not implement stops GELREF1.
bool element_type_written(int TYPE, int IWMODE);
// GELREF1 of every basic element, and the report of elements without
// section, thickness or material.
void WGELR1(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int& NREC,
            int& ISTAT);
// AXES (3 x 3 by columns: x, y, z) of two-node element IEL: x from the first
// node to the second, z the stored orientation vector or, when that is not a
// unit vector within TOL, the default (IDEF 1); y = z x x. ISTAT 0, -2 the
// nodes coincide, -3 not two nodes, -1 no default direction.
void ELMAXS(int IEL, float TOL, std::span<float> AXES, int& IDEF, int& ISTAT);

// --- Cross-sections, materials and name records ----------------------------------------------
// The section records of every cross-section of the current selection: the
// profile record, GBEAMG and TDSECT; GELTH for a plate thickness (message -40
// once when one of no positive thickness is used by an element).
void WSECT(std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, std::string_view PROGNM, int& NREC,
           int& ISTAT);
// The name record of section (ITYPE 30), material (40) or set (170) NUMBER:
// TDSECT, TDMATER or TDSETNAM with the name (NAMBUF of NAMLEN characters, 8
// or 64; a set's name is given in NAMBUF with NCHAR characters) and up to
// four description lines; NCHAR out the length of the name written, 0 when
// the item has no name (nothing written). Names are looked up in auxiliary 1,
// then in selection (ISUTP, ISUIN), which is current afterwards.
void WTDNAM(int ISUTP, int ISUIN, std::string_view PROGNM, std::string& NAMBUF, int NAMLEN, int& NCHAR, int NUMBER,
            int ITYPE, std::span<float> VALUES, int IUNIT, int IFORM, int& NREC, int& ISTAT);
// TDMATER and the material record of every material, by its type code.
void WMAT(std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, std::string_view PROGNM, int& NREC,
          int& ISTAT);

// --- Loads (NIDX the load index level, at least 2) ---------------------------------------------
// Per load case: BGRAV, BRIGAC and BRIGVE of its gravity and rigid-body loads
// and BNACCLO of every node off the axis of its rotational field.
void WGRAV(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int NIDX, int& NREC,
           int& ISTAT);
// Per load case: BNDISPL, BNLOAD, BNACCLO and BNTEMP of its node loads, turned
// into global axes and a prescribed displacement into its node's system.
void WNLOAD(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int NIDX, int& NREC,
            int& ISTAT);
// Per load case: BEUSLO, BELLO2, BEUVLO, BELOAD1 and BEISTE of its element
// loads (a beam point load as a short distributed load), then the number of
// load cases written.
void WELOAD(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int NIDX, int& NREC,
            int& ISTAT);

// --- Sandwich data and sets --------------------------------------------------------------------
// GSLAYER, GSLPLATE, GSLSTIFF and GSEPSPEC of the composite data; ISTAT -1
// after an unknown kind (reported).
void WSANDW(int IUNIT, int IFORM, int& NREC, int& ISTAT);
// TDSETNAM and GSETMEMB (at most 1019 members a record, written in pieces of
// the value buffer) of every set of the current selection whose word 3 is 0,
// 1 or 2 and that has members of the kinds it carries.
void WSET(std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, std::string_view PROGNM, int& NREC, int& ISTAT);

// --- Crack fronts ---------------------------------------------------------------------------------
// ACFD of every node of the crack fronts of superelement ISUPNO's crack
// description, when it has one; the front direction of a node on the front
// line's curve is the curve's tangent there.
void WACFD1(int ISUPNO, std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, int& NREC, int& ISTAT);
// The ACFD record of front node NODE at position IPOS (LAST: the front's last
// node) of a crack with words I1, I2, I3, kind K and element count E; its
// front direction TANGENT when that holds three values, else that of FPTNDS.
void WACFD2(int IPOS, int NODE, bool LAST, int I1, int I2, int I3, int K, int E, std::span<const float> TANGENT,
            std::span<float> VALUES, int IUNIT, int IFORM, int& NREC, int& ISTAT);
// For crack-front NODE of a crack of kind K with E crack-tip elements round
// a front node: its NN neighbour nodes, its NP point nodes and the unit
// tangent DIRECTION of the front there, from the crack-tip elements round it
// (types 20, 30 and 100 to 163 at the node or at its coincident nodes) of
// one station: the one after the node, for the front's last node the one
// before. The neighbours are the nodes one element edge away; no point nodes
// are found. A station without E such elements stops the run; ISTAT 0.
void FPTNDS(int NODE, int K, int E, std::span<int> NEIGHBOURS, int& NN, std::span<int> POINTS, int& NP,
            std::span<float> DIRECTION, int& ISTAT);

}  // namespace vantel
