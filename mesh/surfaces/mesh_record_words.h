// Word numbers of the mesh generator's two records, the boundary list (type
// 608) and the topology object (type 605), for the mesh generator's own
// files. They are positions in the model file: they cannot change without a
// compatibility break. Other subsystems go through the access routines.
#pragma once

#include "mesh/mesh_record_layouts.h"
#include "modeldb/instances.h"

namespace vantel::mesh_words {

// --- Boundary list: head (words 0-12) -------------------------------------------------
inline constexpr int kHeadNodes = 0;        // highest node number given so far
inline constexpr int kHeadVertices = 1;     // highest vertex number given so far
inline constexpr int kHeadFirst1 = 2;
inline constexpr int kHeadLast1 = 3;
inline constexpr int kHeadCorners1 = 4;
inline constexpr int kHeadElements1 = 5;
inline constexpr int kHeadFirst2 = 6;
inline constexpr int kHeadLast2 = 7;
inline constexpr int kHeadCorners2 = 8;
inline constexpr int kHeadElements2 = 9;
inline constexpr int kHeadBoundaryNodes = 10;
inline constexpr int kHeadNextHead = 11;
inline constexpr int kHeadSpare = 12;

// --- Boundary list: entry (words 13-27) ----------------------------------------------
inline constexpr int kEntryItem = 13;
inline constexpr int kEntryItemType = 14;
inline constexpr int kEntryDirection = 15;
inline constexpr int kEntryStartNode = 16;
inline constexpr int kEntryStartVertex = 17;
inline constexpr int kEntryFirstNode = 18;
inline constexpr int kEntryFirstVertex = 19;
inline constexpr int kEntrySide = 20;       // 1 from geometry, -1 second copy of a cut edge
inline constexpr int kEntryCosine = 21;     // real
inline constexpr int kEntryElements = 22;
inline constexpr int kEntryCorner = 23;
inline constexpr int kEntryPrevious = 24;
inline constexpr int kEntryNext = 25;
inline constexpr int kEntryPartner = 26;
inline constexpr int kEntrySideMark = 27;

// --- Topology object header ------------------------------------------------------------
inline constexpr int kTpoClass = 0;
inline constexpr int kTpoNodeTable = 1;
inline constexpr int kTpoNodeTableSlot = 2;
inline constexpr int kTpoElements = 3;
inline constexpr int kTpoVertices = 4;
inline constexpr int kTpoNodes = 5;
inline constexpr int kTpoMultiplier = 6;
inline constexpr int kTpoQuarterPoints = 7;
inline constexpr int kTpoQuarterPointsSlot = 8;
inline constexpr int kTpoDimension = 9;
inline constexpr int kTpoMinLength = 10;    // real
inline constexpr int kTpoRowFactor = 11;
inline constexpr int kTpoCoordsPerNode = 12;
inline constexpr int kTpoCoordinates = 13;
inline constexpr int kTpoCoordinatesSlot = 14;
inline constexpr int kTpoBoxes = 15;
inline constexpr int kTpoBoxesSlot = 16;
inline constexpr int kTpoElementType = 17;
inline constexpr int kTpoBoxCount = 18;
inline constexpr int kTpoFirstBox = 19;
inline constexpr int kTpoFreeBox = 20;
inline constexpr int kTpoInitialised = 21;
inline constexpr int kTpoBoundaryNodes = 22;
inline constexpr int kTpoCentre = 23;       // 23-25, reals
inline constexpr int kTpoLayers = 26;
inline constexpr int kTpoNodeBound = 27;
inline constexpr int kTpoBoundaryBound = 28;
inline constexpr int kTpoLayerNodes = 29;
inline constexpr int kTpoLayerVertices = 30;

// --- Box array ---------------------------------------------------------------------------
inline constexpr int kBoxHeaderWords = 4;   // next, number, payload position, kind
inline constexpr int kSurfaceBoxWords = 17;
inline constexpr int kLineBoxWords = 18;

// Box payload words (offsets from the payload position). Rectangular and
// triangular boxes share words 0-12.
inline constexpr int kPayNumber = 0;
inline constexpr int kPayStart = 1;         // 1-3 i1 j1 k1
inline constexpr int kPayEnd = 4;           // 4-6 i2 j2 k2
inline constexpr int kPayVertex0 = 7;       // rectangular: first interior vertex; triangular: apex node
inline constexpr int kPayNode0 = 8;         // rectangular: first interior node; triangular: first spoke node
inline constexpr int kPaySteps = 10;        // 10-12
inline constexpr int kPayEdge3 = 13;        // rectangular: first line box of edges 3, 4, 1, 2 (13-16)
inline constexpr int kPayEdge4 = 14;
inline constexpr int kPayEdge1 = 15;
inline constexpr int kPayEdge2 = 16;
inline constexpr int kPayLastSpoke = 13;    // triangular
inline constexpr int kPayBase = 14;
inline constexpr int kPayFirstSpoke = 15;

// Line box words.
inline constexpr int kLineHost = 0;
inline constexpr int kLineStart = 1;        // 1-3
inline constexpr int kLineEnd = 4;          // 4-6
inline constexpr int kLineStartVertex = 7;
inline constexpr int kLineStartNode = 8;
inline constexpr int kLineEndVertex = 9;
inline constexpr int kLineEndNode = 10;
inline constexpr int kLineFirstVertex = 11;
inline constexpr int kLineFirstNode = 12;
inline constexpr int kLineSteps = 13;       // 13-15
inline constexpr int kLineNext = 16;
inline constexpr int kLineItem = 17;

// --- Access by word number -----------------------------------------------------------------
// A boundary-list record's word K (integer or reference) and its real word.
inline int tbl_word(int record, int k) {
    int a = 0, len = 0, v = 0;
    BUFDAT(boundary_list_type(), record, a, len);
    GEI4VA(a, k, len, v);
    return v;
}
inline void put_tbl_word(int record, int k, int v) {
    int a = 0, len = 0;
    BUFDAT(boundary_list_type(), record, a, len);
    PUI4VA(a, k, len, v);
}
inline float tbl_real(int record, int k) {
    int a = 0, len = 0;
    float v = 0.0f;
    BUFDAT(boundary_list_type(), record, a, len);
    GEREVA(a, k, len, v);
    return v;
}
inline void put_tbl_real(int record, int k, float v) {
    int a = 0, len = 0;
    BUFDAT(boundary_list_type(), record, a, len);
    PUREVA(a, k, len, v);
}

// Word K of an open topology object (the buffer address OPNTPO hands out).
inline int tpo_word(int handle, int k) {
    int v = 0;
    GEI4VA(handle, k, topology_object_length(), v);
    return v;
}
inline void put_tpo_word(int handle, int k, int v) { PUI4VA(handle, k, topology_object_length(), v); }
inline float tpo_real(int handle, int k) {
    float v = 0.0f;
    GEREVA(handle, k, topology_object_length(), v);
    return v;
}
inline void put_tpo_real(int handle, int k, float v) { PUREVA(handle, k, topology_object_length(), v); }

}  // namespace vantel::mesh_words
