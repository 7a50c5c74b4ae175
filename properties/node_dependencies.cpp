// The node methods of PROPERTY LINEAR-DEPENDENCY: GENERAL-NODE-DEPENDENCY and
// TWO-NODE-DEPENDENT, on the boundary and dependency records of the nodes
// of selection 1.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/linear_dependencies.h"
#include "properties/material_copies.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kDofs = 6;
constexpr int kBoundaryItem = 2;  // node item of the boundary record
constexpr int kDependencyOption = 192;
constexpr int kCoordinateTolerance = 201;

// Codes of a node's degrees of freedom.
constexpr int kNoDof = -1, kFree = 0, kFixed = 1, kPrescribed = 2, kDependent = 3, kSupernode = 4;
constexpr int kFirstSuper = 101;

// The description of the dependency record of a pair of nodes: the dependent
// node as the reference, 1 and 10, and one term, the independent node with 10.
constexpr int kPairInteger1 = 1;
constexpr int kPairInteger4 = 10;
constexpr int kPairTermInteger = 10;

constexpr int kNumberMenu = -308;         // END 1, a number in place of an entry
constexpr int kNumberEnd = 1;
constexpr int kIndependentMenu = -311;    // FORCE-INTO-SUPER 1, END 2
constexpr int kForceIntoSuper = 1;
constexpr int kIndependentEnd = 2;
constexpr int kDependentDofMenu = -309;   // X .. R-Z 1 to 6, END 7
constexpr int kDependentDofEnd = 7;
constexpr int kIndependentDofMenu = -310; // X .. R-Z 1 to 6, FORCE-..-INTO-SUPER 7 to 12, END 13
constexpr int kIndependentDofEnd = 13;

constexpr int kDependentPrompt = -1132;    // "Node number of dependent node"
constexpr int kIndependentPrompt = -1134;  // "Node number of independent node"
constexpr int kDependentDofPrompt = -1133;
constexpr int kIndependentDofPrompt = -1135;
constexpr int kFactorPrompt = -1136;       // "Factor"

bool abandoned() { return CMDABT() != 0; }

// Issues LINES at severity ISEV and steps the input back to the answer refused.
void refuse(std::initializer_list<std::string_view> lines, int isev) {
    for (const std::string_view line : lines) MSGPUT(line);
    MSGUSE(isev);
    NEWTRY(1);
}

// A node with its boundary record, as read or about to be stored.
struct Node {
    int node = NONE();
    int external = 0;  // the number the user gave
    int record = NONE();
    int number = 0;
    std::array<int, kDofs> codes{};
    int chain = NONE();  // its dependency chain
};

// False when NODE has no boundary record.
bool read_node(int node, int external, Node& n) {
    n = Node{};
    n.node = node;
    n.external = external;
    GNODIP(node, 0, kBoundaryItem, n.record);
    if (n.record == NONE()) return false;
    GBNDDT(n.record, n.number, n.codes, n.chain);
    return true;
}

void store(const Node& n) {
    int status = 0;
    PBNDDT(n.record, n.number, n.codes, n.chain, status);
}

// The dependency record of DEPENDENT on INDEPENDENT, NONE when there is none.
int pair_record(const Node& dependent, const Node& independent) {
    const std::array<int, 1> refs{independent.node};
    const std::array<int, 1> ints{kPairTermInteger};
    int record = NONE();
    GDEPPR(dependent.chain, kPairInteger1, dependent.node, kPairInteger4, refs, ints, 1, record);
    return record;
}

// Stores VALUE as factor (I, J) of the pair, made when missing; the
// dependent node's chain head is kept up to date. False on a full model file.
bool store_factor(Node& dependent, const Node& independent, float value, int i, int j) {
    const std::array<int, 1> refs{independent.node};
    const std::array<int, 1> ints{kPairTermInteger};
    int status = 0;
    PDPRVA(dependent.chain, kPairInteger1, dependent.node, kPairInteger4, refs, ints, 1, value, i, j, status);
    return status == 0;
}

// The 6 x 6 factors by columns: (i, j) at (i - 1) + 6 (j - 1).
using Factors = std::array<float, kDofs * kDofs>;
float& factor(Factors& f, int i, int j) { return f[static_cast<std::size_t>((i - 1) + kDofs * (j - 1))]; }

