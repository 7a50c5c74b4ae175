// The lines of a crack: its opening lines on the cracked surface, its front
// lines below the opening, its propagation line and, for a crack in an
// axisymmetric connector model, its crack plane line.
//
// Each builder reads points from the user or computes them, makes a B-spline
// curve through them and a line record (kind 8, a line on a given curve)
// between two points on that curve, named by four letters and the
// superelement number ("CFRO1", "PROP1", ...; superelement numbers below
// 10000). A name that already belongs to another item is not taken from it:
// the line or point then gets an automatic name. The crack record owns its
// lines with their curves; the shapes under its surfaces belong to the
// geometry model.
//
// A crack surface is a crack surface record (type 510): the kind and the
// shape of the surface, or for the propagation surface the opening curve,
// the opening line and the propagation line, and the orientation sign that
// turns the shape's normal into the direction into the material. The
// propagation is a plane curve: x along the crack surface across the
// opening, y (positive) into the material, placed at every point of the
// opening. Builders that read from the user return status -1 after an
// interrupt; inconsistencies stop the run naming the routine.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vantel {

// --- Crack lines --------------------------------------------------------------------------
// The line on curve ICURVE from IPS to IPE named by the first NCHAR of the LEN
// characters of NAME: with IREUSE not 0 an existing line on the same piece of
// curve between the two points is returned (IREUSD and IFLAG 1); otherwise
// NEWCRL makes it (IREUSD and IFLAG 0). ILIN NONE and ISTAT not 0 when none.
void CRLINE(std::string& NAME, int LEN, int NCHAR, int IPS, int IPE, int IREUSE, int ICKIND, int ICURVE,
            int& ILIN, int& IREUSD, int& IFLAG, int& ISTAT);
// A new line on ICURVE from IPS to IPE (NCHAR below 1: an automatic name),
// both points located on the curve within a tenth of the coordinate
// tolerance; linked to its name and end points and drawn.
void NEWCRL(std::string& NAME, int LEN, int NCHAR, int IPS, int IPE, int ICURVE, int& ILIN, int& ISTAT);
// The distance between the middles of the curve pieces of lines LA and LB.
void CRMIDP(int LA, int LB, float& DIST);

// --- Crack front ---------------------------------------------------------------------------
// Defines the front of crack ISUP below opening lines IOPL1 (and IOPL2 for a
// through-thickness crack, KIND 2) on the crack surfaces ISRF: half-elliptical
// with a depth read (DEPTH its default and the value given) or from typed
// points. DEPOUT the crack depth (0 for KIND 2; for a typed front the distance
// between the middles of opening and front); IFRL1, IFRL2 the front lines.
// ISTAT 0, -1 after an interrupt, -12 when no line could be made.
void DFFRCR(std::span<const int> ISRF, int ICON, int IOPL1, int IOPL2, int IPRCRV, float& DEPTH, int KIND,
            std::span<const float> SYSTEM, int ISUP, float& DEPOUT, int& IFRL1, int& IFRL2, int& ISTAT);
// The half-elliptical front of half length the half opening and depth DEPTH
// below opening line IOPL1, walked in about NSTEP steps over the half below
// the surface (shallow fronts in growing and shrinking steps) and continued
// over the other half above it, symmetric about the middle of the opening;
// ICKIND must be 11, the curve kind it gets.
int NEWELC(int IOPL1, std::span<const int> ISRF, int IPRCRV, float DEPTH, int NSTEP, int ICKIND, int& ISTAT);
// A front from typed points between the ends of the opening lines: IFRONT 1
// or 2, IFKIND 1 a straight line (no typed points for KIND 2) or 2 typed
// points; ICON the connector of a connector crack, else NONE. UNUSED is left
// as it is.
int NEWCFR(int IOPL1, int IOPL2, int ICKIND, int IPRCRV, std::span<const int> ISRF, std::span<const float> SYSTEM,
           int IFRONT, int KIND, float& UNUSED, int IFKIND, int ICON, int& ISTAT);
// P = the point at depth D below the point of ICURVE at parameter T: along the
// normal of crack surface ISRF, or along the propagation curve IPRCRV placed
// there. ISTAT the placement's status.
void PRPPBS(int ICURVE, int ISRF, int IPRCRV, float D, float T, std::span<float> P, int& ISTAT);

// --- Crack propagation -----------------------------------------------------------------------
// Defines the propagation of crack ICRACK (NONE before it is stored): none, or
// a straight or curved line (IPRCRV, in the plane, mirrored for a positive
// orientation sign ISIGN). A straight or curved line deletes the front lines
// IFRL. ELEN is the reference length. ISTAT 0, or -1 after an interrupt.
void DFPRCR(int ICRACK, std::span<int> IFRL, float ELEN, int ISIGN, int& IPRCRV, int& IDUMMY, int& ISTAT);
// The plane propagation curve of answer IANSW (2 straight, 3 curved) with the
// reference length ELEN; NONE after an interrupt (ISTAT -1).
int PRPCRV(int IANSW, float ELEN, int& ISTAT);
// The propagation line "PROP" of crack ISUP: IPRCRV placed at the middle of
// opening line IOPL1, between the points "PSTA" and "PEND". ISTAT -12 when
// no line could be made.
void PRPLIN(int IPRCRV, int IOPL1, std::span<const int> IFRL, std::span<const int> ISRF, int ISUP, int& IPRLIN,
            int& ISTAT);

// --- Connector cracks -------------------------------------------------------------------------
// The opening lines "COPE" of a connector crack from typed points projected
// onto the connector surfaces ISRF; for KIND 2 a second line on the second
// surface. ISTAT 0, or -1 after an interrupt.
void DFOPCR(std::span<const int> ISRF, int KIND, int& IOPL1, int& IOPL2, int ISUP, std::span<const float> SYSTEM,
            int& ISTAT);
// The typed points of one opening projected onto crack surface ISRF, in the
// point list POINTS (three coordinates each); FIRST the first of them.
void DFOPPT(int ISRF, std::vector<float>& POINTS, std::span<float> FIRST, std::span<const float> SYSTEM,
            int& ISTAT);
// The opening curve through POINTS (at least two), with sub-points projected
// onto crack surface ISRF in every span: at least 8 over all spans and one
// per 10 degrees about the axis of the crack system SYSTEM (ICKIND must be
// 10, the curve kind it gets); the list is emptied.
int NEWCOB(std::vector<float>& POINTS, int ISRF, int ICKIND, std::span<const float> SYSTEM, int& ISTAT);
// Q = P projected onto the surface of crack surface record ISRF and moved
// OFFSET along its normal; ISTAT 1 for a point outside the legal part of a
// connector profile, else 0.
void PROSR1(int ISRF, std::span<const float> P, float OFFSET, std::span<float> Q, int& ISTAT);
// The crack plane line "CPLI" of an axisymmetric connector crack from the
// start point "CSTA" to the tip "CTIP"; ISTAT 0, or -1 after an interrupt.
void DFPLCR(std::span<const int> ISRF, int ICON, std::span<const float> SYSTEM, int& IPRLIN, int ISUP, int IVAL,
            int& ISTAT);
// The propagation curve of an axisymmetric connector crack through points
// given as radius and axial coordinate (axial index IAX); NONE on failure.
int NEWPRL(std::span<const int> ISRF, std::span<const float> SYSTEM, int ICON, int IAX, int& ISTAT);

}  // namespace vantel
