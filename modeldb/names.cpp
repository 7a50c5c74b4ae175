// Name records, the name tree and description records.
#include "modeldb/names.h"

#include "modeldb/name_descriptions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modeldb/btree_walks.h"
#include "modeldb/instance_words.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/name_walk.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/set_names.h"
#include "platform/machine.h"
#include "support/fixed_texts.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Name record words; part of the model file format.
constexpr int kNameChars = 0;
constexpr int kNameType = 1;
constexpr int kNameObject = 2;
constexpr int kNameDescription = 3;
constexpr int kNameHash = 4;
constexpr int kNameText = 5;
// Description record words; part of the model file format.
constexpr int kDescChars = 0;
constexpr int kDescNext = 1;
constexpr int kDescText = 2;

constexpr int kName = pg::type::kName;
constexpr int kTree = pg::type::kNameTree;
constexpr int kDesc = pg::type::kDescription;

int text_words(int nchar) { return (nchar + 3) / 4; }

// The name records of sets, in storage order, of each database they were
// gathered for, by the identity of the database's directory (name records
// are records of the directory current in the file system: a database being
// made holds its directory current before it is the current database). Every
// routine here that changes a name's object or deletes a name keeps the
// current directory's entry; another open or a reset gives every directory
// another identity.
struct SetNames {
    std::map<std::int64_t, std::set<int>> by_directory;
    std::size_t count = 0;  // of the names in all entries
};

SetNames& set_names_held() {
    static SetNames held;
    return held;
}

// The entry of the current directory; with MAKE an empty one when there is
// none, after the entries of other directories have been dropped if there are
// many (a few databases are used at a time). Else nullptr.
std::set<int>* held_names(bool make) {
    SetNames& held = set_names_held();
    const std::int64_t directory = identity_of_directory_current();
    if (const auto at = held.by_directory.find(directory); at != held.by_directory.end()) return &at->second;
    if (!make) return nullptr;
    if (held.by_directory.size() >= 8) {
        held.by_directory.clear();
        held.count = 0;
    }
    return &held.by_directory[directory];
}

// Notes that name record NAME now names an object of TYPE (0 when deleted).
void note_name(int NAME, int TYPE) {
    SetNames& held = set_names_held();
    // Most models name no set: then a name that does not become one changes no entry.
    if (TYPE != pg::type::kSet && held.count == 0) return;
    std::set<int>* names = held_names(false);
    if (names == nullptr) return;
    if (TYPE == pg::type::kSet) {
        if (names->insert(NAME).second) ++held.count;
    } else {
        held.count -= names->erase(NAME);
    }
}

// Gives back the slots of a table of texts mapped from the system.
struct UnmapSlots {
    std::size_t bytes = 0;
    void operator()(std::uint64_t* slots) const { unmap_zeroed(slots, bytes); }
};

// The names of a database as fingerprints of their texts in capitals, each
// beside its name record, for the databases made in this run (known from
// their start, having none). A look-up of a text whose fingerprint is absent
// finds no name without a read of the name tree or of a name record, and one
// whose fingerprint is there reads the record beside it: names of one shape
// share few hashes of the tree, where a look-up would read every record of
// its hash. A record held is only a maybe until its text is compared.
class NameTexts {
public:
    // Visits the records held with the fingerprint KEY until EACH returns
    // true; false when none is held.
    template <typename Each>
    bool visit(std::uint32_t key, Each each) const {
        if (size_ == 0) return false;
        const std::size_t mask = size_ - 1;
        bool any = false;
        for (std::size_t at = key & mask; slots_[at] != kEmpty; at = (at + 1) & mask) {
            if (slots_[at] == kRemoved || fingerprint(slots_[at]) != key) continue;
            any = true;
            if (each(record(slots_[at]))) break;
        }
        return any;
    }
    void add(std::uint32_t key, int NAME) {
        if (2 * (taken_ + 1) > size_) grow();
        // Names come one at a time, as many as the model gets: the block of
        // the next growth (twice the slots where none was removed) is asked
        // for three quarters of the way to it.
        if (!next_.asked() && 8 * (taken_ + 1) > 3 * size_) next_.ask(2 * size_ * sizeof(std::uint64_t));
        put(slot(key, NAME));
    }
    // Takes NAME, held with KEY, away.
    void remove(std::uint32_t key, int NAME) {
        if (size_ == 0) return;
        const std::size_t mask = size_ - 1;
        const std::uint64_t wanted = slot(key, NAME);
        for (std::size_t at = key & mask; slots_[at] != kEmpty; at = (at + 1) & mask) {
            if (slots_[at] == wanted) {
                slots_[at] = kRemoved;
                --held_;
                return;
            }
        }
    }

private:
    // A slot holds the fingerprint in its high half and the record in its
    // low half; fingerprints are never 0, so a held slot is never one of the
    // two marks. A slot as mapped (zero) is empty.
    static constexpr std::uint64_t kEmpty = 0;
    static constexpr std::uint64_t kRemoved = 1;
    static std::uint64_t slot(std::uint32_t key, int NAME) {
        return (std::uint64_t{key} << 32) | static_cast<std::uint32_t>(NAME);
    }
    static std::uint32_t fingerprint(std::uint64_t s) { return static_cast<std::uint32_t>(s >> 32); }
    static int record(std::uint64_t s) { return static_cast<int>(static_cast<std::uint32_t>(s)); }