Factors read_factors(int record) {
    Factors f{};
    if (record == NONE()) return f;
    int ref = NONE(), int4 = 0, int1 = 0, int0 = 0, n = 1;
    std::array<int, 1> refs{}, ints{};
    GDEPDT(record, ref, int4, refs, ints, int1, f, n, int0);
    return f;
}

enum class Answer { Number, Forced, End, Abandoned };

// Reads a node number through menu MENU (an integer in place of its entries)
// under prompt IPROMPT; FORCE-INTO-SUPER of menu -311 asks the number next.
Answer ask_number(int menu, int iprompt, int& number) {
    ALTINT();
    int code = menu == kNumberMenu ? kNumberEnd : kIndependentEnd;
    MENSEL(code, menu, iprompt, -1);
    if (abandoned()) return Answer::Abandoned;
    if (code == 0) {
        number = GALINT();
        return Answer::Number;
    }
    if (menu == kIndependentMenu && code == kForceIntoSuper) {
        ASKINT(number, 0, iprompt);
        return abandoned() ? Answer::Abandoned : Answer::Forced;
    }
    return Answer::End;
}

// Who a node is asked for: the dependent node of the general method, the
// dependent node of the two-node method, an independent node of the general
// method and one of the two-node method (menu -311, FORCE-INTO-SUPER).
enum class Role { Dependent, Interpolated, Independent, Between };

// Asks a node for ROLE until it is one with a boundary record (for
// Interpolated one with a code 0, 1 or 4) other than DEPENDENT (nullptr for
// none), into N. Number or Forced when found.
Answer ask_node(Role role, const Node* dependent, Node& n) {
    const bool independent = role == Role::Independent || role == Role::Between;
    for (;;) {
        int number = 0;
        const Answer a = ask_number(role == Role::Between ? kIndependentMenu : kNumberMenu,
                                    independent ? kIndependentPrompt : kDependentPrompt, number);
        if (a == Answer::End || a == Answer::Abandoned) return a;
        if (dependent != nullptr && number == dependent->external) {
            refuse({"YOU ARE TRYING TO MAKE A NODE DEPENDENT", "OF ITSELF"}, -1);
            continue;
        }
        int node = NONE();
        GIPNOD(number, node);
        if (node == NONE()) {
            refuse({"NO SUCH NODE EXIST."}, 0);
            continue;
        }
        const bool found = read_node(node, number, n);
        if (independent && !found) {
            refuse({"UNABLE TO MAKE DEPENDENT OF THIS NODE"}, -1);
        } else if (role == Role::Dependent && !found) {
            MSGPUT("UNABLE TO GIVE NODE $$$$$$$$ ANY DEPENDENCIES");
            MSGINT(number);
            MSGUSE(-1);
            NEWTRY(1);
        } else if (role == Role::Interpolated &&
                   (!found || std::none_of(n.codes.begin(), n.codes.end(), [](int c) {
                        return c == kFree || c == kFixed || c == kSupernode;
                    }))) {
            refuse({"UNABLE TO GIVE THIS NODE ANY DEPENDENCIES"}, -1);
        } else {
            return a;
        }
    }
}

// Reads a factor other than 0 with prompt -1136 and default RDEF (none when
// DEFAULTED is false); false on an interrupt.
bool ask_factor(float& value, float rdef, bool defaulted) {
    for (;;) {
        if (!defaulted) NODFLT();
        float f = rdef;
        ASKREA(f, rdef, kFactorPrompt);
        if (abandoned()) return false;
        if (f != 0.0F) {
            value = f;
            return true;
        }
        refuse({"DEPENDENCY FACTOR 0.0 ILLEGAL"}, -1);
    }
}

void warn_old_condition(std::string_view second_line, int number, bool with_number) {
    MSGPUT("WARNING. THE OLD BOUNDARY CONDITION");
    MSGPUT(second_line);
    if (with_number) MSGINT(number);
    MSGUSE(0);
}

// --- GENERAL-NODE-DEPENDENCY ------------------------------------------------------------------------

