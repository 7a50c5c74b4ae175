// Internal to the command input's readers: the state of the alternative and
// value reads, the help topics and the expression text, and the small pieces
// the readers share. Only cmdinput/*.cpp (and the subsystem's tests) include
// this header.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vantel {

namespace cmdin {

// Length of the text value of an alternative read and of an information line.
inline constexpr int kTextValueLength = 80;
// Help topics: how many, and the length of a topic name.
inline constexpr int kMaxTopics = 20;
inline constexpr int kTopicLength = 60;
// Longest expression text handed out by SFICHA, without the blank appended.
inline constexpr int kExpressionLength = 80;
// Width of a number written as a default text.
inline constexpr int kNumberTextLength = 24;

}  // namespace cmdin

struct ReaderState {
    // --- Alternative reads ----------------------------------------------------
    bool default_used = false;
    bool integer_accepted = false;
    bool real_accepted = false;
    bool text_accepted = false;
    int integer_value = 0;
    float real_value = 0.0F;
    std::string text_value = std::string(cmdin::kTextValueLength, ' ');
    int text_length = 0;  // -1 after an integer or a real was typed
    // A text value offered by offer_text_when_used and not made yet:
    // text_maker(text_maker_arg, text). Its length is taken from it when
    // made, unless a typed number has set the length since.
    void (*text_maker)(int, std::string&) = nullptr;
    int text_maker_arg = 0;
    bool text_length_from_maker = false;

    // --- Help topics (positions 1..topic_count) -----------------------------------
    int topic_count = 0;
    std::array<std::string, cmdin::kMaxTopics> topic_names{};
    int last_topic = 1;

    // --- Expression text of SFICHA ------------------------------------------------
    std::string expression = std::string(cmdin::kExpressionLength + 1, ' ');
    int expression_length = 0;
};

// The one instance, brought back to its start state by start_readers.
ReaderState& reader_state();

class DeferredText;
// SFICHA with a default text made only when it is used.
void expression_character(char& CH, std::string_view PROMPT, const DeferredText& DEFAULT, int& IPOS, int& INEW);

// --- Shared by the readers ------------------------------------------------------------
// Shows the error line of a refused field: three blanks, "?", the field, "?",
// two blanks and MESSAGE.
void show_refused(std::string_view FIELD, std::string_view MESSAGE);
// Shows "   GIVE" and, unless WHAT is empty, seven blanks and WHAT.
void show_give(std::string_view WHAT);
// At a question that takes a number, where no word such as END answers:
// says that ".." abandons the command.
void show_how_to_leave();
// show_how_to_leave at the start of a number question asked again at the
// terminal after a refused answer.
void show_how_to_leave_after_refusal();
// The help and default branch of a value read, for an empty answer
// (MISSING) or a "?" (IQUEST 1): the default is taken for an empty answer
// while defaults are allowed, never for a "?". Sets default used and status
// ok; shows "GIVE" and GIVE for a "?" and for a refused empty answer with
// attempts left. True when the default is taken.
bool default_branch(int IQUEST, bool MISSING, bool ATTEMPTS_LEFT, std::string_view GIVE);
// True when the field just read is empty (one blank).
bool field_is_empty();
// True when nothing was typed for the field just read: its part of the journal
// line holds no more than its separator. A quoted empty text is an answer.
bool answer_missing();
// The journal line so far, for the picture module's prompt.
std::string_view journal_so_far();

}  // namespace vantel
