#include "crack/mesher/box_kinds.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "crack/mesher/crack_messages.h"
#include "modeldb/crack_records.h"
#include "modeldb/record_files.h"
#include "modeldb/model_database.h"
#include "modeldb/single_use_accessors.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kMaxKind = 11;
constexpr int kEmpty = 0;

// Face lattices: kind, face, number of nodes, rows separated by slashes.
struct FaceText {
    int kind, face, count;
    const char* rows;
};
constexpr FaceText kFaceTexts[] = {
    {1, 1, 8, "6 . 11 . 18 / . . . . . / 7 . . . 19 / . . . . . / 8 . 12 . 20"},
    {1, 2, 8, "8 . 5 . 3 / . . . . . / 12 . . . 10 / . . . . . / 20 . 17 . 15"},
    {1, 3, 8, "6 . 7 . 8 / . . . . . / 4 . . . 5 / . . . . . / 1 . 2 . 3"},
    {1, 4, 8, "6 . 4 . 1 / . . . . . / 11 . . . 9 / . . . . . / 18 . 16 . 13"},
    {1, 5, 8, "18 . 19 . 20 / . . . . . / 16 . . . 17 / . . . . . / 13 . 14 . 15"},
    {1, 6, 8, "1 . 9 . 13 / . . . . . / 2 . . . 14 / . . . . . / 3 . 10 . 15"},
    {2, 1, 8, "14 . 22 . 37 / . . . . . / 15 . . . 38 / . . . . . / 16 . 23 . 39"},
    {2, 2, 13, "16 13 11 7 5 / . . . . . / 23 . 21 . 19 / . . . . . / 39 36 34 30 28"},
    {2, 3, 16, "14 . 15 . 16 / . 12 . . 13 / 8 . 9 10 11 / . . 6 . 7 / 1 2 3 4 5"},
    {2, 4, 8, "14 . 8 . 1 / . . . . . / 22 . . . 17 / . . . . . / 37 . 31 . 24"},
    {2, 5, 16, "37 . 38 . 39 / . 35 . . 36 / 31 . 32 33 34 / . . 29 . 30 / 24 25 26 27 28"},
    {2, 6, 13, "1 . 17 . 24 / 2 . . . 25 / 3 . 18 . 26 / 4 . . . 27 / 5 . 19 . 28"},
    {3, 1, 8, "6 . 22 . 41 / . . . . . / 7 . . . 42 / . . . . . / 8 . 23 . 43"},
    {3, 2, 16, "8 . 5 . 3 / . 12 . . 10 / 23 . 21 18 16 / . . 27 . 25 / 43 40 38 34 32"},
    {3, 3, 8, "6 . 7 . 8 / . . . . . / 4 . . . 5 / . . . . . / 1 . 2 . 3"},
    {3, 4, 8, "6 . 4 . 1 / . . . . . / 22 . . . 13 / . . . . . / 41 . 35 . 28"},
    {3, 5, 16, "41 . 42 . 43 / . 39 . . 40 / 35 . 36 37 38 / . . 33 . 34 / 28 29 30 31 32"},
    {3, 6, 16, "1 . 13 . 28 / . 9 . . 29 / 2 . 14 24 30 / . . 15 . 31 / 3 10 16 25 32"},
    {4, 1, 8, "17 . . 26 . . 44 / . . . . . . . / . . . . . . . / 18 . . . . . 45 / . . . . . . . / . . . . . . . / 19 . . 27 . . 46"},
    {4, 2, 8, "19 . . 14 . . 7 / . . . . . . . / . . . . . . . / 27 . . . . . 23 / . . . . . . . / . . . . . . . / 46 . . 41 . . 34"},
    {4, 3, 19, "17 . . 18 . . 19 / . . . . . . . / . 15 . . . 16 . / . . . . . . . / 10 . 11 12 13 . 14 / . . 8 . 9 . . / 1 2 3 4 5 6 7"},
    {4, 4, 8, "17 . . 10 . . 1 / . . . . . . . / . . . . . . . / 26 . . . . . 20 / . . . . . . . / . . . . . . . / 44 . . 37 . . 28"},
    {4, 5, 19, "44 . . 45 . . 46 / . . . . . . . / . 42 . . . 43 . / . . . . . . . / 37 . 38 39 40 . 41 / . . 35 . 36 . . / 28 29 30 31 32 33 34"},
    {4, 6, 18, "1 . . 20 . . 28 / 2 . . . . . 29 / 3 . . 21 . . 30 / 4 . . . . . 31 / 5 . . 22 . . 32 / 6 . . . . . 33 / 7 . . 23 . . 34"},
    {5, 1, 8, "6 . . 23 . . 45 / . . . . . . . / . . . . . . . / 7 . . . . . 46 / . . . . . . . / . . . . . . . / 8 . . 24 . . 47"},
    {5, 2, 19, "8 . . 5 . . 3 / . . . . . . . / . 12 . . . 10 . / . . . . . . . / 24 . 22 19 17 . 14 / . . 28 . 26 . . / 47 44 42 39 36 33 31"},
    {5, 3, 8, "6 . . 7 . . 8 / . . . . . . . / . . . . . . . / 4 . . . . . 5 / . . . . . . . / . . . . . . . / 1 . . 2 . . 3"},
    {5, 4, 8, "6 . . 4 . . 1 / . . . . . . . / . . . . . . . / 23 . . . . . 13 / . . . . . . . / . . . . . . . / 45 . . 37 . . 29"},
    {5, 5, 19, "45 . . . 46 . 47 / . . 43 . . . 44 / . . . . 40 41 42 / 37 . . . 38 . 39 / . . . . 34 35 36 / . . 32 . . . 33 / 29 . . . 30 . 31"},
    {5, 6, 8, "1 . . 13 . . 29 / . . . . . . . / . . . . . . . / 2 . . . . . 30 / . . . . . . . / . . . . . . . / 3 . . 14 . . 31"},
    {6, 1, 8, "22 . . 33 . . 56 / . . . . . . . / . . . . . . . / 23 . . . . . 57 / . . . . . . . / . . . . . . . / 24 . . 34 . . 58"},
    {6, 2, 18, "24 21 19 16 13 9 7 / . . . . . . . / . . . . . . . / 34 . 32 . 30 . 28 / . . . . . . . / . . . . . . . / 58 55 53 50 47 43 41"},
    {6, 3, 24, "22 . . 23 . . 24 / . 20 . . . . 21 / . . 17 . 18 . 19 / 14 . . 15 . . 16 / . . 10 . 11 12 13 / . . . . 8 . 9 / 1 2 3 4 5 6 7"},
    {6, 4, 8, "22 . . 14 . . 1 / . . . . . . . / . . . . . . . / 33 . . . . . 25 / . . . . . . . / . . . . . . . / 56 . . 48 . . 35"},
    {6, 5, 24, "56 . . 57 . . 58 / . 54 . . . . 55 / . . 51 . 52 . 53 / 48 . . 49 . . 50 / . . 44 . 45 46 47 / . . . . 42 . 43 / 35 36 37 38 39 40 41"},
    {6, 6, 18, "1 . . 25 . . 35 / 2 . . . . . 36 / 3 . . 26 . . 37 / 4 . . . . . 38 / 5 . . 27 . . 39 / 6 . . . . . 40 / 7 . . 28 . . 41"},
    {7, 1, 8, "6 . . 26 . . 64 / . . . . . . . / . . . . . . . / 7 . . . . . 65 / . . . . . . . / . . . . . . . / 8 . . 27 . . 66"},
    {7, 2, 24, "8 . . 5 . . 3 / . 12 . . . . 10 / . . 20 . 17 . 15 / 27 . . 25 . . 23 / . . 38 . 36 33 31 / . . . . 42 . 40 / 66 63 61 58 55 51 49"},
    {7, 3, 8, "6 . . 7 . . 8 / . . . . . . . / . . . . . . . / 4 . . . . . 5 / . . . . . . . / . . . . . . . / 1 . . 2 . . 3"},
    {7, 4, 8, "6 . . 4 . . 1 / . . . . . . . / . . . . . . . / 26 . . . . . 21 / . . . . . . . / . . . . . . . / 64 . . 56 . . 43"},
    {7, 5, 24, "64 . . 65 . . 66 / . 62 . . . . 63 / . . 59 . 60 . 61 / 56 . . 57 . . 58 / . . 52 . 53 54 55 / . . . . 50 . 51 / 43 44 45 46 47 48 49"},
    {7, 6, 24, "1 . . 21 . . 43 / . 9 . . . . 44 / . . 13 . 28 . 45 / 2 . . 22 . . 46 / . . 14 . 29 39 47 / . . . . 30 . 48 / 3 10 15 23 31 40 49"},
    {10, 1, 8, "6 . . 23 . . 53 / . . . . . . . / . . . . . . . / 7 . . . . . 54 / . . . . . . . / . . . . . . . / 8 . . 24 . . 55"},
    {10, 2, 23, "8 5 3 12 10 24 22 / 19 17 14 32 30 28 26 / 55 52 50 47 45 42 40 / 37 35 . . . . . / . . . . . . . / . . . . . . . / . . . . . . ."},
    {10, 3, 8, "6 . . 7 . . 8 / . . . . . . . / . . . . . . . / 4 . . . . . 5 / . . . . . . . / . . . . . . . / 1 . . 2 . . 3"},
    {10, 4, 23, "6 4 1 11 9 23 20 / 18 15 13 31 29 27 25 / 53 51 48 46 43 41 38 / 36 33 . . . . . / . . . . . . . / . . . . . . . / . . . . . . ."},
    {10, 5, 23, "53 54 55 51 52 48 49 / 50 46 47 43 44 45 41 / 42 38 39 40 36 37 33 / 34 35 . . . . . / . . . . . . . / . . . . . . . / . . . . . . ."},
    {10, 6, 8, "1 . . 13 . . 33 / . . . . . . . / . . . . . . . / 2 . . . . . 34 / . . . . . . . / . . . . . . . / 3 . . 14 . . 35"},
    {11, 1, 8, "11 . . 35 . . 67 / . . . . . . . / . . . . . . . / 12 . . . . . 68 / . . . . . . . / . . . . . . . / 13 . . 36 . . 69"},
    {11, 2, 29, "13 10 8 5 3 19 17 / 15 36 34 31 29 26 24 / 21 46 44 42 40 38 69 / 66 64 61 59 56 54 51 / 49 . . . . . . / . . . . . . . / . . . . . . ."},
    {11, 3, 13, "11 . . 12 . . 13 / . . . . . . . / 9 . . . . . 10 / 6 . . 7 . . 8 / . . . . . . . / 4 . . . . . 5 / 1 . . 2 . . 3"},
    {11, 4, 29, "11 9 6 4 1 18 16 / 14 35 32 30 27 25 22 / 20 45 43 41 39 37 67 / 65 62 60 57 55 52 50 / 47 . . . . . . / . . . . . . . / . . . . . . ."},
    {11, 5, 23, "67 68 69 65 66 62 63 / 64 60 61 57 58 59 55 / 56 52 53 54 50 51 47 / 48 49 . . . . . / . . . . . . . / . . . . . . . / . . . . . . ."},
    {11, 6, 8, "1 . . 20 . . 47 / . . . . . . . / . . . . . . . / 2 . . . . . 48 / . . . . . . . / . . . . . . . / 3 . . 21 . . 49"},
};