enum class Step { Back, Abandoned };

// Step 4 and 5 of the general method: the independent degrees of freedom of
// one pair and their factors, until END.
Step general_factors(bool change, int setting, Node& dependent, Node& independent, int i) {
    Factors factors = read_factors(pair_record(dependent, independent));
    for (;;) {
        int code = kIndependentDofEnd;
        MENSEL(code, kIndependentDofMenu, kIndependentDofPrompt, -1);
        if (abandoned()) return Step::Abandoned;
        if (code < 1 || code >= kIndependentDofEnd) return Step::Back;
        const bool forced = code > kDofs;
        const int j = forced ? code - kDofs : code;
        float& fij = factor(factors, i, j);
        const int w = independent.codes[static_cast<std::size_t>(j - 1)];
        int raised = w;
        if (!change) {
            if (fij != 0.0F) {
                refuse({"DEPENDENT D.O.F. IS ALREADY LINEAR", "DEPENDENT OF THIS INDEPENDENT D.O.F.",
                        "USE CHANGE COMMAND"},
                       -1);
                continue;
            }
            if (w >= 100) {
                if (setting == 1) raised = w + 1;
            } else if (w == kSupernode) {
                if (setting == 1) raised = kFirstSuper;
            } else if (forced) {
                if (w != kFree && w != kFixed) {
                    refuse({"ILLEGAL TO CHANGE TO SUPER WHEN", "LINEAR DEPENDENT OR PRESCRIBED",
                            "DISPLACEMENT OR ACCELERATION", "OR NON EXISTING"},
                           0);
                    continue;
                }
                raised = kFirstSuper;
            } else if (setting == 1) {
                refuse({"SPECIFIED DEGREE OF FREEDOM IS NOT SUPER", "GIVE ANOTHER OR FORCE IT TO BECOME SUPER"}, 0);
                continue;
            }
        } else if (w < kFirstSuper || fij == 0.0F) {
            refuse({"NO DEPENDENCY TO CHANGE"}, 0);
            continue;
        }
        float value = 0.0F;
        if (!ask_factor(value, change ? fij : 1.0F, true)) return Step::Abandoned;
        if (!store_factor(dependent, independent, value, i, j)) return Step::Abandoned;
        fij = value;
        independent.codes[static_cast<std::size_t>(j - 1)] = raised;
        store(dependent);
        store(independent);
        WRILOG();
    }
}

// Step 3 of the general method: the independent nodes of dependent degree of
// freedom I, until END.
Step general_independents(bool change, int setting, Node& dependent, int i) {
    for (;;) {
        Node independent;
        const Answer a = ask_node(Role::Independent, &dependent, independent);
        if (a == Answer::Abandoned) return Step::Abandoned;
        if (a != Answer::Number) return Step::Back;
        if (change && pair_record(dependent, independent) == NONE()) {
            refuse({"NOTHING TO CHANGE"}, -1);
            continue;
        }
        if (general_factors(change, setting, dependent, independent, i) == Step::Abandoned) return Step::Abandoned;
    }
}

void general_dependencies(bool change) {
    const int setting = GETI(kDependencyOption);
    for (;;) {
        Node dependent;
        if (ask_node(Role::Dependent, nullptr, dependent) != Answer::Number) return;
        for (;;) {
            // Read again each time: a degree of freedom chosen and left without
            // a factor keeps its stored code.
            if (!read_node(dependent.node, dependent.external, dependent)) break;
            int i = kDependentDofEnd;
            MENSEL(i, kDependentDofMenu, kDependentDofPrompt, -1);
            if (abandoned()) return;
            if (i < 1 || i > kDofs) break;
            int& c = dependent.codes[static_cast<std::size_t>(i - 1)];
            if (!change) {
                if (c == kFixed || c == kSupernode) {
                    warn_old_condition("         FOR NODE $$$$$$$$ WILL BE CHANGED", dependent.external, true);
                } else if (c != kDependent && c != kFree) {
                    refuse({"CAN NOT MAKE THIS DEGREE OF FREEDOM", "LINEAR DEPENDENT"}, -1);
                    continue;
                }
                c = kDependent;
            } else if (c != kDependent) {
                refuse({"NO DEFINITION TO CHANGE"}, -1);
                continue;
            }
            if (general_independents(change, setting, dependent, i) == Step::Abandoned) return;
        }
    }
}

