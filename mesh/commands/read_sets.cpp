// The sets that came with a read superelement become named sets of the model.
#include "mesh/commands/read_sets.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/name_descriptions.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/pictures.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kNameLength = 72;
constexpr int kBatch = 50;  // members moved at a time

// The members of type TYPE of selection set S (selection ISEL current) added
// to model set N, at most kBatch at a time. False when a switch failed (IERR).
bool copy_group(int ISEL, int S, int N, int TYPE, int& IERR) {
    CURSEL(ISEL, 0, IERR);
    if (IERR != 0) return false;
    OPNSET(S, IERR);
    if (IERR != 0) return false;
    RWDSET(S, TYPE);
    int aux = 0, sel = 0;
    CURSTP(S, aux, sel);
    if (aux != -1 && (aux != ISEL || sel != 0)) NXTSET(S, aux, sel);
    std::array<int, kBatch> batch{};
    for (bool end = false; !end;) {
        CURSEL(ISEL, 0, IERR);
        if (IERR != 0) {
            CLOSET(S);
            return false;
        }
        int n = 0;
        while (n < kBatch) {
            int maux = 0, msel = 0, mtype = 0, member = NONE();
            NXMSET(S, maux, msel, mtype, member);
            if (member == NONE()) {
                CLOSET(S);
                end = true;
                break;
            }
            batch[static_cast<std::size_t>(n++)] = member;
        }
        CURAUX(1, IERR);
        if (IERR != 0) {
            if (!end) CLOSET(S);
            return false;
        }
        if (n == 0) continue;
        add_members(N, ISEL, 0, TYPE, std::span<const int>(batch.data(), static_cast<std::size_t>(n)), IERR);
        if (IERR != 0) {
            if (!end) CLOSET(S);
            return false;
        }
    }
    return true;
}

// The description lines of the name TEXT (NCHAR characters) in the current database.
std::vector<std::string> descriptions_of(const std::string& TEXT, int NCHAR) {
    std::vector<std::string> lines;
    int name = NONE(), flag = 0;
    GPENAM(TEXT, NCHAR, name, flag);
    if (name == NONE()) return lines;
    int description = NONE();
    for (GNMDES(name, description); description != NONE();) {
        std::string line(kNameLength, ' ');
        int chars = kNameLength, next = NONE();
        GDADES(description, line, chars, next);
        lines.push_back(line.substr(0, static_cast<std::size_t>(std::max(chars, 0))));
        description = next;
    }
    return lines;
}

// LINES chained as the descriptions of the name TEXT in the current database.
void describe(const std::string& TEXT, int NCHAR, const std::vector<std::string>& LINES, int& IERR) {
    int name = NONE(), flag = 0;
    GPENAM(TEXT, NCHAR, name, flag);
    if (name != NONE()) describe_name(name, LINES, IERR);
}

}  // namespace

void RDSETS(int ISEL, int& IERR) {
    IERR = 0;
    CURSEL(ISEL, 0, IERR);
    if (IERR != 0) return;
    int S = NONE();
    GNXSQR(S);
    while (S != NONE()) {
        std::string name(kNameLength, ' ');
        int nchar = 0;
        DMGNAM(S, name, nchar);
        name.resize(static_cast<std::size_t>(std::max(nchar, 0)));
        const std::vector<std::string> lines = nchar > 0 ? descriptions_of(name, nchar) : std::vector<std::string>{};
        int next = S;
        GNXSQR(next);
        CURAUX(1, IERR);
        if (IERR != 0) return;
        int N = NONE();
        NEWSET(N);
        if (N == S) {
            // A set of the model never shares its record pointer with the one it copies.
            int first = N;
            NEWSET(N);
            DMDEL(first);
        }
        int status = 0;
        if (nchar > 0) DMPNAM(N, name, nchar, status);
        if (status != 0) {
            // The name is taken in the model: the set is not copied.
            DMDEL(N);
            MSGPUT("SET NOT COPIED TO THE MODEL, ITS NAME IS IN USE:");
            MSGPUT(name);
            MSGUSE(1);
        } else {
            for (const int type : {kNodeType, kElementType}) {
                ADTSET(N, ISEL, 0, type, IERR);
                if (IERR != 0) return;
            }
            for (const int type : {kNodeType, kElementType}) {
                if (!copy_group(ISEL, S, N, type, IERR)) return;
            }
            // The description lines go with the name.
            describe(name, nchar, lines, IERR);
            if (IERR != 0) return;
            if (nchar > 0) PCKNAM("SET", name, nchar);
        }
        CURSEL(ISEL, 0, IERR);
        if (IERR != 0) return;
        S = next;
    }
    CURAUX(1, IERR);
}

}  // namespace vantel