// Element faces: kind, element face, the box face it lies on, its 3 x 3 lattice.
struct ElementFaceText {
    int kind, eface, face;
    const char* rows;
};
constexpr ElementFaceText kElementFaceTexts[] = {
    {1, 1, 1, "6 11 18 7 . 19 8 12 20"},
    {1, 2, 2, "8 5 3 12 . 10 20 17 15"},
    {1, 3, 3, "6 7 8 4 . 5 1 2 3"},
    {1, 4, 4, "6 4 1 11 . 9 18 16 13"},
    {1, 5, 5, "18 19 20 16 . 17 13 14 15"},
    {1, 6, 6, "1 9 13 2 . 14 3 10 15"},
    {2, 1, 1, "14 22 37 15 . 38 16 23 39"},
    {2, 2, 2, "16 13 11 23 . 21 39 36 34"},
    {2, 3, 2, "11 7 5 21 . 19 34 30 28"},
    {2, 4, 3, "14 15 16 12 . 13 9 10 11"},
    {2, 5, 3, "14 12 9 8 . 6 1 2 3"},
    {2, 6, 3, "9 10 11 6 . 7 3 4 5"},
    {2, 7, 4, "14 8 1 22 . 17 37 31 24"},
    {2, 8, 5, "37 38 39 35 . 36 32 33 34"},
    {2, 9, 5, "32 33 34 29 . 30 26 27 28"},
    {2, 10, 5, "37 35 32 31 . 29 24 25 26"},
    {2, 11, 6, "3 18 26 4 . 27 5 19 28"},
    {2, 12, 6, "1 17 24 2 . 25 3 18 26"},
    {3, 1, 1, "6 22 41 7 . 42 8 23 43"},
    {3, 2, 2, "8 12 21 23 . 27 43 40 38"},
    {3, 3, 2, "8 5 3 12 . 10 21 18 16"},
    {3, 4, 2, "21 18 16 27 . 25 38 34 32"},
    {3, 5, 3, "6 7 8 4 . 5 1 2 3"},
    {3, 6, 4, "6 4 1 22 . 13 41 35 28"},
    {3, 7, 5, "41 42 43 39 . 40 36 37 38"},
    {3, 8, 5, "36 37 38 33 . 34 30 31 32"},
    {3, 9, 5, "41 39 36 35 . 33 28 29 30"},
    {3, 10, 6, "1 13 28 9 . 29 14 24 30"},
    {3, 11, 6, "14 24 30 15 . 31 16 25 32"},
    {3, 12, 6, "1 9 14 2 . 15 3 10 16"},
    {4, 1, 1, "17 26 44 18 . 45 19 27 46"},
    {4, 2, 2, "19 14 7 27 . 23 46 41 34"},
    {4, 3, 3, "17 18 19 15 . 16 11 12 13"},
    {4, 4, 3, "17 15 11 10 . 8 1 2 3"},
    {4, 5, 3, "11 12 13 8 . 9 3 4 5"},
    {4, 6, 3, "13 16 19 9 . 14 5 6 7"},
    {4, 7, 4, "17 10 1 26 . 20 44 37 28"},
    {4, 8, 5, "44 45 46 42 . 43 38 39 40"},
    {4, 9, 5, "44 42 38 37 . 35 28 29 30"},
    {4, 10, 5, "38 39 40 35 . 36 30 31 32"},
    {4, 11, 5, "40 43 46 36 . 41 32 33 34"},
    {4, 12, 6, "1 20 28 2 . 29 3 21 30"},
    {4, 13, 6, "3 21 30 4 . 31 5 22 32"},
    {4, 14, 6, "5 22 32 6 . 33 7 23 34"},
    {5, 1, 1, "6 23 45 7 . 46 8 24 47"},
    {5, 2, 2, "8 12 22 24 . 28 47 44 42"},
    {5, 3, 2, "8 5 3 12 . 10 22 19 17"},
    {5, 4, 2, "17 10 3 26 . 14 36 33 31"},
    {5, 5, 2, "22 19 17 28 . 26 42 39 36"},
    {5, 6, 3, "6 7 8 4 . 5 1 2 3"},
    {5, 7, 4, "6 4 1 23 . 13 45 37 29"},
    {5, 8, 5, "45 46 47 43 . 44 40 41 42"},
    {5, 9, 5, "45 43 40 37 . 38 29 32 34"},
    {5, 10, 5, "34 35 36 32 . 33 29 30 31"},
    {5, 11, 5, "40 41 42 38 . 39 34 35 36"},
    {5, 12, 6, "1 13 29 2 . 30 3 14 31"},
    {6, 1, 1, "22 33 56 23 . 57 24 34 58"},
    {6, 2, 2, "24 21 19 34 . 32 58 55 53"},
    {6, 3, 2, "19 16 13 32 . 30 53 50 47"},
    {6, 4, 2, "13 9 7 30 . 28 47 43 41"},
    {6, 5, 3, "22 23 24 20 . 21 17 18 19"},
    {6, 6, 3, "22 20 17 14 . 10 1 2 3"},
    {6, 7, 3, "17 18 19 15 . 16 11 12 13"},
    {6, 8, 3, "17 15 11 10 . 8 3 4 5"},
    {6, 9, 3, "11 12 13 8 . 9 5 6 7"},
    {6, 10, 4, "22 14 1 33 . 25 56 48 35"},
    {6, 11, 5, "56 57 58 54 . 55 51 52 53"},
    {6, 12, 5, "51 52 53 49 . 50 45 46 47"},
    {6, 13, 5, "45 46 47 42 . 43 39 40 41"},
    {6, 14, 5, "56 54 51 48 . 44 35 36 37"},
    {6, 15, 5, "51 49 45 44 . 42 37 38 39"},
    {6, 16, 6, "5 27 39 6 . 40 7 28 41"},
    {6, 17, 6, "3 26 37 4 . 38 5 27 39"},
    {6, 18, 6, "1 25 35 2 . 36 3 26 37"},
    {7, 1, 1, "6 26 64 7 . 65 8 27 66"},
    {7, 2, 2, "8 12 20 27 . 38 66 63 61"},
    {7, 3, 2, "8 5 3 12 . 10 20 17 15"},
    {7, 4, 2, "20 25 36 38 . 42 61 58 55"},
    {7, 5, 2, "20 17 15 25 . 23 36 33 31"},
    {7, 6, 2, "36 33 31 42 . 40 55 51 49"},
    {7, 7, 3, "6 7 8 4 . 5 1 2 3"},
    {7, 8, 4, "6 4 1 26 . 21 64 56 43"},
    {7, 9, 5, "64 65 66 62 . 63 59 60 61"},
    {7, 10, 5, "59 60 61 57 . 58 53 54 55"},
    {7, 11, 5, "53 54 55 50 . 51 47 48 49"},
    {7, 12, 5, "64 62 59 56 . 52 43 44 45"},
    {7, 13, 5, "59 57 53 52 . 50 45 46 47"},
    {7, 14, 6, "29 39 47 30 . 48 31 40 49"},
    {7, 15, 6, "13 22 29 14 . 30 15 23 31"},
    {7, 16, 6, "1 9 13 2 . 14 3 10 15"},
    {7, 17, 6, "13 28 45 22 . 46 29 39 47"},
    {7, 18, 6, "1 21 43 9 . 44 13 28 45"},
    {10, 1, 1, "6 23 53 7 . 54 8 24 55"},
    {10, 2, 2, ". . . . . . . . ."},
    {10, 3, 2, ". . . . . . . . ."},
    {10, 4, 2, ". . . . . . . . ."},
    {10, 5, 2, ". . . . . . . . ."},
    {10, 6, 2, ". . . . . . . . ."},
    {10, 7, 2, ". . . . . . . . ."},
    {10, 8, 3, "6 7 8 4 . 5 1 2 3"},
    {10, 9, 4, ". . . . . . . . ."},
    {10, 10, 4, ". . . . . . . . ."},
    {10, 11, 4, ". . . . . . . . ."},
    {10, 12, 4, ". . . . . . . . ."},
    {10, 13, 4, ". . . . . . . . ."},
    {10, 14, 4, ". . . . . . . . ."},
    {10, 15, 5, "53 54 55 51 . 52 48 49 50"},
    {10, 16, 5, "48 49 50 46 . 47 43 44 45"},
    {10, 17, 5, "43 44 45 41 . 42 38 39 40"},
    {10, 18, 5, "38 39 40 36 . 37 33 34 35"},
    {10, 19, 6, "1 13 33 2 . 34 3 14 35"},
    {11, 1, 1, "11 35 67 12 . 68 13 36 69"},
    {11, 2, 2, ". . . . . . . . ."},
    {11, 3, 2, ". . . . . . . . ."},
    {11, 4, 2, ". . . . . . . . ."},
    {11, 5, 2, ". . . . . . . . ."},
    {11, 6, 2, ". . . . . . . . ."},
    {11, 7, 2, ". . . . . . . . ."},
    {11, 8, 2, ". . . . . . . . ."},
    {11, 9, 2, ". . . . . . . . ."},
    {11, 10, 3, "11 12 13 9 . 10 6 7 8"},
    {11, 11, 3, "6 7 8 4 . 5 1 2 3"},
    {11, 12, 4, ". . . . . . . . ."},
    {11, 13, 4, ". . . . . . . . ."},
    {11, 14, 4, ". . . . . . . . ."},
    {11, 15, 4, ". . . . . . . . ."},
    {11, 16, 4, ". . . . . . . . ."},
    {11, 17, 4, ". . . . . . . . ."},
    {11, 18, 4, ". . . . . . . . ."},
    {11, 19, 4, ". . . . . . . . ."},
    {11, 20, 5, "67 68 69 65 . 66 62 63 64"},
    {11, 21, 5, "62 63 64 60 . 61 57 58 59"},
    {11, 22, 5, "57 58 59 55 . 56 52 53 54"},
    {11, 23, 5, "52 53 54 50 . 51 47 48 49"},
    {11, 24, 6, "1 20 47 2 . 48 3 21 49"},
};

