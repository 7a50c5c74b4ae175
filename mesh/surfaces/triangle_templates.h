// Templates: the all-quadrilateral layouts of a surface mesh. A template is
// one or two rectangular regions in an integer (i, j) index space, with
// corner squares cut off and glued shut (a cut makes one interior node with
// three elements round it) and, for unequal opposite sides, a notch in region
// 1 along which region 2 is glued. The template is built as lines, cut into
// rectangular blocks and turned into the boxes of a topology object, each
// block side a line box tied either to the boundary list (its nodes are the
// boundary's) or to interior numbers reserved once and shared with the glued
// line.
//
// Parameters (element edges): a, b region 1's extents; c a corner cut at
// (0, b); d region 2's height (0: one region); e, f the notch's height and
// width; g1-g4 further corner cuts; h1-h4 the boundary-list entries and
// o1-o4 the offsets from them at which the template's sides are counted.
//
// One workspace serves the program, rebuilt for every surface: at most 100
// lines, 100 points and 10 distinct values a coordinate in one region. A
// template that would need more is refused like a template that does not fit
// (status -1). Inconsistencies stop the run naming the routine.
#pragma once

#include <span>

namespace vantel {

// The fourteen integer parameters a, b, c, d, e, f, g1-g4, h1-h4, o1-o4 in
// that order (g, h and o counted from 1).
struct TemplateParameters {
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    int g[4]{};
    int h[4]{};
    int o[4]{};
};

// --- Running a template ------------------------------------------------------------------------
// Empties the workspace and takes the element order of the open object IBUF.
void BEGTPL(int IBUF);
// Turns a notch as wide as the bottom side (past the first cut) into one region.
void ROTTPL(TemplateParameters& P);
// Builds the lines; ISTAT 0, or -1 when no template fits the parameters.
void BLDTPL(const TemplateParameters& P, int& ISTAT);
// Cuts every region into blocks and writes them into the open object IBUF.
void ALLTPL(int IBUF, int& ISTAT);

// --- Numbers -----------------------------------------------------------------------------------
// Reserves the interior numbers of a point (all 0), a line or a face of NI x
// NJ x NK element edges from the topology module's counters: IVERT and INODE
// the first reserved (0 when none).
void NUMTPO(int NI, int NJ, int NK, int IWANT, int& IVERT, int& INODE);
// The vertex and node numbers of the boundary node IOFF element edges from
// the start of entry IREF (negative: backwards).
void OFSTBL(int IREF, int IOFF, int& IVERT, int& INODE);

// --- For tests ---------------------------------------------------------------------------------
// The parameters of the last BLDTPL (after ROTTPL).
TemplateParameters template_parameters();
// The blocks written by the last ALLTPL, as (region, i1, j1, i2, j2).
int template_block_count();
void template_block(int K, int& IREG, int& I1, int& J1, int& I2, int& J2);

}  // namespace vantel
