// Data instances and the indexes kept on them: the records of the model
// database as they lie in the record file system (modeldb/record_files.h).
//
// A data instance is one record of a record type: a block of words in the
// type's data space, named by its pointer (the number of its first word) for
// as long as it lives. Instances are made (reusing the blocks of deleted
// ones), deleted, counted and walked; BUFDAT brings one into the buffer pool
// and hands out the word address of its data word 0, through which the field
// routines read and write its words by offset. A type with search keys keeps
// one sorted index per key, so instances are found by value; a tree type
// holds height-balanced (AVL) trees of nodes with short integer keys; a
// B-tree type holds the B-trees of 22 entries a node that index names, sets
// and the node search tree. Failures end the run with the system-error stop,
// except the statuses listed with each routine (returned after a severity-2
// message).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// --- Instances (in the current directory) --------------------------------------
// A new instance of TYPE with NWORDS data words, all 0; NONE on failure, with
// STATUS -12 (directory page full), -35 (no current directory), -14 (a block
// that cannot be stored: NWORDS below 1, or more than one page of 16,384
// words) or the input/output status of a failed extension of the file.
int NEWDAT(int TYPE, int NWORDS, int& STATUS);
// Where NEWDAT's usual case (an append behind the type's last instance, its
// page in the pool) put a new instance: the word address of its data word 0
// as BUFDAT gives it, good while no page moves (NONE where the instance was
// made another way), and the value of its search key 1 (0 for a type
// without keys).
struct NewPlace {
    int A = -1;
    int key1 = 0;
};
// NEWDAT, with the new instance's place where the usual case made it.
int new_instance_placed(int TYPE, int NWORDS, int& STATUS, NewPlace& PLACE);
// NEWDAT, then CNGKEY of key K to VALUE, in one step where NEWDAT appends
// behind the type's last instance with the key's index held in memory and
// VALUE sorts after every value there (UNIQUE: above every one, so that no
// other instance has it): the same words and entries. NONE, nothing made, in
// any other case; the caller then makes the instance the general way. PLACE
// gets the new instance's place.
int new_instance_keyed(int TYPE, int NWORDS, int K, int VALUE, bool UNIQUE, NewPlace& PLACE);
// Up to P.size() instances of TYPE with NWORDS data words each, made exactly
// as that many NEWDAT calls in a row make them, where all fit behind the
// type's last instance in its last data page and NEWDAT appended there last
// with no page moved since. The count made (0: nothing made), their pointers
// in P and the word addresses of their data word 0 in A as BUFDAT gives
// them (good while no page moves).
int new_instances_in_page(int TYPE, int NWORDS, std::span<int> P, std::span<int> A);
// Deletes instance P; its block waits for reuse by a later NEWDAT.
void DELDAT(int TYPE, int P);
// Whether NEWDAT of instances of TYPE with NWORDS[0], NWORDS[1], ... data
// words, in that order, then DELDAT of them in the same order, would leave
// every word of the model as it is: a type with a header but no list links,
// tree or keys, whose free chain gives each a deleted block that its
// deletion puts back in the same place. The caller may then make none. False
// wherever that is not certain (and while the record layer works one at a
// time); nothing is reported or changed.
bool made_and_deleted_leave_file(int TYPE, std::span<const int> NWORDS);
// Brings instance P into the pool: A the word address of its data word 0, LEN
// its length (-1 for a type without the variable-length option).
void BUFDAT(int TYPE, int P, int& A, int& LEN);
// Whether P is a live instance of TYPE (a type with a self pointer that a
// fetch found before) in a page the pool holds attached: its size word and
// self pointer say so. False where anything is not so; nothing is brought
// in, reported or changed.
bool attached_live_instance(int TYPE, int P);
// N = the number of live instances of TYPE (0 when there is no current directory).
void ANTDAT(int TYPE, int& N);
// The live instance after P in the data space (P = 1: the first); NONE at the end.
int GPTNXT(int TYPE, int P);
// For walks over every instance of TYPE: the live instance after P (NONE:
// the first), brought into the pool as BUFDAT brings it (A, LEN), in one
// check of the instance found. P is the instance the walk handed out last;
// it may have been deleted since.
int next_instance(int TYPE, int P, int& A, int& LEN);

// Reads instances of TYPE as BUFDAT and next_instance do, with their checks
// and messages, for a reader of many records of one type (a listing): the
// type is looked up again only when its descriptor in the current directory
// is no longer the one found before, so a walk pays for the look-up once,
// and a block in the page of the one read before is reached without mapping
// the page again while no page has changed its place since (the file
// system's count of such changes is the one seen then); the block's own
// checks are made on every read.
namespace instances {
struct TypeView;
}  // namespace instances