// A parsed lattice: size n and n * n positions, kEmpty where no node stands.
struct Lattice {
    int n = 0;
    int count = 0;
    bool plain = false;  // a plain list, read only unturned
    std::vector<int> at;
};

Lattice parse(const char* rows, int count) {
    Lattice l;
    std::istringstream in(rows);
    std::string item;
    int row_length = 0, rows_seen = 1;
    while (in >> item) {
        if (item == "/") {
            ++rows_seen;
            continue;
        }
        if (rows_seen == 1) ++row_length;
        l.at.push_back(item == "." ? kEmpty : std::stoi(item));
    }
    // Element faces are written as one row of nine.
    l.n = rows_seen == 1 ? 3 : row_length;
    if (l.n * l.n != static_cast<int>(l.at.size())) SYSERR("GINSCB");
    l.count = count;
    return l;
}

struct Tables {
    // face_lattice[kind][face]
    std::array<std::array<Lattice, 7>, kMaxKind + 1> faces;
    std::array<std::vector<Lattice>, kMaxKind + 1> efaces;  // index eface - 1
    std::array<std::vector<int>, kMaxKind + 1> eface_side;
};

const Tables& tables() {
    static const Tables t = [] {
        Tables r;
        for (const FaceText& f : kFaceTexts) {
            Lattice l = parse(f.rows, f.count);
            l.plain = f.kind >= 10 && (f.face == 2 || f.face == 4 || f.face == 5);
            r.faces[static_cast<std::size_t>(f.kind)][static_cast<std::size_t>(f.face)] = std::move(l);
        }
        for (const ElementFaceText& e : kElementFaceTexts) {
            Lattice l = parse(e.rows, 8);
            int nodes = 0;
            for (int v : l.at) nodes += v != kEmpty ? 1 : 0;
            // Element faces the tables leave open hold no nodes at all.
            if (nodes == 0) l.count = 0;
            r.efaces[static_cast<std::size_t>(e.kind)].push_back(std::move(l));
            r.eface_side[static_cast<std::size_t>(e.kind)].push_back(e.face);
        }
        return r;
    }();
    return t;
}