    void put(std::uint64_t s) {
        const std::size_t mask = size_ - 1;
        std::size_t at = fingerprint(s) & mask;
        while (slots_[at] != kEmpty && slots_[at] != kRemoved) at = (at + 1) & mask;
        if (slots_[at] == kEmpty) ++taken_;
        slots_[at] = s;
        ++held_;
    }
    // Open addressing, probed in a row, at most half the slots taken (removed
    // ones count). It grows to four times the names it holds, a quarter
    // taken: twice its size where no name was removed. The slots are mapped
    // from the system, where a large table gets huge pages: a look-up lands
    // on a random slot of a table of every name, and with small pages it
    // would miss the address translation too.
    void grow() {
        std::size_t size = 64;
        while (size < 4 * held_) size *= 2;
        const std::size_t bytes = size * sizeof(std::uint64_t);
        Slots fresh(static_cast<std::uint64_t*>(next_.take(bytes)), UnmapSlots{bytes});
        if (fresh == nullptr) throw std::bad_alloc();
        const Slots old = std::exchange(slots_, std::move(fresh));
        const std::size_t old_size = std::exchange(size_, size);
        taken_ = 0;
        held_ = 0;
        for (std::size_t k = 0; k < old_size; ++k)
            if (old[k] != kEmpty && old[k] != kRemoved) put(old[k]);
    }
    using Slots = std::unique_ptr<std::uint64_t[], UnmapSlots>;
    Slots slots_;
    std::size_t size_ = 0;
    std::size_t taken_ = 0;
    std::size_t held_ = 0;
    ZeroedBlockAhead next_;
};

// The fingerprint of TEXT in capitals, each character put in capitals by
// CAPITAL as it is read; never 0.
template <typename Capital>
std::uint32_t text_key(std::string_view TEXT, Capital capital) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : TEXT) {
        h ^= static_cast<unsigned char>(capital(c));
        h *= 1099511628211ULL;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    const auto key = static_cast<std::uint32_t>(h);
    return key == 0 ? 1 : key;
}

// The fingerprint of a text in capitals.
std::uint32_t text_key(std::string_view capitals) {
    return text_key(capitals, [](char c) { return c; });
}

// The texts of the databases made in this run, by the identity of their directory.
std::map<std::int64_t, NameTexts>& name_texts() {
    static std::map<std::int64_t, NameTexts> texts;
    return texts;
}

// The texts of the directory of identity DIRECTORY (by default the current
// one); nullptr when its database was not made in this run.
NameTexts* held_texts(std::int64_t directory = identity_of_directory_current()) {
    auto& texts = name_texts();
    const auto at = texts.find(directory);
    return at == texts.end() ? nullptr : &at->second;
}

// The key of the text a name record holds after PUCHVA stored TEXT (each
// character's code modulo 128), as GPENAM compares it.
std::uint32_t stored_key(std::string_view TEXT) {
    return text_key(TEXT, [](char c) { return upper_letter(static_cast<char>(static_cast<unsigned char>(c) % 128U)); });
}

// The key of the text name record R holds.
std::uint32_t record_key(const pg::RecordWords& r) {
    const int nchar = r.get(kNameChars);
    std::string stored(static_cast<std::size_t>(std::max(nchar, 0)), ' ');
    if (nchar > 0) GECHVA(r.a, kNameText, r.len, stored, nchar);
    return text_key(stored, upper_letter);
}