class InstanceReader {
public:
    explicit InstanceReader(int TYPE) : type_(TYPE) {}
    // As BUFDAT(TYPE, P, A, LEN).
    void fetch(int P, int& A, int& LEN);
    // As next_instance(TYPE, P, A, LEN).
    int next(int P, int& A, int& LEN);
    // The instances next() hands out one after another from P (NONE: the
    // first) appended to OUT until OUT holds MOST or the walk ends: the
    // blocks of one page are stepped through in one loop, each with its
    // checks, and next() itself is called where the walk leaves the page or
    // a block does not pass them (a set walk over every element of a type).
    void next_run(int P, std::vector<int>& OUT, std::size_t MOST);
    // As fetch where P lies in the page remembered and passes every check:
    // true with A and LEN; else false with nothing reported and A untouched
    // (modeldb/instance_fetch.h, for the record layer's hot callers).
    inline bool hit(int P, int& A, int& LEN);
    // The type as the look-up behind the last hit found it (modeldb/instance_fetch.h).
    inline instances::TypeView type_view() const;
    // Its number of search keys: after a hit that gave A, key word K lies at A - keys() + K - 1.
    int keys() const { return nkeys_; }

private:
    // fetch for an instance outside the page remembered, or not sound.
    void fetch_again(int P, int& A, int& LEN);
    int descriptor(int k) const;
    bool looked_up() const;
    bool look_up_again(std::string_view routine, int saved);
    // The page of P's block remembered, to reach the blocks of that page
    // without mapping it again while it stays in its buffer (in_page).
    void remember_page(int P);
    inline bool in_page(int P, int& A) const;
    // For P past the instances of the page remembered: the mark followed
    // when instances were made since in the same data pages; true when P
    // then lies among them.
    bool follow_mark(int P) const;
    // True when the block of P at word address A passes every check of an
    // instance (nothing reported when not); A and LEN then as BUFDAT gives them.
    inline bool sound(int P, int& A, int& LEN) const;
    // The checks of sound() on the BLOCK of P, with the reader's words they
    // take handed in (a loop keeps them where no store can change them).
    struct BlockChecks {
        int high, header, self_at, length_at;
    };
    static inline bool sound_block(const std::int32_t* BLOCK, int P, const BlockChecks& C, int& LEN);

    int type_;
    int directory_ = -1;  // buffer of the directory page looked in; -1 not looked up
    // The descriptor's position and the words of it that the look-up read.
    int d_ = 0;
    int options_ = 0;
    int range_start_ = 0;
    int range_end_ = 0;
    int high_water_ = 0;
    // What the look-up made of them: the type's options and its data space.
    bool var_ = false;
    bool self_ = false;
    bool links_ = false;
    bool tree_ = false;
    int nkeys_ = 0;
    int header_ = 0;      // header words in front of the data words
    int self_at_ = -1;    // offsets of the self pointer and the length word; -1 none
    int length_at_ = -1;
    int first_ = 0;
    int last_ = 0;
    int maxptr_ = 0;
    // The page remembered (-1 none): word address minus pointer for the
    // pointers in it; the pointers of instances it may hold (LOW..HIGH,
    // empty when none is remembered), and the file system's count of changes
    // of place when it was remembered.
    int page_ = -1;
    int offset_ = 0;
    int low_ = 1;
    int high_ = 0;
    std::uint64_t remaps_ = 0;
};

// --- Field access (A and LEN from BUFDAT; K a data-word offset from 0) ------------
// An offset outside the instance ("OUTSIDE RANGE OF DATA-INSTANCE.") ends the
// run. Every put marks the page changed. An address stays good until the page
// may leave the pool: fix it (FIXBUF) or call BUFDAT again after other calls.
void GEINVA(int A, int K, int LEN, int& V);
void GEI4VA(int A, int K, int LEN, int& V);
void GEREVA(int A, int K, int LEN, float& V);
// V = true exactly when the word is -1.
void GELOVA(int A, int K, int LEN, bool& V);
// TEXT (its size set by the caller) = the characters packed from word K on.
void GECHVA(int A, int K, int LEN, std::string& TEXT, int N);
// V(1..N) = words K .. K + N - 1.
void GEINAR(int A, int K, int LEN, std::span<int> V, int N);
void GEI4AR(int A, int K, int LEN, std::span<int> V, int N);
void GEREAR(int A, int K, int LEN, std::span<float> V, int N);
void PUINVA(int A, int K, int LEN, int V);
void PUI4VA(int A, int K, int LEN, int V);
void PUREVA(int A, int K, int LEN, float V);
// Word K = -1 when V is true, else 0.
void PULOVA(int A, int K, int LEN, bool V);
// N characters of TEXT packed four to a word (blanks beyond TEXT) from word K on.
void PUCHVA(int A, int K, int LEN, std::string_view TEXT, int N);
// Words K .. K + N - 1 = V(1..N).
void PUINAR(int A, int K, int LEN, std::span<const int> V, int N);
void PUI4AR(int A, int K, int LEN, std::span<const int> V, int N);
void PUREAR(int A, int K, int LEN, std::span<const float> V, int N);