const CrackBlockKind* counts_of(int kind) { return crack_block_kind(kind); }

// Reads lattice L turned by ROT (mirrored codes transposed after the turn) row by row,
// empty positions skipped.
void read_turned(const Lattice& l, int rot, std::span<int> list, int& count, std::string_view routine) {
    const int n = l.n;
    const bool mirrored = rot < 0;
    const int plain = mirrored ? rot + 4 : rot;
    // Quarter-turn matrices (first row, then second row) on coordinates about the centre.
    static constexpr int kTurn[4][4] = {{1, 0, 0, 1}, {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0}};
    const int* m = kTurn[plain];
    std::vector<int> turned(static_cast<std::size_t>(n * n), kEmpty);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Source position (i, j) as centred coordinates (x column, y row), times two
            // so that even lattices stay integral.
            const int x = 2 * j - (n - 1), y = 2 * i - (n - 1);
            int tx = m[0] * x + m[1] * y, ty = m[2] * x + m[3] * y;
            if (mirrored) std::swap(tx, ty);
            const int ti = (ty + n - 1) / 2, tj = (tx + n - 1) / 2;
            turned[static_cast<std::size_t>(ti * n + tj)] = l.at[static_cast<std::size_t>(i * n + j)];
        }
    }
    count = 0;
    for (int v : turned) {
        if (v == kEmpty) continue;
        if (count >= static_cast<int>(list.size())) {
            MSGPUT("NODE LIST TOO SHORT");
            SYSERR(routine);
        }
        list[static_cast<std::size_t>(count++)] = v;
    }
}

