// Listings of model items, recorded until the display subsystem prints them.
#include "display/item_listings.h"

#include "modeldb/record_files.h"

namespace vantel {

namespace {

std::vector<std::string> calls;

std::string word(int value) {
    std::string text(" ");
    text += std::to_string(value);
    return text;
}

std::string word(char letter) { return std::string(" ") + letter; }

template <typename... Args>
void record(std::string name, Args... args) {
    ((name += word(args)), ...);
    calls.push_back(std::move(name));
}

}  // namespace

void MSKSET(std::string_view, int, std::span<const int>, int, int& ISET, int& IFOUND) {
    ISET = NONE();
    IFOUND = 0;
}

void INIPRI(int IDEST, int NLINES) { record("INIPRI", IDEST, NLINES); }

void PRIBOD(int ISET, char FMT, int WIDTH, int IPART) { record("PRIBOD", ISET, FMT, WIDTH, IPART); }

void PRILIN(int ISET, char FMT, int WIDTH, int IPART) { record("PRILIN", ISET, FMT, WIDTH, IPART); }

void PRISUR(int ISET, char FMT, int WIDTH, int IPART) { record("PRISUR", ISET, FMT, WIDTH, IPART); }

void PRIPNT(int ISET, char FMT, int WIDTH, int ICSYS) { record("PRIPNT", ISET, FMT, WIDTH, ICSYS); }

void PRIPMS(int ISET, char FMT, int WIDTH) { record("PRIPMS", ISET, FMT, WIDTH); }

void INFLIN(int ISET) { record("INFLIN", ISET); }

void INFPNT(int ISET, int ICSYS) { record("INFPNT", ISET, ICSYS); }

const std::vector<std::string>& listing_calls() { return calls; }

void reset_item_listings() { calls.clear(); }

}  // namespace vantel