// --- Search keys (K from 1 to the type's number of keys) -------------------------
// The live instance whose key K equals VALUE (the last in index order when
// several have it) and its position POS; NONE, POS untouched, when none has it.
int GPTKEY(int TYPE, int K, int VALUE, int& POS);
// The live instance at position POS of index K and its VALUE; NONE, VALUE
// untouched, when POS is outside 1..live.
int GPTSEQ(int TYPE, int K, int POS, int& VALUE);
// GPTSEQ for a run of positions (a listing's walk, the type looked up once):
// POINTERS = the live instances at positions FIRST, FIRST + 1, ... of index
// K, as many as fit; returns how many were delivered (0 past the last).
int GPTRUN(int TYPE, int K, int FIRST, std::span<int> POINTERS);
// Gives instance P the value VALUE of key K; it comes last among the live
// instances whose value is not above VALUE.
void CNGKEY(int TYPE, int P, int K, int VALUE);
// VALUE = instance P's value of key K.
void GVAKEY(int TYPE, int P, int K, int& VALUE);
// Instance P, whose value of key K is VALUE, and Q, the last instance in the
// order of the key, trade their values of the key and their entries, leaving
// what CNGKEY of Q to VALUE, then of P to Q's value, leaves where VALUE lies
// strictly between its neighbours' and Q's strictly above the one before it
// (the values of numbered records): nothing else moves. False, nothing
// changed, otherwise (P's value not VALUE included, and in the one-at-a-time
// layer).
bool swap_last_key(int TYPE, int K, int P, int VALUE, int Q);

// --- AVL trees (a head is named by its pointer, a node by its pointer + 8) -------
// Declares TYPE as a tree type (NEWTYP MODE with variable length, self pointer, tree).
void AVLTYP(int TYPE, int MODE, int& STATUS);
// An empty tree; HEAD NONE on failure with STATUS from NEWDAT.
void AVLHED(int TYPE, int& HEAD, int& STATUS);
// A node outside any tree with the NK (at least 1) key words KEYS and ND data
// words, all 0; NODE NONE on failure with STATUS from NEWDAT.
void AVLNEW(int TYPE, std::span<const int> KEYS, int NK, int ND, int& NODE, int& STATUS);
// Inserts NODE (outside any tree) into the tree of HEAD; STATUS -100 when a
// node with an equal key is there (nothing inserted), else 0.
void AVLINI(int TYPE, int NODE, int HEAD, int& STATUS);
// AVLNEW of a node, then AVLINI of it into the tree of HEAD: NODE the node
// made (NONE, STATUS AVLNEW's, where none was), LINKED AVLINI's status. The
// same words are written; a key after the largest of a tree that a run of
// ascending keys is filling goes in without the node being fetched again.
void avl_new_linked(int TYPE, std::span<const int> KEYS, int NK, int ND, int HEAD, int& NODE, int& STATUS,
                    int& LINKED);
// Takes NODE out of the tree of HEAD; it stays an instance outside any tree.
// A node that is not in that tree is left as it is.
void AVLREM(int TYPE, int NODE, int HEAD);
// Deletes NODE, which must be outside any tree; NODE becomes NONE.
void AVLDEL(int TYPE, int& NODE);
// Deletes the tree, all its nodes and its head; HEAD becomes NONE.
void AVLDTR(int TYPE, int& HEAD);
// MATCH = the node with an equal key or NONE; PARENT the last node visited
// before it (where the key would be inserted; NONE for an empty tree or a root match).
void AVLFND(int TYPE, std::span<const int> KEYS, int NK, int& PARENT, int& MATCH, int HEAD);
// AVLFND's MATCH for KEY, for a tree searched again and again for the same
// keys: a node found once is found again without the descent while it stays
// in the tree.
int avl_find_kept(int TYPE, std::span<const int> KEY, int HEAD);
// The next node in key order; NONE after the last.
void AVLNXT(int TYPE, int NODE, int& NEXT);
// The first node in key order of the tree of HEAD; NONE for an empty tree.
int avl_first(int TYPE, int HEAD);
// The root of the tree that holds NODE; NONE when NODE has no parent.
void AVLTOP(int TYPE, int& TOP, int NODE);
// Brings NODE in: A and LEN for the field routines, OFF the offset of its first data word.
void AVLDAT(int TYPE, int NODE, int& A, int& OFF, int& LEN);
// KEYS = NODE's key words; N in is the room in KEYS, N out the number of key words.
void AVLKEY(int TYPE, int NODE, std::span<int> KEYS, int& N);
// AVLKEY for many nodes of one tree type in a row (a listing): READER, made
// for that type, brings each node in without looking the type up again.
void avl_key_read(InstanceReader& READER, int NODE, std::span<int> KEYS, int& N);