bool low_face(int face) { return face == 1 || face == 3 || face == 4; }

// The code seen from the other box of a join.
int seen_from_other(int rot, int inv) {
    if (inv != 0) return rot - 4;
    if (rot == 1) return 3;
    if (rot == 3) return 1;
    return rot;
}

// Classes of the joins of two kind-2 boxes: [higher face][lower face].
constexpr int kClass22[6][6] = {{16, 1, 1, 1, 1, 1}, {1, 10, 1, 1, 1, 1}, {1, 1, 3, 1, 1, 1},
                                {16, 1, 1, 16, 1, 1}, {1, 1, 2, 1, 2, 1}, {1, 7, 1, 1, 1, 10}};

// The joins of kinds 2 to 11 other than two kind-2 boxes are the face pairs
// listed below, each with the codes the region steps use; every other face
// pair of those kinds is refused.
//
// Classes of single face pairs of other kinds, ordered as by box_join_class:
// the refinement ring's joins of its one-to-two and one-to-three boxes across
// the wall and along it.
struct FaceClass {
    int kind1, face1, kind2, face2, cls;
};
constexpr FaceClass kFaceClasses[] = {
    {2, 4, 4, 4, 5},  // a kind-2 box turned 3 under a kind-4 box, or after it along the ring
    {2, 4, 4, 2, 2},  // a kind-2 box turned 5 over a kind-4 box, or before it along the ring
    {4, 2, 4, 4, 2},  // kind-4 boxes over each other, or side by side along the ring
    {4, 3, 4, 5, 2},  // kind-4 boxes side by side round the ring, or over each other along it
};