// --- TWO-NODE-DEPENDENT -------------------------------------------------------------------------------

bool has_code(int c) { return c != kNoDof; }

// An independent node S of D (FIRST the other one, or nullptr); END and
// interrupts as in ask_number.
Answer ask_between(int setting, const Node& d, const Node* first, Node& s) {
    for (;;) {
        const Answer a = ask_node(Role::Between, &d, s);
        if (a == Answer::End || a == Answer::Abandoned) return a;
        const bool forced = a == Answer::Forced;
        if (first != nullptr && s.node == first->node) {
            refuse({"YOU ARE SPECIFYING THE SAME NODE TWICE"}, -1);
            continue;
        }
        bool refused = false;
        for (int k = 0; k < kDofs && !refused; ++k) {
            if (!has_code(d.codes[static_cast<std::size_t>(k)])) continue;
            const int c = s.codes[static_cast<std::size_t>(k)];
            if (forced && (c == kPrescribed || c == kDependent || c == kNoDof)) {
                refuse({"CAN NOT MAKE DEPENDENT OF THAT", "NODE BECAUSE OF THE BOUNDARY", "CONDITIONS IT HAS"}, -1);
                refused = true;
            } else if (!forced && setting == 1 && c < kSupernode) {
                refuse({"DEGREE OF FREEDOM IS NOT SUPER", "GIVE ANOTHER NODE OR FORCE IT", "TO BECOME SUPER"}, 0);
                refused = true;
            }
        }
        if (!refused) return a;
    }
}

// Makes every degree of freedom of D that has a code dependent on the same
// one of S with FACTOR, raising S's super counts by setting 192.
bool tie(int setting, Node& d, Node& s, float value) {
    for (int k = 1; k <= kDofs; ++k) {
        int& c = d.codes[static_cast<std::size_t>(k - 1)];
        if (!has_code(c)) continue;
        c = kDependent;
        if (setting == 1) {
            int& w = s.codes[static_cast<std::size_t>(k - 1)];
            w = w < 100 ? kFirstSuper : w + 1;
        }
        if (!store_factor(d, s, value, k, k)) return false;
    }
    return true;
}

void interpolated_dependencies() {
    const int setting = GETI(kDependencyOption);
    const float tolerance = GETR(kCoordinateTolerance);
    for (;;) {
        Node d, s1, s2;
        if (ask_node(Role::Interpolated, nullptr, d) != Answer::Number) return;
        for (const int c : d.codes) {
            if (c == kFixed || c == kSupernode) warn_old_condition("         FOR THIS NODE WILL BE CHANGED", 0, false);
        }
        Answer a = ask_between(setting, d, nullptr, s1);
        if (a == Answer::Abandoned) return;
        if (a == Answer::End) continue;
        a = ask_between(setting, d, &s1, s2);
        if (a == Answer::Abandoned) return;
        if (a == Answer::End) continue;

        std::array<float, 3> pd{}, p1{}, p2{}, foot{};
        GNODXZ(d.node, pd);
        GNODXZ(s1.node, p1);
        GNODXZ(s2.node, p2);
        float dist = 0.0F, t = 0.0F;
        VPRJLN(pd, p1, p2, 3, foot, dist, t);
        const float span = std::hypot(p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]);
        // The relative position means nothing when S1 and S2 coincide.
        const bool defaulted = span >= tolerance && t >= 0.0F && t <= 1.0F;
        float value = 0.0F;
        if (!ask_factor(value, defaulted ? 1.0F - t : 0.0F, defaulted)) return;
        if (!tie(setting, d, s1, value) || !tie(setting, d, s2, 1.0F - value)) return;
        store(d);
        store(s1);
        store(s2);
        WRILOG();
    }
}

}  // namespace

void GENLDP(int MODE) {
    in_mesh_selection([&] { general_dependencies(MODE == 2); });
}

void TWNLDP(int /*MODE*/) { in_mesh_selection(interpolated_dependencies); }

}  // namespace vantel