// The first NCHAR characters of TEXT, blank-padded when TEXT is shorter.
std::string own_text(std::string_view TEXT, int NCHAR) {
    return padded(TEXT.substr(0, std::min<std::size_t>(TEXT.size(), static_cast<std::size_t>(NCHAR))),
                  static_cast<std::size_t>(NCHAR));
}

// own_text in capitals.
std::string own_capitals(std::string_view TEXT, int NCHAR) {
    std::string out(static_cast<std::size_t>(NCHAR), ' ');
    const std::size_t n = std::min(TEXT.size(), out.size());
    std::transform(TEXT.begin(), TEXT.begin() + static_cast<std::ptrdiff_t>(n), out.begin(), upper_letter);
    return out;
}

using Record = pg::RecordWords;

int tree_head() { return GPTNXT(kTree, 1); }

// The entries of one hash, kept between look-ups so that each does not allocate.
struct HashEntries {
    std::vector<int> ties;
    std::vector<int> values;
};

HashEntries& hash_entries() {
    static HashEntries entries;
    return entries;
}

// Visits the entries of HASH from the highest tie down; stops when VISIT
// returns true. The entries come from one walk of the tree: a common hash is
// filed under many ties, and a look-up a tie went down the tree each time.
template <typename Visit>
void for_each_entry(int head, int hash, Visit visit) {
    std::vector<int>& ties = hash_entries().ties;
    std::vector<int>& values = hash_entries().values;
    const std::array<int, 1> key{hash};
    entries_of(kTree, head, key, ties, values);
    if (ties.empty() || values.back() == NONE()) return;
    for (std::size_t k = ties.size(); k-- > 0;) {
        // Below the highest, only entries of a tie from 1 up that name a record.
        if (k + 1 < ties.size() && (ties[k] < 1 || values[k] == NONE())) continue;
        if (visit(values[k], ties[k])) return;
    }
}

// The tie under which record NAME is filed with HASH; the run ends naming ROUTINE when it is not.
int filed_tie(int head, int hash, int NAME, std::string_view routine) {
    int filed = 0;
    for_each_entry(head, hash, [&](int value, int tie) {
        if (value != NAME) return false;
        filed = tie;
        return true;
    });
    if (filed == 0) {
        MSGPUT("NAME RECORD MISSING IN NAME TREE");
        SYSERR(routine);
    }
    return filed;
}

// Takes record NAME, filed with HASH, out of the name tree: in one descent
// where its entry leaves its leaf in place, else found by its tie and removed.
void unfile_name(int head, int hash, int NAME, std::string_view routine) {
    const std::array<int, 1> key{hash};
    if (remove_first_holding(kTree, head, key, NAME)) return;
    REMBTR(kTree, head, key, filed_tie(head, hash, NAME, routine));
}

void file_name(int head, int hash, int NAME) {
    std::array<int, 1> key{hash};
    std::array<int, 1> value{NAME};
    if (PUTBTR(kTree, head, key, value, std::span<const float>()) != 0) {
        MSGPUT("NAME TREE FULL");
        SYSERR("NEWNAM");
    }
}

// The last text GPENAM found no name for, in capitals, while no name has
// been made, renamed or deleted since in the same directory: a look-up of
// that text again (a name read, then made; an automatic name just found
// free) finds no name without looking.
struct LastMiss {
    bool valid = false;
    std::int64_t directory = 0;  // identity_of_directory_current
    std::string text;
};

LastMiss& last_miss() {
    static LastMiss miss;
    return miss;
}

std::uint64_t& changes() {
    static std::uint64_t count = 0;
    return count;
}

// A name has been made, renamed or deleted.
void forget_miss() {
    last_miss().valid = false;
    ++changes();
}

// The text of the name NEWNAM made last and the count of changes it made.
struct LastMade {
    std::uint64_t at = 0;
    std::string text;
};

LastMade& last_made() {
    static LastMade made;
    return made;
}

// Copies at most min(NCHAR, stored, TEXT's size) characters from word K on into TEXT (blanked).
void text_out(const Record& r, int K, int stored, std::string& TEXT, int& NCHAR) {
    NCHAR = std::max(0, std::min({NCHAR, stored, static_cast<int>(TEXT.size())}));
    // Read in place: GECHVA fills the whole of TEXT, whole words of it from
    // the record; what lies past the NCHAR characters is blanked again.
    if (NCHAR > 0) GECHVA(r.a, K, r.len, TEXT, NCHAR);
    std::fill(TEXT.begin() + NCHAR, TEXT.end(), ' ');
}

}  // namespace