// The crack region's face joins of its transition boxes (kinds 2 and 3 for
// six crack-tip elements, 6 and 7 otherwise): along the crack, on each other
// through the wall, and across the crack plane at its ends.
constexpr FaceClass kCrackRegionClasses[] = {
    {2, 3, 3, 5, 2},  // kind 2 beside or over kind 3
    {2, 5, 3, 2, 2},  // kind 2 beside or over kind 3, the other way round
    {3, 6, 3, 6, 2},  // the two halves of an end column under the crack-tip boxes
    {6, 3, 7, 5, 2},  // kind 6 beside or over kind 7
    {6, 5, 7, 2, 2},  // kind 6 beside or over kind 7, the other way round
    {6, 3, 6, 5, 2},  // kind-6 boxes side by side along the crack, or over each other
};

// The crack-tip tube's face joins: consecutive crack-tip boxes along the
// front meet face 4 to face 2 unturned. (The kind-2 boxes of four crack-tip
// elements meet face 3 to face 5 and, behind the front, face 2 to face 2, as
// the classes of two kind-2 boxes allow.)
constexpr FaceClass kCrackTipClasses[] = {
    {10, 2, 10, 4, 2},  // kind-10 boxes one after the other along the front
    {11, 2, 11, 4, 2},  // kind-11 boxes one after the other along the front
};

