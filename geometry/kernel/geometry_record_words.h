// Word numbers of the geometric records, for the geometry kernel's own files.
// They are positions in the model file: they cannot change without a
// compatibility break. Other subsystems go through the access routines.
#pragma once

#include <string_view>
#include <vector>

namespace vantel::geometry_words {

inline constexpr int kPointType = 120;
inline constexpr int kLineType = 130;
inline constexpr int kSurfaceType = 140;
inline constexpr int kBodyType = 150;
inline constexpr int kShapeType = 160;
inline constexpr int kSpringType = 210;
inline constexpr int kArrayType = 230;

// Bounds passed with the word accesses of points, surfaces and shapes, and
// with the end-point reads of lines; 0 for the instance's own length.
inline constexpr int kPointBound = 25;
inline constexpr int kLineBound = 46;
inline constexpr int kSurfaceBound = 38;
inline constexpr int kShapeBound = 26;

// Point.
inline constexpr int kPointCoordinates = 2;     // 2-4
inline constexpr int kPointNodeChain = 16;
inline constexpr int kPointMassFlag = 18;       // 1: words 19-24 hold the point mass
inline constexpr int kPointMass = 19;           // 19-24
// Line.
inline constexpr int kLineName = 0;
inline constexpr int kLineWord1 = 1;
inline constexpr int kLineKind = 2;
inline constexpr int kLineWord3 = 3;
inline constexpr int kLineStart = 4;
inline constexpr int kLineEnd = 5;
inline constexpr int kLineReferenceCount = 9;   // count of the array from word 42
inline constexpr int kLineNodeCount = 10;       // node-lines
inline constexpr int kLineCurveWord = 11;
inline constexpr int kLineCurve = 13;
inline constexpr int kLineFirstParameter = 14;
inline constexpr int kLineLastParameter = 15;
inline constexpr int kLineElements = 16;
inline constexpr int kLineWord18 = 18;
inline constexpr int kLineLoadChain = 29;
inline constexpr int kLineNodeChain = 30;
inline constexpr int kLineMeshChain = 31;
inline constexpr int kLineDistribution = 32;
inline constexpr int kLineDistributionRecord = 33;
inline constexpr int kLineDistributionFactor = 34;
inline constexpr int kLineHalfCount = 35;
inline constexpr int kLineGuidePlane = 37;      // beam orientation: 1 YX-PLANE, 2 ZX-PLANE
inline constexpr int kLineGuideVector = 38;     // 38-40: the guiding direction (reals)
inline constexpr int kLineReferences = 42;      // 42 on, count in word 9
inline constexpr int kNodeLineKind = 5;
// Surface.
inline constexpr int kSurfaceName = 0;
inline constexpr int kSurfaceWord1 = 1;
inline constexpr int kSurfaceLineCount = 2;
inline constexpr int kSurfaceWord3 = 3;
inline constexpr int kSurfaceWord10 = 10;
inline constexpr int kSurfaceSide = 11;             // side indicator: -1, 0 or 1
inline constexpr int kSurfaceThicknessRecord = 15;  // item code 8
inline constexpr int kSurfaceProjection = 16;
inline constexpr int kSurfaceMeshMethod = 17;       // 1 normal, 3001 alternative 1 (item code 113)
inline constexpr int kSurfaceNodeChain = 23;
inline constexpr int kSurfaceMeshChain = 24;
inline constexpr int kSurfaceThickness = 25;
inline constexpr int kSurfacePlaneState = 26;       // 0 plane strain, 1 plane stress
inline constexpr int kSurfaceDescription1 = 27;
inline constexpr int kSurfaceDescription2 = 28;
inline constexpr int kSurfaceLines = 29;
inline constexpr int kSurfaceDescriptionCount = 30;
inline constexpr int kSurfaceBoundaryList = 32;
inline constexpr int kSurfaceTopology = 33;
inline constexpr int kSurfaceMeshCount = 34;
inline constexpr int kSurfaceCoordinateSystem = 35;  // the layered shells' named coordinate system
inline constexpr int kSurfaceSystemTransformation = 36;  // and the transformation in it
inline constexpr int kSurfaceEdgeData = 37;         // virtual array: elements in width per boundary line
// Body.
inline constexpr int kBodyName = 0;
inline constexpr int kBodySurfaceCount = 1;
inline constexpr int kBodyWord2 = 2;
inline constexpr int kBodyWord3 = 3;
inline constexpr int kBodySurfaces = 4;
inline constexpr int kBodyWord6 = 6;
inline constexpr int kBodyNodeChain = 14;
inline constexpr int kBodyMeshChain = 15;
// Shape.
inline constexpr int kShapeName = 0;
inline constexpr int kShapeKind = 1;
inline constexpr int kShapeUsers = 2;           // item code 114
inline constexpr int kShapePoints = 3;          // 3-5
inline constexpr int kShapeIntegers = 6;        // 6-15
inline constexpr int kShapeReals = 16;          // 16-25
// Spring, damper or mass.
inline constexpr int kSpringName = 0;
inline constexpr int kSpringWord1 = 1;
inline constexpr int kSpringKind = 2;           // element type code: 1, 2, 4, 5, 7
inline constexpr int kSpringMaterial = 3;       // item code 7
inline constexpr int kSpringNodeChain = 4;
inline constexpr int kSpringMeshChain = 5;
inline constexpr int kSpringStart = 6;
inline constexpr int kSpringEnd = 7;
inline constexpr int kSpringTransformation = 8; // item code 3
inline constexpr int kSpringProperties = 9;     // item code 137
inline constexpr int kSpringLength = 10;

// A geometric record brought into the buffer pool: A its address and LEN the
// words an access may reach: the smaller of BOUND (when not 0) and the
// instance's length, so that no access leaves the instance.
struct Record {
    int a = 0;
    int len = 0;
};
Record bring(int type, int ip, int bound);
// Words of a record of TYPE without a bound of its own (type 230, ...).
int get_word(int type, int ip, int word);
void put_word(int type, int ip, int word, int value);
int get_word(int type, int ip, int bound, int word);
void put_word(int type, int ip, int bound, int word, int value);

// The NUMBER references of the virtual pointer array ARRAY (type 230), read
// in one pass with the array fixed only meanwhile; empty for NONE or when the
// array cannot be fixed.
std::vector<int> array_items(int array, int number);

// The word that item code CODE names in a point, line, surface or body record
// (TYPE 120 to 150), as the get routines read it; -1 when TYPE has no such code.
int item_code_word(int type, int code);

// "ILLEGAL VALUE OF NAME = VALUE", then the system-error stop naming ROUTINE.
[[noreturn]] void illegal_value(std::string_view name, int value, std::string_view routine);

}  // namespace vantel::geometry_words