// --- B-trees (nodes are instances of a B-tree type: variable length, self pointer)
// Keys are KEYLEN integers; entries of equal keys carry ties 1, 2, 3, ... in
// the order they were put. A search tie t > 0 names one entry, 0 any entry of
// the key (the highest tie), -1 sorts after and -2 before every entry of the key.
// The statuses: 0, -12 when a node cannot be made (model file full, or the tree
// at its depth of 10 levels), -14 for a layout that cannot be stored.

// Makes an empty tree of KEYLEN key words, NINT integers and NREAL reals per
// entry; HEAD its head, whose pointer never changes (NONE on failure).
int NEWBTR(int TYPE, int& HEAD, int KEYLEN, int NINT, int NREAL);
// Inserts an entry after every entry of the same key.
int PUTBTR(int TYPE, int HEAD, std::span<const int> KEY, std::span<const int> IVALS,
           std::span<const float> RVALS);
// Inserts the entry only when no entry has KEY: INSERTED 1 when it did, else 0.
int PNWBTR(int TYPE, int HEAD, std::span<const int> KEY, std::span<const int> IVALS,
           std::span<const float> RVALS, int& INSERTED);
// PNWBTR for each key of KEYS (KEYLEN words each) in turn, in a tree without
// values, the nodes read once for the whole run: the tree is the one those
// calls make. INSERTED counts the keys inserted; the status is the first
// failure's (the keys before it inserted).
int put_new_keys(int TYPE, int HEAD, std::span<const int> KEYS, int& INSERTED);
// Looks up (KEY, TIE) (a negative TIE taken as 0): FOUND 1 with TIE and the values.
void GVARDT(int TYPE, int HEAD, std::span<const int> KEY, int& TIE, std::span<int> IVALS,
            std::span<float> RVALS, int& FOUND);
// The entry after (KEY, TIE) (negative taken as 0: after every entry of KEY):
// FOUND 1 with NEXTKEY and TIE; FOUND 0 at the end.
void NXTBTR(int TYPE, int HEAD, std::span<const int> KEY, int& TIE, std::span<int> NEXTKEY,
            int& FOUND);
// Removes the matching entry (a negative TIE taken as 0); CHANGE -1 when one was removed, else 0.
void RMSBTR(int TYPE, int HEAD, std::span<const int> KEY, int TIE, int& CHANGE);
// Removes the matching entry; nothing when none matches.
void REMBTR(int TYPE, int HEAD, std::span<const int> KEY, int TIE);
// Where an entry lay: its leaf, when the count of entry moves
// (btree_entry_moves) was MOVES.
struct EntryPlace {
    int leaf = -1;
    std::uint64_t moves = 0;
};
// REMBTR of (KEY, TIE) where GVARDT of it would find the entry with that tie
// and VALUE as its first value, in one descent (none where PLACE tells where
// the entry lies still); false, nothing changed, where it would not or TIE
// is negative.
bool remove_entry_holding(int TYPE, int HEAD, std::span<const int> KEY, int TIE, int VALUE,
                          const EntryPlace* PLACE = nullptr);
// REMBTR of the first entry filed under KEY (in the order of the ties) that
// holds VALUE as its first value, in one descent, where that entry can leave
// its leaf in place (not the first of a leaf that is not the head, not a
// leaf's only one) and KEY's entries up to it lie in one leaf; false,
// nothing changed, otherwise: the caller finds the tie with entries_of and
// removes with REMBTR, which report a damaged tree as before.
bool remove_first_holding(int TYPE, int HEAD, std::span<const int> KEY, int VALUE);
// A count, for every B-tree, of the changes that take an entry out of its
// node other than by its removal (splits) or take nodes away.
std::uint64_t btree_entry_moves();
// Empties the tree: the head becomes an empty leaf, every other node is deleted.
void DELTRE(int TYPE, int HEAD);
// Deletes the whole tree, head included.
void DELBTR(int TYPE, int HEAD);
// The descent all the others use: the leaf NODE (ADDRESS, LENGTH as from
// BUFDAT), POS the last entry at or before (KEY, TIE) (0 before all), FOUND 1 on a match.
void SRCBTR(int TYPE, int HEAD, std::span<const int> KEY, int TIE, int& NODE, int& ADDRESS,
            int& LENGTH, int& POS, int& FOUND);

}  // namespace vantel
