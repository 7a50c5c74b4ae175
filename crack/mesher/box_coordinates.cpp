#include "crack/mesher/box_coordinates.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kStateTag = 3;
constexpr int kSphere = 2;
constexpr int kMaxNodes = 69;
constexpr int kMaxCorners = 6;

// Rules by kind, variant (kind 2: 1 when the side-node fraction is above 0)
// and face: "t=(a,b,...)" the average of a, b, ...; "t=third(A,B)",
// "t=step(A,B)", "t=frac(A,B)", "t=arcA(M,B1,B2)", "t=arcB(...)",
// "t=arcC(...)", "t=par(A,B,D)".
struct RuleText {
    int kind, variant, face;
    const char* rules;
};
constexpr RuleText kRuleTexts[] = {
    {1, 0, 1, "11=(6,18) 19=(18,20) 12=(20,8) 7=(8,6)"},
    {1, 0, 2, "5=(8,3) 10=(3,15) 17=(15,20) 12=(20,8)"},
    {1, 0, 3, "7=(6,8) 5=(8,3) 2=(3,1) 4=(1,6)"},
    {1, 0, 4, "4=(6,1) 9=(1,13) 16=(13,18) 11=(18,6)"},
    {1, 0, 5, "19=(18,20) 17=(20,15) 14=(15,13) 16=(13,18)"},
    {1, 0, 6, "9=(1,13) 14=(13,15) 10=(15,3) 2=(3,1)"},
    {2, 0, 1, "22=(14,37) 38=(37,39) 23=(39,16) 15=(16,14)"},
    {2, 0, 2, "11=(16,5) 19=(5,28) 34=(28,39) 23=(39,16) 30=(28,34) 36=(34,39) 13=(16,11) 7=(11,5) 21=(34,11)"},
    {2, 0, 3, "15=(14,16) 11=(16,5) 3=(5,1) 8=(1,14) 13=(16,11) 7=(11,5) 4=(5,3) 2=(3,1) 9=(15,11,3,8) 6=(3,9) 10=(9,11) 12=(9,14)"},
    {2, 0, 4, "8=(14,1) 17=(1,24) 31=(24,37) 22=(37,14)"},
    {2, 0, 5, "38=(37,39) 34=(39,28) 26=(28,24) 31=(24,37) 36=(39,34) 30=(34,28) 27=(28,26) 25=(26,24) 32=(38,34,26,31) 33=(32,34) 29=(32,26) 35=(32,37)"},
    {2, 0, 6, "17=(1,24) 26=(24,28) 19=(28,5) 3=(5,1) 25=(24,26) 27=(26,28) 4=(5,3) 2=(3,1) 18=(26,3)"},
    {2, 0, 7, "20=(9,32)"},
    {2, 1, 1, "22=arcA(19,14,37) 38=(37,39) 23=(39,16) 15=(16,14)"},
    {2, 1, 2, "11=step(5,16) 19=(5,28) 34=step(28,39) 23=arcB(19,39,16) 30=frac(28,34) 36=(34,39) 13=(16,11) 7=frac(5,11) 21=step(19,23)"},
    {2, 1, 3, "15=(14,16) 11=step(5,16) 3=step(5,1) 8=(1,14) 13=(16,11) 7=frac(5,11) 4=frac(5,3) 2=(3,1) 9=par(5,11,3) 6=(3,9) 10=(9,11) 12=(9,14)"},
    {2, 1, 4, "8=(14,1) 17=(1,24) 31=(24,37) 22=arcA(19,37,14)"},
    {2, 1, 5, "38=(37,39) 34=step(28,39) 26=step(28,24) 31=(24,37) 36=(39,34) 30=frac(28,34) 27=frac(28,26) 25=(26,24) 32=par(28,34,26) 33=(32,34) 29=(32,26) 35=(32,37)"},
    {2, 1, 6, "17=arcB(19,1,24) 26=step(28,24) 19=(28,5) 3=step(5,1) 25=(24,26) 27=frac(28,26) 4=frac(5,3) 2=(3,1) 18=step(19,17)"},
    {2, 1, 7, "20=par(19,21,18)"},
    {3, 0, 1, "22=(6,41) 42=(41,43) 23=(43,8) 7=(8,6)"},
    {3, 0, 2, "5=(8,3) 16=(3,32) 38=(32,43) 23=(43,8) 10=(3,16) 25=(16,32) 34=(32,38) 40=(38,43) 21=(23,5,16,38) 18=(21,16) 27=(21,38) 12=(21,8)"},
    {3, 0, 3, "7=(6,8) 5=(8,3) 2=(3,1) 4=(1,6)"},
    {3, 0, 4, "4=(6,1) 13=(1,28) 35=(28,41) 22=(41,6)"},
    {3, 0, 5, "42=(41,43) 38=(43,32) 30=(32,28) 35=(28,41) 40=(43,38) 34=(38,32) 31=(32,30) 29=(30,28) 36=(42,38,30,35) 37=(36,38) 33=(36,30) 39=(36,41)"},
    {3, 0, 6, "13=(1,28) 30=(28,32) 16=(32,3) 2=(3,1) 29=(28,30) 31=(30,32) 25=(32,16) 10=(16,3) 14=(2,13,30,16) 9=(14,1) 15=(14,16) 24=(14,30)"},
    {3, 0, 7, "19=(14,36,21,6) 11=(19,6) 17=(19,14) 26=(19,36) 20=(19,21)"},
    {4, 0, 1, "26=(17,44) 45=(44,46) 27=(46,19) 18=(19,17)"},
    {4, 0, 2, "14=(19,7) 23=(7,34) 41=(34,46) 27=(46,19)"},
    {4, 0, 3, "18=(17,19) 14=(19,7) 10=(1,17) 3=third(1,7) 5=third(7,1) 2=(1,3) 4=(3,5) 6=(5,7) 11=third(10,14) 13=third(14,10) 12=(11,13) 15=(17,11) 16=(19,13) 8=(11,3) 9=(13,5)"},
    {4, 0, 4, "26=(17,44) 10=(17,1) 20=(1,28) 37=(28,44)"},
    {4, 0, 5, "45=(44,46) 41=(46,34) 37=(44,28) 30=third(28,34) 32=third(34,28) 29=(28,30) 31=(30,32) 33=(32,34) 38=third(37,41) 40=third(41,37) 39=(38,40) 42=(44,38) 43=(46,40) 35=(38,30) 36=(40,32)"},
    {4, 0, 6, "3=third(1,7) 5=third(7,1) 30=third(28,34) 32=third(34,28) 20=(1,28) 29=(28,30) 31=(30,32) 33=(32,34) 23=(34,7) 6=(7,5) 4=(5,3) 2=(3,1) 21=(3,30) 22=(5,32)"},
    {4, 0, 7, "24=(11,38) 25=(13,40)"},
    {5, 0, 1, "23=(6,45) 46=(45,47) 24=(47,8) 7=(8,6)"},
    {5, 0, 2, "42=third(47,31) 36=third(31,47) 14=(3,31) 24=(8,47) 22=third(24,14) 17=third(14,24) 5=(8,3) 33=(31,36) 39=(36,42) 44=(42,47) 12=(8,22) 10=(3,17) 26=(36,17) 28=(42,22) 19=(17,22)"},
    {5, 0, 3, "7=(6,8) 5=(8,3) 2=(3,1) 4=(1,6)"},
    {5, 0, 4, "4=(6,1) 13=(1,29) 37=(29,45) 23=(45,6)"},
    {5, 0, 5, "42=third(47,31) 36=third(31,47) 30=(29,31) 46=(45,47) 40=third(46,30) 34=third(30,46) 37=(45,29) 33=(31,36) 39=(36,42) 44=(42,47) 43=(45,40) 32=(29,34) 41=(40,42) 38=(40,34) 35=(34,36)"},
    {5, 0, 6, "13=(1,29) 30=(29,31) 14=(31,3) 2=(3,1)"},
    {5, 0, 7, "9=(1,29,31,3) 11=(6,45,47,8) 15=third(9,11) 20=third(11,9) 9=(1,15) 11=(6,20) 21=(20,22) 27=(20,40) 25=(15,34) 16=(15,17) 18=(20,15)"},
    {6, 0, 1, "33=(22,56) 57=(56,58) 34=(58,24) 23=(24,22)"},
    {6, 0, 2, "53=third(58,41) 47=third(41,58) 19=third(24,7) 13=third(7,24) 21=(24,19) 16=(19,13) 9=(13,7) 28=(7,41) 43=(41,47) 50=(47,53) 55=(53,58) 34=(58,24) 30=(13,47) 32=(19,53)"},
    {6, 0, 3, "19=third(24,7) 13=third(7,24) 3=third(1,7) 5=third(7,1) 11=third(7,22) 17=third(22,7) 15=(11,17) 18=(17,19) 10=(3,17) 2=(1,3) 4=(3,5) 8=(5,11) 6=(5,7) 9=(7,13) 12=(13,11) 16=(13,19) 21=(19,24) 23=(24,22) 14=(22,1) 20=(22,17)"},
    {6, 0, 4, "14=(22,1) 25=(1,35) 48=(35,56) 33=(56,22)"},
    {6, 0, 5, "53=third(58,41) 47=third(41,58) 37=third(35,41) 39=third(41,35) 51=third(56,41) 45=third(41,56) 49=(45,51) 44=(51,37) 52=(51,53) 36=(35,37) 38=(37,39) 40=(39,41) 42=(39,45) 43=(41,47) 46=(47,45) 50=(47,53) 55=(53,58) 57=(58,56) 54=(56,51) 48=(56,35)"},
    {6, 0, 6, "3=third(1,7) 5=third(7,1) 37=third(35,41) 39=third(41,35) 25=(1,35) 36=(35,37) 38=(37,39) 40=(39,41) 28=(41,7) 6=(7,5) 4=(5,3) 2=(3,1) 26=(3,37) 27=(5,39)"},
    {6, 0, 7, "29=(11,45) 31=(17,51)"},
    {7, 0, 1, "26=(6,64) 65=(64,66) 27=(66,8) 7=(8,6)"},
    {7, 0, 2, "55=third(49,66) 61=third(66,49) 31=third(49,3) 15=third(3,49) 36=third(49,8) 20=third(8,49) 25=(36,20) 38=(20,61) 17=(15,20) 10=(3,15) 23=(15,31) 33=(31,36) 40=(31,49) 51=(49,55) 42=(55,36) 58=(55,61) 63=(61,66) 27=(66,8) 12=(8,20) 5=(8,3)"},
    {7, 0, 3, "7=(6,8) 5=(8,3) 2=(3,1) 4=(1,6)"},
    {7, 0, 4, "4=(6,1) 21=(1,43) 56=(43,64) 26=(64,6)"},
    {7, 0, 5, "45=third(43,49) 47=third(49,43) 55=third(49,66) 61=third(66,49) 53=third(49,64) 59=third(64,49) 57=(53,59) 60=(59,61) 52=(59,45) 44=(43,45) 46=(45,47) 50=(47,53) 48=(47,49) 51=(49,55) 54=(55,53) 58=(55,61) 63=(61,66) 65=(66,64) 62=(64,59) 56=(64,43)"},
    {7, 0, 6, "15=third(3,49) 31=third(49,3) 47=third(49,43) 45=third(43,49) 29=third(49,1) 13=third(1,49) 22=(29,13) 28=(13,45) 14=(13,15) 10=(3,15) 23=(15,31) 30=(31,29) 40=(31,49) 48=(49,47) 39=(47,29) 46=(47,45) 44=(45,43) 21=(43,1) 9=(1,13) 2=(1,3)"},
    {7, 0, 7, "18=third(6,49) 34=third(49,6) 11=(6,18) 19=(18,20) 37=(18,59) 24=(18,34) 35=(34,36) 41=(34,53) 32=(34,29) 16=(13,18)"},
    {10, 0, 1, "23=(6,53) 54=arcB(44,53,55) 24=(55,8) 7=arcB(44,8,6)"},
    {10, 0, 2, "5=(8,3) 14=(3,35) 45=(35,55) 24=(55,8) 40=step(45,35) 17=step(45,3) 22=step(45,8) 50=step(45,55) 42=frac(45,40) 28=frac(45,17) 30=frac(45,22) 47=frac(45,50) 52=(55,50) 37=(40,35) 26=(40,17) 19=(17,22) 32=(22,50) 12=(22,8) 10=(17,3)"},
    {10, 0, 3, "7=arcB(44,6,8) 5=(8,3) 2=arcB(44,3,1) 4=(1,6)"},
    {10, 0, 4, "4=(6,1) 13=(1,33) 43=(33,53) 23=(53,6) 38=step(43,33) 15=step(43,1) 20=step(43,6) 48=step(43,53) 41=frac(43,38) 27=frac(43,15) 29=frac(43,20) 46=frac(43,48) 51=(53,48) 36=(38,33) 25=(38,15) 18=(15,20) 31=(20,48) 11=(20,6) 9=(15,1)"},
    {10, 0, 5, "54=arcB(44,53,55) 45=(55,35) 34=arcB(44,35,33) 43=(33,53) 40=step(45,35) 50=step(45,55) 38=step(43,33) 48=step(43,53) 44=(43,45) 39=step(44,34) 49=step(44,54) 42=frac(45,40) 47=frac(45,50) 41=frac(43,38) 46=frac(43,48) 51=(48,53) 52=(55,50) 37=(40,35) 36=(33,38)"},
    {10, 0, 6, "13=(1,33) 34=arcB(44,33,35) 14=(35,3) 2=arcB(44,3,1)"},
    {10, 0, 7, "21=step(44,7) 16=step(44,2)"},
    {11, 0, 1, "35=(11,67) 68=arcB(58,67,69) 36=(69,13) 12=arcB(58,13,11)"},
    {11, 0, 2, "8=arcB(59,13,3) 10=(13,8) 5=(8,3) 21=(3,49) 59=(49,69) 36=(69,13) 54=step(59,49) 24=step(59,3) 34=step(59,13) 64=step(59,69) 29=step(59,8) 56=frac(59,54) 40=frac(59,24) 42=frac(59,29) 44=frac(59,34) 61=frac(59,64) 66=(64,69) 51=(54,49) 38=(54,24) 26=(24,29) 31=(29,34) 46=(34,64) 15=(24,3) 17=(29,8) 19=(34,13)"},
    {11, 0, 3, "12=arcB(58,11,13) 8=arcB(59,13,3) 10=(13,8) 5=(8,3) 2=arcB(58,3,1) 6=arcB(57,1,11) 4=(1,6) 9=(6,11) 7=arcB(58,6,8)"},
    {11, 0, 4, "6=arcB(57,11,1) 9=(11,6) 4=(6,1) 20=(1,47) 35=(67,11) 57=(47,67) 52=step(57,47) 22=step(57,1) 27=step(57,6) 32=step(57,11) 62=step(57,67) 55=frac(57,52) 39=frac(57,22) 41=frac(57,27) 43=frac(57,32) 60=frac(57,62) 50=(52,47) 65=(62,67) 14=(22,1) 37=(22,52) 25=(22,27) 45=(32,62) 18=(32,11) 30=(32,27) 16=(27,6)"},
    {11, 0, 5, "68=arcB(58,67,69) 59=(69,49) 48=arcB(58,49,47) 57=(47,67) 58=(57,59) 52=step(57,47) 62=step(57,67) 54=step(59,49) 64=step(59,69) 53=step(58,48) 63=step(58,68) 55=frac(57,52) 60=frac(57,62) 56=frac(59,54) 61=frac(59,64) 50=(52,47) 65=(62,67) 66=(64,69) 51=(54,49)"},
    {11, 0, 6, "20=(1,47) 48=arcB(58,47,49) 21=(49,3) 2=arcB(58,3,1)"},
    {11, 0, 7, "33=step(58,12) 28=step(58,7) 23=step(58,2)"},
};

