// Prompts: prompt numbers turned into texts, and the integer, real-expression
// and text reads that carry them.
#include "frame/prompts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/real_expressions.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompt_catalogue.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Prompt field of the reads, and the size of an expression with its arrays.
constexpr int kPromptLength = 50;
constexpr int kExpressionSize = 200;
// Range of prompt numbers.
constexpr int kLowestPrompt = -9999;
// Length of a message-buffer line.
constexpr int kMessageLine = 80;

// The prompt of a read, without its trailing blanks (the readers cut them
// off wherever they show or measure a prompt): a view of the catalogue, or of
// KEEP where PRMTXT makes the text.
std::string_view prompt_of(int IPROMPT, std::string& KEEP) { return prompt_shown(IPROMPT, kPromptLength, KEEP); }

}  // namespace

void PRMTXT(int IPROMPT, std::string& TEXT) {
    if (IPROMPT > 0 || IPROMPT < kLowestPrompt) {
        MESMSG(-19);
        MSGUSE(0);
        return;
    }
    std::string_view text;
    if (prompt_text(IPROMPT, text)) {
        set_text(TEXT, text);
        return;
    }
    // The message library fills the number into the text. Lines a caller has
    // buffered are taken out first and put back after, so that the line
    // taken back is this one.
    std::vector<std::string> waiting;
    std::string line(kMessageLine, ' ');
    for (int n = 0;;) {
        MSGPOP(line, n);
        if (n < 0) break;
        waiting.push_back(std::string(trimmed(line)));
    }
    MSGPUT("PROMPT $$$$$ IS UNDEFINED");
    MSGINT(IPROMPT);
    int n = 0;
    MSGPOP(line, n);
    set_text(TEXT, std::string_view(line).substr(0, static_cast<std::size_t>(std::max(n, 0))));
    for (const std::string& w : waiting) MSGPUT(w);
}

std::string_view prompt_shown(int IPROMPT, std::size_t LENGTH, std::string& KEEP) {
    std::string_view text;
    if (IPROMPT <= 0 && IPROMPT >= kLowestPrompt && prompt_text_shown(IPROMPT, LENGTH, text)) return text;
    KEEP.assign(LENGTH, ' ');
    PRMTXT(IPROMPT, KEEP);
    return trimmed(KEEP);
}

void ASKINT(int& IVAL, int IDEF, int IPROMPT) {
    std::string keep;
    NXTINT(IVAL, IDEF, prompt_of(IPROMPT, keep));
}

void ASKREA(float& RVAL, float RDEF, int IPROMPT) {
    std::string keep;
    const std::string_view prompt = prompt_of(IPROMPT, keep);
    const float start = RDEF;
    // Not cleared: RUMREA writes the program it hands back (its values and
    // code up to the end word), and RUMEVA reads only that.
    std::array<float, kExpressionSize> values;
    std::array<int, kExpressionSize> code;
    // The expression's text, which RUMREA only writes: one buffer serves every read.
    static std::string work(kExpressionSize, ' ');
    int nval = 0;
    int ncode = 0;
    int nchar = 0;
    RUMREA(values, code, work, nval, ncode, nchar, kExpressionSize, start, prompt, PARNAM);
    if (CMDABT() == 1) return;
    float value = 0.0F;
    RUMEVA(value, values, code, PARVAL);
    RVAL = value;
}

void ASKTXT(std::string& TEXT, int& NCHAR, std::string_view DEFAULT, int IPROMPT) {
    std::string keep;
    NXTTXT(TEXT, NCHAR, DEFAULT, prompt_of(IPROMPT, keep));
}

void ASKCHN(int& IREF) {
    IREF = NONE();
    int code = 0;
    MENSEL(code, -402, -1111, 1);
    if (CMDABT() != 0 || code != 2) return;
    std::string name(20, ' ');
    int nchar = 0, itype = 0, icode = 0, item = NONE();
    const std::array<int, 1> transformations{70};
    PFMNAM(name, nchar, item, itype, icode, -204, -1, -271, 3, transformations, 1);
    if (icode == 1 || CMDABT() != 0) return;
    IREF = item;
}

}  // namespace vantel