// Rotation codes of the classes 1 to 16 as bit sets (bit r for code r).
constexpr int kClassCodes[17] = {0,   0,   0b0001, 0b0010, 0b0100, 0b1000, 0b0011, 0b0101, 0b1001,
                                 0b0110, 0b1010, 0b1100, 0b0111, 0b1011, 0b1101, 0b1110, 0b1111};

}  // namespace

int box_element_faces(int KIND) {
    const CrackBlockKind* k = counts_of(KIND);
    return k == nullptr ? 0 : k->parts;
}

int box_nodes(int KIND) {
    const CrackBlockKind* k = counts_of(KIND);
    return k == nullptr ? 0 : k->nodes;
}

int box_element_face_side(int KIND, int EFACE) {
    if (counts_of(KIND) == nullptr) return 0;
    const std::vector<int>& side = tables().eface_side[static_cast<std::size_t>(KIND)];
    if (EFACE < 1 || EFACE > static_cast<int>(side.size())) return 0;
    return side[static_cast<std::size_t>(EFACE - 1)];
}

bool box_class_allows(int CLASS, int ROT) {
    if (CLASS < 1 || CLASS > 16 || ROT < 0 || ROT > 3) return false;
    return (kClassCodes[CLASS] >> ROT & 1) != 0;
}

int box_join_class(int KINDF, int FACEF, int KINDT, int FACET) {
    // Order the pair: lower kind first, for equal kinds lower face first.
    int k1 = KINDF, f1 = FACEF, k2 = KINDT, f2 = FACET;
    if (k1 > k2 || (k1 == k2 && f1 > f2)) {
        std::swap(k1, k2);
        std::swap(f1, f2);
    }
    if (k1 == 1) {
        if (k2 == 1) return 16;
        if (k2 == 2) return (f2 == 1 || f2 == 4) ? 16 : 1;
        if (k2 == 4) return (f2 == 1 || f2 == 2 || f2 == 4) ? 16 : 1;
        return 1;
    }
    if (k1 == 2 && k2 == 2) return kClass22[f2 - 1][f1 - 1];
    for (const std::span<const FaceClass> table :
         {std::span<const FaceClass>(kFaceClasses), std::span<const FaceClass>(kCrackRegionClasses),
          std::span<const FaceClass>(kCrackTipClasses)}) {
        for (const FaceClass& c : table) {
            if (c.kind1 == k1 && c.face1 == f1 && c.kind2 == k2 && c.face2 == f2) return c.cls;
        }
    }
    // No region step joins these faces of these kinds: every code is refused.
    return 1;
}

void CBXARR(std::span<int> /*BOXLIST*/, std::span<const int> SLOTS, int& NBOX, std::span<const int> KEY) {
    ++NBOX;
    for (std::size_t i = 0; i < 4; ++i) {
        int status = 0;
        PUIARR(SLOTS[i], NBOX, KEY[i], status);
        if (status != 0) SYSERR("CBXARR");
    }
}

