#include "frame/name_counters.h"

#include <array>

#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

struct NamingState {
    std::array<int, kNameClasses> counters{};
    std::string prefix = std::string(kNamePrefixLength, ' ');
};

NamingState& naming() {
    static NamingState state;
    return state;
}

// Class K's counter; the classes are numbered from 1.
int& counter(int K, std::string_view routine) {
    if (K < 1 || K > kNameClasses) {
        MSGPUT("NAME CLASS OUT OF RANGE: $$$$$$");
        MSGINT(K);
        SYSERR(routine);
    }
    return naming().counters[static_cast<std::size_t>(K - 1)];
}

}  // namespace

int name_counter(int K) { return counter(K, "NAMCNT"); }

void set_name_counter(int K, int VALUE) { counter(K, "NAMCNT") = VALUE; }

const std::string& name_prefix() { return naming().prefix; }

int name_prefix_length() { return static_cast<int>(trimmed(naming().prefix).size()); }

void set_name_prefix(std::string_view PREFIX) { set_text(naming().prefix, PREFIX); }

void reset_name_counters() { naming() = NamingState{}; }

}  // namespace vantel