// --- Names ---------------------------------------------------------------------------

namespace {

// What a look-up read of the name record it found: the words of GNAMP and the text.
struct NameFound {
    int type = -1;
    int object = NONE();
    std::string text;
};

// GPENAM's look-up; FOUND, when given, gets what the record found holds.
int look_up_name(std::string_view TEXT, int NCHAR, NameFound* found) {
    int NAME = NONE();
    if (NCHAR < 1) return NAME;
    const std::string wanted = own_capitals(TEXT, NCHAR);
    LastMiss& miss = last_miss();
    const std::int64_t directory = identity_of_directory_current();
    if (miss.valid && miss.directory == directory && miss.text == wanted) return NAME;
    // The text's hash, worked out when first wanted: a look-up whose
    // fingerprint is not held needs none.
    std::int32_t hash = 0;
    bool hashed = false;
    const auto text_hash = [&] {
        if (!hashed) HSHTXT(wanted, NCHAR, hash);
        hashed = true;
        return hash;
    };
    // A record holds the name wanted when it is filed under the text's hash
    // and holds the text. Both count: a text with codes above 127 is stored
    // modulo 128 but filed under the hash of the text as given, so its
    // record may hold the text of another name it is not filed under.
    const auto holds_wanted = [&](int candidate) {
        const Record r = pg::bring_record(kName, candidate, "GPENAM");
        if (r.get(kNameChars) != NCHAR || r.get(kNameHash) != text_hash()) return false;
        std::string stored(static_cast<std::size_t>(NCHAR), ' ');
        GECHVA(r.a, kNameText, r.len, stored, NCHAR);
        if (!std::ranges::equal(stored, wanted, {}, upper_letter)) return false;
        if (found != nullptr) *found = NameFound{r.get(kNameType), r.get(kNameObject), std::move(stored)};
        return true;
    };
    // Where the texts are held, the one record held with the fingerprint
    // that holds the text is the name. The tree decides where they are not
    // held, and where no record or more than one record of the fingerprint
    // holds the text.
    const NameTexts* texts = held_texts(directory);
    int holding = 0;
    const bool fingerprint_held = texts != nullptr && texts->visit(text_key(wanted), [&](int candidate) {
        if (holds_wanted(candidate)) {
            ++holding;
            NAME = candidate;
        }
        return false;
    });
    if (texts == nullptr || (fingerprint_held && holding != 1)) {
        NAME = NONE();
        for_each_entry(tree_head(), text_hash(), [&](int candidate, int) {
            if (!holds_wanted(candidate)) return false;
            NAME = candidate;
            return true;
        });
    }
    if (NAME == NONE()) {
        miss.valid = true;
        miss.directory = directory;
        miss.text = wanted;
    }
    return NAME;
}

}  // namespace

void GPENAM(std::string_view TEXT, int NCHAR, int& NAME, int& FLAG) {
    FLAG = 0;
    NAME = look_up_name(TEXT, NCHAR, nullptr);
}

void find_name(std::string_view TEXT, int NCHAR, int& NAME, int& TYPE, int& OBJECT, std::string& STORED,
               int& NSTORED) {
    NameFound found;
    NAME = look_up_name(TEXT, NCHAR, &found);
    if (NAME == NONE()) return;
    TYPE = found.type;
    OBJECT = found.object;
    // As GDANAM delivers it: at most NSTORED characters, blanks after them.
    NSTORED = std::max(0, std::min({NSTORED, NCHAR, static_cast<int>(STORED.size())}));
    std::copy_n(found.text.begin(), NSTORED, STORED.begin());
    std::fill(STORED.begin() + NSTORED, STORED.end(), ' ');
}

