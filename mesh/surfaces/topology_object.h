// The topology object: the logical grid of one surface mesh (dimension 2) or
// one body mesh (dimension 3), a record of type 605 with a chain of boxes in
// an integer (i, j, k) index space, the running node and vertex counts, the
// element count and, once the mesh coordinates are known, the node records
// (node table) and the mesh coordinates of its boundary nodes.
//
// Node numbers count every node of the mesh; vertex numbers only the element
// corners whose positions the mesh equations solve (0 marks a corner whose
// position the object holds among its boundary coordinates).
//
// An object is created closed; OPNTPO fixes its record and its arrays and
// hands out a handle (the record's word address), through which every
// accessor below reads and writes; CLSTPO releases them again. Every opening
// is paired with a closing before the command ends. A solid object shares the
// box array of its base surface object.
//
// Out-of-range numbers and uninitialised data are programming errors and stop
// the run naming the routine (PNOTPO reports and returns status 1 instead);
// database failures return their status.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vantel {

// --- Creating, opening and closing -----------------------------------------------------------
// A new object of topology element type ITYPE (1 to 4) and dimension NDIM (2
// or 3). Dimension 2 starts the running counters at NSTART nodes, 0 vertices
// and type ITYPE; dimension 3 takes its counts from the base surface object
// IBASE extruded through NLAYER (at least 1) layers.
void NEWTPO(int ITYPE, int NDIM, int NSTART, int IBASE, int NLAYER, int& ITPO, int& ISTAT);
// Opens ITPO: IBUF the handle. The box array (500 words) is made on the first opening.
void OPNTPO(int ITPO, int& IBUF, int& ISTAT);
// Closes the object opened as IBUF, storing its arrays' references back.
void CLSTPO(int ITPO, int IBUF, int& ISTAT);
// Appends a box header of KIND (0 rectangular, 1 triangular) to the box
// chain: IBOX its number, IPOS its position in the box array.
void NWBTPO(int IBUF, int& IBOX, int& IPOS, int KIND, int& ISTAT);

// --- Running counters of the object being built --------------------------------------------------
// The node counter, vertex counter and topology element type shared by the
// builders of one object; box writers copy them into header words 5 and 4.
void topology_counters(int& NODES, int& VERTICES, int& ITYPE);
void set_topology_counters(int NODES, int VERTICES, int ITYPE);

// --- Counts of an open object --------------------------------------------------------------------
// Node count and node-count multiplier (words 5, 6).
void GNNTPO(int IBUF, int& NNODES, int& MULT);
// Number of elements (word 3).
void GNMTPO(int IBUF, int& NELEM);
// Topology element type (word 17).
void GELTPO(int IBUF, int& ITYPE);

// --- Node table and boundary coordinates -----------------------------------------------------------
// Makes the node table (all NONE) and the boundary-coordinate array (all 0)
// with NCOORD (2 or 3) coordinates for NBND boundary nodes (a solid object:
// three for each of its nodes), fixed in the object.
void IBCTPO(int IBUF, int NCOORD, int NBND, int& ISTAT);
// The node record of topology node I (NONE while it does not exist).
void GNOTPO(int IBUF, int I, int& NODE);
// Stores it; an uninitialised table or a number out of range is reported
// with severity 2 and gives ISTAT 1, the table unchanged.
void PNOTPO(int IBUF, int I, int NODE, int& ISTAT);
// The boundary coordinates of boundary node I (the third 0 with two per node).
void GBCTPO(int IBUF, int I, std::span<float> XYZ);
void PBCTPO(int IBUF, int I, std::span<const float> XYZ, int& ISTAT);
// FLAG 1 when topology node I is a quarter-point node (0 without the
// object's optional quarter-point array).
void GNQTPO(int IBUF, int I, int& FLAG);

// The node table, boundary coordinates and quarter-point flags of an open
// object for the loops over its cells: the reads and writes of GNOTPO,
// PNOTPO, GBCTPO and GNQTPO, with their checks and stops, against the
// object's header as it stood when the view was taken. The table and the
// coordinates are those the object holds in memory while it is open, so an
// access costs no virtual-array call. The header must not change while the
// view is in use, and the view ends with the object's closing.
struct HeldTopologyArrays;
class TopologyView {
public:
    explicit TopologyView(int IBUF);
    int handle() const { return handle_; }
    int node(int I) const {
        if (nodes_ != nullptr && I >= 1 && I <= node_bound_ && I <= static_cast<int>(nodes_->size()))
            return (*nodes_)[static_cast<std::size_t>(I - 1)];
        return node_from_object(I);
    }
    void put_node(int I, int NODE, int& ISTAT);
    void boundary(int I, std::span<float> XYZ) const;
    int quarter(int I) const {
        if (initialised_ && I >= 1 && I <= node_bound_ && !quarter_points_) return 0;
        return quarter_from_object(I);
    }

private:
    int node_from_object(int I) const;
    int quarter_from_object(int I) const;

    int handle_ = 0;
    HeldTopologyArrays* held_ = nullptr;
    const std::vector<int>* nodes_ = nullptr;  // the held node table, while the object is initialised
    bool initialised_ = false;
    bool quarter_points_ = false;
    int node_bound_ = 0;
    int boundary_bound_ = 0;
    int per_node_ = 0;
};

// --- Other fields ----------------------------------------------------------------------------------
// Copies the box array reference and the box counters of ISRC to ITRG.
void CPBTPO(int ITRG, int ISRC);
// The centre (words 23-25).
void GCNTPO(int IBUF, std::span<float> CENTRE);
void PCNTPO(int IBUF, std::span<const float> CENTRE);
// Stores the minimum element length (word 10).
void PMLTPO(int IBUF, float ELMIN);

// --- Mesh coordinates -----------------------------------------------------------------------------------
// Sets the angle reference of the mesh coordinate conversion: IFLAG not 0
// takes POINT as mesh coordinates, 0 as a global point to convert.
void PANREF(int IFLAG, std::span<const float> POINT);

// --- Start state -------------------------------------------------------------------------------------------
void reset_topology_objects();

}  // namespace vantel
