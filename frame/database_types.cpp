#include "frame/database_types.h"

#include <string>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"

namespace vantel {

namespace {

// The program frame's B-tree of an auxiliary (type 220: key of two words, one
// integer value) and three words of its own that a new auxiliary resets.
constexpr int kFrameTreeType = 220;

struct FrameTree {
    int head = -1;
    int words[3] = {0, 0, 0};
};

FrameTree& frame_tree() {
    static FrameTree t;
    return t;
}

// Text setting 1, the program name, as the declarations are handed it.
std::string program_name_setting() { return std::string("VANTEL").append(14, ' '); }

}  // namespace

void NTPAUX(int& STATUS) {
    const std::string name = program_name_setting();
    STATUS = 0;
    using Declaration = void (*)(std::string_view, int&);
    static constexpr Declaration kFirst[] = {NTPNOD, NTPSET, NTPNAM, NTPDES, NTPSEQ, NTPBND, NTPICO,
                                             NTPDEP, NTPECC, NTPHNG, NTPLOD, NTPMAT, NTPSCT, NTPTRN};
    for (Declaration declare : kFirst) {
        if (STATUS == 0) declare(name, STATUS);
    }
    if (STATUS == 0) NTPARR(name, 230, STATUS);
    if (STATUS == 0) NTP510(name, STATUS);
    if (STATUS == 0) NTP500(name, STATUS);
    if (STATUS == 0) NTPGSW(STATUS);

    FrameTree& tree = frame_tree();
    NTPBTR(kFrameTreeType);
    NEWBTR(kFrameTreeType, tree.head, 2, 1, 0);
    tree.words[0] = tree.words[1] = tree.words[2] = 0;
}

void NTPSEL(int& STATUS) {
    const std::string name = program_name_setting();
    STATUS = 0;
    using Declaration = void (*)(std::string_view, int&);
    static constexpr Declaration kFirst[] = {NTPBND, NTPICO, NTPDEP, NTPECC, NTPEL, NTPHNG, NTPLOD, NTPMAT,
                                             NTPNOD, NTPSET, NTPNAM, NTPDES, NTPSCT, NTPCBX, NTPTRN};
    for (Declaration declare : kFirst) {
        if (STATUS == 0) declare(name, STATUS);
    }
    if (STATUS == 0) NTPARR(name, 230, STATUS);
    if (STATUS == 0) NTPGSW(STATUS);
    if (STATUS == 0) NTPSCO(name, STATUS);
    if (STATUS == 0) NTPSCA(name, STATUS);
    if (STATUS == 0) NTPIEQ(name, STATUS);
}

}  // namespace vantel