void NEWNAM(std::string_view TEXT, int NCHAR, int& NAME, int& FLAG, int& STATUS) {
    GPENAM(TEXT, NCHAR, NAME, FLAG);
    if (NAME != NONE()) return;
    if (NCHAR < 1) {
        STATUS = -1;
        return;
    }
    const std::string text = own_text(TEXT, NCHAR);
    const int nwords = text_words(NCHAR) + kNameText;
    NewPlace place;
    const int p = pg::make_record_or_stop(kName, nwords, STATUS, "NEWNAM", &place);
    if (p == NONE()) return;
    forget_miss();
    LastMade& made = last_made();
    made.at = changes();
    made.text.assign(text);
    std::int32_t hash = 0;
    HSHTXT(text, NCHAR, hash);
    // Where the record was made behind the last one, its words are where NEWDAT left them.
    const Record r = place.A != NONE() ? Record{place.A, nwords, 0} : pg::bring_record(kName, p, "NEWNAM");
    PUCHVA(r.a, kNameText, r.len, text, NCHAR);
    // Words 0 to 4 in one put: the characters, no object yet (type -1), no description, the hash.
    static_assert(kNameChars == 0 && kNameType == 1 && kNameObject == 2 && kNameDescription == 3 && kNameHash == 4);
    const std::array<int, kNameText> words{NCHAR, -1, NONE(), NONE(), hash};
    PUINAR(r.a, r.off + kNameChars, r.len, words, kNameText);
    file_name(tree_head(), hash, p);
    note_name(p, -1);
    if (NameTexts* texts = held_texts()) texts->add(stored_key(text), p);
    NAME = p;
}

void PDANAM(int NAME, std::string_view TEXT, int NCHAR, int& STATUS) {
    STATUS = 0;
    int other = NONE();
    int flag = 0;
    GPENAM(TEXT, NCHAR, other, flag);
    if (other != NONE() || NCHAR < 1) {
        STATUS = -1;
        return;
    }
    Record r = pg::bring_record(kName, NAME, "PDANAM");
    if (r.len < text_words(NCHAR) + kNameText) {
        STATUS = -2;
        return;
    }
    const std::string text = own_text(TEXT, NCHAR);
    std::int32_t hash = 0;
    HSHTXT(text, NCHAR, hash);
    forget_miss();
    const int old_hash = r.get(kNameHash);
    if (NameTexts* texts = held_texts()) {
        texts->remove(record_key(r), NAME);
        texts->add(stored_key(text), NAME);
    }
    PUCHVA(r.a, kNameText, r.len, text, NCHAR);
    r.put(kNameChars, NCHAR);
    r.put(kNameHash, hash);
    const int head = tree_head();
    unfile_name(head, old_hash, NAME, "PDANAM");
    file_name(head, hash, NAME);
}

void DELNAM(int NAME) {
    forget_miss();
    const Record r = pg::bring_record(kName, NAME, "DELNAM");
    const int hash = r.get(kNameHash);
    if (NameTexts* texts = held_texts()) texts->remove(record_key(r), NAME);
    unfile_name(tree_head(), hash, NAME, "DELNAM");
    DELDAT(kName, NAME);
    note_name(NAME, 0);
}

std::uint64_t name_changes() { return changes(); }

bool only_another_name_made_since(std::uint64_t COUNT, std::string_view TEXT) {
    const LastMade& made = last_made();
    if (changes() != COUNT + 1 || made.at != changes()) return false;
    // A record stores each code modulo 128: a text with other codes may read as another name.
    if (!std::ranges::all_of(made.text, [](char c) { return static_cast<unsigned char>(c) < 128U; })) return false;
    return !std::ranges::equal(TEXT, made.text, {}, upper_letter, upper_letter);
}

void GNAMP(int NAME, int& TYPE, int& OBJECT) {
    const Record r = pg::bring_record(kName, NAME, "GNAMP");
    TYPE = r.get(kNameType);
    OBJECT = r.get(kNameObject);
}

void PNAMP(int NAME, int TYPE, int OBJECT) {
    const Record r = pg::bring_record(kName, NAME, "PNAMP");
    r.put(kNameType, TYPE);
    r.put(kNameObject, OBJECT);
    note_name(NAME, TYPE);
}

void GDANAM(int NAME, std::string& TEXT, int& NCHAR) {
    const Record r = pg::bring_record(kName, NAME, "GDANAM");
    text_out(r, kNameText, r.get(kNameChars), TEXT, NCHAR);
}

NameReader::NameReader() : records_(kName) {}

void NameReader::text(int NAME, std::string& TEXT, int& NCHAR) {
    Record r;
    records_.fetch(NAME, r.a, r.len);
    pg::check_record_length(r, "GDANAM");
    text_out(r, kNameText, r.get(kNameChars), TEXT, NCHAR);
}

