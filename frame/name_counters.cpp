#include "frame/name_counters.h"

#include <algorithm>
#include <array>
#include <string>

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

void automatic_name(int KIND, std::string& NAME, int& NCHAR, bool use_up, std::string_view routine) {
    KindNaming& k = kind(KIND, routine);
    std::string name;
    if (naming().on == 1) name = prefix_name(k, use_up);
    if (name.empty()) name = plain_name(k, use_up);
    if (NAME.empty()) NAME.assign(kNamePrefixLength, ' ');
    set_text(NAME, name);
    NCHAR = static_cast<int>(name.size());
}

}  // namespace

void CNXNAM(int KIND, std::string& NAME, int& NCHAR) { automatic_name(KIND, NAME, NCHAR, false, "CNXNAM"); }

void CRENAM(int KIND, std::string& NAME, int& NCHAR) { automatic_name(KIND, NAME, NCHAR, true, "CRENAM"); }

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