void GINVCB(int FACEF, int FACET, int& INV) {
    const int a = FACEF < 0 ? -FACEF : FACEF, b = FACET < 0 ? -FACET : FACET;
    INV = low_face(a) == low_face(b) ? 1 : 0;
}

void TPSCCB(int BOXF, int KINDF, int FACEF, int ROT, int BOXT, int KINDT, int FACET) {
    if (FACEF < 1 || FACEF > 6) SYSERR("TPSCCB");
    const int facet = FACET < 0 ? -FACET : FACET;
    if (facet < 1 || facet > 6 || counts_of(KINDF) == nullptr || counts_of(KINDT) == nullptr) SYSERR("TPSCCB");
    const int cls = box_join_class(KINDF, FACEF, KINDT, facet);
    if (!box_class_allows(cls, ROT)) {
        CRCMSG(-1022);
        MSGPUT("ICBXTF=$$, ISURF=$$, IROTF=$, ICBXTT=$$, ISURT=$$");
        MSGINT(KINDF);
        MSGINT(FACEF);
        MSGINT(ROT);
        MSGINT(KINDT);
        MSGINT(FACET);
        SYSERR("TPSCCB");
    }
    int inv = 0;
    GINVCB(FACEF, facet, inv);
    // Across the crack faces both sides keep the mark.
    const int crack = FACET <= 0 ? -1 : 1;
    PCBEN1(BOXT, facet, BOXF, crack * FACEF, inv != 0 ? ROT - 4 : ROT);
    PCBEN1(BOXF, FACEF, BOXT, FACET, seen_from_other(ROT, inv));
}

void CNCBEF(int BOXF, int KINDF, int EFACEF, int ROT, int BOXT, int KINDT, int EFACET) {
    const int sidef = box_element_face_side(KINDF, EFACEF < 0 ? -EFACEF : EFACEF);
    const int sidet = box_element_face_side(KINDT, EFACET < 0 ? -EFACET : EFACET);
    if (sidef == 0 || sidet == 0) SYSERR("CNCBEF");
    int inv = 0;
    GINVCB(sidef, sidet, inv);
    PCBEN2(BOXT, EFACET, BOXF, EFACEF, inv != 0 ? ROT - 4 : ROT);
    PCBEN2(BOXF, EFACEF, BOXT, EFACET, seen_from_other(ROT, inv));
}

void GINSCB(int KIND, int FACE, int ROT, std::span<int> LIST, int& COUNT) {
    if (KIND < 1 || KIND > kMaxKind || counts_of(KIND) == nullptr || FACE < 1 || FACE > 6) SYSERR("GINSCB");
    const Lattice& l = tables().faces[static_cast<std::size_t>(KIND)][static_cast<std::size_t>(FACE)];
    if (l.n == 0 || ROT < -4 || ROT > 3) SYSERR("GINSCB");
    if (l.plain && ROT != 0) SYSERR("GINSCB");
    read_turned(l, ROT, LIST, COUNT, "GINSCB");
    if (COUNT != l.count) SYSERR("GINSCB");
}

void GINECB(int KIND, int EFACE, int ROT, std::span<int> LIST, int& COUNT) {
    const Lattice* l = nullptr;
    if (KIND >= 1 && KIND <= 12 && counts_of(KIND) != nullptr) {
        const std::vector<Lattice>& all = tables().efaces[static_cast<std::size_t>(KIND)];
        if (EFACE >= 1 && EFACE <= static_cast<int>(all.size())) l = &all[static_cast<std::size_t>(EFACE - 1)];
    }
    if (l == nullptr || l->count == 0) {
        CRCMSG(-1022);
        SYSERR("GINECB");
    }
    if (ROT < -4 || ROT > 3) SYSERR("GINECB");
    read_turned(*l, ROT, LIST, COUNT, "GINECB");
    if (COUNT != 8) SYSERR("GINECB");
}

int find_box(int REGION, int PART, int I, int J, std::string_view ROUTINE) {
    const std::array<int, 4> key{REGION, PART, I, J};
    int box = NONE();
    GIPACB(key, box);
    if (box == NONE()) SYSERR(ROUTINE);
    return box;
}

int kind_of_box(int BOX) {
    std::array<int, 4> key{};
    int kind = 0;
    GTIDCB(BOX, key, kind);
    return kind;
}

}  // namespace vantel