NameWalk::NameWalk() : records_(kName) {}

int NameWalk::next(int NAME, std::string& TEXT, int& NCHAR, int& TYPE, int& OBJECT) {
    Record r;
    const int q = records_.next(NAME, r.a, r.len);
    if (q == NONE()) return NONE();
    pg::check_record_length(r, "GDANAM");
    // The words read where they lie, each read checked as GEINVA and GECHVA
    // check it (text_out and GNAMP's reads, in their order): a walk reads
    // every name of the model.
    const InstanceWords words(r.a, r.len);
    const int stored = words.get(kNameChars);
    NCHAR = std::max(0, std::min({NCHAR, stored, static_cast<int>(TEXT.size())}));
    if (NCHAR > 0) {
        if (kNameText + text_words(NCHAR) > r.len) outside_instance("GECHVA");
        unpack_text(&filsys::pool_word(r.a + kNameText), static_cast<std::size_t>(NCHAR), TEXT.data());
    }
    std::fill(TEXT.begin() + NCHAR, TEXT.end(), ' ');
    TYPE = words.get(kNameType);
    OBJECT = words.get(kNameObject);
    return q;
}

void GFSNAM(int& NAME) { NAME = GPTNXT(kName, 1); }

void GNXNAM(int NAME, int& NEXT) { NEXT = NAME == NONE() ? NONE() : GPTNXT(kName, NAME); }

void set_names(std::vector<int>& NAMES) {
    std::set<int>* names = held_names(false);
    if (names == nullptr) {
        names = held_names(true);
        int name = NONE();
        for (GFSNAM(name); name != NONE(); GNXNAM(name, name)) {
            int type = 0, object = NONE();
            GNAMP(name, type, object);
            if (type == pg::type::kSet && names->insert(name).second) ++set_names_held().count;
        }
    }
    NAMES.assign(names->begin(), names->end());
}

void note_names_declared() {
    int count = 0;
    ANTDAT(kName, count);
    if (count != 0) return;
    std::set<int>& names = *held_names(true);
    set_names_held().count -= names.size();
    names.clear();
    auto& texts = name_texts();
    if (texts.size() >= 8) texts.clear();
    texts[identity_of_directory_current()] = NameTexts{};
}

// --- Descriptions ----------------------------------------------------------------------

void GNMDES(int NAME, int& DESC) { DESC = pg::bring_record(kName, NAME, "GNAMP").get(kNameDescription); }

void PNMDES(int NAME, int DESC) { pg::bring_record(kName, NAME, "PNAMP").put(kNameDescription, DESC); }

void NEWDES(std::string_view TEXT, int NCHAR, int& DESC, int& STATUS) {
    DESC = NONE();
    if (NCHAR < 1) {
        STATUS = -1;
        return;
    }
    const int p = pg::make_record_or_stop(kDesc, text_words(NCHAR) + kDescText, STATUS, "NEWDES");
    if (p == NONE()) return;
    const Record r = pg::bring_record(kDesc, p, "NEWDES");
    PUCHVA(r.a, kDescText, r.len, own_text(TEXT, NCHAR), NCHAR);
    r.put(kDescNext, NONE());
    r.put(kDescChars, NCHAR);
    DESC = p;
}

void PNXDES(int DESC, int NEXT) { pg::bring_record(kDesc, DESC, "PNXDES").put(kDescNext, NEXT); }

void GDADES(int DESC, std::string& TEXT, int& NCHAR, int& NEXT) {
    if (DESC == NONE()) {
        std::fill(TEXT.begin(), TEXT.end(), ' ');
        NCHAR = 0;
        NEXT = NONE();
        return;
    }
    const Record r = pg::bring_record(kDesc, DESC, "GDADES");
    text_out(r, kDescText, r.get(kDescChars), TEXT, NCHAR);
    NEXT = r.get(kDescNext);
}

void describe_name(int NAME, std::span<const std::string> LINES, int& STATUS) {
    int previous = NONE();
    for (const std::string& line : LINES) {
        int description = NONE();
        NEWDES(line, static_cast<int>(line.size()), description, STATUS);
        if (STATUS != 0 || description == NONE()) return;
        if (previous == NONE()) {
            PNMDES(NAME, description);
        } else {
            PNXDES(previous, description);
        }
        previous = description;
    }
}

}  // namespace vantel
