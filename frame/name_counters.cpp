#include "frame/name_counters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/fixed_texts.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

struct KindNaming {
    std::string prefix = std::string(kNamePrefixLength, ' ');
    int length = 0;
    int plain = 0;        // counter of the plain method
    int prefixed = 0;     // counter of the prefix-name method
};

struct NamingState {
    std::array<KindNaming, kNameClasses> kinds{};
    int on = 0;
    std::string prefix = std::string(kNamePrefixLength, ' ');
    int number = 0;
};

NamingState& naming() {
    static NamingState state;
    return state;
}

KindNaming& kind(int K, std::string_view routine) {
    if (K < 1 || K > kNameClasses) {
        MSGPUT("NAME CLASS OUT OF RANGE: $$$$$$");
        MSGINT(K);
        SYSERR(routine);
    }
    return naming().kinds[static_cast<std::size_t>(K - 1)];
}

// The number left-justified without blanks: its decimal digits, a minus first when negative.
std::string left_number(int value) { return std::to_string(value); }

bool name_taken(const std::string& name) {
    int record = NONE(), flag = 0;
    GPENAM(name, static_cast<int>(name.size()), record, flag);
    return record != NONE();
}

// The prefix-name method: the name found, or an empty text when the name
// would pass 8 characters. USE_UP counts before each look-up (CRENAM),
// otherwise only past a taken name (CNXNAM).
std::string prefix_name(KindNaming& k, bool use_up) {
    const NamingState& s = naming();
    std::string lead(trimmed(s.prefix));
    const std::string_view own = trimmed(k.prefix);
    lead += own.substr(0, own.empty() ? 0 : own.size() - 1);
    if (s.number > 0) lead += left_number(s.number);
    for (;;) {
        if (use_up) ++k.prefixed;
        const std::string name = lead + left_number(k.prefixed);
        if (name.size() > kNamePrefixLength) return {};
        if (!name_taken(name)) return name;
        if (!use_up) ++k.prefixed;
    }
}

std::string plain_name(KindNaming& k, bool use_up) {
    const std::string lead = k.prefix.substr(0, static_cast<std::size_t>(k.length));
    for (;;) {
        const std::string name = lead + left_number(k.plain);
        if (use_up) ++k.plain;
        if (name.size() > kNamePrefixLength) return {};
        if (!name_taken(name)) return name;
        if (!use_up) ++k.plain;
    }
}

// The next name of class K by the method switched on; USE_UP as for prefix_name.
std::string next_name(KindNaming& k, bool use_up) {
    std::string name;
    if (naming().on == 1) name = prefix_name(k, use_up);
    if (name.empty()) name = plain_name(k, use_up);
    return name;
}

void deliver(std::string_view name, std::string& NAME, int& NCHAR) {
    if (NAME.empty()) NAME.assign(kNamePrefixLength, ' ');
    set_text(NAME, name);
    NCHAR = static_cast<int>(name.size());
}

// The name CNXNAM proposed last, with what it was found from. A command that
// makes one item reads its name twice (the item's, then the end of the list)
// and each read proposes the next free name: while the class's counters, the
// prefix settings and the database are as that look-up left them and no name
// has been renamed or deleted since, nor made with the text proposed, the
// same name is the answer. So a run of commands each naming its own item
// looks the proposal up once, not once a command.
struct Proposal {
    bool valid = false;
    int kind = 0;
    KindNaming after;  // the class's naming as the look-up left it
    int on = 0;        // the prefix-name method's switch, common prefix and number
    std::string prefix;
    int number = 0;
    std::int64_t database = 0;
    std::uint64_t names = 0;
    std::string name;

    bool holds(int KIND, const KindNaming& k) {
        const NamingState& s = naming();
        if (!valid || kind != KIND || k.prefix != after.prefix || k.length != after.length ||
            k.plain != after.plain || k.prefixed != after.prefixed || s.on != on || s.prefix != prefix ||
            s.number != number || database != database_identity()) {
            return false;
        }
        if (names == name_changes()) return true;
        if (!only_another_name_made_since(names, name)) return false;
        names = name_changes();
        return true;
    }
};

Proposal& last_proposal() {
    static Proposal proposal;
    return proposal;
}

}  // namespace

void CNXNAM(int KIND, std::string& NAME, int& NCHAR) {
    KindNaming& k = kind(KIND, "CNXNAM");
    Proposal& last = last_proposal();
    if (!last.holds(KIND, k)) {
        last.name = next_name(k, false);
        const NamingState& s = naming();
        last.valid = true;
        last.kind = KIND;
        last.after = k;
        last.on = s.on;
        last.prefix = s.prefix;
        last.number = s.number;
        last.database = database_identity();
        last.names = name_changes();
    }
    deliver(last.name, NAME, NCHAR);
}

void CRENAM(int KIND, std::string& NAME, int& NCHAR) { deliver(next_name(kind(KIND, "CRENAM"), true), NAME, NCHAR); }

void CNMPUT(int KIND, std::string_view PREFIX, int PLEN, int ICOUNT) {
    KindNaming& k = kind(KIND, "CNMPUT");
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(std::max(PLEN, 0)),
                                                     std::min(PREFIX.size(), kNamePrefixLength));
    set_text(k.prefix, PREFIX.substr(0, length));
    k.length = static_cast<int>(length);
    k.plain = ICOUNT;
    k.prefixed = 0;
}

int name_counter(int K) { return kind(K, "NAMCNT").plain; }

void set_name_counter(int K, int VALUE) { kind(K, "NAMCNT").plain = VALUE; }

std::string_view kind_prefix(int K) { return trimmed(kind(K, "NAMCNT").prefix); }

const std::string& name_prefix() { return naming().prefix; }

int name_prefix_length() { return static_cast<int>(trimmed(naming().prefix).size()); }

void set_name_prefix(std::string_view PREFIX) { set_text(naming().prefix, PREFIX); }

int prefix_name_switch() { return naming().on; }

void set_prefix_name_switch(int ON) { naming().on = ON; }

int prefix_name_number() { return naming().number; }

void set_prefix_name_number(int N) { naming().number = N; }

int prefix_name_counter(int K) { return kind(K, "NAMCNT").prefixed; }

void set_prefix_name_counter(int K, int VALUE) { kind(K, "NAMCNT").prefixed = VALUE; }

void reset_prefix_name_counters() {
    for (KindNaming& k : naming().kinds) k.prefixed = 0;
}

void reset_name_counters() { naming() = NamingState{}; }

}  // namespace vantel