struct CornerRow {
    int kind, face;
    std::array<int, kMaxCorners> corners;
};
constexpr CornerRow kCorners[] = {
    {1, 1, {6, 18, 20, 8}},
    {1, 2, {8, 3, 15, 20}},
    {1, 3, {6, 8, 3, 1}},
    {1, 4, {6, 1, 13, 18}},
    {1, 5, {18, 20, 15, 13}},
    {1, 6, {1, 13, 15, 3}},
    {2, 1, {14, 37, 39, 16}},
    {2, 2, {16, 5, 28, 39}},
    {2, 3, {14, 16, 5, 1}},
    {2, 4, {14, 1, 24, 37}},
    {2, 5, {37, 39, 28, 24}},
    {2, 6, {1, 5, 28, 24}},
    {3, 1, {6, 8, 43, 41}},
    {3, 2, {8, 43, 3, 32}},
    {3, 3, {6, 8, 3, 1}},
    {3, 4, {6, 1, 28, 41}},
    {3, 5, {41, 43, 32, 28}},
    {3, 6, {1, 28, 32, 3}},
    {4, 1, {17, 44, 46, 19}},
    {4, 2, {19, 46, 34, 7}},
    {4, 3, {17, 19, 7, 1}},
    {4, 4, {17, 1, 28, 44}},
    {4, 5, {44, 46, 34, 28}},
    {4, 6, {1, 28, 34, 7}},
    {5, 1, {6, 45, 47, 8}},
    {5, 2, {8, 3, 31, 47}},
    {5, 3, {6, 8, 3, 1}},
    {5, 4, {6, 1, 29, 45}},
    {5, 5, {45, 47, 31, 29}},
    {5, 6, {1, 29, 31, 3}},
    {6, 1, {22, 56, 58, 24}},
    {6, 2, {24, 7, 41, 58}},
    {6, 3, {22, 24, 7, 1}},
    {6, 4, {22, 1, 35, 56}},
    {6, 5, {56, 58, 41, 35}},
    {6, 6, {1, 35, 41, 7}},
    {7, 1, {6, 64, 66, 8}},
    {7, 2, {8, 3, 49, 66}},
    {7, 3, {6, 8, 3, 1}},
    {7, 4, {6, 1, 43, 64}},
    {7, 5, {64, 66, 49, 43}},
    {7, 6, {1, 43, 49, 3}},
    {10, 1, {6, 53, 55, 8}},
    {10, 2, {8, 3, 35, 55}},
    {10, 3, {6, 8, 3, 1}},
    {10, 4, {6, 1, 33, 53}},
    {10, 5, {53, 55, 35, 33}},
    {10, 6, {1, 3, 33, 35}},
    {11, 1, {11, 13, 69, 67}},
    {11, 2, {13, 8, 3, 49, 69}},
    {11, 3, {11, 13, 8, 3, 1, 6}},
    {11, 4, {11, 6, 1, 47, 67}},
    {11, 5, {67, 69, 49, 47}},
    {11, 6, {1, 47, 49, 3}},
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

int code_of(std::string_view name) {
    if (name == "third") return kRuleThird;
    if (name == "step") return kRuleStep;
    if (name == "frac") return kRuleFraction;
    if (name == "arcA") return kRuleArcA;
    if (name == "arcB") return kRuleArcB;
    if (name == "arcC") return kRuleArcC;
    if (name == "par") return kRuleParallel;
    SYSERR("CCOCBX");
}

BoxRule parse_rule(const std::string& text) {
    BoxRule r{};
    const std::size_t eq = text.find('='), open = text.find('('), close = text.find(')');
    if (eq == std::string::npos || open == std::string::npos || close == std::string::npos) SYSERR("CCOCBX");
    const int target = std::stoi(text.substr(0, eq));
    const std::string name = text.substr(eq + 1, open - eq - 1);
    std::istringstream args(text.substr(open + 1, close - open - 1));
    std::string item;
    while (std::getline(args, item, ',')) {
        if (r.n >= 3 && !name.empty()) SYSERR("CCOCBX");
        r.entries[at(r.n++)] = std::stoi(item);
    }
    r.entries[at(r.n++)] = target;
    if (!name.empty()) r.entries[at(r.n++)] = code_of(name);
    return r;
}

struct Tables {
    // rules[kind][variant][face]
    std::array<std::array<std::array<std::vector<BoxRule>, 8>, 2>, 12> rules;
};

const Tables& tables() {
    static const Tables t = [] {
        Tables r;
        for (const RuleText& text : kRuleTexts) {
            std::istringstream in(text.rules);
            std::string item;
            auto& list = r.rules[at(text.kind)][at(text.variant)][at(text.face)];
            while (in >> item) list.push_back(parse_rule(item));
        }
        return r;
    }();
    return t;
}

using Point = std::array<float, 3>;

float distance(const Point& a, const Point& b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The box's work tables.
struct BoxNodes {
    int kind = 0, s = 0;
    std::array<int, kMaxNodes + 1> node{};
    std::array<int, kMaxNodes + 1> state{};
    std::array<Point, kMaxNodes + 1> xyz{};
};

// Moves local node K onto SURFACE through the crack coordinate system.
void onto(BoxNodes& b, int k, int surface, std::span<const float> csys) {
    Point global{}, projected{}, back{};
    TRFPNT(b.xyz[at(k)], csys, 0, 0, global);
    PROSRF(surface, global, 0.0f, projected);
    TRFPNT(projected, csys, 0, 1, back);
    b.xyz[at(k)] = back;
}

}  // namespace

std::span<const BoxRule> box_face_rules(int KIND, int FACE, float F) {
    if (KIND < 1 || KIND > 11 || FACE < 1 || FACE > 7) return {};
    const int variant = KIND == 2 && F > 0.0f ? 1 : 0;
    return tables().rules[at(KIND)][at(variant)][at(FACE)];
}

std::span<const int> box_face_corners(int KIND, int FACE) {
    for (const CornerRow& row : kCorners) {
        if (row.kind != KIND || row.face != FACE) continue;
        std::size_t n = 0;
        while (n < row.corners.size() && row.corners[n] != 0) ++n;
        return std::span<const int>(row.corners).first(n);
    }
    return {};
}

void CMCOCB(float S, float W, float F, std::span<std::array<float, 3>> XYZ, int N, std::span<const int> RULE) {
    if (N < 2) SYSERR("CMCOCB");
    const int last = RULE[at(N - 1)];
    if (last >= 2) {
        Point sum{};
        for (int i = 0; i < N - 1; ++i) {
            for (std::size_t c = 0; c < 3; ++c) sum[c] += XYZ[at(RULE[at(i)])][c];
        }
        const float count = static_cast<float>(N - 1);
        for (std::size_t c = 0; c < 3; ++c) XYZ[at(last)][c] = sum[c] / count;
        return;
    }
    if (N != 4 && N != 5) SYSERR("CMCOCB");
    // With five entries the first is not used by the codes -1 to -3.
    const int o = N == 5 ? 1 : 0;
    switch (last) {
        case kRuleThird:
        case kRuleStep:
        case kRuleFraction: {
            const Point a = XYZ[at(RULE[at(o)])], b = XYZ[at(RULE[at(o + 1)])];
            Point& t = XYZ[at(RULE[at(o + 2)])];
            float fa = 0.0f, fb = 0.0f;
            if (last == kRuleThird) {
                fa = 0.6666667f;
                fb = 0.33333334f;
            } else if (last == kRuleFraction) {
                fa = 1.0f - F;
                fb = F;
            }
            if (last == kRuleStep) {
                const float d = distance(a, b);
                for (std::size_t c = 0; c < 3; ++c) t[c] = a[c] + S * (b[c] - a[c]) / d;
            } else {
                for (std::size_t c = 0; c < 3; ++c) t[c] = fa * a[c] + fb * b[c];
            }
            return;
        }
        case kRuleArcA:
        case kRuleArcB:
        case kRuleArcC: {
            if (N != 5) SYSERR("CMCOCB");
            const Point m = XYZ[at(RULE[0])], b1 = XYZ[at(RULE[1])], b2 = XYZ[at(RULE[2])];
            const float root2 = 1.4142135f;
            const float r = last == kRuleArcA ? S * root2 + W : last == kRuleArcB ? S + W : S * root2;
            int nsol = 0;
            Point x1{}, x2{};
            SPHBIS(3, m, r, b1, b2, nsol, x1, x2);
            if (nsol < 1) SYSERR("CMCOCB");
            float dot = 0.0f;
            for (std::size_t c = 0; c < 3; ++c) dot += (b1[c] - m[c]) * (x1[c] - m[c]);
            XYZ[at(RULE[3])] = dot > 0.0f || nsol < 2 ? x1 : x2;
            return;
        }
        case kRuleParallel: {
            if (N != 5) SYSERR("CMCOCB");
            const Point a = XYZ[at(RULE[0])], b = XYZ[at(RULE[1])], d = XYZ[at(RULE[2])];
            Point& t = XYZ[at(RULE[3])];
            for (std::size_t c = 0; c < 3; ++c) t[c] = b[c] + d[c] - a[c];
            return;
        }
        default: return;
    }
}

void CCOCBX(int BOX, int SEL, float S, float W, float F, int P, std::span<const float> CSYS, int& STATUS) {
    if (BOX == NONE()) SYSERR("CCOCBX");
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    BoxNodes b;
    std::array<int, 4> key{};
    GTIDCB(BOX, key, b.kind);
    b.s = box_nodes(b.kind);
    if (b.s == 0) SYSERR("CCOCBX");
    int nn = 0;
    b.node.fill(NONE());
    GCBARR(BOX, std::span<int>(b.node).subspan(1), nn);
    if (nn != b.s) SYSERR("CCOCBX");
    for (int k = 1; k <= b.s; ++k) {
        const int node = b.node[at(k)];
        if (node == NONE()) continue;
        GNODTG(node, kStateTag, b.state[at(k)]);
        if (b.state[at(k)] != 0) GNODXZ(node, b.xyz[at(k)]);
    }

    const int provisional = P - 1;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int face = 1; face <= 7; ++face) {
            // The face's surface, when it takes moved nodes: not a sphere with a side sign of 1 or more.
            int surface = NONE();
            if (face <= 6) {
                CURSEL(SEL, 0, STATUS);
                if (STATUS != 0) return;
                GCBPTR(BOX, face, surface);
                if (surface != NONE()) {
                    CURAUX(1, STATUS);
                    if (STATUS != 0) return;
                    int shape = 0, r1 = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
                    GT510D(surface, shape, r1, r2, r3, r4, sign);
                    if (shape == kSphere && sign >= 1) surface = NONE();
                }
            }
            if (pass == 1 && surface != NONE()) {
                for (const int corner : box_face_corners(b.kind, face)) {
                    if (b.state[at(corner)] == 0) SYSERR("CCOCBX");
                    if (b.state[at(corner)] < P) onto(b, corner, surface, CSYS);
                }
            }
            // A node that a rule of this face list placed is placed again by a later
            // rule of the same list: the earlier place was a construction point.
            std::array<bool, kMaxNodes + 1> here{};
            for (const BoxRule& rule : box_face_rules(b.kind, face, F)) {
                const int t = rule.target();
                if (pass == 2 && (b.state[at(t)] < provisional || here[at(t)])) {
                    here[at(t)] = true;
                    CMCOCB(S, W, F, b.xyz, rule.n, rule.entries);
                    b.state[at(t)] = provisional;
                    if (surface != NONE()) onto(b, t, surface, CSYS);
                } else if (b.state[at(t)] == provisional && surface != NONE()) {
                    onto(b, t, surface, CSYS);
                }
            }
        }
    }

    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    for (int k = 1; k <= b.s; ++k) {
        if (b.state[at(k)] < provisional || b.node[at(k)] == NONE()) SYSERR("CCOCBX");
        if (b.state[at(k)] != provisional) continue;
        PNODXZ(b.node[at(k)], b.xyz[at(k)], STATUS);
        if (STATUS != 0) return;
        PNODTG(b.node[at(k)], kStateTag, P);
    }
}

}  // namespace vantel
